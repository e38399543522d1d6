/*
 * Turns script lines into queued pointer, key and scroll input, and steps the game session so that
 * the input takes effect. Run hands each line to Execute, which parses the arguments, works out
 * where to press, queues the input and then calls RunFrames, where the session steps and the frame
 * hook runs. Containers, map rows and HUD buttons are looked up when their command runs, so they
 * are seen as the earlier lines left them. The first command that fails ends the run.
 */
#include "FrontEnds/Headless/HeadlessRunner.h"

#include "Project/Game/GameHud.h"
#include "Project/Game/GameState.h"
#include "Project/Game/Hint.h"
#include "Project/Game/LevelMapScreen.h"
#include "Project/Scripts/Managers/GM.h"
#include "Tessaro/Scene/InputPanel.h"

#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Input/Screen.h"
#include "Platform/Physics/Physics.h"
#include "Platform/UI/EventSystem.h"

#include "Platform/Resources/TextFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>

using namespace Platform;

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// std::stof stops quietly at the first character it cannot use, so the count of used characters is
// compared with the length: "1.5x" is refused. It also accepts "inf" and "nan", which the finite
// check turns away. Empty text makes it throw, which counts as a failure here. `out` may have been
// written even when the result is false.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ParseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        long v = std::stol(text, &used);
        // The upper bound keeps the cast to int from overflowing, and `out` is left alone when the
        // value is refused.
        if (used != text.size() || v < 0 || v > 10'000'000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

// A script line may hold anything; what an error quotes of it is kept short and
// free of bytes that would move a terminal's cursor or change its colours.
constexpr size_t kLongestQuote = 200;

std::string Quoted(const std::string& text) {
    // Counts bytes, not characters. If the byte at 200 is the last of a three-byte UTF-8 character
    // that began at 198, the loop below steps back to 198 and the whole character is left out.
    size_t length = std::min(text.size(), kLongestQuote);
    // Cut before a character, not inside one.
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    std::string quoted = "\"";
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A tab, for instance, is shown as \x09. Bytes from 0x80 up pass unchanged, so UTF-8 text
        // stays readable.
        if (c < 0x20 || c == 0x7F) quoted += fmt::format("\\x{:02X}", c);
        else quoted += static_cast<char>(c);
    }
    quoted += length < text.size() ? "...\"" : "\"";
    return quoted;
}

// When two containers share a name, the first in the manager's list is found. Empty entries are
// skipped, and an unknown name gives null.
Container* FindContainer(const std::string& name) {
    for (auto& c : GM::Instance().containers)
        if (c && c->Name() == name) return c.Get();
    return nullptr;
}

