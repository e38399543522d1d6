// The terminal front-end: the board in ANSI colours with one key per container,
// the HUD on one line, panels as boxes with their buttons' keys. A key sends a
// press at its container's (or button's) screen point through the engine's
// input queue, exactly like a tap; the game itself runs unchanged on an
// imaginary 1080 x 1920 phone screen. Redraws after a resize; fits 80 x 24.
#include "FrontEnds/Headless/FrontEndScript.h"
#include "FrontEnds/Terminal/TerminalFrontEnd.h"
#include "FrontEnds/Common/FramePacer.h"
#include "FrontEnds/Terminal/TerminalBoard.h"

#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "FrontEnds/Terminal/KeyDecoder.h"
#include "FrontEnds/Terminal/Palette.h"
#include "FrontEnds/Terminal/TerminalDevice.h"
#include "FrontEnds/Terminal/TerminalScreen.h"
#include "FrontEnds/Terminal/UiTextView.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

using namespace Platform;

namespace {

constexpr int kMinWidth = 40, kMinHeight = 16;
constexpr int16_t kKeyColour = 220, kHintColour = 244, kPanelFrame = 75, kPanelInside = 235;
constexpr char kQuitKey = 'q';

void Press(Vector2 point) {
    Input::QueuePointer(PointerAction::Down, point);
    Input::QueuePointer(PointerAction::Up, point);
}

std::string KeyLabel(char key) { return std::string("[") + key + "] "; }

int SpansWidth(const UiLine& spans) {
    int w = 0;
    for (const UiSpan& s : spans) w += static_cast<int>(SplitGlyphs(s.text).size()) + (s.key ? 4 : 0);
    return w;
}

// Dark label colours (meant for light cards) would vanish on a dark terminal.
int16_t TextColour(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.3f ? int16_t{-1} : PaletteIndex(c); }

void PutSpans(TerminalScreen& screen, int x, int y, const UiLine& spans, int16_t background = -1) {
    for (const UiSpan& s : spans) {
        if (s.key) x = screen.Put(x, y, KeyLabel(s.key), {kKeyColour, background, true});
        x = screen.Put(x, y, s.text, {TextColour(s.color), background, s.bold});
    }
}

void PutCentred(TerminalScreen& screen, int left, int width, int y, const UiLine& spans, int16_t background = -1) {
    PutSpans(screen, left + std::max(0, (width - SpansWidth(spans)) / 2), y, spans, background);
}

struct Keys {
    std::vector<BoardKey> board;
    std::vector<UiButtonKey> buttons;
};

Keys Compose(TerminalScreen& screen) {
    Keys keys;
    const int w = screen.Width(), h = screen.Height();
    if (w < kMinWidth || h < kMinHeight) {
        screen.Put(0, 0, "Make the terminal at least " + std::to_string(kMinWidth) + " x " + std::to_string(kMinHeight));
        return keys;
    }
    UiTextPicture ui = ReadUiText(std::string(kContainerKeys) + kQuitKey);
    keys.buttons = ui.buttons;

    PutCentred(screen, 0, w, 0, ui.topBar);
    const int boardTop = 2, boardHeight = h - 6;
    keys.board = DrawTerminalBoard(screen, 0, boardTop, w, boardHeight);
    const int middleLines = static_cast<int>(std::min<size_t>(ui.middle.size(), 2));
    for (int i = 0; i < middleLines; ++i) PutCentred(screen, 0, w, h - 3 - middleLines + i, ui.middle[static_cast<size_t>(i)]);
    UiLine controls = ui.controls;
    controls.push_back({"   ", Color::Gray(), false, 0});
    controls.push_back({"Quit", Color::Gray(), false, kQuitKey});
    PutCentred(screen, 0, w, h - 2, controls);
    screen.Put(1, h - 1, "Press the key under a tube to tap it.", {kHintColour, -1, false});

    if (ui.panelShown) {
        int inner = 24;
        for (const UiLine& line : ui.panel) inner = std::max(inner, SpansWidth(line));
        const int boxWidth = std::min(w - 2, inner + 6);
        const int boxHeight = std::min(h - 2, static_cast<int>(ui.panel.size()) * 2 + 3);
        const int left = (w - boxWidth) / 2, top = std::max(1, (h - boxHeight) / 2);
        screen.Box(left, top, boxWidth, boxHeight, {kPanelFrame, kPanelInside, true}, {-1, kPanelInside, false});
        for (size_t i = 0; i < ui.panel.size(); ++i)
            PutCentred(screen, left + 1, boxWidth - 2, top + 2 + static_cast<int>(i) * 2, ui.panel[i], kPanelInside);
        // Under a panel only its own buttons take presses.
        keys.board.clear();
    }
    return keys;
}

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
        TerminalDevice device;
        if (!device.Open()) {
            for (const std::string& line : log.Lines(LogLevel::Error)) std::fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
        GameSession session;
        const std::string error = session.Start(options.session);
        if (!error.empty()) {
            device.Close();
            std::cerr << error << "\n";
            return 1;
        }

        TerminalScreen shown, frame;
        std::ostringstream scriptErrors;
        Keys keys;
        bool open = true;
        long frames = 0;
        FramePacer pacer(60);
        auto handleKeys = [&] {
            for (const TerminalKey& key : DecodeKeys(device.Read())) {
                if (key.kind == TerminalKey::Kind::Escape || key.kind == TerminalKey::Kind::Interrupt) open = false;
                if (key.kind != TerminalKey::Kind::Character || key.text.size() != 1) continue;
                const char c = key.text[0];
                if (c == kQuitKey) open = false;
                for (const BoardKey& k : keys.board)
                    if (k.key == c) Press(k.screenPoint);
                for (const UiButtonKey& k : keys.buttons)
                    if (k.key == c) Press(k.screenPoint);
                // Capitals are the developer shortcuts.
                if (c >= 'A' && c <= 'Z') Input::QueueKey(std::string(1, c));
            }
            if (device.Interrupted()) open = false;
        };
        // The game steps at 60 frames a second; the terminal redraws at half that.
        auto tick = [&](bool step) {
            handleKeys();
            if (step) session.Step(kFixedStep);
            if (frames++ % 2 == 0) {
                if (device.TakeResize() || frame.Width() != device.Width() || frame.Height() != device.Height())
                    frame.Resize(device.Width(), device.Height());
                frame.Clear();
                keys = Compose(frame);
                device.Write(frame.DiffFrom(shown));
                shown = frame;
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
        session.Stop();
        device.Close();
        for (const LogEntry& entry : log.Entries())
            if (entry.level != LogLevel::Info) std::fprintf(stderr, "%s\n", entry.text.c_str());
        std::cerr << scriptErrors.str();
    }
    return status;
}
