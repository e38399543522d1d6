/*
 * Checks how resource names are turned into files below the assets folder and how the bytes found
 * there become text. The fixture points the application at a temporary folder, Write fills it, and
 * the tests then ask for names through LoadText and Find. The old assets path is put back
 * afterwards because it is shared by the whole process. The decoding test works on byte strings
 * alone and needs no folder.
 */
#include "Platform/Resources/Resources.h"

#include "Platform/Core/Application.h"
#include "Platform/Resources/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

using Platform::Application;
using Platform::Resources;
namespace fs = std::filesystem;

namespace {
// A private assets folder for the duration of one test.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Application::AssetsPath();
        // Process id and test name together keep the folders of test programs running side by side
        // apart.
        root_ = fs::temp_directory_path() /
                ("stackpop-resources-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name, and its files
        // would change which names resolve.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        Application::SetAssetsPath(root_);
    }
    void TearDown() override {
        Application::SetAssetsPath(saved_);
        fs::remove_all(root_);
    }
    // Creates missing parent folders first. Binary mode keeps bytes such as \r\n exactly as given,
    // and the temporary stream closes at the end of the statement, so the file is complete before
    // it is read.
    void Write(const std::string& relative, const std::string& bytes) {
        fs::path path = root_ / "Resources" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path saved_;
    fs::path root_;
};
} // namespace

TEST_F(ResourcesTest, NamesResolveByTheExtensionRule) {
    Write("Plain.txt", "plain text");
    Write("Settings.json", "{\"size\": 3}");
    Write("Both.txt", "from txt");
    Write("Both.json", "from json");
    Write("Bare", "no extension");
    Write("Nested/Deeper/List.txt", "nested");
    Write("Other.bytes", "binary-ish");
    // A directory that bears the very name the .txt guess produces, so a mere check that the path
    // exists would not be enough.
    fs::create_directories(root_ / "Resources" / "Folder.txt");

    struct Case {
        const char* name;
        // An empty optional means not found, which differs from a file that holds no text.
        std::optional<std::string> text;
    };
    // Names with a parent step are refused for their form: "../Resources/Plain" and
    // "Nested/../Plain" would both lead to the existing Plain.txt.
    const Case cases[] = {
        {"Plain", "plain text"},
        {"Settings", "{\"size\": 3}"},
        {"Both", "from txt"},           // .txt before .json
        {"Bare", "no extension"},       // the bare name comes last
        {"Plain.txt", "plain text"},    // a full file name is a bare name too
        {"Nested/Deeper/List", "nested"},
        {"Missing", std::nullopt},
        {"Other", std::nullopt},        // only .txt and .json are guessed
        {"Folder", std::nullopt},       // a folder is not a resource
        {"", std::nullopt},
        {"../Resources/Plain", std::nullopt},
        {"Nested/../Plain", std::nullopt},
        {"/etc/hostname", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.name), c.text) << "name \"" << c.name << "\"";
    EXPECT_EQ(Resources::Find("Plain"), root_ / "Resources" / "Plain.txt");
}

TEST_F(ResourcesTest, AnExplicitExtensionIsTheOnlyCandidate) {
    Write("Both.txt", "from txt");
    Write("Both.json", "from json");
    Write("Other.bytes", "bytes");
    EXPECT_EQ(Resources::LoadText("Both", "json"), "from json");
    // The leading dot of an extension is optional.
    EXPECT_EQ(Resources::LoadText("Both", ".json"), "from json");
    EXPECT_EQ(Resources::LoadText("Other", "bytes"), "bytes");
    // Other.bytes exists, but a given extension is not swapped for another one.
    EXPECT_EQ(Resources::LoadText("Other", "txt"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Both", "/../Both.txt"), std::nullopt) << "an extension cannot name a folder";
}

TEST_F(ResourcesTest, TextIsDecodedAsUtf8) {
    Write("Marked.txt", "\xEF\xBB\xBFZo\xC3\xAB\r\nAn");
    EXPECT_EQ(Resources::LoadText("Marked"), "Zo\xC3\xAB\r\nAn") << "the byte-order mark goes, line ends stay";
    Write("Empty.txt", "");
    EXPECT_EQ(Resources::LoadText("Empty"), "") << "found but empty is not missing";
}

TEST(TextDecoding, MalformedSequencesBecomeReplacementCharacters) {
    // This is U+FFFD written in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // Each byte that cannot be decoded yields one replacement, not each broken sequence: the
    // cut-off E2 82 gives two, the surrogate ED A0 80 three, and F4 90 80 80 four.
    const Case cases[] = {
        {"plain ASCII", "Anna", "Anna"},
        {"two, three and four byte forms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a truncated sequence at the end", "ab\xE2\x82", "ab" + replacement + replacement},
        {"an overlong form", "\xC0\xAF", replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"a mark only at the start is dropped", "\xEF\xBB\xBFx\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::DecodeUtf8Text(c.bytes), c.text) << c.what;
}
