/*
 * Exercises PersonFactory's shared name lists and loaded flag: loading from files, resources or a
 * folder, then random requests against the result. Loading takes the male list first and the
 * female list second, and the flag is true only once both have been dealt with. While it is false,
 * requests log an info line and return no value; afterwards a random person costs one draw for the
 * gender and one for the name index. Because lists and flag outlive a test, the fixture forces the
 * flag back to false before and after each of its tests and points the assets path at a private
 * folder.
 */
#include "Tessaro/Math/PersonFactory.h"

#include "DrawRecorder.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using Platform::Application;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Random;
using namespace Tessaro;
namespace fs = std::filesystem;

using Names = std::vector<std::string>;

namespace {
// Compared with whole log lines, so it has to match the logged text character for character.
const char* const kNotInitialized = "Not initialized. Initialization required.";
// A regular file whose every read fails with an I/O error (offset 0 is never mapped).
const char* const kUnreadable = "/proc/self/mem";

// Name files and resources in a private folder; the factory's shared state is
// brought back to "never loaded" around every test.
class PersonFactoryTest : public ::testing::Test {
protected:
    // The assets path is saved before it is replaced, because TearDown has to put it back.
    void SetUp() override {
        saved_ = Application::AssetsPath();
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() /
                ("stackpop-persons-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run could otherwise bring in old
        // name files.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        Application::SetAssetsPath(root_);
        Forget();
    }
    // The folder goes last, once the assets path no longer points to it.
    void TearDown() override {
        Forget();
        Application::SetAssetsPath(saved_);
        fs::remove_all(root_);
    }
    // A loader that fails leaves the flag false: the one way back to "not initialised".
    static void Forget() {
        // The unreadable path makes Initialize throw while it reads the first list, so the
        // exception is the expected outcome here and is dropped.
        try {
            PersonFactory::Initialize(kUnreadable, kUnreadable);
        } catch (const std::runtime_error&) {
        }
        // A fatal failure here only leaves this helper, but when it happens during SetUp,
        // googletest does not run the test body.
        ASSERT_FALSE(PersonFactory::IsInitialized());
    }
    // Binary mode keeps the line ends exactly as given, which the line splitting cases need. The
    // temporary stream is closed at the end of its statement, so the bytes are written before the
    // path is returned.
    std::string File(const std::string& name, const std::string& bytes) {
        fs::path path = root_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The extension is added here because resources are requested by bare name, such as "Female".
    void Resource(const std::string& name, const std::string& bytes) { File("Resources/" + name + ".txt", bytes); }
    // Builds a path in the private folder without creating anything, so it names an absent file as
    // long as the test has not written one there.
    std::string Missing(const std::string& name) const { return (root_ / name).string(); }

    fs::path saved_;
    fs::path root_;
};
} // namespace

TEST_F(PersonFactoryTest, RequestsBeforeLoadingAreRefusedWithoutDrawing) {
    EXPECT_FALSE(PersonFactory::IsInitialized());
    LogCapture capture;
    Random::InitState(1);
    EXPECT_FALSE(PersonFactory::GetRandomPerson().has_value());
    EXPECT_FALSE(PersonFactory::GetPersonByGender(Gender::Female).has_value());
    EXPECT_FALSE(PersonFactory::GetNameByGender(Gender::Male).has_value());
    EXPECT_FALSE(PersonFactory::GetRandomName(0, 4).has_value());
    EXPECT_EQ(Random::DrawCount(), 0u);
    // The constructor with a count builds four equal lines, one for each request above. The total
    // checked next rules out further lines at other levels.
    EXPECT_EQ(capture.Lines(LogLevel::Info), (Names(4, kNotInitialized))) << "one info line per request";
    EXPECT_EQ(capture.Entries().size(), 4u);
}

TEST_F(PersonFactoryTest, FilesAndResourcesSplitLinesDifferently) {
    struct Case {
        const char* what;
        std::string text;
        Names fromFile;
        Names fromResource;
    };
    // The file reader ends a line at a line feed, a carriage return or the pair, and adds nothing
    // after a final line end. The resource reader splits at line feeds only and keeps whatever
    // follows the last one. So "Tom\r\nBen\r\n" gives two names from a file, but "Tom\r", "Ben\r"
    // and an empty name from a resource.
    const Case cases[] = {
        {"line feeds with a final one", "Tom\nBen\nSam\n", {"Tom", "Ben", "Sam"}, {"Tom", "Ben", "Sam", ""}},
        {"carriage return plus line feed", "Tom\r\nBen\r\n", {"Tom", "Ben"}, {"Tom\r", "Ben\r", ""}},
        {"bare carriage returns", "Tom\rBen", {"Tom", "Ben"}, {"Tom\rBen"}},
        {"no final line end", "Tom\nBen", {"Tom", "Ben"}, {"Tom", "Ben"}},
        {"empty lines in between count", "Tom\n\nBen\n", {"Tom", "", "Ben"}, {"Tom", "", "Ben", ""}},
        {"nothing is trimmed", " Tom \n", {" Tom "}, {" Tom ", ""}},
        {"a byte-order mark is dropped", "\xEF\xBB\xBFTom\n", {"Tom"}, {"Tom", ""}},
        {"an empty text", "", {}, {""}},
    };
    for (const Case& c : cases) {
        // The female list stays at one known name throughout, so text that landed in the wrong
        // list would show up.
        std::string female = File("female.txt", "Ann\n");
        std::string male = File("male.txt", c.text);
        PersonFactory::Initialize(female, male);
        EXPECT_EQ(PersonFactory::MaleNames, c.fromFile) << "file: " << c.what;
        EXPECT_EQ(PersonFactory::FemaleNames, (Names{"Ann"})) << c.what;

        // No final line feed here, as a resource would turn it into a second, empty name.
        Resource("Female", "Ann");
        Resource("Male", c.text);
        PersonFactory::InitializeWithResources("Female", "Male");
        EXPECT_EQ(PersonFactory::MaleNames, c.fromResource) << "resource: " << c.what;
        EXPECT_EQ(PersonFactory::FemaleNames, (Names{"Ann"})) << c.what;
        EXPECT_TRUE(PersonFactory::IsInitialized());
    }
}

TEST_F(PersonFactoryTest, MissingSourcesAreLoggedAndLoadingGoesOn) {
    std::string male = File("male.txt", "Tom\nBen\n");
    std::string female = Missing("nobody.txt");
    {
        LogCapture capture;
        EXPECT_FALSE(PersonFactory::Initialize(female, male)) << "a missing list is reported to the caller";
        // The message starts with the path exactly as the caller passed it in.
        EXPECT_EQ(capture.Lines(LogLevel::Error), (Names{female + " is Empty. Female name Initialization Failed."}));
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // The flag says that loading ran to its end, not that both lists hold names.
    EXPECT_TRUE(PersonFactory::IsInitialized());
    EXPECT_TRUE(PersonFactory::GetNameByGender(Gender::Male).has_value());
    // An empty list after loading raises an exception, whereas a request before loading just
    // returns no value.
    EXPECT_THROW(PersonFactory::GetNameByGender(Gender::Female), Tessaro::NoNamesError);
    EXPECT_THROW(PersonFactory::GetPersonByGender(Gender::Female), std::out_of_range);

    {
        LogCapture capture;
        PersonFactory::Initialize(Missing("f"), Missing("m"));
        EXPECT_EQ(capture.Lines(LogLevel::Error),
                  (Names{Missing("m") + " is Empty. Male name Initialization Failed.",
                         Missing("f") + " is Empty. Female name Initialization Failed."}))
            << "male first, then female";
        EXPECT_TRUE(PersonFactory::MaleNames.empty()) << "a reload replaces the earlier names";
        EXPECT_TRUE(PersonFactory::IsInitialized());
    }
    {
        LogCapture capture;
        // Only "Girls" is written, so "Boys" is the missing one. Its log line carries the bare
        // resource name, without folder or extension.
        Resource("Girls", "Ann");
        EXPECT_FALSE(PersonFactory::InitializeWithResources("Girls", "Boys"));
        EXPECT_EQ(capture.Lines(LogLevel::Error), (Names{"Boys is Empty. Male name Initialization Failed."}));
        EXPECT_EQ(PersonFactory::FemaleNames, (Names{"Ann"}));
        EXPECT_TRUE(PersonFactory::IsInitialized());
    }
}

// A caller's folder, or the one the library's own lists are installed to.
TEST_F(PersonFactoryTest, ListsFromAFolder) {
    // These two file names are the ones InitializeFromFolder looks for in the given folder.
    File("FemaleNames.txt", "Ann\n");
    File("MaleNames.txt", "Tom\n");
    EXPECT_TRUE(PersonFactory::InitializeFromFolder(root_));
    EXPECT_EQ(PersonFactory::FemaleNames, (Names{"Ann"}));
    EXPECT_EQ(PersonFactory::MaleNames, (Names{"Tom"}));
    // Only the last path component is compared; the folders above it depend on the installation.
    EXPECT_EQ(PersonFactory::InstalledNamesFolder().filename(), "tessaro");
}

TEST_F(PersonFactoryTest, AReadErrorReachesTheCallerAndLeavesTheLoadUnfinished) {
    std::string male = File("male.txt", "Tom\nBen\n");
    // A complete load comes first, so that the flag and both lists hold something the failing load
    // can be seen to change.
    PersonFactory::Initialize(File("female.txt", "Ann\n"), male);
    ASSERT_TRUE(PersonFactory::IsInitialized());

    EXPECT_THROW(PersonFactory::Initialize(kUnreadable, male), std::runtime_error);
    EXPECT_FALSE(PersonFactory::IsInitialized());
    EXPECT_EQ(PersonFactory::MaleNames, (Names{"Tom", "Ben"})) << "the male list was read before the failure";
    // "Ann" from the first load is gone too, so a failed read does not leave the earlier female
    // names behind.
    EXPECT_TRUE(PersonFactory::FemaleNames.empty());

    LogCapture capture;
    EXPECT_FALSE(PersonFactory::GetRandomPerson().has_value());
    EXPECT_TRUE(capture.Contains(kNotInitialized));

    // A folder is no file at all: it is reported like a missing one.
    fs::create_directories(root_ / "folder");
    PersonFactory::Initialize((root_ / "folder").string(), male);
    // Only error lines are compared, since the same capture already holds the info line from the
    // refused request.
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              (Names{(root_ / "folder").string() + " is Empty. Female name Initialization Failed."}));
    // A load that runs to its end is enough to recover from the failed one; no other reset is
    // needed.
    EXPECT_TRUE(PersonFactory::IsInitialized());
}

TEST_F(PersonFactoryTest, DrawsAreGenderThenNameIndex) {
    // The lists differ in length, so an index drawn for the wrong gender would come from another
    // range, [0, 3) instead of [0, 4).
    PersonFactory::Initialize(File("f.txt", "Ann\nBea\nCleo\nDora\n"), File("m.txt", "Tom\nBen\nSam\n"));
    const Names male{"Tom", "Ben", "Sam"};
    const Names female{"Ann", "Bea", "Cleo", "Dora"};
    // Models the factory by hand: negative bounds are raised to 0, an even first draw means male
    // and an odd one female, and the second draw indexes that list. Bounds -5 and 1 become
    // Range(0, 1), which can only give 0, hence male; bounds 1 and 2 can only give 1, hence
    // female.
    auto byHand = [&](int min, int max) {
        int g = Random::Range(min < 0 ? 0 : min, max < 0 ? 0 : max);
        const Names& list = g % 2 == 0 ? male : female;
        std::string name = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
        return std::make_pair(g % 2 == 0 ? Gender::Male : Gender::Female, name);
    };

    struct Bounds {
        int min, max;
    };
    for (Bounds b : {Bounds{0, 10}, Bounds{3, 8}, Bounds{-5, 1}, Bounds{1, 2}, Bounds{-3, -1}}) {
        uint64_t draws = 0;
        for (int round = 0; round < 5; ++round) {
            Random::InitState(TessaroTest::kSeed + static_cast<uint32_t>(round));
            auto expected = byHand(b.min, b.max);
            // The count is read before reseeding, because InitState sets it back to zero.
            draws = Random::DrawCount();
            Random::InitState(TessaroTest::kSeed + static_cast<uint32_t>(round));
            std::optional<Person> person = PersonFactory::GetRandomPerson(b.min, b.max);
            ASSERT_TRUE(person.has_value());
            EXPECT_EQ(person->Gender(), expected.first) << b.min << ".." << b.max;
            EXPECT_EQ(person->Name(), expected.second);
            EXPECT_EQ(Random::DrawCount(), draws);
            // Two draws are made even for -3 and -1, where both bounds become 0 and the gender is
            // already settled.
            EXPECT_EQ(draws, 2u);

            // GetRandomName draws the gender as well, although only the name is returned, so the
            // same seed leads to the same name.
            Random::InitState(TessaroTest::kSeed + static_cast<uint32_t>(round));
            EXPECT_EQ(PersonFactory::GetRandomName(b.min, b.max), expected.second);
            EXPECT_EQ(Random::DrawCount(), 2u);
        }
    }

    Random::InitState(4);
    for (int n = 0; n < 50; ++n) {
        ASSERT_EQ(PersonFactory::GetRandomPerson(-5, 1)->Gender(), Gender::Male) << "bounds raised to 0 and 1";
        ASSERT_EQ(PersonFactory::GetRandomPerson(1, 2)->Gender(), Gender::Female);
    }

    uint64_t draws = 0;
    // With the gender given, only the index is drawn, from [0, 4) for the four female names.
    std::string expectedName = TessaroTest::Recorded(
        [&] { return female[static_cast<size_t>(Random::Range(0, 4))]; }, draws);
    std::optional<Person> byGender = PersonFactory::GetPersonByGender(Gender::Female);
    EXPECT_EQ(byGender->Name(), expectedName);
    EXPECT_EQ(byGender->Gender(), Gender::Female);
    EXPECT_EQ(Random::DrawCount(), 1u);

    // The same seed repeats the index draw recorded above, so the name can be compared directly.
    Random::InitState(TessaroTest::kSeed);
    EXPECT_EQ(PersonFactory::GetNameByGender(static_cast<Gender>(7)), expectedName) << "any other value reads the female list";
    EXPECT_EQ(Random::DrawCount(), 1u);
}

TEST_F(PersonFactoryTest, PersonText) {
    Person person;
    // A new Person has an empty name and the gender Male.
    EXPECT_EQ(person.ToString(), "Name: , Gender: Male");
    person.SetName("Anna");
    person.SetGender(Gender::Female);
    EXPECT_EQ(person.ToString(), "Name: Anna, Gender: Female");
    // A value without an enumerator is printed as its number.
    person.SetGender(static_cast<Gender>(5));
    EXPECT_EQ(person.ToString(), "Name: Anna, Gender: 5");
}

// The shipped name lists are meant for InitializeWithResources: no empty name (a
// final line feed would add one) and no carriage returns.
TEST(PersonFactoryShipped, NameResourcesAreClean) {
    // This test does not use the fixture, so the lists come from the assets path of the run
    // itself. The return value is not checked, but a missing list would be empty and fail the size
    // check below.
    PersonFactory::InitializeWithResources("FemaleNames", "MaleNames");
    for (const Names* list : {&PersonFactory::MaleNames, &PersonFactory::FemaleNames}) {
        EXPECT_GE(list->size(), 20u);
        for (const std::string& name : *list) {
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(name.find_first_of("\r\n\t"), std::string::npos) << name;
            // The substring equals the whole name only when the first character that is not a
            // space stands at position 0.
            EXPECT_EQ(name, name.substr(name.find_first_not_of(' '))) << "leading space in " << name;
        }
    }
}
