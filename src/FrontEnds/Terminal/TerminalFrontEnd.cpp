// The terminal front-end: the board in ANSI colours with one key per container,
// the HUD on its own lines, panels as boxes with their buttons' keys. A key sends
// a press at its container's (or button's) screen point through the engine's
// input queue, exactly like a tap; the game itself runs unchanged on an
// imaginary 1080 x 1920 phone screen. The arrow and page keys scroll a list
// (the level map). Redraws after a resize; fits 40 x 16.
// NO_COLOR turns the colours off; TERM=dumb prints plain pictures line by line;
// a locale that is not UTF-8 (LANG=C) gets ASCII in place of line drawing and dots.
#include "FrontEnds/Terminal/TerminalFrontEnd.h"

#include "FrontEnds/Common/FramePacer.h"
#include "FrontEnds/Headless/FrontEndScript.h"
#include "FrontEnds/Terminal/KeyDecoder.h"
#include "FrontEnds/Terminal/PlainRedraw.h"
#include "FrontEnds/Terminal/TerminalDevice.h"
#include "FrontEnds/Terminal/TerminalFrame.h"
#include "FrontEnds/Terminal/TerminalScreen.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

using namespace Platform;

namespace {

// What a shell reports for a program that a signal (or the player's Ctrl-C) ended.
constexpr int kSignalStatus = 128;

void Press(Vector2 point) {
    Input::QueuePointer(PointerAction::Down, point);
    Input::QueuePointer(PointerAction::Up, point);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

int RunTerminalFrontEnd(const PlayOptions& options) {
    if (!options.screenshot.empty()) {
        std::fputs("stackpop: --screenshot needs the window front-end (play --window)\n", stderr);
        return 2;
    }
    int status = 0;
    {
        // Log lines would land on the game's screen; problems are printed once the terminal is back.
        LogCapture log;
        const TerminalTraits traits = ReadTerminalTraits();
        TerminalDevice device;
        if (!device.Open(traits.plain)) {
            for (const std::string& line : log.Lines(LogLevel::Error)) std::fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
        GameSession session;
        const Status started = session.Start(options.session);
        if (!started) {
            device.Close();
            std::cerr << started.Error() << "\n";
            return 1;
        }

        TerminalScreen shown, frame;
        PlainRedraw plain;
        ContainerKeys containerKeys;
        FrameLook look;
        look.colour = traits.colour;
        look.unicode = traits.unicode;
        std::ostringstream scriptErrors;
        FrameKeys keys;
        bool open = true;
        int stopStatus = 0;
        long frames = 0;
        FramePacer pacer(60);
        auto stop = [&](int code) {
            open = false;
            if (stopStatus == 0) stopStatus = code;
        };
        auto tapContainer = [&](const std::string& key) {
            for (const BoardKey& k : keys.board)
                if (k.key == key) Press(k.screenPoint);
        };
        auto handleKeys = [&] {
            for (const TerminalKey& key : DecodeKeys(device.Read())) {
                if (key.kind == TerminalKey::Kind::Interrupt) stop(kSignalStatus + SIGINT);
                if (key.kind == TerminalKey::Kind::Escape) {
                    // Escape first takes back a half-typed key; then it quits.
                    if (look.typed.empty()) stop(0);
                    look.typed.clear();
                }
                if (key.kind == TerminalKey::Kind::Backspace && !look.typed.empty()) look.typed.pop_back();
                // The arrow and page keys scroll a list on screen, as a wheel does.
                if (key.kind == TerminalKey::Kind::Up) Input::QueueScroll(1.0f);
                if (key.kind == TerminalKey::Kind::Down) Input::QueueScroll(-1.0f);
                if (key.kind == TerminalKey::Kind::PageUp) Input::QueueScroll(0.0f, 1.0f);
                if (key.kind == TerminalKey::Kind::PageDown) Input::QueueScroll(0.0f, -1.0f);
                if (key.kind != TerminalKey::Kind::Character || key.text.size() != 1) continue;
                const char c = key.text[0];
                if (containerKeys.KeyLength() > 1 && IsDigit(c)) {
                    look.typed += c;
                    if (look.typed.size() >= containerKeys.KeyLength()) {
                        tapContainer(look.typed);
                        look.typed.clear();
                    }
                    continue;
                }
                look.typed.clear();
                if (c == kQuitKey) stop(0);
                tapContainer(std::string(1, c));
                for (const UiButtonKey& k : keys.buttons)
                    if (k.key == c) Press(k.screenPoint);
                // Capitals are the developer shortcuts.
                if (c >= 'A' && c <= 'Z') Input::QueueKey(std::string(1, c));
            }
            if (int signal = device.StopSignal()) stop(kSignalStatus + signal);
        };
        // The game steps at 60 frames a second; the terminal redraws at half that.
        auto tick = [&](bool step) {
            handleKeys();
            if (step) session.Step(kFixedStep);
            if (frames++ % 2 == 0) {
                // A plain picture is printed after a blank line: one line shorter, it shows whole.
                const int height = traits.plain ? device.Height() - 1 : device.Height();
                if (device.TakeResize() || frame.Width() != device.Width() || frame.Height() != height)
                    frame.Resize(device.Width(), height);
                frame.Clear();
                keys = ComposeTerminalFrame(frame, containerKeys, look);
                if (traits.plain) {
                    device.Write(plain.Next(frame));
                } else {
                    device.Write(frame.DiffFrom(shown, traits.colour, !traits.unicode));
                    shown = frame;
                }
            }
            pacer.Wait();
            return open;
        };

        tick(false);
        if (!options.script.empty()) {
            ScriptOutcome outcome = RunFrontEndScript(session, options.script, nullptr, scriptErrors, [&] { return tick(false); });
            status = outcome.status;
        }
        if (options.frames >= 0) {
            for (int i = 0; i < options.frames && open; ++i) tick(true);
        } else if (options.script.empty()) {
            while (open) tick(true);
        }
        if (stopStatus != 0) status = stopStatus;
        session.Stop();
        device.Close();
        for (const LogEntry& entry : log.Entries())
            if (entry.level != LogLevel::Info) std::fprintf(stderr, "%s\n", entry.text.c_str());
        std::cerr << scriptErrors.str();
    }
    return status;
}
