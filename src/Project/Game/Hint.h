#pragma once
// The hint button's behaviour: for a price in coins, a pointing hand shows the
// next move of a fewest-moves winning play from the board as it stands. When no
// play can win within the moves left it says so, costs nothing and points at the
// restart button instead; a short caption explains every answer that is not a
// move (no win, coins short, balls still moving).
//
// A deep board may take the search longer than a frame, so it is worked a slice
// a frame (kHintBoardsPerFrame) while the button says it is thinking; the answer
// shows, and is paid for, when it is found. A move, an undo or a restart before
// then drops the search: it was for a board that is gone.
#include "Project/Scripts/Core/Container.h"
#include "Project/Scripts/Managers/HintSearch.h"
#include "Project/Scripts/Managers/PendingSearch.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Hint final : public Platform::ComponentOf<Hint> {
public:
    int price = 25;
    // The pointing hand, on `canvas`; hidden while no hint shows.
    Platform::Ref<Platform::Image> hand;
    Platform::Ref<Platform::Canvas> canvas;
    // A chip with one line of text, shown for a few seconds.
    Platform::Ref<Platform::GameObject> caption;
    Platform::Ref<Platform::Text> captionText;
    // Offered when the round cannot be won any more.
    Platform::Ref<Platform::Button> restartButton;
    // The button's own caption, which says so while the search goes on.
    Platform::Ref<Platform::Text> buttonLabel;
    uint64_t boardsPerFrame = kHintBoardsPerFrame;

    static constexpr const char* kNoWin = "No win from here \xE2\x80\x94 restart?";
    static constexpr const char* kNotFound = "No hint found for this board";
    static constexpr const char* kWaitForMotion = "Wait until the balls settle";
    static constexpr const char* kPutBack = "Put the lifted balls back first";
    static constexpr const char* kButtonCaption = "Hint";
    static constexpr const char* kThinkingCaption = "Thinking";
    static std::string NotEnoughCoins(int price);

    // The hint button.
    void Ask();
    void Update() override;

    // Whether an answer is still being worked out.
    bool Thinking() const { return pending_.search != nullptr; }
    // Boards the search under way has reached (0 when none is).
    uint64_t BoardsReached() const { return pending_.search ? pending_.search->BoardsReached() : 0; }
    // Boards the search reached in the slice of the last frame that worked on
    // it, and in the largest slice of this answer so far.
    uint64_t LastSliceBoards() const { return lastSlice_; }
    uint64_t LargestSliceBoards() const { return largestSlice_; }
    // The answer shown last (a move, or no win).
    const HintAnswer& LastAnswer() const { return lastAnswer_; }

    // What the hint shows now: the caption's text ("" when none), and the name of
    // the container the hand points at ("restart" for the restart button, "" when
    // the hand is hidden).
    std::string CaptionShown() const;
    std::string PointsAt() const;
    // The move the hint shows while it shows one (both null otherwise), for a
    // front-end that shows it its own way rather than by the hand.
    const Container* MoveShownFrom() const;
    const Container* MoveShownTo() const;
    // The move a shown hint stands for; both empty while it shows none.
    Platform::Ref<Container> MoveFrom() const { return showing_ == Showing::Move ? from_ : Platform::Ref<Container>(); }
    Platform::Ref<Container> MoveTo() const { return showing_ == Showing::Move ? to_ : Platform::Ref<Container>(); }

    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(hand);
        v(canvas);
        v(caption);
        v(captionText);
        v(restartButton);
        v(buttonLabel);
        v(from_);
        v(to_);
        v(asked_);
        v(playContainers_);
    }

private:
    enum class Showing { Nothing, Move, Restart };

    // Works one frame's slice of the search; shows the answer once it is found.
    void Think();
    void Show(const HintAnswer& answer);
    void StopThinking();
    // Whether the board the search is for is still the one in play.
    bool StillTheAskedBoard() const;
    // The answer for `now` from the last play found, when `now` is a board along
    // it: the rest of a fewest-moves play is a fewest-moves play from there, so
    // a player who follows the hints waits for one search only.
    std::optional<HintAnswer> FromLastPlay(const Levels::BoardState& now) const;
    void Say(const std::string& text);
    void HideCaption();
    void StopPointing();
    // Whether the player has acted on the move shown (or the board changed under it).
    bool MoveHintOver() const;
    void PointAtScreen(Platform::Vector2 screenPoint, bool pressed, bool fromAbove);
    void PointAtContainer(const Container& container, bool pressed);

    Showing showing_ = Showing::Nothing;
    Platform::Ref<Container> from_;
    Platform::Ref<Container> to_;
    int movesAtHint_ = 0;
    bool sourceLifted_ = false;
    float clock_ = 0.0f;
    float captionLeft_ = 0.0f;
    float nextPulse_ = 0.0f;
    std::string pointsAt_;

    PendingSearch<HintSearch> pending_;
    // What the search was asked on: its indices name these containers.
    std::vector<Platform::Ref<Container>> asked_;
    int askedBoardVersion_ = 0;
    bool askedFree_ = false;
    int64_t lastSliceFrame_ = -1;
    // The last play found, on the board it was found for (asked_ names its indices).
    Levels::BoardState askedBoard_;
    Levels::BoardState playBoard_;
    std::vector<Levels::LevelMove> play_;
    std::vector<Platform::Ref<Container>> playContainers_;
    int playFewest_ = -1;
    HintAnswer lastAnswer_;
    uint64_t lastSlice_ = 0;
    uint64_t largestSlice_ = 0;
};