// "Panel/Card": what a press landed on, from the canvas down, so a covered tap
// says which panel is in the way.
std::string UiPath(const GameObject& hit) {
    std::string path = hit.Name();
    // The walk stops at the transform that has no parent, so the root's own name is left out of
    // the path.
    for (const Transform* t = hit.GetTransform().ParentPtr(); t && t->ParentPtr(); t = t->ParentPtr())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// Why a player's press at the container's screen point would not reach it, or
// empty when it would: the point is off the screen, the user interface above the
// board takes it, or another container stands in front. A container that is busy
// or blocked takes no press either, but then the press is a fair one that the game
// ignores, so it is not refused here.
std::string WhyAPressMisses(const std::string& targetName, Vector3 screen) {
    const Container* target = FindContainer(targetName);
    Camera* camera = GM::Instance().cam.Get();
    // No reason is given here for a missing container or camera, because ContainerTapPoint has
    // already failed the tap for either one.
    if (!target || !camera) return {};
    const std::string name = Quoted(targetName);
    // Written as a negated comparison so that a depth that is not a number is refused along with
    // points behind the camera. The far edges are exclusive: on a screen 1080 wide, x = 1080 is
    // already off it.
    if (!(screen.z > 0.0f) || screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(Screen::Width()) ||
        screen.y >= static_cast<float>(Screen::Height()))
        return "container " + name + " is off the screen (at " + std::to_string(std::lround(screen.x)) + ", " +
               std::to_string(std::lround(screen.y)) + ")";

    const GameObject* hit = EventSystem::Raycast({screen.x, screen.y}).gameObject.Get();
    bool reachesBoard = false;
    // The object hit may be a descendant of the one that carries InputPanel, so its parents are
    // searched too.
    for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t && !reachesBoard; t = t->ParentPtr())
        reachesBoard = static_cast<bool>(t->GetGameObject().GetComponent<InputPanel>());
    if (!hit) return "nothing on the screen takes a press at container " + name;
    if (!reachesBoard) return "the press at container " + name + " lands on " + Quoted(UiPath(*hit));

    RaycastHit board;
    // A ray that meets no collider is not reported as a miss; the press then goes ahead.
    if (Physics::Raycast(camera->ScreenPointToRay(screen), board) && board.collider) {
        Ref<Container> front = board.collider->GetComponent<Container>();
        if (front.Get() != target)
            return "the press at container " + name + " lands on " +
                   (front ? "container " + Quoted(front->Name()) : Quoted(board.collider->Name())) + " in front of it";
    }
    return {};
}

} // namespace

Result<Vector3> ContainerTapPoint(const std::string& name) {
    Container* target = FindContainer(name);
    if (!target) return Failure{"no container named " + Quoted(name)};
    Camera* cam = GM::Instance().cam.Get();
    auto collider = target->GetCollider();
    if (!cam || !collider) return Failure{"container " + Quoted(name) + " cannot be tapped"};
    // Where a finger would go: the middle of the container, or, when a tube of
    // the row in front hides that (a second row stands behind the first), the
    // lowest part above it that a press reaches. A container that takes no
    // press (blocked, busy) is pressed in the middle, and what lies in front
    // takes it.
    const Vector3 middle = collider->WorldCenter();
    const Vector3 centre = cam->WorldToScreenPoint(middle);
    // Tests the physics scene alone. Panels of the user interface are checked afterwards by
    // WhyAPressMisses.
    auto reaches = [&](Vector3 screen) {
        RaycastHit hit;
        if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit) || !hit.collider) return false;
        const Ref<Container> front = hit.collider->GetComponent<Container>();
        return front.Get() == target;
    };
    if (reaches(centre)) return centre;
    const Vector3 up = target->GetTransform().Up();
    for (int step = 1; step <= 15; ++step) {
        // Each step climbs the container's own up axis by 6% of the middle's height above zero.
        // With the middle at y = 2 that is 0.12 a step, and 1.8 at the fifteenth and last.
        const Vector3 point = middle + up * (0.06f * static_cast<float>(step) * middle.y);
        const Vector3 screen = cam->WorldToScreenPoint(point);
        if (reaches(screen)) return screen;
    }
    // No point was reachable, so the middle is returned and WhyAPressMisses can name what stands
    // in front of it.
    return centre;
}

// The hook runs after the step, so it sees a finished frame, and it may throw to abandon the
// script. A count of zero does nothing.
void ScriptRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_.Step();
        if (frameHook_) frameHook_();
    }
}

Status ScriptRunner::Press(float x, float y) {
    // Down and up are both queued before the single step, so a press costs one frame.
    Input::QueuePointer(PointerAction::Down, {x, y});
    Input::QueuePointer(PointerAction::Up, {x, y});
    RunFrames(1);
    return {};
}

