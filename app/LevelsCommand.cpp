// stackpop levels: the level designer's tools, thin over src/Project/Levels.
// Each sub-command explains itself with --help.
#include "Commands.h"

#include "Platform/Core/Application.h"
#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/BoardPicture.h"
#include "Project/Levels/Generator.h"
#include "Project/Levels/LevelCanonical.h"
#include "Project/Levels/LevelCheck.h"
#include "Project/Levels/LevelDepth.h"
#include "Project/Levels/LevelIndex.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/Solver.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace Levels;

// Parses the arguments of the level tools and prints what they find, leaving the loading, solving,
// measuring and generating to the Levels functions. RunLevelsCommand looks its second argument up
// in a table, answers a request for help itself, and otherwise calls the matching function with
// the names stripped, so that each function finds its own arguments from index 0. Results go to
// standard output, while warnings, errors and the progress bar go to standard error, so a pipe
// receives results alone. Each tool returns its exit status instead of ending the process.
constexpr const char* kUsage = "usage: stackpop levels check [PATH] [--solve]\n"
                               "       stackpop levels measure [PATH]\n"
                               "       stackpop levels solve FILE\n"
                               "       stackpop levels generate --count N --out DIR [options]\n"
                               "       stackpop levels show FILE\n"
                               "Each command takes --help.\n";

constexpr const char* kCheckHelp =
    "usage: stackpop levels check [PATH] [--solve]\n"
    "Proves every level of PATH (a directory of level files or one file; the shipped\n"
    "set when left out) winnable within its budget by replaying its stored solution\n"
    "under the game's rules, checks that every tube is a fingertip wide when framed\n"
    "on a 1080 x 2520 screen, and names every pair of levels that are the same\n"
    "puzzle up to colours, container order and mirroring. One line a level.\n"
    "  --solve   also find each level's fewest moves with the solver (slower)\n"
    "Exit status 1 names the levels that fail.\n";

constexpr const char* kMeasureHelp =
    "usage: stackpop levels measure [PATH]\n"
    "One line a level of how deep it is within its budget: fewest moves, boards\n"
    "reachable, the share of them from which no win fits the moves left, forced\n"
    "moves and choice bits on a fewest-moves line, and the win rates of a greedy\n"
    "and a one-move-lookahead seeded player: the figures `generate` writes to the\n"
    "set's levels.index, which scripts/levels/plot_curve.py plots.\n";

constexpr const char* kSolveHelp =
    "usage: stackpop levels solve FILE\n"
    "Prints a fewest-moves winning play of the level in FILE as FROM>TO moves, or\n"
    "\"no solution\" (exit status 1).\n";

constexpr const char* kShowHelp =
    "usage: stackpop levels show FILE\n"
    "Draws the starting board of the level in FILE as text, back rows at the top.\n";

// The defaults quoted here are only text. Generate leaves a GeneratorOptions field untouched when
// its option is absent, so a default changed in that type has to be changed here as well.
constexpr const char* kGenerateHelp =
    "usage: stackpop levels generate --count N --out DIR [options]\n"
    "Makes N proven levels along the difficulty curve, each with its solution,\n"
    "as DIR/0001.json ... and DIR/levels.index (one line of figures a level).\n"
    "Level numbers decide the levels: the same seed and number always give the\n"
    "same level, however many are made and on however many threads.\n"
    "  --count N            how many levels (at least 1)\n"
    "  --out DIR            where to write them\n"
    "  --seed S             the seed (default 2024, the shipped set's)\n"
    "  --first K            the level number of the first level made (default 1)\n"
    "  --with DIR           designed levels to place where their difficulty fits\n"
    "  --candidates C       boards tried for each level (default 6)\n"
    "  --max-containers M   no board with more containers (default 16)\n"
    "  --max-match-count M  no board with a larger match count (default 5, at least 2)\n"
    "  --jobs J             threads (default 1; the result does not depend on it)\n"
    "  --quick              prove and deduplicate but do not measure: each level takes\n"
    "                       its first proven board (fast; off the curve, no figures)\n"
    "  --force              replace the level files DIR already holds\n";

