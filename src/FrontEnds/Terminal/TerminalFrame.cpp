/*
 * Composes one picture of the game into a TerminalScreen and returns the keys that can be pressed
 * in it. ComposeTerminalFrame takes the UI as lines of text, wraps them to the width, gives the
 * top bar and prompts lines from the top and the controls lines from the bottom, and leaves what
 * lies between to DrawTerminalBoard. The container keys are updated from the captured board before
 * the hinted move and the board look them up. A screen that is too small gets only a message, and
 * a panel takes the place of the board.
 */
#include "FrontEnds/Terminal/TerminalFrame.h"

#include "FrontEnds/Terminal/Palette.h"
#include "FrontEnds/Terminal/SpanWrap.h"

#include "Platform/Render/Emblem.h"
#include "Project/Game/BoardView.h"

#include <algorithm>

using namespace Platform;

namespace {

constexpr int16_t kKeyColour = 220, kHintColour = 244, kPanelFrame = 75, kPanelInside = 235;
constexpr int kMaxPromptLines = 2;
// Below this many lines for the board the hint line gives its line to the board.
constexpr int kBoardLinesBeforeHint = 10;

std::string KeyLabel(char key) { return std::string("[") + key + "] "; }

// Put returns the column after its text, so each span starts where the last one ended. The label
// must stay as wide as SpansWidth counts it, or centring and wrapping go wrong.
void PutSpans(TerminalScreen& screen, int x, int y, const UiLine& spans, int16_t background = -1) {
    for (const UiSpan& s : spans) {
        if (s.key) x = screen.Put(x, y, KeyLabel(s.key), {kKeyColour, background, true});
        x = screen.Put(x, y, s.text, {TextPaletteIndex(s.color), background, s.bold});
    }
}

// A line of 31 columns in a width of 40 starts 4 columns in; one wider than the space starts at
// `left`.
void PutCentred(TerminalScreen& screen, int left, int width, int y, const UiLine& spans, int16_t background = -1) {
    PutSpans(screen, left + std::max(0, (width - SpansWidth(spans)) / 2), y, spans, background);
}

std::vector<UiLine> Wrapped(const std::vector<UiLine>& lines, int width) {
    std::vector<UiLine> out;
    for (const UiLine& line : lines)
        for (UiLine& part : WrapSpans(line, width)) out.push_back(std::move(part));
    return out;
}

void DrawPanel(TerminalScreen& screen, const std::vector<UiLine>& panelLines) {
    const int w = screen.Width(), h = screen.Height();
    // The widest box is w - 2 columns, w - 4 inside its frame, so lines of w - 6 keep a margin at
    // both sides.
    const std::vector<UiLine> lines = Wrapped(panelLines, w - 6);
    int inner = 24;
    for (const UiLine& line : lines) inner = std::max(inner, SpansWidth(line));
    const int count = static_cast<int>(lines.size());
    // A blank line between lines when there is room for it.
    const int spacing = count * 2 + 3 <= h - 2 ? 2 : 1;
    const int boxWidth = std::min(w - 2, inner + 6);
    // Three lines at spacing 2 take 9 rows: text on rows 2, 4 and 6, frame on 0 and 8. At spacing
    // 1 they take 5, with text on rows 1 to 3.
    const int boxHeight = std::min(h - 2, count * spacing + (spacing == 2 ? 3 : 2));
    const int left = (w - boxWidth) / 2, top = std::max(1, (h - boxHeight) / 2);
    screen.Box(left, top, boxWidth, boxHeight, {kPanelFrame, kPanelInside, true}, {-1, kPanelInside, false});
    // When the box is capped by the screen's height, lines past its end are cut here and do not
    // run over the frame.
    screen.SetClip(left + 1, top + 1, boxWidth - 2, boxHeight - 2);
    for (int i = 0; i < count; ++i)
        PutCentred(screen, left + 1, boxWidth - 2, top + spacing + i * spacing, lines[static_cast<size_t>(i)], kPanelInside);
    screen.ClearClip();
}

// "Hint: 3 → 5" while the hint shows a move, else empty.
std::string HintedMove(const std::vector<BoardContainerView>& board, const ContainerKeys& keys, bool unicode) {
    std::string from, to;
    for (const BoardContainerView& c : board) {
        if (c.hint == BoardContainerView::HintRole::From) from = keys.KeyOf(c.id);
        if (c.hint == BoardContainerView::HintRole::To) to = keys.KeyOf(c.id);
    }
    // Both ends need a key; half a move is not shown.
    if (from.empty() || to.empty()) return {};
    return "Hint: " + from + (unicode ? " \xe2\x86\x92 " : " -> ") + to;
}

} // namespace

