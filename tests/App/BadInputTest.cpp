// Hostile and broken input met through the program's commands: each is one line
// naming the file (and the field) and exit status 1 (2 for a bad script line),
// never an abort.
#include "ProgramRunner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Every test here works in a scratch directory of its own: it writes the bad input there, runs the
// built program as a child process, judges it by exit status and by the text on its two output
// streams, and deletes the directory at the end. Text fixtures are read whole, damaged in one spot
// and written out as copies, so the originals in the source tree stay as they are; the binary
// streams are built in memory. Expectations mostly do not stop a test, so one bad case still lets
// the later ones run.
const std::filesystem::path kLevels = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path() / "FrontEnds" / "levels";
// Both roots are found by walking up from the test data directory, so that macro must not end in a
// slash: parent_path would then strip only the slash. With /r/tests/Data the levels are
// /r/tests/FrontEnds/levels and the assets /r/assets.
const std::filesystem::path kAssets = std::filesystem::path(STACKPOP_TEST_DATA_DIR).parent_path().parent_path() / "assets";

// The program's own path goes in front as argument 0. The two added entries blank the variables by
// which X11 and Wayland clients find a display, so a run does not depend on the desktop it is
// started from.
ProgramResult Stackpop(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
    arguments.insert(arguments.begin(), StackpopProgram().string());
    environment.insert(environment.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
    return RunProgram(arguments, environment, 120);
}

// Binary mode because one test compares a database byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `text` with its first `from` replaced by `to`; the test fails when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // EXPECT, since gtest's ASSERT cannot be used in a function that returns a value. The check on
    // the next line is therefore still needed: replace at npos would throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Counts newline characters, so a last line without one is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// 1e999 is well-formed JSON, but the largest double is about 1.8e308, so the failure is one of
// range and not of syntax. Indexes in the reported field count from zero: the second number of the
// first container is containers[0].position[1].
TEST(BadInput, ANumberBeyondADoubleIsOneLineNamingTheFileAndTheField) {
    const std::filesystem::path dir = FreshDirectory("beyond-double");
    const std::filesystem::path level = dir / "level.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts. The other one-line writes in these tests rely on the same thing.
    std::ofstream(level) << Replaced(ReadAll(kLevels / "001.json"), "[-2.2, 0, 0]", "[-2.2, 1e999, 0]");
    for (const char* command : {"check", "show", "solve"}) {
        SCOPED_TRACE(command);
        ProgramResult run = Stackpop({"levels", command, level.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        // The two streams are joined because the three commands need not report on the same one;
        // only the wording is fixed here.
        EXPECT_NE((run.out + run.err).find(level.string() + ": containers[0].position[1]: the number is beyond the range of a double"),
                  std::string::npos)
            << run.out << run.err;
    }

    // The game's own files, through a copy of the assets.
    struct Case {
        // The file is relative to the assets folder, and `from` must match its text exactly,
        // spaces included, or Replaced fails the test. The cases cover a plain overflow, a
        // negative one, and an exponent written with a capital E and a plus sign.
        const char* file;
        std::string from, to;
        const char* field;
    } cases[] = {
        {"game.json", "\"containerMoveDuration\": 0.33", "\"containerMoveDuration\": 1e999", "containerMoveDuration"},
        {"game.json", "\"rotation\": [40, 0, 0]", "\"rotation\": [40, -1e400, 0]", "camera.rotation[1]"},
        {"sounds.json", "\"duration\": 0.075", "\"duration\": 1E+999", "sounds[0].layers[0].duration"},
    };
    const std::filesystem::path script = dir / "script.txt";
    std::ofstream(script) << "state\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::filesystem::path assets = dir / "assets";
        // Each case starts from a fresh copy. Otherwise the damaged game.json would still be there
        // when sounds.json is tested, and the recursive copy, given no overwrite option, would
        // throw on files that already exist.
        std::filesystem::remove_all(assets);
        std::filesystem::copy(kAssets, assets, std::filesystem::copy_options::recursive);
        std::ofstream(assets / c.file) << Replaced(ReadAll(kAssets / c.file), c.from, c.to);
        ProgramResult run = Stackpop({"play", "--headless", "--levels", kLevels.string(), "--data-dir", (dir / "data").string(),
                                      "--script", script.string()},
                                     {"STACKPOP_ASSETS_DIR=" + assets.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find((assets / c.file).string() + ": " + c.field + ": the number is beyond the range of a double"),
                  std::string::npos)
            << run.err;
        // Exactly one line: the bad number must not set off further messages from whatever would
        // have used the value.
        EXPECT_EQ(Lines(run.err), 1) << run.err;
    }
    std::filesystem::remove_all(dir);
}

TEST(BadInput, AScriptThatCannotBeReadFailsNamingIt) {
    const std::filesystem::path dir = FreshDirectory("script-unreadable");
    // On Linux both paths can be opened for reading and fail only when read: a directory gives no
    // bytes, and address 0 of a process's memory is not mapped. A check on opening alone would let
    // them through as empty scripts.
    for (const std::string& script : {dir.string(), std::string("/proc/self/mem")}) {
        SCOPED_TRACE(script);
        ProgramResult run = Stackpop({"play", "--headless", "--levels", kLevels.string(), "--data-dir", (dir / "data").string(),
                                      "--script", script});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(script + ": cannot be read"), std::string::npos) << run.err;
    }
    std::filesystem::remove_all(dir);
}

TEST(BadInput, ABadScriptLineIsNamedShortAndWithoutControlBytes) {
    const std::filesystem::path dir = FreshDirectory("script-lines");
    // Longer than the 200 characters a message shows of a name. The cases below expect 200 of them
    // followed by "...", and forbid a run of 201, which pins the cut from both sides.
    const std::string longName(300, 'x');
    struct Case {
        std::string line;
        std::string says;
        std::string never; // anything of the line that must not reach the terminal
    } cases[] = {
        {"key r", "unknown key \"r\"", ""},
        {"key Enter", "unknown key \"Enter\"", ""},
        {"button \x1b[2J\x07" "Hint", "no button named \"\\x1B[2J\\x07Hint\"", "\x1b"},
        {"button " + longName, "no button named \"" + std::string(200, 'x') + "...\"", std::string(201, 'x')},
        {"tap " + longName, "no container named \"" + std::string(200, 'x') + "...\"", std::string(201, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const std::filesystem::path script = dir / "script.txt";
        std::ofstream(script) << "frames 1\n" << c.line << "\n";
        ProgramResult run = Stackpop({"play", "--headless", "--levels", kLevels.string(), "--data-dir", (dir / "data").string(),
                                      "--script", script.string()});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("script line 2: " + c.says), std::string::npos) << run.err;
        // An empty string is found at position 0 of any text, so cases with nothing to forbid must
        // skip this check or they would fail.
        if (!c.never.empty()) {
            EXPECT_EQ(run.err.find(c.never), std::string::npos) << run.err;
        }
    }
    // Every key the game reads is a key name.
    const std::filesystem::path script = dir / "keys.txt";
    // Only the exit status matters: a name the program did not know would end the run with 2, as
    // in the cases above.
    std::ofstream(script) << "key H\nkey Escape\nkey F12\nkey 7\nkey UpArrow\n";
    ProgramResult run = Stackpop({"play", "--headless", "--levels", kLevels.string(), "--data-dir", (dir / "data").string(),
                                  "--script", script.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::filesystem::remove_all(dir);
}

TEST(BadInput, AnotherProgramsDatabaseInThePlaceOfTheStoreIsNotWrittenInto) {
    const std::filesystem::path dir = FreshDirectory("foreign-store");
    const std::filesystem::path store = dir / "data" / "prefs.sqlite";
    // SQLite creates a missing database file but not the folder it belongs in.
    std::filesystem::create_directories(store.parent_path());
    const char* schemas[] = {"CREATE TABLE bookmarks (url TEXT); INSERT INTO bookmarks VALUES ('https://example.org/');",
                             "CREATE TABLE preferences (name TEXT, setting INTEGER); INSERT INTO preferences VALUES ('x', 1);"};
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        // Without this the second schema would be added to the first one's file, and the two kinds
        // of foreign database would not be tested apart.
        std::filesystem::remove(store);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Taken after the close, when SQLite has finished with the file, so any later difference
        // comes from the program's run.
        const std::string before = ReadAll(store);

        const std::filesystem::path script = dir / "win.txt";
        std::ofstream(script) << "tap A\ntap B\nwait 2\ntap A\ntap C\nwait 3\nstate\n";
        ProgramResult run = Stackpop({"play", "--headless", "--levels", kLevels.string(), "--data-dir", (dir / "data").string(),
                                      "--script", script.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\"win\":true"), std::string::npos) << "the game plays on in memory";
        EXPECT_NE(run.err.find("another program's database"), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll(store), before) << "not a byte of it changes";
        // SQLite keeps these side files next to a database it is writing to. Finding one would
        // show an attempted write even if the main file came out the same.
        EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(store.string() + "-journal"));
    }
    std::filesystem::remove_all(dir);
}

// A stream of many tiny records: seven bytes each on disk, far more in memory.
std::string ManyStrings(int count) {
    std::string bytes;
    // Appends the low byte first: 200000 is 0x00030D40 and becomes 40 0D 03 00. Going through
    // uint32_t makes the shift of -1 plain, giving four FF bytes.
    auto int32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    };
    // Appended as a char, since a "\0" literal would add nothing. With the four integers after it,
    // it forms the 17-byte NRBF header, whose first integer names object 1, the first string
    // below, as the root.
    bytes += '\0';
    for (int32_t v : {1, -1, 1, 0}) int32(v);
    for (int id = 1; id <= count; ++id) {
        bytes += '\x06'; // a string record
        int32(id);
        // A length of 1 and then the letter. The literals are split because "\x01a" would be read
        // as the single byte 0x1A.
        bytes += "\x01" "a";
    }
    bytes += '\x0b'; // the end of the stream
    return bytes;
}

TEST(BadInput, NrbfDumpRefusesAStreamThatNeedsMoreMemoryThanItsLimit) {
    const std::filesystem::path dir = FreshDirectory("nrbf-memory");
    const std::filesystem::path file = dir / "many.bin";
    std::ofstream(file, std::ios::binary) << ManyStrings(200'000);

    // The file is 17 + 7 x 200000 + 1 = 1400018 bytes, well under 8 MiB, so it is what showing it
    // would take that exceeds the limit, not its size.
    ProgramResult refused = Stackpop({"nrbf", "dump", "--max-memory", "8", file.string()});
    EXPECT_EQ(refused.status, 1) << refused.err;
    // Compared whole, newline included, so nothing else may appear on standard error. Standard
    // output must be empty as well: the refusal comes before any of the dump.
    EXPECT_EQ(refused.err, "nrbf dump: " + file.string() + " refused: showing it needs more than 8 MiB of memory (--max-memory MIB raises the limit)\n");
    EXPECT_TRUE(refused.out.empty());

    ProgramResult shown = Stackpop({"nrbf", "dump", file.string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"a\""), std::string::npos);

    ProgramResult wrong = Stackpop({"nrbf", "dump", "--max-memory", "lots", file.string()});
    EXPECT_EQ(wrong.status, 2) << wrong.err;
    std::filesystem::remove_all(dir);
}

#if !defined(__SANITIZE_ADDRESS__)
// A file within the input limit whose document would need gigabytes, on a machine
// that has one: refused by the default limit before the memory runs out.
TEST(BadInput, NrbfDumpStaysWithinAPhoneSizedMemoryByDefault) {
    const std::filesystem::path dir = FreshDirectory("nrbf-phone");
    const std::filesystem::path file = dir / "many.bin";
    std::ofstream(file, std::ios::binary) << ManyStrings(3'000'000);
    // The shell's ulimit counts KiB, so this is 1 GiB of address space, inherited through exec,
    // and the status is the program's own. AddressSanitizer reserves far more than that at start,
    // hence the condition around this test. The program and the file arrive as $0 and $1, which
    // keeps spaces in their paths intact.
    ProgramResult run = RunProgram({"/bin/sh", "-c", "ulimit -v 1048576; exec \"$0\" nrbf dump \"$1\"", StackpopProgram().string(), file.string()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("needs more than 512 MiB of memory (--max-memory MIB raises the limit)"), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    std::filesystem::remove_all(dir);
}
#endif

} // namespace