// Returns the status as well as printing, so that a caller can turn down a command line with a
// single return statement.
int Usage() {
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// A one-line bar on standard error, redrawn in place; only on a terminal, so
// logs and pipes stay clean.
class ProgressBar {
public:
    ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1) {}
    // Takes the bar away on an early return too, so that the next output does not start behind a
    // half-drawn line.
    ~ProgressBar() { Clear(); }

    // Expects done to lie between 0 and total; outside that range one of the two repeat counts
    // turns negative and becomes a huge size_t. A total of 0 or less draws nothing, which also
    // keeps zero out of the division. With 7 of 20 done, 7 * 30 / 20 gives 10 filled cells and 20
    // dots.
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
        // Returns to the start of the line and erases to its end, so the cursor is left where
        // ordinary output can begin.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

private:
    bool enabled_;
    // Set only by a Show that really drew. Clear can therefore be called at any time and
    // repeatedly, and sends no escape codes when standard error is not a terminal.
    bool shown_ = false;
};

void PrintWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
}

// Compares the index with the files first but holds that finding back in indexProblem, then prints
// one line a level while gathering names for the summary. Levels that cannot be won, narrow tubes,
// repeats and an index problem each suffice to make the status kExitFailure.
int Check(int argc, char** argv) {
    CheckOptions options;
    std::filesystem::path path = Platform::Application::AssetsPath() / "levels";
    int paths = 0;
    for (int i = 0; i < argc; ++i) {
        // Tested before the leading dash, so any other argument that starts with one is a usage
        // error. The path counter advances only for arguments without a dash, and the second of
        // them is refused.
        if (std::string_view(argv[i]) == "--solve") options.solve = true;
        else if (argv[i][0] == '-' || ++paths > 1) return Usage();
        else path = argv[i];
    }
    Warnings warnings;
    auto levels = LoadLevelSet(path, &warnings);
    // Printed before the result is tested, so the warnings are seen even when the set does not
    // load.
    PrintWarnings(warnings);
    if (!levels) {
        std::fprintf(stderr, "%s\n", levels.Error().c_str());
        return kExitFailure;
    }
    // The game plays an indexed set by its index alone, so a stale one is caught here.
    std::string indexProblem;
    // A set without an index skips this check, and so does a PATH that names a single file, since
    // nothing can exist beneath a file. The error_code form of exists reports such a case as false
    // instead of throwing.
    if (std::error_code code; std::filesystem::exists(path / kLevelIndexFile, code)) {
        auto index = LoadLevelIndex(path);
        auto files = ListLevelFiles(path);
        if (!index) indexProblem = "the index cannot be read: " + index.Error();
        else if (const std::string mismatch = files ? IndexMismatch(*index, *files) : std::string(); !mismatch.empty())
            indexProblem = "the index is out of date: " + (path / kLevelIndexFile).string() + ": " + mismatch;
    }
    std::printf("%s\n", VerdictHeader(options.solve).c_str());
    std::vector<std::string> failed, tooNarrow, repeats;
    std::map<std::string, std::string> forms; // canonical form -> the first level with it
    // Here -1 means that no count has been seen yet. The low end has to test for it, because min
    // would otherwise keep -1; the high end needs no test, because every count that gets through
    // is at least 0.
    int movesLow = -1, movesHigh = -1;
    ProgressBar bar;
    // With both streams on the terminal, the bar steps aside for each line.
    const bool sharedTerminal = isatty(STDOUT_FILENO) == 1;
    const int total = static_cast<int>(levels->size());
    auto fileOf = [](const LevelData& level) { return std::filesystem::path(level.source).filename().string(); };
    for (int i = 0; i < total; ++i) {
        bar.Show(i, total);
        const LevelData& level = (*levels)[static_cast<size_t>(i)];
        LevelVerdict verdict = CheckLevel(level, options);
        if (sharedTerminal) bar.Clear();
        std::string line = VerdictLine(level, verdict);
        // emplace leaves an existing entry alone, so the map keeps the first level of each form
        // and later copies are all reported against it. If A, B and C are the same puzzle, the
        // summary reads "A = B, A = C".
        auto [at, fresh] = forms.emplace(CanonicalForm(level), fileOf(level));
        if (!fresh) {
            line += "  the same puzzle as " + at->second;
            repeats.push_back(at->second + " = " + fileOf(level));
        }
        std::printf("%s\n", line.c_str());
        if (!verdict.WinsWithinBudget(level)) failed.push_back(level.name);
        if (!verdict.framing.empty()) tooNarrow.push_back(level.name);
        // A negative count stays out of the range, so it cannot pull the low end below a real
        // number of moves.
        if (const int moves = verdict.Moves(); moves >= 0) {
            movesLow = movesLow < 0 ? moves : std::min(movesLow, moves);
            movesHigh = std::max(movesHigh, moves);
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
        std::printf("%zu of %d levels have tubes narrower than a fingertip on a %.0f x %.0f screen or balls under %.0f CSS pixels "
                    "on a phone: %s\n",
                    tooNarrow.size(), total, kNarrowestPhone.width, kNarrowestPhone.height, kSmallestBallCss, list(tooNarrow).c_str());
    if (!repeats.empty())
        std::printf("%zu %s an earlier one: %s\n", repeats.size(), repeats.size() == 1 ? "level repeats" : "levels repeat",
                    list(repeats).c_str());
    if (!indexProblem.empty()) std::printf("%s\n", indexProblem.c_str());
    // The closing line claims that every level passed, so any new kind of finding has to be added
    // to this condition as well as printed above.
    if (!failed.empty() || !tooNarrow.empty() || !repeats.empty() || !indexProblem.empty()) return kExitFailure;
    std::printf("all %d levels can be won within their budget, none repeats another (%s %d to %d)\n", total,
                options.solve ? "fewest moves" : "moves of the stored solutions", movesLow, movesHigh);
    return 0;
}

// One line a level of what the solver finds within its budget; the curve's
// plot and the table in docs/levels.md are made from this output.
int Measure(int argc, char** argv) {
    // At most one argument, the path; without it the shipped set is measured.
    if (argc > 1) return Usage();
    const std::filesystem::path path = argc == 1 ? std::filesystem::path(argv[0]) : Platform::Application::AssetsPath() / "levels";
    Warnings warnings;
    auto levels = LoadLevelSet(path, &warnings);
    PrintWarnings(warnings);
    if (!levels) {
        std::fprintf(stderr, "%s\n", levels.Error().c_str());
        return kExitFailure;
    }
    const size_t total = levels->size();
    // Sized in full before the threads start. Each worker writes only the slots whose index it
    // drew, so no lock is needed as long as the vector is not resized while they run.
    std::vector<DepthMeasure> measures(total);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, and a slow level holds up
        // only the worker that drew it. Every worker stops on drawing an index past the end: with
        // 3 levels and 2 workers the counter finishes at 5.
        for (size_t i = next++; i < total; i = next++) measures[i] = MeasureDepth(BoardState::FromLevel((*levels)[i]));
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown, and the outer max turns that
    // into one thread. So 0 gives 1 thread, 4 gives 4 and 16 gives 6.
    const unsigned jobs = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
    // The workers hold references to this function's locals, so they must all have ended before
    // the results are read or the function returns.
    for (std::thread& worker : workers) worker.join();
    std::printf("%-6s %-12s %6s %6s %9s %6s %6s %7s %6s %6s\n", "level", "file", "fewest", "budget", "reachable", "dead", "forced", "bits",
                "greedy", "ahead");
    // Printing waits until all measuring is done, so the rows follow the order of the set
    // whichever thread finished first. The first column is the position in the set, counted from
    // 1.
    for (size_t i = 0; i < total; ++i) {
        const DepthMeasure& m = measures[i];
        const LevelData& level = (*levels)[i];
        // A plus sign after the reachable count marks a measure whose complete flag is false. The
        // two win rates are fractions of the plays made, shown as 0 when there were none.
        std::printf("%-6zu %-12s %6d %6d %9llu%s %6.3f %6d %7.2f %6.2f %6.2f\n", i + 1,
                    std::filesystem::path(level.source).filename().string().c_str(), m.fewestMoves, level.moveCount,
                    static_cast<unsigned long long>(m.reachable), m.complete ? "" : "+", m.DeadEndShare(), m.forcedMoves, m.ChoiceBits(),
                    m.plays ? static_cast<float>(m.greedyWins) / static_cast<float>(m.plays) : 0.0f,
                    m.plays ? static_cast<float>(m.lookaheadWins) / static_cast<float>(m.plays) : 0.0f);
    }
    return 0;
}

// Prints the warnings and any error itself, so a caller that gets nullopt only has to return
// kExitFailure.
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
    // Every status other than Solved gives the same line on standard output; the status name and
    // the reason on standard error tell the cases apart.
    if (result.status != SolveStatus::Solved) {
        std::printf("no solution\n");
        std::fprintf(stderr, "%s: %s (%s)\n", level->source.c_str(), SolveStatusName(result.status), result.reason.c_str());
        return kExitFailure;
    }
    std::string line;
    for (const LevelMove& move : result.solution) line += (line.empty() ? "" : " ") + FormatMove(*level, move);
    std::printf("%s\n", line.c_str());
    // Kept off standard output so that a pipe receives the moves and nothing else.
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

// A folder without a readable list gives an empty result. Generate then counts every level file
// there as somebody else's and refuses to replace it.
std::vector<std::string> ReadGeneratedList(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::ifstream in(folder / kGeneratedList);
    for (std::string name; std::getline(in, name);)
        // Only plain names: a list edited to point elsewhere removes nothing outside the folder.
        if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..") names.push_back(name);
    return names;
}

// Succeeds only when the whole text is one number in range for the type: an empty text, a leading
// space or plus sign, and "12x" all fail. Do not use value after a failure, since "12x" stores 12
// before the leftover x is noticed.
template <class Number>
bool ParseNumber(const char* text, Number& value) {
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end;
}

// Works in an order that protects what the folder already holds: options, designed levels and
// existing files are checked first, then the set is generated in memory, and only then are old
// files removed and the list, the levels and the index written. Each failure on the way returns at
// once.
int Generate(int argc, char** argv) {
    GeneratorOptions options;
    bool haveCount = false, force = false;
    std::filesystem::path out, with;
    for (int i = 0; i < argc; ++i) {
        std::string_view flag = argv[i];
        // These two take no value, so they are dealt with before the test that another argument
        // follows.
        if (flag == "--force" || flag == "--quick") {
            (flag == "--force" ? force : options.quick) = true;
            continue;
        }
        // Unknown names are turned away before the missing-value test, so a misspelt last option
        // is reported as unknown. The chain below relies on this filter, because its final branch
        // takes whatever is left to be --with; a new option needs an entry here and a branch
        // there.
        if (flag != "--count" && flag != "--seed" && flag != "--out" && flag != "--with" && flag != "--first" && flag != "--jobs" &&
            flag != "--candidates" && flag != "--max-containers" && flag != "--max-match-count") {
            std::fprintf(stderr, "stackpop levels generate: unknown option \"%s\"\n", argv[i]);
            return Usage();
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "stackpop levels generate: %s needs a value\n", argv[i]);
            return Usage();
        }
        // From here on argv[i] is the value and argv[i - 1] the option's name, while flag still
        // views the name.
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
        } else if (flag == "--first" || flag == "--jobs" || flag == "--candidates" || flag == "--max-containers" ||
                   flag == "--max-match-count") {
            int number = 0;
            // A match count of 1 is refused, whereas 1 is accepted for the other four options that
            // share this branch.
            const int least = flag == "--max-match-count" ? 2 : 1;
            if (!ParseNumber(value, number) || number < least) {
                std::fprintf(stderr, "%s: expected a whole number of at least %d, found \"%s\"\n", argv[i - 1], least, value);
                return kExitUsage;
            }
            if (flag == "--first") options.first = number;
            else if (flag == "--jobs") options.jobs = number;
            else if (flag == "--candidates") options.candidatesPerLevel = number;
            else if (flag == "--max-containers") options.maxContainers = number;
            else options.maxMatchCount = number;
        } else if (flag == "--out") {
            out = value;
        } else {
            with = value;
        }
    }
    if (!haveCount || out.empty()) {
        std::fputs("stackpop levels generate: --count and --out are both needed\n", stderr);
        return Usage();
    }
    // Loaded before the output folder is touched, so a designed set that does not load ends the
    // run with nothing generated or removed.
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
    // With the error_code form a missing folder is simply false, which leaves existing empty and
    // nothing to replace.
    if (std::filesystem::is_directory(out, code)) {
        if (auto listed = ListLevelFiles(out)) existing = std::move(*listed);
        if (!existing.empty() && !force) {
            std::fprintf(stderr, "%s: already holds %zu level files; add --force to replace them\n", out.string().c_str(),
                         existing.size());
            return kExitFailure;
        }
        const std::vector<std::string> made = ReadGeneratedList(out);
        // All the files are compared with the list before any is removed. If 0001.json is listed
        // and mine.json is not, the run stops with both still in place.
        for (const std::filesystem::path& file : existing) {
            if (std::find(made.begin(), made.end(), file.filename().string()) != made.end()) continue;
            std::fprintf(stderr, "%s: was not made by levels generate; --force replaces only generated levels, so move it away first\n",
                         file.string().c_str());
            return kExitFailure;
        }
    }
    std::filesystem::create_directories(out, code);
    // The error code is tested and not the return value, because create_directories also returns
    // false when the folder is already there.
    if (code) {
        std::fprintf(stderr, "%s: cannot create the directory: %s\n", out.string().c_str(), code.message().c_str());
        return kExitFailure;
    }

    ProgressBar bar;
    GenerationReport report = GenerateLevels(options, [&](int done, int total) { bar.Show(done, total); });
    // Cleared before the notes are printed, so that the first of them starts on an empty line.
    bar.Clear();
    for (const std::string& note : report.notes) std::fprintf(stderr, "%s\n", note.c_str());

    // The old set goes only once the new one is ready to take its place.
    for (const std::filesystem::path& file : existing) {
        // remove returns false without an error when the file is already gone, which is as good as
        // removed; only a set code stops the run.
        if (!std::filesystem::remove(file, code) && code) {
            std::fprintf(stderr, "%s: cannot be removed: %s\n", file.string().c_str(), code.message().c_str());
            return kExitFailure;
        }
    }
    const int total = static_cast<int>(report.levels.size());
    // The list first: a run stopped part way still knows every file it may have written.
    {
        std::ofstream list(out / kGeneratedList, std::ios::trunc);
        // Uses the same name function and the same total as the loop that writes the levels, so
        // the list and the files agree. Both calls have to change together.
        for (int i = 0; i < total; ++i) list << LevelFileName(i, total) << "\n";
        if (!list) {
            std::fprintf(stderr, "%s: cannot be written\n", (out / kGeneratedList).string().c_str());
            return kExitFailure;
        }
    }
    std::vector<LevelIndexEntry> index;
    std::printf("%-10s %-6s %6s %6s %3s %9s %6s %6s %7s %6s %6s %s\n", "file", "level", "fewest", "budget", "mc", "reachable", "dead",
                "forced", "bits", "greedy", "ahead", "label");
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
        const DepthMeasure& d = m.depth;
        std::printf("%-10s %-6d %6d %6d %3d %9llu %6.3f %6d %7.2f %6.2f %6.2f %s\n", file.c_str(), generated.number, m.fewestMoves,
                    generated.level.moveCount, m.matchCount, static_cast<unsigned long long>(d.reachable), d.DeadEndShare(), d.forcedMoves,
                    m.Bits(), d.plays ? static_cast<float>(d.greedyWins) / static_cast<float>(d.plays) : 0.0f,
                    d.plays ? static_cast<float>(d.lookaheadWins) / static_cast<float>(d.plays) : 0.0f,
                    DifficultyLabel(generated.number, m.difficulty).c_str());
        // Whole percent, rounded down: 13 wins in 40 plays give 1300 / 40 = 32. Without plays the
        // result is 0.
        auto percent = [&](int wins) { return d.plays ? wins * 100 / d.plays : 0; };
        // The fields are filled by position, so their order must match LevelIndexEntry. The share
        // of dead boards is stored in whole thousandths, rounded down: 7 dead of 30 reachable
        // gives 7000 / 30 = 233, and 0 when no board was counted.
        index.push_back(LevelIndexEntry{file, generated.number, m.fewestMoves, generated.level.moveCount, d.reachable,
                                        static_cast<int>(d.reachable ? d.dead * 1000 / d.reachable : 0), d.forcedMoves, m.difficulty,
                                        percent(d.greedyWins), percent(d.lookaheadWins), DifficultyLabel(generated.number, m.difficulty),
                                        FormHash(generated.canonical)});
    }
    {
        // Written after the level files, so an index from this run names only files whose writing
        // reported no error.
        const std::filesystem::path target = out / kLevelIndexFile;
        std::ofstream stream(target, std::ios::binary | std::ios::trunc);
        stream << WriteLevelIndex(index);
        if (!stream) {
            std::fprintf(stderr, "%s: cannot be written\n", target.string().c_str());
            return kExitFailure;
        }
    }
    // A shortfall is reported only at the end: the levels that were made stay on disk with their
    // index, but the status still tells a script that the set is incomplete.
    if (total < options.count) {
        std::fprintf(stderr, "only %d of %d places could be filled\n", total, options.count);
        return kExitFailure;
    }
    return 0;
}

} // namespace

