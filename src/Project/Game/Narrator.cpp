/*
 * Compares the board, counters, panels and hint with what was remembered from the previous frame,
 * and queues a sentence for each difference. The queue and the listening switch are shared by all
 * instances, while the remembered state belongs to one. Listening has to be switched on before
 * anything is queued, and taking the lines empties the queue.
 */
#include "Project/Game/Narrator.h"

#include "Project/Game/Hint.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/StoredProgress.h"
#include "Project/Scripts/Managers/UIM.h"

#include "Platform/Scene/Engine.h"

#include <algorithm>
#include <cctype>

using namespace Platform;

namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

bool& Listening() {
    static bool listening = false;
    return listening;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "two red balls", "one red ball".
std::string Balls(size_t count, const std::string& colour) {
    return Narrator::CountWord(count) + " " + Lower(colour) + (count == 1 ? " ball" : " balls");
}

// The run of one colour on top: its length and colour.
std::pair<size_t, std::string> TopRun(const BoardContainerView& c) {
    if (c.balls.empty()) return {0, ""};
    const std::string& colour = c.balls.back().colourName;
    size_t n = 0;
    // The test reads i before lowering it, so index 0 is still visited and a wrapped index is
    // never used. For red, blue, blue from the bottom the run is 2.
    for (size_t i = c.balls.size(); i-- > 0 && c.balls[i].colourName == colour;) ++n;
    return {n, colour};
}

// The board view's id of a container (see BoardContainerView::id); 0 for none.
uint64_t IdOf(const Ref<Container>& container) {
    if (!container) return 0;
    const LiveRef live = container.Live();
    // Index in the high half, generation in the low half, so a reused slot with a new generation
    // gets a different id.
    return (uint64_t{live.index} << 32) | live.generation;
}

} // namespace

std::string Narrator::CountWord(size_t n) {
    static const char* kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    return n < std::size(kWords) ? kWords[n] : std::to_string(n);
}

std::vector<std::string> Narrator::Take() {
    std::vector<std::string> taken;
    taken.swap(Lines());
    return taken;
}

void Narrator::SetListening(bool on) {
    Listening() = on;
    // Lines not yet taken are dropped, so a later listener does not hear old events.
    if (!on) Lines().clear();
}

void Narrator::Say(std::string line) {
    if (Listening()) Lines().push_back(std::move(line));
}

std::string Narrator::TubeName(uint64_t id) const {
    const std::string key = keys_.KeyOf(id);
    return key.empty() ? "a tube" : "Tube " + key;
}

void Narrator::DescribeLevel(const std::vector<BoardContainerView>& board) {
    GM& gm = GM::Instance();
    const int moves = gm.level ? gm.level->moveCount : 0;
    std::string line = "Level " + std::to_string(StoredProgress::LevelNumber()) + ", " + std::to_string(moves) + " moves. ";
    for (const BoardContainerView& c : board) {
        line += TubeName(c.id) + ": ";
        if (c.blocked) line += "closed";
        else if (c.balls.empty()) line += "empty";
        else {
            // Bottom to top, runs of one colour together.
            std::string stack;
            for (size_t i = 0; i < c.balls.size();) {
                // j runs to the end of the colour run that starts at i: red, red, blue becomes
                // "two red balls, one blue ball".
                size_t j = i;
                while (j < c.balls.size() && c.balls[j].colourName == c.balls[i].colourName) ++j;
                if (!stack.empty()) stack += ", ";
                stack += Balls(j - i, c.balls[i].colourName);
                i = j;
            }
            line += stack + " from the bottom";
        }
        line += ". ";
    }
    // Drops the trailing space, which is there even for an empty board because the opening
    // sentence ends in one too.
    line.pop_back();
    Say(line);
}

