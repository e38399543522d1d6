#pragma once
// Runs the stackpop program (and the tools around it) as a child process for the
// front-end tests: with extra environment, a time limit, and its output kept.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ProgramResult {
    int status = -1;       // exit status; -1 when it did not exit normally
    bool timedOut = false;
    std::string out, err;
};

// `environment` entries ("NAME=value") are added to this process's environment.
// The program runs in a process group of its own; whatever of that group is
// still running when it ends (or runs out of time) is ended with it.
ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                         int timeoutSeconds = 120);

// The program's full path when it is on PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

std::filesystem::path StackpopProgram();
// A fresh, empty directory under the system's temporary folder.
std::filesystem::path FreshDirectory(const std::string& name);

// An X server of our own (Xvfb) on a free display, for as long as this lives.
class VirtualDisplay {
public:
    // Nothing when Xvfb is not installed or does not start. The screen must be
    // as large as the largest window a test opens.
    static std::unique_ptr<VirtualDisplay> Start(int width = 1280, int height = 1024);
    VirtualDisplay(int pid, int display) : pid_(pid), display_(display) {}
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    // "DISPLAY=:N", for a child's environment.
    std::string Environment() const { return "DISPLAY=:" + std::to_string(display_); }

private:
    int pid_;
    int display_;
};
