// Both directions against Mono's binary formatter, on every twin record.
#include "MonoPeer.h"
#include "TwinRecords.h"

#include "Tessaro/Persistence/Nrbf/NrbfCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Compares the codec with Mono's formatter by passing files through a folder that belongs to this
// test process. Each record type is wrapped in a case whose closures hide the type, so the tests
// can loop over one table. The suite first builds the C# program and creates the folders "ours"
// and "mono". One test writes our files and has Mono check them, and the other two have Mono write
// files that are then loaded or compared byte by byte. The folder is removed when the suite ends.
struct TwinCase {
    std::string name;
    std::function<std::vector<std::uint8_t>()> serialize;
    // Empty when the bytes load as a record equal to the canonical one, else why not.
    std::function<std::string(const std::vector<std::uint8_t>&)> check;
    // False demands a difference: the byte comparison fails if such a record turns out to match.
    bool sameBytesAsMono;
};

template <class T>
TwinCase Twin(std::string name, bool sameBytesAsMono) {
    // The lambdas capture nothing; T alone decides what they do, and it no longer shows in
    // TwinCase.
    return {std::move(name), [] { return Tessaro::Nrbf::Serialize(T::Canonical()); },
            [](const std::vector<std::uint8_t>& bytes) -> std::string {
                try {
                    return Tessaro::Nrbf::Deserialize<T>(bytes) == T::Canonical() ? "" : "loaded record differs";
                } catch (const std::exception& error) {
                    // An exception becomes the reason text, so one unreadable record does not end
                    // the loop over the others.
                    return error.what();
                }
            },
            sameBytesAsMono};
}

const std::vector<TwinCase>& Cases() {
    static const std::vector<TwinCase> cases = {
        Twin<Twins::Primitives>("Primitives", true), Twin<Twins::Texts>("Texts", true),
        Twin<Twins::Arrays>("Arrays", true),         Twin<Twins::Nesting>("Nesting", true),
        Twin<Twins::Enums>("Enums", true),           Twin<Twins::Lists>("Lists", true),
        // Grown by Add, the .NET list keeps spare room and counts its edits; ours does neither.
        Twin<Twins::GrownList>("GrownList", false),  Twin<Twins::Node>("Node", true),
        Twin<Twins::Bench>("Bench", true),
    };
    return cases;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    // The stream closes on return, so the bytes are in the file before Mono is started on it.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        exe_ = MonoPeer::Build(STACKPOP_BINARY_DIR, buildError_);
        // The process id keeps test programs running at the same time out of each other's files.
        dir_ = fs::path(STACKPOP_BINARY_DIR) / "mono-twins" / ("run-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "ours");
        fs::create_directories(dir_ / "mono");
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code form does not throw when the folder cannot be removed.
        fs::remove_all(dir_, ec);
    }
    // The build runs once for the suite, but its failure is reported here for each test, and a
    // fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(exe_.empty()) << buildError_; }

    static std::string Mono(const std::string& arguments) {
        std::string output;
        // The exit status is not passed on; callers judge by the output or by the files Mono
        // leaves.
        MonoPeer::Run("mono " + MonoPeer::Quote(exe_) + " " + arguments, output);
        return output;
    }

    static inline fs::path exe_;
    static inline fs::path dir_;
    static inline std::string buildError_;
};

TEST_F(MonoInterop, MonoReadsEveryRecordWeWriteAsItsEqualTwin) {
    // All files are written first, so a single start of Mono checks the whole folder.
    for (const auto& twin : Cases()) WriteBytes(dir_ / "ours" / (twin.name + ".bin"), twin.serialize());
    const std::string report = Mono("check " + MonoPeer::Quote(dir_ / "ours"));
    for (const auto& twin : Cases())
        EXPECT_NE(report.find(twin.name + " OK\n"), std::string::npos) << twin.name << ":\n" << report;
}

TEST_F(MonoInterop, WeReadEveryRecordMonoWritesAsItsEqualTwin) {
    const std::string output = Mono("write " + MonoPeer::Quote(dir_ / "mono"));
    for (const auto& twin : Cases()) {
        const fs::path file = dir_ / "mono" / (twin.name + ".bin");
        ASSERT_TRUE(fs::exists(file)) << output;
        EXPECT_EQ(twin.check(ReadBytes(file)), "") << twin.name;
    }
}

TEST_F(MonoInterop, OurBytesAreMonosForRecordsWithoutGrownLists) {
    // Mono writes its files again here, so this test does not depend on another having run before
    // it.
    Mono("write " + MonoPeer::Quote(dir_ / "mono"));
    for (const auto& twin : Cases()) {
        const auto mono = ReadBytes(dir_ / "mono" / (twin.name + ".bin"));
        const auto ours = twin.serialize();
        if (!twin.sameBytesAsMono) {
            EXPECT_NE(ours, mono) << twin.name << " was expected to differ; mark it as matching";
            continue;
        }
        // Finds the length of the common prefix. For 1,2,3 against 1,2,4 it stops at 2, short of
        // the common size 3, and byte 2 is reported. When one stream is a prefix of the other,
        // only the size check fails.
        std::size_t first = 0;
        while (first < ours.size() && first < mono.size() && ours[first] == mono[first]) ++first;
        EXPECT_EQ(ours.size(), mono.size()) << twin.name;
        EXPECT_EQ(first, std::min(ours.size(), mono.size())) << twin.name << ": first difference at byte " << first;
    }
}

} // namespace