void Narrator::Update() {
    // Nobody listening, nothing to put into words: the board is not even looked
    // at. Someone who starts listening later hears the level described then.
    if (!Listening()) return;
    GM& gm = GM::Instance();
    UIM& ui = UIM::Instance();
    const std::vector<BoardContainerView> board = CaptureBoardView();
    if (!board.empty()) keys_.Update(board);
    if (!started_) {
        // Waits for a frame with containers. The counters are then taken as a baseline, so moves
        // and refusals from before are not announced as changes.
        if (board.empty()) return;
        started_ = true;
        moves_ = gm.level ? gm.level->moveCount : 0;
        refusals_ = ui.refusalCount;
        DescribeLevel(board);
    }

    // Selections, and what became of them.
    const BoardContainerView* selected = nullptr;
    for (const BoardContainerView& c : board)
        if (c.selected) selected = &c;
    const uint64_t now = selected ? selected->id : 0;
    if (now != selected_) {
        if (selected_ != 0) {
            // Where balls arrived, the selection ended in a move; otherwise they went back.
            const BoardContainerView* to = nullptr;
            for (const BoardContainerView& c : board) {
                // Balls are counted against the snapshot from the last selection change. A tube
                // that held 1 and now holds 3 is the target, with 2 moved.
                auto before = ballsAtSelection_.find(c.id);
                if (before != ballsAtSelection_.end() && c.balls.size() > before->second) to = &c;
            }
            if (to) {
                const size_t moved = to->balls.size() - ballsAtSelection_[to->id];
                Say("Moved " + Balls(moved, to->balls.back().colourName) + " from " + TubeName(selected_) + " to " + Lower(TubeName(to->id)) + ".");
            } else if (ui.refusalCount == refusals_) {
                // Skipped when the refusal count has also changed, since the refusal line below
                // already tells why the balls went back.
                Say(TubeName(selected_) + ": put back.");
            }
        }
        // Comes after the old selection is dealt with, so a direct change from one tube to another
        // is told in the order it happened.
        if (selected) {
            const auto [count, colour] = TopRun(*selected);
            Say(TubeName(selected->id) + ": " + Balls(count, colour) + " lifted.");
        }
        selected_ = now;
        ballsAtSelection_.clear();
        // Retaken on every change, including a deselection, so the next comparison starts from the
        // current board.
        for (const BoardContainerView& c : board) ballsAtSelection_[c.id] = c.balls.size();
    }

    if (ui.refusalCount != refusals_) {
        // Catches up to the total, so several refusals within one frame give a single line.
        refusals_ = ui.refusalCount;
        const std::string why = ui.refusalCaption ? ui.refusalCaption->GetText() : std::string();
        Say("Refused: " + why + ".");
    }

    const int moves = gm.level ? gm.level->moveCount : 0;
    if (moves != moves_) {
        Say(std::to_string(moves) + (moves == 1 ? " move left." : " moves left."));
        moves_ = moves;
    }

    std::string panel;
    if (ui.winPanel && ui.winPanel->ActiveSelf()) panel = "Level complete, " + std::to_string(gm.winAmount) + " coins. Press C to collect.";
    else if (ui.losePanel && ui.losePanel->ActiveSelf()) panel = "Out of moves.";
    else if (ui.retryPanel && ui.retryPanel->ActiveSelf()) panel = "Stuck: no move can change the board.";
    // Said only when the text changes, so an open panel is not repeated each frame. Closing it
    // stores an empty text, and the same panel is announced again if it reopens.
    if (panel != panel_) {
        if (!panel.empty()) Say(panel);
        panel_ = panel;
    }

    if (Ref<Hint> hint = Engine::FindObjectOfType<Hint>()) {
        const uint64_t fromId = IdOf(hint->MoveFrom()), toId = IdOf(hint->MoveTo());
        // Both ends must exist, and at least one must differ from the last frame. The ids are
        // stored even when 0, so a hint that vanishes and returns is spoken again.
        if ((fromId != hintFrom_ || toId != hintTo_) && fromId && toId)
            Say("Hint: move from " + Lower(TubeName(fromId)) + " to " + Lower(TubeName(toId)) + ".");
        hintFrom_ = fromId;
        hintTo_ = toId;
        const std::string caption = hint->CaptionShown();
        if (caption != hintCaption_ && !caption.empty()) Say(caption + ".");
        hintCaption_ = caption;
    }
}
