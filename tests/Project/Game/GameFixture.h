/*
 * Runs a GameSession from test code through script commands, and builds the level text it plays.
 * SetUp switches preferences, audio and haptics to memory or recording and makes a level
 * directory. Start writes the levels there and goes on to StartOn, which starts the session and
 * creates the runner that Do and the helpers built on it need. State reads the session back as
 * JSON for checks. TearDown stops the session and then compares the guarded failure count with the
 * one SetUp took.
 */
#pragma once
// Plays the real game scene headless on levels written by the test, with the
// player's store in memory and feedback recorded.
#include "Project/Game/GameSession.h"
#include "Project/Game/GameState.h"
#include "FrontEnds/Headless/HeadlessRunner.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/UIM.h"

#include "Platform/Core/Guarded.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/Audio.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"

#include <gtest/gtest.h>

using namespace Platform;

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Preferences::UseMemory();
        Platform::Audio::UseRecording();
        Platform::Haptics::UseRecording();
        log_ = std::make_unique<Platform::LogCapture>();
        guardedFailures_ = Platform::GuardedFailureCount();
        // Process id plus test name keeps test processes running side by side out of each other's
        // levels. The directory is emptied first, since a process id can come round again.
        dir_ = std::filesystem::temp_directory_path() /
               ("stackpop-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Stopping comes before the count is compared, so a failure raised while the session shuts
        // down is still charged to this test, with its lines still in log_.
        session_.Stop();
        // The engine catches failing hooks, handlers and callbacks so a player's game
        // goes on; in a test such a failure is a fault, never something to pass over.
        if (Platform::GuardedFailureCount() != guardedFailures_) {
            std::string lines;
            for (const std::string& line : log_->Lines(Platform::LogLevel::Error)) lines += "\n  " + line;
            ADD_FAILURE() << "a hook, handler or callback failed during the test:" << lines;
        }
        log_.reset();
        std::filesystem::remove_all(dir_);
        Platform::Log::SetEcho(true);
    }

    // Starts the game on these level files (played in this order).
    void Start(const std::vector<std::string>& levels) {
        // Numbering from 100 keeps three digits for up to 900 levels, so name order matches list
        // order. Counting from 0 would sort level10 before level2.
        for (size_t i = 0; i < levels.size(); ++i) {
            std::ofstream(dir_ / ("level" + std::to_string(100 + i) + ".json")) << levels[i];
        }
        StartOn(dir_);
    }
    // Reads development_ at the start, so a test sets it before calling this or Start.
    void StartOn(const std::filesystem::path& levels) {
        SessionOptions o;
        o.levelsPath = levels;
        o.memoryPreferences = true;
        o.analyticsFile = false;
        o.development = development_;
        const Platform::Status started = session_.Start(o);
        ASSERT_TRUE(started) << started.Error();
        runner_ = std::make_unique<ScriptRunner>(session_);
    }

    // The assertion leaves only this function: a failed command is recorded as fatal, but the test
    // body carries on with its next line.
    void Do(const std::string& command) {
        const Platform::Status done = runner_->Execute(command);
        ASSERT_TRUE(done) << command << ": " << done.Error();
    }
    void Tap(const std::string& name) { Do("tap " + name); }
    // A finger on the container's screen point whatever lies on top of it there (a
    // panel, a container in front): for play that does not care what the press reaches.
    void PressOver(const std::string& name) {
        const auto point = ContainerTapPoint(name);
        ASSERT_TRUE(point) << point.Error();
        Do("press " + std::to_string(point->x) + " " + std::to_string(point->y));
    }
    void Button(const std::string& name) { Do("button " + name); }
    void Wait(float seconds) { Do("wait " + std::to_string(seconds)); }
    void Frames(int n) { Do("frames " + std::to_string(n)); }
    nlohmann::json State() { return CaptureGameState(session_); }

    GM& Gm() { return GM::Instance(); }
    UIM& Ui() { return UIM::Instance(); }
    // Skips null entries and returns the first container of that name. An unknown name throws,
    // which GoogleTest reports as a failure of the test.
    Container& C(const std::string& name) {
        for (auto& c : GM::Instance().containers)
            if (c && c->Name() == name) return *c;
        throw std::runtime_error("no container " + name);
    }
    std::vector<std::string> Balls(const std::string& name) {
        std::vector<std::string> out;
        for (auto& b : C(name).balls) out.push_back(std::string(Levels::BallColorName(b->type)));
        return out;
    }
    // Sound numbers and haptics since the last call.
    std::vector<int> Sounds() { return State()["sounds"].get<std::vector<int>>(); }
    const GameConfig& Config() { return session_.Content().config; }

    bool development_ = false;
    std::unique_ptr<Platform::LogCapture> log_;
    // The count as it stood in SetUp; only a difference from it fails the test.
    long guardedFailures_ = 0;
    GameSession session_;
    // Built on session_ and declared after it, so it is destroyed first.
    std::unique_ptr<ScriptRunner> runner_;
    std::filesystem::path dir_;
};

// A level file from a compact description: containers as {name, x, z, "R,R,Y", blockers, canEmpty}.
struct C_ {
    C_(std::string n, float x_, float z_, std::string b, std::string bl = "", bool ce = false)
        : name(std::move(n)), x(x_), z(z_), balls(std::move(b)), blockers(std::move(bl)), canEmpty(ce) {}
    std::string name;
    float x = 0, z = 0;
    std::string balls;
    std::string blockers;
    bool canEmpty = false;
};

// Names go into the JSON unescaped, so they must hold no quotes or backslashes.
inline std::string LevelJson(const std::vector<C_>& containers, int moveCount = 10, int matchCount = 3,
                             const std::string& name = "test") {
    auto colour = [](char c) {
        switch (c) {
        case 'Y': return "Yellow";
        case 'R': return "Red";
        case 'B': return "Blue";
        case 'P': return "Purple";
        case 'G': return "Green";
        // Every other letter lands here, so "O" gives Orange, but so does a mistyped or lower-case
        // one such as "r".
        default: return "Orange";
        }
    };
    std::string out = "{\"name\":\"" + name + "\",\"moveCount\":" + std::to_string(moveCount) +
                      ",\"matchCount\":" + std::to_string(matchCount) + ",\"containers\":[";
    for (size_t i = 0; i < containers.size(); ++i) {
        const auto& c = containers[i];
        if (i) out += ",";
        out += "{\"name\":\"" + c.name + "\",\"position\":[" + std::to_string(c.x) + ",0," + std::to_string(c.z) +
               "],\"startTypes\":[";
        // A flag rather than the index decides on the comma, because separators are skipped: "R,Y"
        // and "RY" both give "Red","Yellow".
        bool first = true;
        for (char b : c.balls) {
            if (b == ',' || b == ' ') continue;
            if (!first) out += ",";
            first = false;
            out += std::string("\"") + colour(b) + "\"";
        }
        out += "],\"blockers\":[";
        first = true;
        // Each character becomes a blocker entry of its own, so "1,2" and "12" both give "1","2".
        for (char b : c.blockers) {
            if (b == ',' || b == ' ') continue;
            if (!first) out += ",";
            first = false;
            out += std::string("\"") + b + "\"";
        }
        out += std::string("],\"canEmpty\":") + (c.canEmpty ? "true" : "false") + "}";
    }
    return out + "]}";
}
