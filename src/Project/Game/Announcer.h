#pragma once
// What a sighted player sees happen, in words, for a player who listens instead
// (a screen reader reading a page's live region). Once a frame it compares the
// game as it stands with the frame before and says what changed: the level and
// its moves when a level starts, each selection ("Tube 2: two red balls
// lifted"), each move, refusals with their reason, cleared and vanished tubes,
// the panels ("Level complete, 12 coins", "Out of moves"), and hints. Tubes are
// named by their keys' numbers (ContainerKeys), so what it says is what to type.
// It reads the game and never changes it; any front-end may show its words.
#include "Project/Game/BoardView.h"
#include "Project/Game/ContainerKeys.h"

#include <cstdint>
#include <string>
#include <vector>

class Announcer {
public:
    // What changed since the last call, in the order a player would see it; empty
    // when nothing did.
    std::vector<std::string> Observe();

    // The board as it stands now, tube by tube (for a player who asks again).
    std::string DescribeBoard();

    // The words for a number of balls ("one", "two", ... "twelve", then digits).
    static std::string CountWord(size_t n);

private:
    struct Seen {
        bool present = false;
        std::string level;
        int moves = 0;
        std::vector<BoardContainerView> board;
        uint64_t selected = 0;
        int refusals = 0;
        std::string refusal;
        int winAmount = 0;
        bool won = false, lost = false, stuck = false, quitAsked = false;
        std::string hintCaption;
        std::string hintFrom, hintTo;
    };

    Seen Look();
    std::string TubeName(const BoardContainerView& tube) const;
    std::string TubeName(const std::string& containerName, const std::vector<BoardContainerView>& board) const;
    std::string Contents(const BoardContainerView& tube) const;
    // The letters of the buttons on screen now, as a sentence ("" when none).
    std::string Buttons() const;
    void Compare(const Seen& before, const Seen& now, std::vector<std::string>& out);

    ContainerKeys keys_;
    Seen last_;
    bool greeted_ = false; // how to play is said once
    bool startPending_ = false;
};