Status ScriptRunner::TapMapEntry(const std::string& number) {
    int n = 0;
    if (!ParseInt(number, n) || n < 1) return Failure{"tap level:N needs a level number from 1"};
    Ref<LevelMapScreen> map = Engine::FindObjectOfType<LevelMapScreen>();
    if (!map || !map->IsOpen()) return Failure{"the level map is not open (button levels opens it)"};
    const std::optional<Vector2> point = map->EntryPoint(n);
    if (!point) return Failure{"the level map has no level " + number};
    const GameObject* hit = EventSystem::Raycast(*point).gameObject.Get();
    bool onRow = false;
    // The raycast may return something inside a row, so the search climbs from it until it meets a
    // MapRow.
    for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t && !onRow; t = t->ParentPtr())
        onRow = static_cast<bool>(t->GetGameObject().GetComponent<MapRow>());
    if (!onRow) return Failure{"the press at level " + number + " lands on " + (hit ? Quoted(UiPath(*hit)) : "nothing")};
    return Press(point->x, point->y);
}

Status ScriptRunner::Drag(const std::string& rest) {
    std::istringstream args(rest);
    std::string xs, ys, dxs, dys, fs, extra;
    args >> xs >> ys >> dxs >> dys >> fs >> extra;
    float x = 0, y = 0, dx = 0, dy = 0;
    int frames = 10;
    // A missing number leaves its string empty, which ParseFloat refuses. A missing frame count is
    // allowed and keeps the default of 10, and a sixth word is an error.
    if (!ParseFloat(xs, x) || !ParseFloat(ys, y) || !ParseFloat(dxs, dx) || !ParseFloat(dys, dy) || !extra.empty() ||
        (!fs.empty() && (!ParseInt(fs, frames) || frames < 1 || frames > 3600)))
        return Failure{"drag needs X Y DX DY and at most a number of frames from 1 to 3600"};
    Input::QueuePointer(PointerAction::Down, {x, y});
    RunFrames(1);
    for (int f = 1; f <= frames; ++f) {
        // The share ends at exactly 1, so the last move lands on the end point. With DX 100 over
        // 10 frames the pointer is at +10, +20 and so on to +100. Press and release take a frame
        // each, so this drag lasts 12 frames.
        const float share = static_cast<float>(f) / static_cast<float>(frames);
        Input::QueuePointer(PointerAction::Move, {x + dx * share, y + dy * share});
        RunFrames(1);
    }
    Input::QueuePointer(PointerAction::Up, {x + dx, y + dy});
    RunFrames(1);
    return {};
}

