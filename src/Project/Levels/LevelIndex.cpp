/*
 * Writes, reads and checks the index of a level set, a tab-separated text with one line of twelve
 * fields per level. WriteLevelIndex and ParseLevelIndex share the field order, so a column changed
 * in one must change in the other. Parsing is all or nothing: the first line that does not fit
 * fails the whole index. IndexMismatch compares entries with files by name and position only and
 * leaves the figures alone.
 */
#include "Project/Levels/LevelIndex.h"

#include "Platform/Resources/TextFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace Levels {

uint64_t FormHash(std::string_view canonicalForm) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : canonicalForm) {
        // Taken as unsigned so that bytes above 127 hash alike whether char is signed or not. The
        // product wraps modulo 2^64, which unsigned arithmetic defines.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string WriteLevelIndex(const std::vector<LevelIndexEntry>& entries) {
    // The leading '#' makes the parser skip this line.
    std::string text = "# file\tnumber\tfewest\tbudget\treachable\tdead-per-mille\tforced\tmilli-bits\tgreedy%\tahead%\tlabel\tform\n";
    for (const LevelIndexEntry& e : entries)
        text += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:016x}\n", e.file, e.number, e.fewestMoves, e.budget, e.reachable,
                            e.deadPerMille, e.forcedMoves, e.difficulty, e.greedyPercent, e.lookaheadPercent,
                            e.label.empty() ? "-" : e.label, e.form);
    return text;
}

namespace {

// The number must fill the whole field: "12" passes, while an empty field, "12x", " 12", "+12" or
// a value too large for the type fail. Base 16 takes no 0x prefix.
template <class Number>
bool Parse(std::string_view field, Number& value, int base = 10) {
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    return error == std::errc() && end == field.data() + field.size();
}

} // namespace

Platform::Result<std::vector<LevelIndexEntry>> ParseLevelIndex(std::string_view text, const std::string& source) {
    // Read at every start of the game, a thousand lines and more: fields are
    // views into the text, and the only strings made are the short file names
    // and labels, which fit in the string itself.
    constexpr size_t kFields = 12;
    std::vector<LevelIndexEntry> entries;
    size_t lines = 1;
    // Line breaks plus one is an upper bound on the entries, so the vector does not regrow in the
    // loop.
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++lines;
    entries.reserve(lines);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before the skip below, so comments and blank lines are included and the number
        // in an error matches the line in the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::array<std::string_view, kFields> fields;
        size_t count = 0; // stops at one too many
        for (size_t at = 0;;) {
            const size_t tab = line.find('\t', at);
            // A thirteenth field is counted but not stored: count reaches 13, the loop stops, and
            // the check below refuses the line.
            if (count < kFields) fields[count] = line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at);
            ++count;
            if (tab == std::string_view::npos || count > kFields) break;
            at = tab + 1;
        }
        // Filled in place before the line is known to be good; a failure discards the whole list,
        // so a half-read entry is not returned.
        LevelIndexEntry& e = entries.emplace_back();
        const std::string_view file = fields[0];
        // The count is tested first, so the fields are parsed only when all twelve exist. The name
        // must have something before ".json" and hold no slash or leading dot.
        const bool ok = count == kFields && file.size() > 5 && file.ends_with(".json") && file.front() != '.' &&
                        file.find('/') == std::string_view::npos && file.find('\\') == std::string_view::npos &&
                        Parse(fields[1], e.number) && Parse(fields[2], e.fewestMoves) && Parse(fields[3], e.budget) &&
                        Parse(fields[4], e.reachable) && Parse(fields[5], e.deadPerMille) && Parse(fields[6], e.forcedMoves) &&
                        Parse(fields[7], e.difficulty) && Parse(fields[8], e.greedyPercent) && Parse(fields[9], e.lookaheadPercent) &&
                        Parse(fields[11], e.form, 16);
        if (!ok) return Platform::Failure{fmt::format("{}:{}: not a level index line", source, lineNumber)};
        e.file = file;
        if (fields[10] != "-") e.label = fields[10];
    }
    return entries;
}

Platform::Result<std::vector<LevelIndexEntry>> LoadLevelIndex(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / kLevelIndexFile;
    const std::optional<std::string> text = Platform::ReadFileBytes(path);
    if (!text) return Platform::Failure{path.string() + ": cannot be read"};
    return ParseLevelIndex(*text, path.string());
}

std::string IndexMismatch(const std::vector<LevelIndexEntry>& index, const std::vector<std::filesystem::path>& files) {
    // The shared stretch comes first, so a gap in the middle shows as a difference in names. With
    // a, c in the index and a, b, c in the folder, level 2 is reported; only a surplus at the end
    // reaches the later tests.
    const size_t common = std::min(index.size(), files.size());
    for (size_t k = 0; k < common; ++k) {
        const std::string file = files[k].filename().string();
        if (index[k].file != file)
            return fmt::format("level {} is {} in the index but {} in the folder", k + 1, index[k].file, file);
    }
    if (index.size() > common) return fmt::format("the index lists {}, which the folder does not hold", index[common].file);
    if (files.size() > common) return fmt::format("the index does not list {}", files[common].filename().string());
    return {};
}

} // namespace Levels
