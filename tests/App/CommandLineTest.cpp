// The program's command line: help on every command, one meaning per exit
// status (2 a wrong command line, 1 work that failed), conflicting front-ends
// refused, and generated levels that never silently overwrite a set.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Runs the built program as a child process and checks what its command line promises: exit
// status, which stream a message goes to, and which files are left behind. The tables of arguments
// run through one loop each, traced by their arguments so that a failure names its case. The
// generate test is instead a sequence in which each step depends on the folder the previous one
// left. The last test does not run the program but asks ldd what it loads.
const std::filesystem::path kLevels = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path() / "FrontEnds" / "levels";

// Blanks the variables that lead to an X11 or Wayland display, so help for the windowed front-end
// must come without one.
ProgramResult Stackpop(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), StackpopProgram().string());
    return RunProgram(arguments, {"DISPLAY=", "WAYLAND_DISPLAY="}, 60);
}

// A missing file reads as an empty string, so a search in the result fails the test instead of
// throwing.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(CommandLine, EveryCommandHasHelpOnStandardOutput) {
    // One case puts -h after --window: help must win over an option already given, and no window
    // may be tried.
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"play", "--help"}, {"play", "--window", "-h"}, {"levels", "--help"}, {"levels", "generate", "--help"},
        {"levels", "check", "--help"}, {"levels", "measure", "--help"}, {"levels", "solve", "--help"}, {"levels", "show", "-h"},
        {"nrbf", "--help"}, {"nrbf", "dump", "--help"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramResult run = Stackpop(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("usage: stackpop"), std::string::npos) << run.out;
    }
}

TEST(CommandLine, GenerateHelpDocumentsEveryOption) {
    ProgramResult run = Stackpop({"levels", "generate", "--help"});
    ASSERT_EQ(run.status, 0);
    // The two spaces in front tie the match to an indented entry, and the space behind it to the
    // whole name, so a longer option that merely begins the same way does not count.
    for (const char* option : {"--count", "--out", "--seed", "--first", "--with", "--candidates", "--max-containers", "--max-match-count",
                               "--jobs", "--quick", "--force"})
        EXPECT_NE(run.out.find(std::string("  ") + option + " "), std::string::npos) << option;
}