// Takes the first text that fits whole. At 20 x 1 the longest, 34 columns, needs more than one
// line, so "At least 40 x 16" with its 16 columns is used.
std::vector<std::string> TooSmallMessage(int width, int height) {
    const std::string size = std::to_string(kMinTerminalWidth) + " x " + std::to_string(kMinTerminalHeight);
    // Shorter and shorter, until one fits.
    const std::string variants[] = {"Make the terminal at least " + size, "At least " + size,
                                    std::to_string(kMinTerminalWidth) + "x" + std::to_string(kMinTerminalHeight)};
    for (const std::string& text : variants) {
        std::vector<std::string> lines = WrapWords(text, width);
        bool whole = static_cast<int>(lines.size()) <= height;
        for (const std::string& line : lines) whole = whole && static_cast<int>(SplitGlyphs(line).size()) <= width;
        // A word cut to fit is no longer whole either.
        std::string joined;
        // Joining with spaces gives the text back only if the breaks fell between words: "40x16"
        // cut after "40x" comes back as "40x 16" and is refused.
        for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
        if (whole && joined == text) return lines;
    }
    // Nothing fits whole, so the shortest text is cut to the lines there are; a height of zero or
    // less gives none.
    std::vector<std::string> lines = WrapWords(variants[2], width);
    lines.resize(std::min<size_t>(lines.size(), static_cast<size_t>(std::max(height, 0))));
    return lines;
}

FrameKeys ComposeTerminalFrame(TerminalScreen& screen, ContainerKeys& keys, const FrameLook& look) {
    FrameKeys result;
    const int w = screen.Width(), h = screen.Height();
    // Returns with no keys at all, so nothing in the game can be pressed while the message shows.
    if (w < kMinTerminalWidth || h < kMinTerminalHeight) {
        const std::vector<std::string> lines = TooSmallMessage(w, h);
        const int top = std::max(0, (h - static_cast<int>(lines.size())) / 2);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int columns = static_cast<int>(SplitGlyphs(lines[i]).size());
            screen.Put(std::max(0, (w - columns) / 2), top + static_cast<int>(i), lines[i]);
        }
        return result;
    }

    static constexpr Platform::FixedButtonKey kFixed[] = {{"undo", kUndoKey}, {"hint", kHintKey}};
    UiTextPicture ui = ReadUiText(std::string(kContainerKeys) + kQuitKey, kFixed);
    result.buttons = ui.buttons;

    const std::vector<UiLine> top = WrapSpans(ui.topBar, w);
    std::vector<UiLine> prompts = Wrapped(ui.middle, w);
    // Further prompt lines are dropped so that they cannot eat into the board.
    if (static_cast<int>(prompts.size()) > kMaxPromptLines) prompts.resize(kMaxPromptLines);
    UiLine controlLine = ui.controls;
    if (!controlLine.empty()) controlLine.push_back({"   ", Color::Gray(), false, 0});
    // Quit is text added by the frame, not one of the game's buttons: the caller acts on kQuitKey
    // itself.
    controlLine.push_back({"Quit", Color::Gray(), false, kQuitKey});
    const std::vector<UiLine> controls = WrapSpans(controlLine, w);

    // Top to bottom: the top bar, a line for prompts (two when there are two), the
    // board, the controls and the hint.
    int line = 0;
    for (const UiLine& l : top) PutCentred(screen, 0, w, line++, l);
    // One line is kept even without prompts, so the board does not move when the first one
    // appears, and the hinted move can borrow it.
    const int promptLines = std::max(1, static_cast<int>(prompts.size()));
    for (size_t i = 0; i < prompts.size(); ++i) PutCentred(screen, 0, w, line + static_cast<int>(i), prompts[i]);
    line += promptLines;
    int bottom = h - static_cast<int>(controls.size());
    // With 16 lines, a top bar of one, one prompt line and two control lines, 14 - 1 - 2 = 11
    // lines are left and the hint shows. Two more control lines would leave 9, and the board takes
    // the hint's line.
    const bool hint = bottom - 1 - line >= kBoardLinesBeforeHint;
    if (hint) --bottom;
    for (size_t i = 0; i < controls.size(); ++i) PutCentred(screen, 0, w, bottom + static_cast<int>(i), controls[i]);
    const std::vector<BoardContainerView> board = CaptureBoardView();
    // Has to come before HintedMove and DrawTerminalBoard, which both ask `keys` for the key of a
    // container on this board.
    keys.Update(board);
    const std::string hinted = HintedMove(board, keys, look.unicode);
    if (hint) {
        std::string text = look.typed.empty() ? "Press the key under a tube to tap it."
                                              : "Typed " + look.typed + "; type the rest of the number under a tube.";
        // A half-typed key comes before the hinted move, since the player needs to see which
        // digits are already in.
        if (!hinted.empty() && look.typed.empty()) screen.Put(1, h - 1, hinted, {kKeyColour, -1, true});
        else screen.Put(1, h - 1, text, {kHintColour, -1, false});
    } else if (!hinted.empty() && prompts.empty()) {
        // No line of its own: the hinted move takes the empty prompt line.
        PutCentred(screen, 0, w, line - 1, {{hinted, Color::White(), true, 0}});
    }

    if (ui.panelShown) {
        // A panel hides the board behind it, and only its own buttons take presses.
        DrawPanel(screen, ui.panel);
        return result;
    }
    BoardLook boardLook;
    // Without colour the letters are all that tells the balls apart.
    boardLook.letters = Emblems::Shown() || !look.colour;
    // `bottom` is the first line of the controls and not part of the area. If no lines are left,
    // the board draws nothing and returns no keys.
    result.board = DrawTerminalBoard(screen, {0, line, w, bottom - line}, board, keys, boardLook);
    return result;
}