Status ScriptRunner::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // The cut is made at the first '#' wherever it stands, so an argument cannot contain one. A
    // line left blank by it succeeds without stepping a frame.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    line = Trim(line);
    if (line.empty()) return {};
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string rest;
    // Takes the remainder of the line whole, so a name with spaces in it reaches the lookup
    // intact.
    std::getline(in, rest);
    rest = Trim(rest);

    if (command == "tap") {
        if (rest.empty()) return Failure{"tap needs a container name"};
        // rfind from position 0 tests for the prefix alone. It comes before the container lookup,
        // so a container whose name starts with "level:" cannot be reached by tap.
        if (rest.rfind("level:", 0) == 0) return TapMapEntry(rest.substr(6));
        Result<Vector3> screen = ContainerTapPoint(rest);
        if (!screen) return Failure{screen.Error()};
        if (std::string miss = WhyAPressMisses(rest, *screen); !miss.empty()) return Failure{miss};
        return Press(screen->x, screen->y);
    }
    if (command == "press") {
        std::istringstream args(rest);
        std::string xs, ys, extra;
        args >> xs >> ys >> extra;
        float x = 0, y = 0;
        if (!ParseFloat(xs, x) || !ParseFloat(ys, y) || !extra.empty()) return Failure{"press needs two numbers X Y"};
        return Press(x, y);
    }
    if (command == "button") {
        auto centre = HudButtonCentre(rest);
        if (!centre) return Failure{"no button named " + Quoted(rest) + " on screen"};
        Status pressed = Press(centre->x, centre->y);
        // The search works a slice a frame, and it ends: it gives up at its board limit.
        if (const Ref<Hint> hint = Engine::FindObjectOfType<Hint>())
            while (hint && hint->Thinking()) RunFrames(1);
        return pressed;
    }
    if (command == "drag") return Drag(rest);
    if (command == "wheel") {
        float lines = 0;
        if (!ParseFloat(rest, lines) || std::fabs(lines) > 10'000) return Failure{"wheel needs a number of notches"};
        Input::QueueScroll(lines);
        RunFrames(1);
        return {};
    }
    if (command == "key") {
        if (rest.empty() || rest.find(' ') != std::string::npos) return Failure{"key needs one key name"};
        if (!Input::IsKeyName(rest))
            return Failure{"unknown key " + Quoted(rest) +
                           " (keys: A to Z, 0 to 9, F1 to F12, Space, Return, Escape, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow)"};
        Input::QueueKey(rest);
        RunFrames(1);
        return {};
    }
    if (command == "wait") {
        float seconds = 0;
        if (!ParseFloat(rest, seconds) || seconds < 0 || seconds > 3600) return Failure{"wait needs seconds between 0 and 3600"};
        // Part of a frame counts as a whole one. The small subtraction absorbs rounding in the
        // division: a quotient of 30.00001 gives 30 frames rather than 31, while 30.6 still gives
        // 31. Zero seconds gives zero frames.
        RunFrames(static_cast<int>(std::ceil(seconds / kFixedStep - 1e-4f)));
        return {};
    }
    if (command == "frames") {
        int n = 0;
        if (!ParseInt(rest, n)) return Failure{"frames needs a whole number"};
        RunFrames(n);
        return {};
    }
    if (command == "state") {
        if (!rest.empty()) return Failure{"state takes no arguments"};
        // Flushed at once so that a program reading the output through a pipe gets the state
        // before the script goes on.
        if (out_) *out_ << CaptureGameState(session_).dump() << "\n" << std::flush;
        return {};
    }
    return Failure{"unknown command " + Quoted(command)};
}

int ScriptRunner::Run(std::istream& script, std::ostream& out, std::ostream& err) {
    // The pointer is kept after this call returns, so `out` must outlive any later state command
    // on the same runner.
    out_ = &out;
    return Run(script, err);
}

int ScriptRunner::Run(std::istream& script, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the script.
        ++number;
        Status done = Execute(line);
        if (!done) {
            err << "script line " << number << ": " << done.Error() << "\n";
            return 2;
        }
    }
    // A failed read is not the end of the script.
    if (script.bad()) {
        err << "script: reading failed after line " << number << "\n";
        return 1;
    }
    return 0;
}

Result<std::string> ReadScriptFile(const std::string& path) {
    // Cleared first, so that a value left by some earlier call is not reported as the reason.
    errno = 0;
    std::optional<std::string> text = ReadFileBytes(path);
    if (!text) {
        // Copied before the message is built, since building strings may change errno.
        const int why = errno;
        return Failure{path + ": cannot be read" + (why != 0 ? std::string(": ") + std::strerror(why) : std::string())};
    }
    return std::move(*text);
}

int RunHeadlessGame(const SessionOptions& options, const std::string& scriptPath) {
    GameSession session;
    Status started = session.Start(options);
    if (!started) {
        std::cerr << started.Error() << "\n";
        return 1;
    }
    ScriptRunner runner(session);
    int status;
    if (scriptPath.empty()) {
        status = runner.Run(std::cin, std::cout, std::cerr);
    } else {
        // A script file is read whole before its first command runs, whereas standard input is
        // read as the run goes on. From here on, each return is preceded by Stop.
        Result<std::string> text = ReadScriptFile(scriptPath);
        if (!text) {
            std::cerr << text.Error() << "\n";
            session.Stop();
            return 1;
        }
        std::istringstream lines(std::move(*text));
        status = runner.Run(lines, std::cout, std::cerr);
    }
    session.Stop();
    return status;
}