TEST(CommandLine, VersionAndWhatEveryPlayOptionDoes) {
    ProgramResult version = Stackpop({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    // Fixes the program's name and the major version only, so a minor release does not break the
    // test.
    EXPECT_TRUE(version.out.starts_with("stackpop 1.")) << version.out;

    ProgramResult help = Stackpop({"play", "--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    // Stricter than the check on generate's help: the newline in the search string means a mention
    // in the middle of another line is not enough.
    for (const char* option : {"--window", "--terminal", "--headless", "--levels", "--data-dir", "--dev", "--seed", "--script",
                               "--screenshot", "--frames", "--size", "--date", "--verbose"}) {
        // Each option starts a line of its own, with words after it.
        const size_t at = help.out.find(std::string("\n  ") + option + " ");
        EXPECT_NE(at, std::string::npos) << option << "\n" << help.out;
    }
}

TEST(CommandLine, ExitStatusTellsAWrongCommandLineFromFailedWork) {
    const std::string missing = "/nonexistent/stackpop/level.json";
    // The play cases are pointed here so that they do not use the data directory of whoever runs
    // the tests.
    const std::filesystem::path data = FreshDirectory("status");
    // `says` is looked for on standard error; an empty one matches anything, leaving just the
    // status to check. Several entries point into `missing`, which must therefore outlive the
    // table and stay unchanged. The wrong values sit close to right ones: a 30th of February has
    // the proper form but is no date, and a match count of 1 is one below the minimum.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"frobnicate"}, 2, "unknown command"},
        {{"play", "--window", "--terminal"}, 2, "--window and --terminal cannot be used together"},
        {{"play", "--headless", "--window"}, 2, "--headless and --window cannot be used together"},
        {{"play", "--bogus"}, 2, "unknown option"},
        {{"play", "--seed"}, 2, "--seed needs"},
        {{"play", "--date", "2026-02-30"}, 2, "--date needs a date as YYYY-MM-DD"},
        {{"levels"}, 2, "usage: stackpop levels"},
        {{"levels", "tidy"}, 2, "unknown command"},
        {{"levels", "solve"}, 2, "usage: stackpop levels"},
        {{"levels", "generate", "--count", "2"}, 2, "--count and --out are both needed"},
        {{"levels", "generate", "--count", "2", "--out", "x", "--max-match-count", "1"}, 2, "--max-match-count: expected a whole number of at least 2"},
        {{"levels", "generate", "--count", "two", "--seed", "1", "--out", "x"}, 2, "--count: expected a whole number"},
        {{"levels", "generate", "--colour", "red"}, 2, "unknown option"},
        {{"nrbf", "dump"}, 2, "usage: stackpop nrbf"},
        {{"levels", "solve", missing}, 1, missing.c_str()},
        {{"levels", "show", missing}, 1, missing.c_str()},
        {{"levels", "check", missing}, 1, missing.c_str()},
        {{"nrbf", "dump", missing}, 1, ""},
        {{"play", "--headless", "--data-dir", data.string(), "--levels", kLevels.string(), "--script", missing}, 1, "cannot be read"},
        {{"play", "--headless", "--data-dir", data.string(), "--levels", missing}, 1, missing.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ProgramResult run = Stackpop(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    std::filesystem::remove_all(data);
}

TEST(CommandLine, GenerateReplacesOnlyTheLevelsItMadeAndOnlyWhenForced) {
    const std::filesystem::path dir = FreshDirectory("generate");
    const std::filesystem::path out = dir / "levels";
    const std::vector<std::string> generate = {"levels", "generate", "--count", "2", "--seed", "1", "--out", out.string()};
    // The same command with one more argument, so whatever differs between the refused and the
    // forced run is due to --force.
    std::vector<std::string> forced = generate;
    forced.push_back("--force");

    ProgramResult first = Stackpop(generate);
    // Stops the test on failure, since every later step needs the folder and the levels this run
    // makes; an ofstream would not create the folder for notes.txt.
    ASSERT_EQ(first.status, 0) << first.err;
    std::ofstream(out / "notes.txt") << "not a level";

    ProgramResult refused = Stackpop(generate);
    // Status 1, not 2: the command line is right, and it is the state of the folder that prevents
    // the work.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;

    // Forced over its own levels: they go and the new ones take their place.
    std::ofstream(out / "001.json") << "{\"name\":\"edited\"}";
    ProgramResult replaced = Stackpop(forced);
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // The edited file had no moveCount, so finding one proves that the level was written anew. The
    // edit also shows that a level changed by hand still counts as one the command made.
    EXPECT_NE(ReadAll(out / "001.json").find("\"moveCount\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out / "002.json"));
    EXPECT_TRUE(std::filesystem::exists(out / "notes.txt")) << "only level files go";

    // A level file it did not make stops even a forced run, and nothing is touched.
    std::ofstream(out / "designed.json") << "{\"name\":\"kept\"}";
    const std::string before = ReadAll(out / "001.json");
    ProgramResult foreign = Stackpop(forced);
    EXPECT_EQ(foreign.status, 1);
    // The message must name the file in the way, so the user knows which one to move. The checks
    // after it cover both the foreign level and a generated one, because a run that stopped
    // halfway could have spared the first and lost the second.
    EXPECT_NE(foreign.err.find("designed.json: was not made by levels generate"), std::string::npos) << foreign.err;
    EXPECT_EQ(ReadAll(out / "designed.json"), "{\"name\":\"kept\"}");
    EXPECT_EQ(ReadAll(out / "001.json"), before);

    // A folder without level files needs no force.
    ProgramResult fresh = Stackpop({"levels", "generate", "--count", "1", "--seed", "1", "--out", (dir / "new").string()});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, InfoLinesGoToTheLogFileAndToStandardErrorOnlyWhenVerbose) {
    const std::filesystem::path dir = FreshDirectory("log");
    const std::filesystem::path script = dir / "script.txt";
    std::ofstream(script) << "frames 2\n";
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        // A data directory for each run, so the log left by the quiet one cannot satisfy the check
        // for the verbose one.
        const std::filesystem::path data = dir / (verbose ? "verbose" : "quiet");
        std::vector<std::string> arguments = {"play", "--headless", "--levels", kLevels.string(), "--data-dir", data.string(),
                                              "--script", script.string()};
        if (verbose) arguments.push_back("--verbose");
        ProgramResult run = Stackpop(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string logged = ReadAll(data / "stackpop.log");
        EXPECT_NE(logged.find("[info] "), std::string::npos) << "the level start report: " << logged;
        // Comparing with the flag tests both directions: info lines must be absent from standard
        // error without --verbose and present with it, while the log file has them either way.
        EXPECT_EQ(run.err.find("[info] ") != std::string::npos, verbose) << run.err;
    }
    std::filesystem::remove_all(dir);
}

// The commands that draw nothing start without the window's libraries: they live
// in stackpop-window, which only play --window starts.
TEST(CommandLine, TheProgramLinksNoWindowLibrary) {
    // Without ldd there is nothing to ask, so the test is reported as skipped and not as passed.
    const std::optional<std::filesystem::path> ldd = FindProgram("ldd");
    if (!ldd) GTEST_SKIP() << "ldd is not installed";
    ProgramResult run = RunProgram({ldd->string(), StackpopProgram().string()});
    // A release build links everything in, and then loads no library at all.
    if (run.status != 0 && (run.out + run.err).find("not a dynamic executable") != std::string::npos) return;
    ASSERT_EQ(run.status, 0) << run.err;
    // Proves that the output really is a list of libraries. The checks below look for names that
    // must be absent, and an empty output would satisfy them all.
    ASSERT_NE(run.out.find("libc.so"), std::string::npos) << run.out;
    // The names carry no version and match as prefixes: libGL also catches libGLX, and libwayland
    // catches libwayland-client. As ldd lists indirect dependencies too, a library pulled in by
    // another one is found as well.
    for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libEGL", "libX11", "libxcb", "libwayland", "libpulse",
                                "libasound", "libdecor"})
        EXPECT_EQ(run.out.find(library), std::string::npos) << library << " in\n" << run.out;
}