int RunLevelsCommand(int argc, char** argv) {
    struct Command {
        std::string_view name;
        int (*run)(int, char**);
        const char* help;
    };
    // One row ties together a command's name, function and help text; the lookup and the help
    // handling below need no change for a new row.
    static constexpr Command kCommands[] = {
        {"check", Check, kCheckHelp},     {"measure", Measure, kMeasureHelp}, {"solve", SolveOne, kSolveHelp},
        {"show", Show, kShowHelp},        {"generate", Generate, kGenerateHelp},
    };
    if (argc >= 2)
        for (const Command& command : kCommands)
            if (command.name == argv[1]) {
                // Shifted by one so that argv[0] is the sub-command's own name, which WantsHelp
                // skips. The function itself gets two fewer: for "levels solve a.json" argc is 3
                // here, and SolveOne sees argc 1 with the file at argv[0].
                if (WantsHelp(argc - 1, argv + 1)) {
                    std::fputs(command.help, stdout);
                    return 0;
                }
                return command.run(argc - 2, argv + 2);
            }
    // Reached only when no command matched. Help that was asked for goes to standard output with
    // status 0, while a bare "levels" is a usage error.
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2) return Usage();
    std::fprintf(stderr, "stackpop levels: unknown command \"%s\"\n", argv[1]);
    return Usage();
}
