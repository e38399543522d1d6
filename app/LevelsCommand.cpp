// stackpop levels: the level designer's tools, thin over src/Project/Levels.
//   check [PATH]                           prove every level winnable within its budget,
//                                          with tubes a fingertip wide on a 9:21 phone
//   solve FILE                             a fewest-moves solution
//   generate --count N --seed S --out DIR  new levels along the difficulty curve
//            [--with DIR]                  placing designed levels where they fit
//            [--force]                     replacing the level files it made there before
//   show FILE                              a text picture of the board
#include "Commands.h"

#include "Platform/Core/Application.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/BoardPicture.h"
#include "Project/Levels/Generator.h"
#include "Project/Levels/LevelCheck.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/Solver.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Levels;

constexpr const char* kUsage = "usage: stackpop levels check [PATH]\n"
                               "       stackpop levels solve FILE\n"
                               "       stackpop levels generate --count N --seed S --out DIR [--with DIR] [--force]\n"
                               "       stackpop levels show FILE\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// A one-line bar on standard error, redrawn in place; only on a terminal, so
// logs and pipes stay clean.
class ProgressBar {
public:
    ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() { Clear(); }

    void Show(int done, int total) {
        if (!enabled_ || total <= 0) return;
        constexpr int kWidth = 30;
        int filled = done * kWidth / total;
        std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
        std::fflush(stderr);
        shown_ = true;
    }

    void Clear() {
        if (!shown_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

private:
    bool enabled_;
    bool shown_ = false;
};

void PrintWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
}

int Check(int argc, char** argv) {
    if (argc > 1) return Usage();
    const std::filesystem::path path = argc == 1 ? std::filesystem::path(argv[0]) : Platform::Application::AssetsPath() / "levels";
    Warnings warnings;
    auto levels = LoadLevelSet(path, &warnings);
    PrintWarnings(warnings);
    if (!levels) {
        std::fprintf(stderr, "%s\n", levels.Error().c_str());
        return kExitFailure;
    }
    std::printf("%s\n", VerdictHeader().c_str());
    std::vector<std::string> failed, tooNarrow;
    int fewestLow = -1, fewestHigh = -1;
    ProgressBar bar;
    // With both streams on the terminal, the bar steps aside for each line.
    const bool sharedTerminal = isatty(STDOUT_FILENO) == 1;
    const int total = static_cast<int>(levels->size());
    for (int i = 0; i < total; ++i) {
        bar.Show(i, total);
        const LevelData& level = (*levels)[static_cast<size_t>(i)];
        LevelVerdict verdict = CheckLevel(level);
        if (sharedTerminal) bar.Clear();
        std::printf("%s\n", VerdictLine(level, verdict).c_str());
        std::fflush(stdout);
        if (!verdict.WinsWithinBudget(level)) failed.push_back(level.name);
        if (!verdict.framing.empty()) tooNarrow.push_back(level.name);
        if (verdict.Winnable()) {
            fewestLow = fewestLow < 0 ? verdict.solve.fewestMoves : std::min(fewestLow, verdict.solve.fewestMoves);
            fewestHigh = std::max(fewestHigh, verdict.solve.fewestMoves);
        }
    }
    bar.Clear();
    auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
        return text;
    };
    if (!failed.empty())
        std::printf("%zu of %d levels cannot be won within their budget: %s\n", failed.size(), total, list(failed).c_str());
    if (!tooNarrow.empty())
        std::printf("%zu of %d levels have tubes narrower than a fingertip on a %.0f x %.0f screen: %s\n", tooNarrow.size(), total,
                    kNarrowestPhone.width, kNarrowestPhone.height, list(tooNarrow).c_str());
    if (!failed.empty() || !tooNarrow.empty()) return kExitFailure;
    std::printf("all %d levels can be won within their budget (fewest moves %d to %d)\n", total, fewestLow, fewestHigh);
    return 0;
}

std::optional<LevelData> LoadOne(const char* file) {
    Warnings warnings;
    auto loaded = LoadLevelFile(file, &warnings);
    PrintWarnings(warnings);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.Error().c_str());
        return std::nullopt;
    }
    return std::move(*loaded);
}

int SolveOne(int argc, char** argv) {
    if (argc != 1) return Usage();
    std::optional<LevelData> level = LoadOne(argv[0]);
    if (!level) return kExitFailure;
    SolveResult result = Solve(*level);
    if (result.status != SolveStatus::Solved) {
        std::printf("no solution\n");
        std::fprintf(stderr, "%s: %s (%s)\n", level->source.c_str(), SolveStatusName(result.status), result.reason.c_str());
        return kExitFailure;
    }
    std::string line;
    for (const LevelMove& move : result.solution) line += (line.empty() ? "" : " ") + FormatMove(*level, move);
    std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "%d moves (budget %d), %llu boards searched\n", result.fewestMoves, level->moveCount,
                 static_cast<unsigned long long>(result.statesStored));
    return 0;
}

int Show(int argc, char** argv) {
    if (argc != 1) return Usage();
    std::optional<LevelData> level = LoadOne(argv[0]);
    if (!level) return kExitFailure;
    std::fputs(DrawBoard(*level).c_str(), stdout);
    return 0;
}

// The names of the level files a generate run wrote into its folder, kept beside
// them, so that --force takes away only what this tool made, never a designer's file.
constexpr const char* kGeneratedList = ".generated-levels";

std::vector<std::string> ReadGeneratedList(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::ifstream in(folder / kGeneratedList);
    for (std::string name; std::getline(in, name);)
        // Only plain names: a list edited to point elsewhere removes nothing outside the folder.
        if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..") names.push_back(name);
    return names;
}

