/*
 * Turns two successive snapshots of the game into spoken sentences. Observe takes a fresh snapshot
 * with Look, hands it with the kept one to Compare, then keeps the fresh one for the next call.
 * DescribeBoard speaks the whole board on request and also supplies part of the greeting at a
 * level's start. Both paths refresh keys_ from the board before naming tubes, since tube names are
 * built from the numbers held there.
 */
#include "Project/Game/Announcer.h"

#include "Project/Game/ButtonKeys.h"
#include "Project/Game/Hint.h"
#include "Project/Game/QuitQuestion.h"
#include "Project/Scripts/Managers/GM.h"
#include "Project/Scripts/Managers/UIM.h"

#include "Platform/Scene/Engine.h"

#include <algorithm>
#include <cctype>

using namespace Platform;

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char can hold those.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

bool Shown(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }

// Returns a pointer into the caller's vector, or null when the id is not on that board; Compare
// relies on the null to notice new levels and vanished tubes.
const BoardContainerView* ById(const std::vector<BoardContainerView>& board, uint64_t id) {
    for (const BoardContainerView& c : board)
        if (c.id == id) return &c;
    return nullptr;
}

// The top run of one colour: what a selection lifts.
size_t TopRun(const BoardContainerView& tube) {
    // Balls are stored bottom first, so the run is counted from the back: red, blue, blue gives 2,
    // and an empty tube gives 0.
    if (tube.balls.empty()) return 0;
    size_t n = 0;
    const std::string& top = tube.balls.back().colourName;
    for (auto it = tube.balls.rbegin(); it != tube.balls.rend() && it->colourName == top; ++it) ++n;
    return n;
}

std::string Balls(size_t n, const std::string& colour) {
    return Announcer::CountWord(n) + " " + Lower(colour) + (n == 1 ? " ball" : " balls");
}

std::string MovesLeft(int moves) { return std::to_string(moves) + (moves == 1 ? " move left" : " moves left"); }

} // namespace

std::string Announcer::CountWord(size_t n) {
    static const char* kWords[] = {"no", "one", "two", "three", "four", "five", "six",
                                   "seven", "eight", "nine", "ten", "eleven", "twelve"};
    // The table covers 0 ("no") to 12 ("twelve"); 13 falls past its end and is written "13".
    return n < std::size(kWords) ? kWords[n] : std::to_string(n);
}

Announcer::Seen Announcer::Look() {
    Seen now;
    GM* gm = Engine::FindObjectOfType<GM>().Get();
    // Without a level the snapshot stays not present: Observe says nothing about it, and the next
    // level to appear counts as new.
    if (!gm || !gm->level) return now;
    now.present = true;
    now.moves = gm->level->moveCount;
    now.board = CaptureBoardView();
    keys_.Update(now.board);
    // An id of 0 stands for no selection, which is how Compare tests it.
    for (const BoardContainerView& c : now.board)
        if (c.selected) now.selected = c.id;
    if (UIM* ui = Engine::FindObjectOfType<UIM>().Get()) {
        if (!ui->levelTexts.empty() && ui->levelTexts[0]) now.level = ui->levelTexts[0]->PlainText();
        now.refusals = ui->RefusalCount();
        if (ui->refusalCaption) now.refusal = ui->refusalCaption->PlainText();
        now.won = Shown(ui->winPanel);
        now.lost = Shown(ui->losePanel);
        now.stuck = Shown(ui->retryPanel);
    }
    now.winAmount = gm->winAmount;
    now.quitAsked = QuitQuestion::Shown();
    if (Hint* hint = Engine::FindObjectOfType<Hint>().Get()) {
        now.hintCaption = hint->CaptionShown();
        auto [from, to] = hint->MoveShown();
        // Names are kept rather than the objects, because the snapshot is read again on the next
        // call, when the objects may be gone.
        if (from && to) {
            now.hintFrom = from->Name();
            now.hintTo = to->Name();
        }
    }
    return now;
}

std::string Announcer::TubeName(const BoardContainerView& tube) const {
    const size_t number = keys_.NumberOf(tube.id);
    return number ? "tube " + std::to_string(number) : "a tube";
}

std::string Announcer::TubeName(const std::string& containerName, const std::vector<BoardContainerView>& board) const {
    for (const BoardContainerView& c : board)
        if (c.name == containerName) return TubeName(c);
    return "a tube";
}

std::string Announcer::Contents(const BoardContainerView& tube) const {
    if (tube.blocked) return "closed";
    if (tube.balls.empty()) return "empty";
    std::string words;
    for (const BoardBallView& ball : tube.balls) words += (words.empty() ? "" : ", ") + Lower(ball.colourName);
    return words;
}

std::string Announcer::DescribeBoard() {
    std::vector<BoardContainerView> board = CaptureBoardView();
    keys_.Update(board);
    // The captured board is a local copy, so sorting it changes only the order in which tubes are
    // spoken.
    std::sort(board.begin(), board.end(), [&](const BoardContainerView& a, const BoardContainerView& b) {
        return keys_.NumberOf(a.id) < keys_.NumberOf(b.id);
    });
    std::string text = "Balls from the bottom up.";
    for (const BoardContainerView& tube : board) {
        text += " " + Capitalised(TubeName(tube));
        // Past nine a tube's single key is no longer its number.
        const std::string key = keys_.KeyOf(tube.id);
        if (key != std::to_string(keys_.NumberOf(tube.id))) text += ", key " + key;
        text += ": " + Contents(tube) + (tube.selected ? ", lifted" : "") + ".";
    }
    return text;
}

