#include "Project/Levels/LevelIndex.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace Levels {

uint64_t FormHash(std::string_view canonicalForm) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : canonicalForm) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string WriteLevelIndex(const std::vector<LevelIndexEntry>& entries) {
    std::string text = "# file\tnumber\tfewest\tbudget\treachable\tdead-per-mille\tforced\tmilli-bits\tgreedy%\tahead%\tlabel\tform\n";
    for (const LevelIndexEntry& e : entries)
        text += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:016x}\n", e.file, e.number, e.fewestMoves, e.budget, e.reachable,
                            e.deadPerMille, e.forcedMoves, e.difficulty, e.greedyPercent, e.lookaheadPercent,
                            e.label.empty() ? "-" : e.label, e.form);
    return text;
}

namespace {

template <class Number>
bool Parse(std::string_view field, Number& value, int base = 10) {
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    return error == std::errc() && end == field.data() + field.size();
}

} // namespace

Platform::Result<std::vector<LevelIndexEntry>> ParseLevelIndex(std::string_view text, const std::string& source) {
    std::vector<LevelIndexEntry> entries;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields;
        for (size_t at = 0;;) {
            const size_t tab = line.find('\t', at);
            fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        LevelIndexEntry e;
        bool ok = fields.size() == 12;
        if (ok) {
            e.file = std::string(fields[0]);
            e.label = fields[10] == "-" ? std::string() : std::string(fields[10]);
            ok = e.file.size() > 5 && e.file.ends_with(".json") && e.file.front() != '.' && e.file.find('/') == std::string::npos && e.file.find('\\') == std::string::npos &&
                 Parse(fields[1], e.number) && Parse(fields[2], e.fewestMoves) && Parse(fields[3], e.budget) &&
                 Parse(fields[4], e.reachable) && Parse(fields[5], e.deadPerMille) && Parse(fields[6], e.forcedMoves) &&
                 Parse(fields[7], e.difficulty) && Parse(fields[8], e.greedyPercent) && Parse(fields[9], e.lookaheadPercent) &&
                 Parse(fields[11], e.form, 16);
        }
        if (!ok) return Platform::Failure{fmt::format("{}:{}: not a level index line", source, lineNumber)};
        entries.push_back(std::move(e));
    }
    return entries;
}

Platform::Result<std::vector<LevelIndexEntry>> LoadLevelIndex(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / kLevelIndexFile;
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return Platform::Failure{path.string() + ": cannot be read"};
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseLevelIndex(text.str(), path.string());
}

} // namespace Levels