template <class Number>
bool ParseNumber(const char* text, Number& value) {
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end;
}

int Generate(int argc, char** argv) {
    GeneratorOptions options;
    bool haveCount = false, haveSeed = false, force = false;
    std::filesystem::path out, with;
    for (int i = 0; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--force") {
            force = true;
            continue;
        }
        if (flag != "--count" && flag != "--seed" && flag != "--out" && flag != "--with") {
            std::fprintf(stderr, "stackpop levels generate: unknown option \"%s\"\n", argv[i]);
            return Usage();
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "stackpop levels generate: %s needs a value\n", argv[i]);
            return Usage();
        }
        const char* value = argv[++i];
        if (flag == "--count") {
            if (!ParseNumber(value, options.count) || options.count < 1) {
                std::fprintf(stderr, "--count: expected a whole number of at least 1, found \"%s\"\n", value);
                return kExitUsage;
            }
            haveCount = true;
        } else if (flag == "--seed") {
            if (!ParseNumber(value, options.seed)) {
                std::fprintf(stderr, "--seed: expected a whole number, found \"%s\"\n", value);
                return kExitUsage;
            }
            haveSeed = true;
        } else if (flag == "--out") {
            out = value;
        } else {
            with = value;
        }
    }
    if (!haveCount || !haveSeed || out.empty()) {
        std::fputs("stackpop levels generate: --count, --seed and --out are all needed\n", stderr);
        return Usage();
    }
    if (!with.empty()) {
        Warnings warnings;
        auto designed = LoadLevelSet(with, &warnings);
        PrintWarnings(warnings);
        if (!designed) {
            std::fprintf(stderr, "%s\n", designed.Error().c_str());
            return kExitFailure;
        }
        options.handMade = std::move(*designed);
    }
    std::error_code code;
    // Generated names need not cover the old ones: a set written over another
    // would play levels of both. Old level files go only when asked to, and only
    // those an earlier run made; a level file of anyone else's stops the run.
    std::vector<std::filesystem::path> existing;
    if (std::filesystem::is_directory(out, code)) {
        if (auto listed = ListLevelFiles(out)) existing = std::move(*listed);
        if (!existing.empty() && !force) {
            std::fprintf(stderr, "%s: already holds %zu level files; add --force to replace them\n", out.string().c_str(),
                         existing.size());
            return kExitFailure;
        }
        const std::vector<std::string> made = ReadGeneratedList(out);
        for (const std::filesystem::path& file : existing) {
            if (std::find(made.begin(), made.end(), file.filename().string()) != made.end()) continue;
            std::fprintf(stderr, "%s: was not made by levels generate; --force replaces only generated levels, so move it away first\n",
                         file.string().c_str());
            return kExitFailure;
        }
    }
    std::filesystem::create_directories(out, code);
    if (code) {
        std::fprintf(stderr, "%s: cannot create the directory: %s\n", out.string().c_str(), code.message().c_str());
        return kExitFailure;
    }

    ProgressBar bar;
    GenerationReport report = GenerateLevels(options, [&](int done, int total) { bar.Show(done, total); });
    bar.Clear();
    for (const std::string& note : report.notes) std::fprintf(stderr, "%s\n", note.c_str());

    // The old set goes only once the new one is ready to take its place.
    for (const std::filesystem::path& file : existing) {
        if (!std::filesystem::remove(file, code) && code) {
            std::fprintf(stderr, "%s: cannot be removed: %s\n", file.string().c_str(), code.message().c_str());
            return kExitFailure;
        }
    }
    const int total = static_cast<int>(report.levels.size());
    // The list first: a run stopped part way still knows every file it may have written.
    {
        std::ofstream list(out / kGeneratedList, std::ios::trunc);
        for (int i = 0; i < total; ++i) list << LevelFileName(i, total) << "\n";
        if (!list) {
            std::fprintf(stderr, "%s: cannot be written\n", (out / kGeneratedList).string().c_str());
            return kExitFailure;
        }
    }
    std::printf("%-10s %-24s %6s %6s %5s %4s %3s %7s %10s\n", "file", "name", "fewest", "budget", "slack", "rows", "mc", "deadEnd",
                "difficulty");
    for (int i = 0; i < total; ++i) {
        const GeneratedLevel& generated = report.levels[static_cast<size_t>(i)];
        const std::string file = LevelFileName(i, total);
        const std::filesystem::path target = out / file;
        std::ofstream stream(target, std::ios::binary | std::ios::trunc);
        stream << WriteLevelText(generated.level);
        if (!stream) {
            std::fprintf(stderr, "%s: cannot be written\n", target.string().c_str());
            return kExitFailure;
        }
        const LevelMeasure& m = generated.measure;
        std::printf("%-10s %-24s %6d %6d %5d %4d %3d %7.2f %10.1f\n", file.c_str(), generated.level.name.c_str(), m.fewestMoves,
                    generated.level.moveCount, m.slack, m.rowDepth, m.matchCount, m.deadEndRate, m.difficulty);
    }
    if (total < options.count) {
        std::fprintf(stderr, "only %d of %d places could be filled\n", total, options.count);
        return kExitFailure;
    }
    return 0;
}

} // namespace

int RunLevelsCommand(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command == "check") return Check(argc - 2, argv + 2);
    if (command == "solve") return SolveOne(argc - 2, argv + 2);
    if (command == "show") return Show(argc - 2, argv + 2);
    if (command == "generate") return Generate(argc - 2, argv + 2);
    std::fprintf(stderr, "stackpop levels: unknown command \"%s\"\n", argv[1]);
    return Usage();
}