std::string Announcer::Buttons() const {
    std::string text;
    for (const ButtonKey& b : DealButtonKeys(kContainerKeys))
        text += (text.empty() ? "Keys: " : ", ") + std::string(1, b.key) + " " + b.label;
    return text.empty() ? text : text + ".";
}

void Announcer::Compare(const Seen& before, const Seen& now, std::vector<std::string>& out) {
    // A level is recognised by its container ids, not its title, so the same level set up again
    // with new containers is announced again. One surviving id is enough to count as the same
    // level. An empty board also counts as new, which puts the greeting off until containers
    // exist.
    const bool newLevel = !before.present || std::none_of(now.board.begin(), now.board.end(), [&](const BoardContainerView& c) {
                              return ById(before.board, c.id) != nullptr;
                          });
    // A new level's HUD is filled on its first frame: it is told one frame later.
    if (newLevel) {
        startPending_ = true;
        return;
    }
    // The greeting replaces the usual comparison for this frame, since it already describes the
    // board in full.
    if (startPending_) {
        startPending_ = false;
        std::string text = now.level + ", " + std::to_string(now.moves) + (now.moves == 1 ? " move. " : " moves. ");
        if (!greeted_) {
            text += "Type a tube's number to lift its top balls, then another tube's number to put them there. ";
            greeted_ = true;
        }
        text += DescribeBoard();
        const std::string buttons = Buttons();
        if (!buttons.empty()) text += " " + buttons;
        out.push_back(text);
        return;
    }
    // The counter is compared rather than the text, so the same refusal given twice in a row is
    // spoken twice.
    if (now.refusals > before.refusals && !now.refusal.empty()) out.push_back(now.refusal);

    // The tube selected last frame is looked up in both boards. The current one may be null if the
    // tube has left, and it then counts as holding no balls.
    const BoardContainerView* source = before.selected ? ById(now.board, before.selected) : nullptr;
    const BoardContainerView* sourceBefore = before.selected ? ById(before.board, before.selected) : nullptr;
    if (now.selected && now.selected != before.selected) {
        if (const BoardContainerView* tube = ById(now.board, now.selected); tube && !tube->balls.empty())
            out.push_back(Capitalised(TubeName(*tube)) + ": " + Balls(TopRun(*tube), tube->balls.back().colourName) + " lifted");
    }
    if (before.selected && now.selected != before.selected && sourceBefore) {
        const size_t had = sourceBefore->balls.size(), has = source ? source->balls.size() : 0;
        const BoardContainerView* target = nullptr;
        for (const BoardContainerView& c : now.board) {
            const BoardContainerView* was = ById(before.board, c.id);
            // The receiving tube is found by its growth since the last frame; the source is left
            // out, and a tube that was not on the earlier board cannot match.
            if (c.id != before.selected && was && c.balls.size() > was->balls.size()) target = &c;
        }
        // Fewer balls than before means there was at least one, so back() below has an element.
        // With 4 red balls before and 2 now, the sentence begins "Two red balls from tube 1 to
        // tube 3".
        if (has < had && target) {
            const std::string colour = sourceBefore->balls.back().colourName;
            out.push_back(Capitalised(Balls(had - has, colour)) + " from " + TubeName(*sourceBefore) + " to " +
                          TubeName(*target) + ". " + Capitalised(TubeName(*target)) + ": " + Contents(*target) + ".");
        } else if (now.refusals == before.refusals) {
            // Reached only when no refusal was counted this frame, as a refusal has already been
            // spoken with its reason.
            out.push_back(Capitalised(TubeName(*sourceBefore)) + ": put back");
        }
    }

    for (const BoardContainerView& was : before.board) {
        const BoardContainerView* is = ById(now.board, was.id);
        if (!is) {
            out.push_back(Capitalised(TubeName(was)) + " is gone");
            continue;
        }
        if (was.blocked && !is->blocked) out.push_back(Capitalised(TubeName(*is)) + " opens: " + Contents(*is));
        // The tube selected last frame is skipped, because pouring out its last balls empties it
        // and the move sentence has told that.
        if (was.id != before.selected && !was.balls.empty() && is->balls.empty())
            out.push_back(Capitalised(TubeName(*is)) + " cleared");
    }

    if (now.moves != before.moves) out.push_back(MovesLeft(now.moves));
    if (!now.hintCaption.empty() && now.hintCaption != before.hintCaption) out.push_back(now.hintCaption);
    // Either end changing is enough to speak. Once a hint disappears its names become empty, so
    // the same hint shown later is told again.
    if (!now.hintFrom.empty() && (now.hintFrom != before.hintFrom || now.hintTo != before.hintTo))
        out.push_back("Hint: " + TubeName(now.hintFrom, now.board) + " to " + TubeName(now.hintTo, now.board));

    // Speaks only on the change from hidden to shown, so a panel that stays up is announced once,
    // with the buttons on screen at that moment.
    auto panel = [&](bool was, bool is, const std::string& title) {
        if (is && !was) {
            const std::string buttons = Buttons();
            out.push_back(title + (buttons.empty() ? "" : ". " + buttons));
        }
    };
    panel(before.won, now.won, "Level complete, " + std::to_string(now.winAmount) + " coins");
    panel(before.lost, now.lost, "Out of moves");
    panel(before.stuck, now.stuck, "Stuck, no move can change the board");
    panel(before.quitAsked, now.quitAsked, QuitQuestion::kTitle);
}

std::vector<std::string> Announcer::Observe() {
    std::vector<std::string> out;
    Seen now = Look();
    if (now.present) Compare(last_, now, out);
    // Replaced only after Compare has read it, and also when no level is present, so that an old
    // board is never compared with a later level's.
    last_ = std::move(now);
    return out;
}
