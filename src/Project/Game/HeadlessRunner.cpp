/*
 * Plays the game from a line-by-line script read from a file or standard input. RunHeadlessGame
 * starts the session and hands the stream to ScriptRunner::Run, which passes each line to Execute.
 * Input commands queue pointer or key events and then step one frame, while wait and frames only
 * step. Execute returns empty text on success or a message, and the first message ends the run.
 */
#include "Project/Game/HeadlessRunner.h"

#include "Project/Game/GameHud.h"
#include "Project/Game/GameState.h"
#include "Project/Scripts/Managers/GM.h"

#include "Platform/Input/Input.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace Platform;

namespace {

std::string Trim(const std::string& s) {
    // Stripping the carriage return lets scripts with Windows line endings work.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        // Comparing the used length rejects trailing text such as "1.5x"; the finite check rejects
        // "nan" and "inf", which stof accepts.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ParseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        long v = std::stol(text, &used);
        // The range is checked before the cast, so the value fits an int, and out is left
        // untouched on failure.
        if (used != text.size() || v < 0 || v > 10'000'000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void ScriptRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_.Step();
        if (frameHook_) frameHook_();
    }
}

std::string ScriptRunner::Press(float x, float y) {
    // Both events are queued before the single frame that follows, so a press costs one frame.
    Input::QueuePointer(PointerAction::Down, {x, y});
    Input::QueuePointer(PointerAction::Up, {x, y});
    RunFrames(1);
    return {};
}

std::string ScriptRunner::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // A hash cuts the line wherever it stands, so a container name containing one cannot be given.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) return {};
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);

    if (command == "tap") {
        if (rest.empty()) return "tap needs a container name";
        Container* target = nullptr;
        for (auto& c : GM::Instance().containers)
            if (c && c->Name() == rest) target = c.Get();
        if (!target) return "no container named \"" + rest + "\"";
        Camera* cam = GM::Instance().cam.Get();
        auto collider = target->GetCollider();
        if (!cam || !collider) return "container \"" + rest + "\" cannot be tapped";
        Vector3 screen = cam->WorldToScreenPoint(collider->WorldCenter());
        return Press(screen.x, screen.y);
    }
    if (command == "press") {
        std::istringstream args(rest);
        std::string xs, ys, extra;
        // A missing number leaves its string empty, which ParseFloat rejects; a third word lands
        // in extra.
        args >> xs >> ys >> extra;
        float x = 0, y = 0;
        if (!ParseFloat(xs, x) || !ParseFloat(ys, y) || !extra.empty()) return "press needs two numbers X Y";
        return Press(x, y);
    }
    if (command == "button") {
        auto centre = HudButtonCentre(rest);
        if (!centre) return "no button named \"" + rest + "\" on screen";
        return Press(centre->x, centre->y);
    }
    if (command == "key") {
        if (rest.empty() || rest.find(' ') != std::string::npos) return "key needs one key name";
        Input::QueueKey(rest);
        RunFrames(1);
        return {};
    }
    if (command == "wait") {
        float seconds = 0;
        if (!ParseFloat(rest, seconds) || seconds < 0 || seconds > 3600) return "wait needs seconds between 0 and 3600";
        // Rounds up to whole frames: 0.01 seconds is 0.6 of a frame and runs one. The small
        // subtraction keeps a quotient just above a whole number from adding a frame, and 0
        // seconds still gives 0.
        RunFrames(static_cast<int>(std::ceil(seconds / kFixedStep - 1e-4f)));
        return {};
    }
    if (command == "frames") {
        int n = 0;
        if (!ParseInt(rest, n)) return "frames needs a whole number";
        RunFrames(n);
        return {};
    }
    if (command == "state") {
        if (!rest.empty()) return "state takes no arguments";
        // Flushed at once, so a program driving the script can read each state before sending its
        // next command.
        if (out_) *out_ << CaptureGameState(session_).dump() << "\n" << std::flush;
        return {};
    }
    return "unknown command \"" + command + "\"";
}

int ScriptRunner::Run(std::istream& script, std::ostream& out, std::ostream& err) {
    out_ = &out;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the reported number matches the script, starting
        // at 1.
        ++number;
        std::string error = Execute(line);
        if (!error.empty()) {
            err << "script line " << number << ": " << error << "\n";
            return 2;
        }
    }
    return 0;
}

// Returns 0 on success, 1 when the game cannot start or the script cannot be opened, and 2 when a
// script line fails.
int RunHeadlessGame(const SessionOptions& options, const std::string& scriptPath) {
    GameSession session;
    std::string error = session.Start(options);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    ScriptRunner runner(session);
    int status;
    if (scriptPath.empty()) {
        status = runner.Run(std::cin, std::cout, std::cerr);
    } else {
        std::ifstream file(scriptPath);
        if (!file) {
            std::cerr << scriptPath << ": cannot be read\n";
            session.Stop();
            return 1;
        }
        status = runner.Run(file, std::cout, std::cerr);
    }
    // Reached after a failed script line as well, since Stop makes the last try to save progress.
    session.Stop();
    return status;
}
