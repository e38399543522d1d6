/*
 * Gives each persistence test its own place on disk, plus file helpers and a sample record to
 * store there. A ScopedDataDir must exist before a saver is used and outlive that use, because it
 * redirects the application's data path and the working directory, which the whole process shares.
 * Progress gives its fields different values when constructed, after Init and in SampleProgress,
 * so a test can tell which of these a load returned.
 */
#pragma once
// A fresh data directory (and working directory, for the development-mode
// paths) for each test, so savers never meet another test's files.
#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Tessaro/Persistence/Record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace PersistenceTest {

namespace fs = std::filesystem;

class ScopedDataDir {
public:
    ScopedDataDir() {
        static int counter = 0;
        // The process id keeps test programs that run at once apart, and the counter separates the
        // tests within one process. Process ids are reused, so whatever an earlier run left under
        // this name is removed first.
        root_ = fs::path(STACKPOP_BINARY_DIR) / "persistence-tests" /
                (std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "work" / "Assets");
        previousCwd_ = fs::current_path();
        fs::current_path(root_ / "work");
        Platform::Application::SetDataPath(root_ / "data");
        Platform::Application::SetDevelopment(false);
        Platform::Log::SetEcho(false);
    }
    ~ScopedDataDir() {
        Platform::Application::SetDevelopment(false);
        // Leaves the directory before removing it. The removal reports through an error code
        // because an exception from a destructor would end the program.
        fs::current_path(previousCwd_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A copy would remove the same tree a second time, while the other object still uses it.
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;

    fs::path Data() const { return root_ / "data"; }
    fs::path Work() const { return root_ / "work"; }

private:
    fs::path root_;
    fs::path previousCwd_;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as "", the same as an empty one.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Files in a directory other than the given ones: left-over temporaries.
inline int StrayFiles(const fs::path& dir, std::initializer_list<const char*> expected) {
    int stray = 0;
    // Looks at this directory only, not below it, and counts subdirectories as entries too.
    for (const auto& entry : fs::directory_iterator(dir)) {
        bool known = false;
        for (const char* name : expected) known = known || entry.path().filename() == name;
        if (!known) ++stray;
    }
    return stray;
}

// A small record with first-run values, a private field and a nested list.
struct Progress : Tessaro::IData {
    std::int32_t level = 0;
    std::string name;
    Tessaro::List<std::int32_t> scores;
    float volume = 1.0f;

    // Shared by all records, so a test that checks it must reset it first.
    static inline int initCalls = 0;

    void Init() override {
        ++initCalls;
        level = 1;
        name = "new player";
        scores = {0};
        hidden = 7;
    }
    bool operator==(const Progress& other) const {
        return level == other.level && name == other.name && scores == other.scores && volume == other.volume &&
               hidden == other.hidden;
    }
    void SetHidden(std::int32_t value) { hidden = value; }

    static Tessaro::RecordLayout<Progress> Describe() {
        return Tessaro::RecordLayout<Progress>("Game.Progress", "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
            .Field("level", &Progress::level)
            .Field("name", &Progress::name)
            .Field("scores", &Progress::scores)
            .Field("volume", &Progress::volume)
            .Field("hidden", &Progress::hidden);
    }

private:
    std::int32_t hidden = 0;
};

inline Progress SampleProgress() {
    Progress p;
    p.level = 12;
    p.name = "Ada";
    p.scores = {3, 1, 4, 1, 5};
    p.volume = 0.3f;
    p.SetHidden(99);
    return p;
}

} // namespace PersistenceTest
