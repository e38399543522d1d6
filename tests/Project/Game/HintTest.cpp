// The hint button, played in the real game: it shows the first move of a
// fewest-moves winning play and charges for it, and says so, for nothing, when
// no play can win within the moves left, when coins are short or while balls move.
#include "GameFixture.h"

#include "Project/Game/Hint.h"
#include "Project/Scripts/Managers/HintSearch.h"
#include "Project/Levels/BoardRules.h"
#include "Project/Levels/LevelFile.h"

#include "Platform/Core/Application.h"
#include "Platform/Scene/Engine.h"

namespace {

using Levels::BallColor;

class HintButton : public GameFixture {
protected:
    // Past the tutorial, where hints cost coins.
    void SetUp() override {
        GameFixture::SetUp();
        Platform::Preferences::SetInt("Tutorial", 1);
    }
    std::string PointsAt() { return State()["hint"]["pointsAt"].get<std::string>(); }
    Hint& TheHint() {
        Ref<Hint> hint = Engine::FindObjectOfType<Hint>();
        if (!hint) throw std::runtime_error("no hint in the scene");
        return *hint;
    }
    std::string ButtonCaption() { return TheHint().buttonLabel->GetText(); }
    // The container the search, run whole on the board as it stands, starts its answer from.
    std::string WholeSearchSource() {
        const BoardSnapshot& board = Gm().Board();
        const HintAnswer answer = AnswerHint(board.ToBoardState());
        EXPECT_EQ(answer.verdict, HintVerdict::Move);
        return board.containers[static_cast<size_t>(answer.move.from)].name;
    }
    std::string Caption() { return State()["hint"]["caption"].get<std::string>(); }
    int HintEvents() {
        int count = 0;
        const nlohmann::json state = State();
        for (const auto& e : state["analytics"])
            if (e["event"] == "custom" && e["name"] == "Hint") {
                EXPECT_EQ(e["level"], 1);
                ++count;
            }
        return count;
    }
};

// A's red onto B clears B, then A's blue onto C clears C: two moves. Putting A's
// red into the empty D also wins, but only in three.
std::string TwoMoveLevel(int moves) {
    return LevelJson({{"A", -3.3f, 0, "BR"}, {"B", -1.1f, 0, "RR"}, {"C", 1.1f, 0, "BB"}, {"D", 3.3f, 0, ""}}, moves);
}

TEST_F(HintButton, ShowsTheFirstMoveOfAFewestMovesPlayAndChargesForIt) {
    Start({TwoMoveLevel(10)});
    ASSERT_EQ(Config().hintPrice, 25);
    const int before = Gm().money;
    Button("hint");
    EXPECT_EQ(Gm().money, before - 25);
    EXPECT_EQ(Platform::Preferences::GetInt("Money"), before - 25);
    EXPECT_EQ(HintEvents(), 1);
    EXPECT_EQ(Caption(), "");
    // The hand taps the source, then the target, and goes on until the player acts.
    Frames(1);
    EXPECT_EQ(PointsAt(), "A");
    Wait(0.9f);
    EXPECT_EQ(PointsAt(), "B");
    Wait(0.8f);
    EXPECT_EQ(PointsAt(), "A");

    // Asking again while the move is shown costs nothing more.
    Button("hint");
    EXPECT_EQ(Gm().money, before - 25);
    EXPECT_EQ(HintEvents(), 1);

    // With the source lifted only the target is left to show; the move ends the hint.
    Tap("A");
    Wait(0.9f);
    EXPECT_EQ(PointsAt(), "B");
    Wait(0.8f);
    EXPECT_EQ(PointsAt(), "B");
    Tap("B");
    Frames(1);
    EXPECT_EQ(PointsAt(), "");

    // The next hint is worked out on the board as it is now: the blues join in
    // one move, either way round.
    Wait(2);
    Button("hint");
    Frames(1);
    const std::string source = PointsAt();
    Wait(0.9f);
    const std::string target = PointsAt();
    EXPECT_TRUE((source == "A" && target == "C") || (source == "C" && target == "A")) << source << ">" << target;
    EXPECT_EQ(Gm().money, before - 50);
    EXPECT_EQ(HintEvents(), 2);
}

TEST_F(HintButton, EndsWhenThePlayerGoesAnotherWay) {
    Start({TwoMoveLevel(10)});
    Button("hint");
    Frames(1);
    ASSERT_EQ(PointsAt(), "A");
    Tap("C");
    Frames(1);
    EXPECT_EQ(PointsAt(), "");
}

TEST_F(HintButton, WithoutAWinningPlayItSaysSoOffersTheRestartAndCostsNothing) {
    struct Case {
        const char* what;
        std::string level;
    };
    const Case cases[] = {
        {"the fewest moves exceed the moves left", TwoMoveLevel(1)},
        {"no play wins at all", LevelJson({{"A", -1.1f, 0, "RRB"}, {"B", 1.1f, 0, "BBR"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Preferences::UseMemory();
        Start({c.level});
        const int before = Gm().money;
        Button("hint");
        Frames(1);
        EXPECT_EQ(Caption(), Hint::kNoWin);
        EXPECT_EQ(PointsAt(), "restart");
        EXPECT_EQ(Gm().money, before);
        EXPECT_EQ(HintEvents(), 0);
        // The offer lasts a few seconds; the round goes on meanwhile.
        Wait(3.5f);
        EXPECT_EQ(Caption(), "");
        EXPECT_EQ(PointsAt(), "");
        EXPECT_FALSE(Gm().IsRoundOver());
        session_.Stop();
    }
}

TEST_F(HintButton, SaysWhyItShowsNothingWhenCoinsAreShortOrBallsAreUp) {
    Platform::Preferences::SetInt("Money", 24);
    Start({TwoMoveLevel(10)});
    Button("hint");
    EXPECT_EQ(Caption(), Hint::NotEnoughCoins(25));
    EXPECT_EQ(Gm().money, 24);

    Gm().AddMoney(100);
    Tap("A");
    Button("hint");
    EXPECT_EQ(Caption(), Hint::kPutBack);
    Tap("B");
    Button("hint");
    EXPECT_EQ(Caption(), Hint::kWaitForMotion);
    EXPECT_EQ(PointsAt(), "");
    EXPECT_EQ(Gm().money, 124);
    EXPECT_EQ(HintEvents(), 0);
}

TEST_F(HintButton, DuringTheTutorialItIsFreeAndOneHandShows) {
    Platform::Preferences::DeleteKey("Tutorial");
    Start({TwoMoveLevel(10)});
    ASSERT_TRUE(Ui().TutorialActive());
    ASSERT_TRUE(Ui().tutorialHand->GetGameObject().ActiveSelf()) << "the tutorial's hand shows the first move";
    const int before = Gm().money;
    Button("hint");
    Frames(2);
    EXPECT_NE(PointsAt(), "");
    EXPECT_EQ(Gm().money, before) << "the tutorial already shows a move: no charge";
    EXPECT_EQ(HintEvents(), 0);
    EXPECT_FALSE(Ui().tutorialHand->GetGameObject().ActiveSelf()) << "one hand at a time";
}

TEST_F(HintButton, SaysNothingOverAResultPanel) {
    Start({TwoMoveLevel(10)});
    Tap("A");
    Tap("B");
    Button("hint");
    ASSERT_EQ(Caption(), Hint::kWaitForMotion);
    Ui().losePanel->SetActive(true);
    Frames(1);
    EXPECT_EQ(Caption(), "") << "the caption gives way to the panel";
}

// A board the search needs more than a frame for is worked out a slice a frame:
// one board a frame makes any board such a board.
TEST_F(HintButton, ADeepBoardIsWorkedOutOverFramesAndPaidForWhenItShows) {
    Start({TwoMoveLevel(10)});
    Hint& hint = TheHint();
    hint.boardsPerFrame = 1;
    const int before = Gm().money;
    hint.Ask();
    ASSERT_TRUE(hint.Thinking());
    EXPECT_EQ(ButtonCaption(), Hint::kThinkingCaption);
    EXPECT_TRUE(State()["hint"]["thinking"].get<bool>());
    EXPECT_EQ(PointsAt(), "");
    EXPECT_EQ(Gm().money, before) << "nothing is paid before the answer shows";

    // Pressing again while it thinks neither starts over nor works a second slice in the frame.
    const uint64_t reached = hint.BoardsReached();
    hint.Ask();
    EXPECT_TRUE(hint.Thinking());
    EXPECT_EQ(hint.BoardsReached(), reached);

    int frames = 0;
    while (hint.Thinking() && frames < 1000) {
        Frames(1);
        ++frames;
        // Four containers: one board's actions are at most 4 x 4.
        EXPECT_LE(hint.LastSliceBoards(), hint.boardsPerFrame + 16);
    }
    EXPECT_FALSE(hint.Thinking());
    EXPECT_EQ(ButtonCaption(), Hint::kButtonCaption);
    EXPECT_EQ(PointsAt(), "A") << "the fewest-moves answer, as the search gives it at once";
    EXPECT_EQ(Gm().money, before - 25);
    EXPECT_EQ(HintEvents(), 1);

    // A script's press waits for the answer, so it reads the same one at once.
    session_.Stop();
    Start({TwoMoveLevel(10)});
    TheHint().boardsPerFrame = 1;
    const std::string expected = WholeSearchSource();
    Button("hint");
    EXPECT_FALSE(TheHint().Thinking());
    EXPECT_EQ(PointsAt(), expected);
}

// The frame's budget holds on a board that needs many slices of it, and the
// answer is the one the whole search gives.
TEST_F(HintButton, EveryFramesSliceKeepsToTheBudget) {
    // Five colours of two clears each, shuffled into ten tubes, and two empty ones.
    const std::string stacks[] = {"RYG", "YBB", "PRP", "RGB", "BPP", "YPY", "YPG", "RGB", "YGR", "RBG", "", ""};
    std::vector<C_> containers;
    for (size_t i = 0; i < std::size(stacks); ++i)
        containers.push_back({"T" + std::to_string(i), -6.6f + 1.2f * static_cast<float>(i % 6), i < 6 ? 0.0f : 3.0f, stacks[i]});
    Start({LevelJson(containers, 60)});
    Hint& hint = TheHint();
    const std::string expected = WholeSearchSource();
    hint.Ask();
    int frames = 1;
    uint64_t largest = hint.LastSliceBoards();
    while (hint.Thinking() && frames < 10'000) {
        Frames(1);
        ++frames;
        largest = std::max(largest, hint.LastSliceBoards());
    }
    EXPECT_GT(frames, 2) << "this board needs more than one frame's slice";
    EXPECT_LE(largest, kHintBoardsPerFrame + 12 * 12);
    EXPECT_EQ(hint.LargestSliceBoards(), largest);
    Frames(1);
    EXPECT_EQ(PointsAt(), expected);
}

// A player who follows the hints waits for one search: the next hint along the
// play found is known at once, and is still a fewest-moves answer. Going
// another way needs a search again.
TEST_F(HintButton, FollowingTheHintTheNextOneIsKnownAtOnce) {
    const std::string stacks[] = {"RYG", "YBB", "PRP", "RGB", "BPP", "YPY", "YPG", "RGB", "YGR", "RBG", "", ""};
    std::vector<C_> containers;
    for (size_t i = 0; i < std::size(stacks); ++i)
        containers.push_back({"T" + std::to_string(i), -6.6f + 1.2f * static_cast<float>(i % 6), i < 6 ? 0.0f : 3.0f, stacks[i]});
    Start({LevelJson(containers, 60)});
    Gm().AddMoney(1000);
    Hint& hint = TheHint();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int fewest = AnswerHint(Gm().Board().ToBoardState()).fewestMoves;
        hint.boardsPerFrame = step == 0 ? kHintBoardsPerFrame : 1;
        hint.Ask();
        if (step > 0) {
            EXPECT_FALSE(hint.Thinking()) << "known from the play found before";
        }
        while (hint.Thinking()) Frames(1);
        Frames(1);
        ASSERT_EQ(hint.LastAnswer().verdict, HintVerdict::Move);
        EXPECT_EQ(hint.LastAnswer().fewestMoves, fewest) << "still the fewest moves from here";
        const Container* from = hint.MoveShownFrom();
        const Container* to = hint.MoveShownTo();
        ASSERT_TRUE(from && to);
        const std::string source = from->Name(), target = to->Name();
        Tap(source);
        Tap(target);
        Wait(2);
    }
    // Another way: a move off the play.
    const BoardSnapshot& board = Gm().Board();
    std::string offFrom, offTo;
    const HintAnswer best = AnswerHint(board.ToBoardState());
    std::string reason;
    const auto rules = Levels::BoardRules::Compile(board.ToBoardState(), reason);
    ASSERT_TRUE(rules);
    rules->ForEachAction(rules->Start(), [&](int f, int t, Levels::Position&, int cost) {
        if (offFrom.empty() && cost == 1 && !(f == best.move.from && t == best.move.to)) {
            offFrom = board.containers[static_cast<size_t>(f)].name;
            offTo = board.containers[static_cast<size_t>(t)].name;
        }
    });
    ASSERT_FALSE(offFrom.empty());
    Tap(offFrom);
    Tap(offTo);
    Wait(2);
    hint.boardsPerFrame = 1;
    hint.Ask();
    EXPECT_TRUE(hint.Thinking()) << "a board off the play is searched afresh";
}

// The search is for the board it was asked on: play that changes the board
// drops it, and nothing shows or is paid for.
TEST_F(HintButton, AMoveAnUndoOrARestartDropsTheSearch) {
    struct Case {
        const char* what;
        bool moveFirst; // so that there is a move to undo
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"lifting balls", false, {"tap A"}},
        {"a move", false, {"tap A", "tap D"}},
        {"an undo", true, {"button undo"}},
        {"a restart", false, {"button restart"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Preferences::UseMemory();
        Platform::Preferences::SetInt("Tutorial", 1);
        Start({TwoMoveLevel(10)});
        if (c.moveFirst) {
            Tap("A");
            Tap("D");
            Wait(2);
        }
        const int before = Gm().money;
        TheHint().boardsPerFrame = 1;
        TheHint().Ask();
        ASSERT_TRUE(TheHint().Thinking());
        for (const std::string& command : c.commands) Do(command);
        Frames(1);
        EXPECT_FALSE(TheHint().Thinking());
        EXPECT_EQ(ButtonCaption(), Hint::kButtonCaption);
        Frames(30);
        EXPECT_EQ(PointsAt(), "");
        EXPECT_EQ(Caption(), "");
        EXPECT_EQ(Gm().money, before);
        EXPECT_EQ(HintEvents(), 0);
        session_.Stop();
    }
}

// The search itself, on boards given directly.
TEST(HintSearch, AnswersAMoveOnlyWithinTheMovesLeftAndNeverGuesses) {
    Levels::BoardState board;
    board.matchCount = 3;
    board.atLevelStart = false;
    board.containers = {{{BallColor::Blue, BallColor::Red}, false, {}, true},
                        {{BallColor::Red, BallColor::Red}, false, {}, true},
                        {{BallColor::Blue, BallColor::Blue}, false, {}, true},
                        {{}, false, {}, true}};
    struct Case {
        int movesLeft;
        uint64_t boardLimit;
        HintVerdict verdict;
    };
    const Case cases[] = {
        {2, kHintBoardLimit, HintVerdict::Move},
        {1, kHintBoardLimit, HintVerdict::NoWin},
        {2, 1, HintVerdict::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movesLeft);
        board.movesLeft = c.movesLeft;
        const HintAnswer answer = AnswerHint(board, c.boardLimit);
        EXPECT_EQ(answer.verdict, c.verdict);
        if (c.verdict == HintVerdict::Move) {
            EXPECT_EQ(answer.move, (Levels::LevelMove{0, 1}));
        }
        // A search kept to the moves left knows the fewest moves only when they fit.
        EXPECT_EQ(answer.fewestMoves, c.verdict == HintVerdict::Move ? 2 : -1);
    }
}

// A level too crowded for the hint's search would leave players without hints.
TEST(HintSearch, EveryShippedLevelGetsAHintAtItsStart) {
    const auto set = Levels::LoadLevelSet(Platform::Application::AssetsPath() / "levels");
    ASSERT_TRUE(set.Ok()) << set.Error();
    for (const Levels::LevelData& level : *set) {
        Levels::BoardState board = Levels::BoardState::FromLevel(level);
        board.atLevelStart = false; // as the game hands it over
        EXPECT_EQ(AnswerHint(board).verdict, HintVerdict::Move) << level.source;
    }
}

} // namespace
