#include "LevelBuilder.h"
#include "ReferenceGame.h"

#include "Project/Levels/BoardRules.h"
#include "Project/Levels/PlayCanGoOn.h"
#include "Project/Levels/SeededRandom.h"
#include "Project/Levels/SolutionReplay.h"
#include "Project/Levels/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Levels;
using namespace LevelsTest;

namespace {

// The game allows a move while the budget is 0 and judges the round only after
// it, so a level that one action wins is won even with no moves at all; the
// solver still asks for the moves a play spends.
bool OneActionWins(const LevelData& level) {
    const int count = static_cast<int>(level.containers.size());
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            LevelData copy = level;
            copy.moveCount = 0;
            RefGame game(copy);
            game.TapPair(a, b);
            if (game.State() == RoundState::Won) return true;
        }
    }
    return false;
}

// The smallest budget the solver's answer allows, short of which the
// reference game must lose every play.
bool NoPlayWinsBelow(const LevelData& level, int fewest) {
    int least = OneActionWins(level) ? 0 : fewest;
    return least == 0 || !RefCanWin(level, least - 1);
}

// Plays the solver's answer through the reference game with exactly the
// budget the solver says is needed.
RoundState PlayThroughReference(const LevelData& level, const std::vector<LevelMove>& moves, int budget) {
    LevelData copy = level;
    copy.moveCount = budget;
    RefGame game(copy);
    for (const LevelMove& move : moves) game.TapPair(move.from, move.to);
    return game.State();
}

struct SolveCase {
    const char* what;
    int matchCount;
    std::vector<TubeSpec> tubes;
    int fewest; // -1: no play wins
};

void PrintTo(const SolveCase& c, std::ostream* out) {
    *out << c.what;
}

class SolverCases : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverCases, FewestMovesAndAPlayThatWinsWithThem) {
    const SolveCase& c = GetParam();
    LevelData level = MakeLevel(c.matchCount, 50, c.tubes);
    SolveResult result = Solve(level);
    if (c.fewest < 0) {
        EXPECT_EQ(result.status, SolveStatus::NoSolution) << result.reason;
        EXPECT_FALSE(RefCanWin(level, 40));
        return;
    }
    ASSERT_EQ(result.status, SolveStatus::Solved) << result.reason;
    EXPECT_EQ(result.fewestMoves, c.fewest);
    EXPECT_LE(result.movesSpent, result.fewestMoves);
    EXPECT_EQ(PlayThroughReference(level, result.solution, result.fewestMoves), RoundState::Won)
        << ::testing::PrintToString(MoveNames(level, result.solution));
    EXPECT_TRUE(NoPlayWinsBelow(level, c.fewest));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SolverCases,
    ::testing::Values(
        SolveCase{"a pair joins its third ball", 3, {{"A", "RR"}, {"B", "R"}}, 1},
        SolveCase{"the whole top run moves in one move", 3, {{"A", "YRR"}, {"B", "R"}, {"C", "YY"}}, 2},
        SolveCase{"a full one-colour start stack clears by tapping it twice, for free", 3, {{"A", "RRR"}}, 0},
        // The first free clear ends a motion with balls left: with no moves in
        // the budget the round is lost there, so two clears need a budget of 1.
        SolveCase{"a second free clear needs a move of budget", 3, {{"A", "RRR"}, {"B", "YYY"}}, 1},
        SolveCase{"one move and a closing free clear still need a budget of two",
                  3,
                  {{"A", "Y", {}, true}, {"B", "RRR", {"A"}}, {"C", "YY"}},
                  2},
        SolveCase{"a row stays blocked behind a container that cannot vanish", 3, {{"A", "R"}, {"B", "RR", {"A"}}, {"C", ""}}, -1},
        SolveCase{"an emptied canEmpty container frees the row behind it",
                  3,
                  {{"A", "R", {}, true}, {"B", "RRB", {"A"}}, {"C", "BB"}, {"D", ""}},
                  3},
        SolveCase{"a container behind two waits for both",
                  2,
                  {{"A", "R", {}, true}, {"B", "Y", {}, true}, {"C", "YR", {"A", "B"}}, {"D", ""}, {"E", ""}},
                  4},
        SolveCase{"a start stack longer than matchCount clears once cut down to it", 3, {{"A", "RRRB"}, {"B", "BB"}}, 1},
        SolveCase{"a board whose only way on is a free clear", 2, {{"X", "RR"}, {"Y", "YB"}, {"Z", "BY"}}, 3},
        // After A>B both fronts vanish and D stands alone: tapping it twice is
        // still a way on, so the round goes on and the clear wins.
        SolveCase{"a free clear left alone on the board is no dead end",
                  2,
                  {{"A", "Y", {}, true}, {"B", "Y", {}, true}, {"D", "RR", {"A"}}},
                  2},
        SolveCase{"with a spare tube the same free clear wins",
                  2,
                  {{"A", "Y", {}, true}, {"B", "Y", {}, true}, {"C", ""}, {"D", "RR", {"A"}}},
                  2},
        SolveCase{"a colour that does not come in whole clears can never go", 3, {{"A", "RR"}, {"B", "R"}, {"C", "Y"}}, -1},
        SolveCase{"a board without balls never ends", 3, {{"A", ""}, {"B", ""}}, -1}),
    [](const ::testing::TestParamInfo<SolveCase>& test) {
        std::string name = test.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Solver, InterchangeableContainersDoNotHideSolutions) {
    // Four free tubes alike and two rows alike: the canonical form folds them,
    // and the answer must not depend on the order the file lists them in.
    std::vector<TubeSpec> tubes = {{"A", "RBY"}, {"B", "YRB"}, {"C", "BYR"}, {"D", ""},
                                   {"E", "G", {}, true}, {"F", "PG", {"E"}}, {"H", "P", {}, true}, {"I", "GP", {"H"}}};
    SolveResult forward = Solve(MakeLevel(3, 40, tubes));
    std::reverse(tubes.begin(), tubes.end());
    SolveResult backward = Solve(MakeLevel(3, 40, tubes));
    ASSERT_EQ(forward.status, SolveStatus::Solved) << forward.reason;
    ASSERT_EQ(backward.status, SolveStatus::Solved) << backward.reason;
    EXPECT_EQ(forward.fewestMoves, backward.fewestMoves);
}

TEST(Solver, GivesUpPastItsLimitInsteadOfGuessing) {
    LevelData level = MakeLevel(3, 40, {{"A", "RBY"}, {"B", "YRB"}, {"C", "BYR"}, {"D", "GPO"}, {"E", "OGP"}, {"F", "POG"}, {"G", ""}});
    SolveOptions options;
    options.maxStates = 50;
    SolveResult result = Solve(level, options);
    EXPECT_EQ(result.status, SolveStatus::GaveUp);
    EXPECT_TRUE(result.solution.empty());
}

TEST(Solver, RefusesBoardsBeyondTheRuleEngine) {
    std::vector<TubeSpec> tubes;
    for (int i = 0; i < kMaxRuleContainers + 1; ++i) tubes.push_back({"T" + std::to_string(i), ""});
    EXPECT_EQ(Solve(MakeLevel(3, 10, tubes)).status, SolveStatus::Unsupported);
    EXPECT_EQ(Solve(MakeLevel(3, 10, {{"A", "RRRRRRRRRRR"}})).status, SolveStatus::Unsupported);
}

TEST(Solver, HintFromABoardInMidRound) {
    // After some play: the blue pair waits on an empty tube. Mid-round the board
    // was judged already, so even a free clear would need a move left.
    BoardState board;
    board.matchCount = 3;
    board.movesLeft = 3;
    board.atLevelStart = false;
    board.containers = {{{BallColor::Blue, BallColor::Blue}, false, {}, true},
                        {{BallColor::Red}, true, {}, true},
                        {{BallColor::Blue, BallColor::Red, BallColor::Red}, false, {1}, true}};
    // Container 2 still waits for container 1; 1 must go first, onto nothing
    // that fits, so this board has no way on.
    EXPECT_FALSE(NextHint(board).has_value());

    board.containers.push_back({{}, false, {}, true});
    std::optional<LevelMove> hint = NextHint(board);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(*hint, (LevelMove{1, 3}));
}

// Small random boards of every kind the rules allow, including long start
// stacks, full one-colour stacks, rows, tubes behind two and colours that do
// not add up, solved and then played exhaustively through the reference game.
LevelData RandomSmallLevel(SeededRandom& random) {
    const int matchCount = random.Between(1, 4);
    const int tubes = random.Between(2, 6);
    const int colours = random.Between(1, 3);
    std::vector<std::vector<BallColor>> stacks(static_cast<size_t>(tubes));
    if (random.Chance(0.6)) {
        std::vector<BallColor> balls;
        for (int c = 0; c < colours; ++c)
            for (int k = 0; k < matchCount * random.Between(1, 2); ++k) balls.push_back(static_cast<BallColor>(c));
        for (size_t k = balls.size(); k > 1; --k) std::swap(balls[k - 1], balls[static_cast<size_t>(random.Below(static_cast<int>(k)))]);
        for (BallColor ball : balls) {
            size_t at = static_cast<size_t>(random.Below(tubes));
            if (static_cast<int>(stacks[at].size()) < matchCount + (random.Chance(0.1) ? 1 : 0)) stacks[at].push_back(ball);
        }
    } else {
        for (auto& stack : stacks) {
            int height = random.Between(0, matchCount + (random.Chance(0.15) ? 1 : 0));
            for (int k = 0; k < height; ++k) stack.push_back(static_cast<BallColor>(random.Below(colours)));
        }
    }
    std::vector<TubeSpec> entries;
    for (int i = 0; i < tubes; ++i) {
        TubeSpec entry{"T" + std::to_string(i), "", {}, random.Chance(0.5)};
        for (BallColor ball : stacks[static_cast<size_t>(i)]) entry.balls += BallColorLetter(ball);
        if (i > 0 && random.Chance(0.35)) {
            entry.blockers.push_back("T" + std::to_string(random.Below(i)));
            if (i > 1 && random.Chance(0.3)) {
                std::string second = "T" + std::to_string(random.Below(i));
                if (second != entry.blockers[0]) entry.blockers.push_back(second);
            }
        }
        entries.push_back(entry);
    }
    return MakeLevel(matchCount, 0, entries);
}

// The reference game is slow by design, and slower still under the
// sanitizers; STACKPOP_SOLVER_ROUNDS asks for a longer (or shorter) run.
int CrossCheckRounds() {
    if (const char* rounds = std::getenv("STACKPOP_SOLVER_ROUNDS")) return std::max(1, std::atoi(rounds));
#if defined(__SANITIZE_ADDRESS__)
    return 200;
#else
    return 1500;
#endif
}

TEST(Solver, AgreesWithExhaustivePlayOfTheReferenceGame) {
    SeededRandom random(20240611);
    const int rounds = CrossCheckRounds();
    int solved = 0, unsolvable = 0;
    for (int round = 0; round < rounds; ++round) {
        LevelData level = RandomSmallLevel(random);
        SolveResult result = Solve(level);
        ASSERT_NE(result.status, SolveStatus::GaveUp);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        if (result.status == SolveStatus::NoSolution) {
            ++unsolvable;
            EXPECT_FALSE(RefCanWin(level, 30));
            continue;
        }
        ++solved;
        SolveOptions breadthFirst;
        breadthFirst.useBound = false;
        EXPECT_EQ(Solve(level, breadthFirst).fewestMoves, result.fewestMoves);
        EXPECT_TRUE(RefCanWin(level, result.fewestMoves));
        EXPECT_TRUE(NoPlayWinsBelow(level, result.fewestMoves));
        EXPECT_EQ(PlayThroughReference(level, result.solution, result.fewestMoves), RoundState::Won);
        LevelData budgeted = level;
        budgeted.moveCount = result.fewestMoves;
        ReplayReport replay = ReplaySolution(budgeted, result.solution);
        EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
    }
    // The draw must exercise both verdicts, or the comparison proves little.
    EXPECT_GT(solved, rounds / 5);
    EXPECT_GT(unsolvable, rounds / 5);
}

// `colours` colours of two clears each, shuffled into full tubes of three, and `empty` empty tubes.
LevelData ShuffledLevel(int colours, int empty, uint64_t seed = 9) {
    SeededRandom random(seed);
    std::string balls;
    for (int c = 0; c < colours; ++c) balls += std::string(6, BallColorLetter(static_cast<BallColor>(c)));
    for (size_t k = balls.size(); k > 1; --k) std::swap(balls[k - 1], balls[static_cast<size_t>(random.Below(static_cast<int>(k)))]);
    std::vector<TubeSpec> tubes;
    for (size_t at = 0; at < balls.size(); at += 3) tubes.push_back({"T" + std::to_string(tubes.size()), balls.substr(at, 3)});
    for (int k = 0; k < empty; ++k) tubes.push_back({"E" + std::to_string(k), ""});
    return MakeLevel(3, 60, tubes);
}

// The hint works a search a slice a frame: however it is sliced, it must end
// in the answer the search gives at once, and no slice may run past its budget
// by more than the actions of the one board it was working on.
TEST(SolveInSteps, SliceBySliceGivesTheOneShotAnswer) {
    struct Case {
        const char* what;
        LevelData level;
        uint64_t maxStates = 5'000'000;
        int budget = -1;
        uint64_t fewestProofWork = 0;
    };
    const LevelData deep = ShuffledLevel(5, 2);
    const int fewest = Solve(deep).fewestMoves;
    ASSERT_GT(fewest, 5);
    const LevelData rows = MakeLevel(3, 40, {{"A", "RBY"}, {"B", "YRB"}, {"C", "BYR"}, {"D", ""}, {"E", "G", {}, true},
                                             {"F", "PG", {"E"}}, {"H", "P", {}, true}, {"I", "GP", {"H"}}});
    std::vector<Case> cases = {
        {"a deep board, fewest moves", deep},
        {"a deep board kept to a budget that just fits", deep, 5'000'000, fewest},
        {"a deep board kept to a budget one move too small", deep, 5'000'000, fewest - 1},
        {"a deep board past the board limit", deep, 300},
        // Past a little proof of the fewest moves any win within the budget will do,
        // and "no win within the budget" is still proven.
        {"a deep board, any win within a loose budget", deep, 5'000'000, fewest + 6, 50},
        {"a deep board, any win within the fewest moves", deep, 5'000'000, fewest, 50},
        {"a deep board, no win within one move too few", deep, 5'000'000, fewest - 1, 50},
        {"rows behind vanishing tubes", rows},
        {"no play wins", MakeLevel(3, 10, {{"A", "RRB"}, {"B", "BBR"}})},
        {"a colour that does not come in whole clears", MakeLevel(3, 10, {{"A", "RR"}, {"B", "R"}, {"C", "Y"}})},
        {"a board without balls", MakeLevel(3, 10, {{"A", ""}})},
        {"a stack beyond the rule engine", MakeLevel(3, 10, {{"A", "RRRRRRRRRRR"}})},
    };
    SeededRandom random(77);
    for (int k = 0; k < 20; ++k) cases.push_back({"a small random board", RandomSmallLevel(random)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolveOptions options;
        options.maxStates = c.maxStates;
        options.budget = c.budget;
        options.fewestProofWork = c.fewestProofWork;
        const BoardState board = BoardState::FromLevel(c.level);
        const SolveResult whole = Solve(board, options);
        if (c.fewestProofWork > 0) {
            if (whole.status == SolveStatus::Solved) {
                EXPECT_LE(whole.fewestMoves, c.budget);
                EXPECT_GE(whole.fewestMoves, fewest);
                if (whole.fewestProven) {
                    EXPECT_EQ(whole.fewestMoves, fewest);
                }
                if (c.budget > fewest) {
                    EXPECT_FALSE(whole.fewestProven) << "this little proof work cannot prove the fewest moves";
                }
                LevelData budgeted = c.level;
                budgeted.moveCount = whole.fewestMoves;
                const ReplayReport replay = ReplaySolution(budgeted, whole.solution);
                EXPECT_TRUE(replay.won && replay.problem.empty()) << replay.problem;
            } else {
                EXPECT_EQ(c.budget, fewest - 1);
                EXPECT_EQ(whole.status, SolveStatus::NoSolution);
            }
        }
        const uint64_t oneBoardsActions = board.containers.size() * board.containers.size();
        for (uint64_t slice : {uint64_t{1}, uint64_t{17}, uint64_t{1000}}) {
            SCOPED_TRACE(slice);
            SolveInSteps steps(board, options);
            int slices = 0;
            for (bool done = steps.Finished(); !done; ++slices) {
                const uint64_t before = steps.BoardsExamined();
                done = steps.Advance(slice);
                EXPECT_EQ(done, steps.Finished());
                EXPECT_LE(steps.BoardsExamined() - before, slice + oneBoardsActions);
                ASSERT_LT(slices, 10'000'000) << "the search never ends";
            }
            const SolveResult& sliced = steps.Result();
            EXPECT_EQ(sliced.status, whole.status);
            EXPECT_EQ(sliced.fewestMoves, whole.fewestMoves);
            EXPECT_EQ(sliced.fewestProven, whole.fewestProven);
            EXPECT_EQ(sliced.solution, whole.solution);
            EXPECT_EQ(sliced.movesSpent, whole.movesSpent);
            EXPECT_EQ(sliced.statesExpanded, whole.statesExpanded);
            EXPECT_EQ(sliced.statesStored, whole.statesStored);
            EXPECT_EQ(sliced.boardsExamined, whole.boardsExamined);
            EXPECT_EQ(sliced.reason, whole.reason);
            if (slice == 1 && whole.statesExpanded > 1) {
                EXPECT_GT(slices, 1) << "a slice of one board ends after one board";
            }
            // Once ended it stays ended.
            EXPECT_TRUE(steps.Advance(slice));
            EXPECT_EQ(steps.Result().statesStored, whole.statesStored);
        }
    }
}

// The search takes each board's bound from its parent's tally and the two
// stacks the action changed; it must be the bound worked out from every stack.
TEST(BoardRules, BoundFromTheParentsTallyIsTheBoundWorkedOutAfresh) {
    SeededRandom random(4242);
    int actions = 0;
    for (int round = 0; round < 300; ++round) {
        const LevelData level = RandomSmallLevel(random);
        std::string reason;
        const std::optional<BoardRules> rules = BoardRules::Compile(BoardState::FromLevel(level), reason);
        ASSERT_TRUE(rules) << reason;
        Position position = rules->Start();
        for (int step = 0; step < 8; ++step) {
            const BoardRules::BoundTally tally = rules->Tally(position);
            std::vector<Position> nexts;
            rules->ForEachAction(position, [&](int from, int to, Position& next, int) {
                ++actions;
                EXPECT_EQ(rules->LowerBound(BoardRules::TallyAfter(tally, position, next, from, to)), rules->LowerBound(next))
                    << "round " << round << " step " << step << " action " << from << ">" << to;
                nexts.push_back(next);
            });
            if (nexts.empty()) break;
            position = nexts[static_cast<size_t>(random.Below(static_cast<int>(nexts.size())))];
        }
    }
    EXPECT_GT(actions, 1000);
}

TEST(BoardRules, TopRunAndCountOfPackedStacks) {
    struct Case {
        std::vector<int> codes; // bottom first
        int count;
        int run;
    };
    for (const Case& c : std::vector<Case>{{{}, 0, 0}, {{2}, 1, 1}, {{1, 2, 2}, 3, 2}, {{6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 10, 10},
                                           {{3, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 10, 9}, {{6, 1}, 2, 1}}) {
        uint32_t stack = 0;
        for (size_t k = 0; k < c.codes.size(); ++k) stack |= static_cast<uint32_t>(c.codes[k]) << (3 * k);
        EXPECT_EQ(BoardRules::Count(stack), c.count);
        EXPECT_EQ(BoardRules::TopRun(stack, c.count), c.run);
    }
}

TEST(PlayCanGoOn, OnlyAMoveWithRoomOrAFreeClearKeepsTheRoundGoing) {
    struct Case {
        const char* what;
        std::vector<TappableStack> tappable;
        bool goesOn;
    };
    const TappableStack redFull{3, 1, true}, blueFull{3, 2, true}, mixedRedTop{3, 1, false}, redPair{2, 1, true}, blueOne{1, 2, true},
        empty{0, 0, true}, longRed{4, 1, true};
    const std::vector<Case> cases = {
        {"nothing tappable", {}, false},
        {"a full one-colour stack alone clears by two taps", {redFull}, true},
        {"two full stacks with matching tops", {mixedRedTop, mixedRedTop}, false},
        {"a full stack onto a matching top with room", {mixedRedTop, redPair}, true},
        {"room, but the tops differ", {redPair, blueOne}, false},
        {"a lone stack beside an empty container", {blueOne, empty}, true},
        {"a full mixed stack beside an empty container", {mixedRedTop, empty}, true},
        {"empty containers and nothing to carry", {empty, empty}, false},
        {"a stack longer than matchCount takes nothing, even of its colour", {longRed, mixedRedTop}, false},
        {"a stack longer than matchCount does not clear", {longRed}, false},
        {"full stacks of other colours beside a full one-colour stack", {mixedRedTop, blueFull}, true},
        {"colour numbers of any size: matching tops", {{1, 1000, true}, {2, 1000, true}}, true},
        {"colour numbers of any size: different tops", {{1, 1000, true}, {2, -7, true}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayCanGoOn(c.tappable, 3), c.goesOn) << c.what;
}

// From boards met in random play: the round is judged a dead end exactly when
// no pair of taps changes the board, and the solver's action list agrees.
TEST(BoardRules, DeadEndExactlyWhenNoTapPairChangesTheBoard) {
    SeededRandom random(4242);
    int deadEnds = 0;
    for (int round = 0; round < 300; ++round) {
        std::string reason;
        std::optional<BoardRules> rules = BoardRules::Compile(BoardState::FromLevel(RandomSmallLevel(random)), reason);
        ASSERT_TRUE(rules) << reason;
        Position position = rules->Start();
        for (int step = 0; step < 12 && rules->Judge(position) != Outcome::Won; ++step) {
            bool pairChanges = false;
            for (int a = 0; a < rules->ContainerCount(); ++a)
                for (int b = 0; b < rules->ContainerCount(); ++b) {
                    Position trial = position;
                    pairChanges = pairChanges || rules->Tap(trial, a, b).changed;
                }
            std::vector<Position> next;
            rules->ForEachAction(position, [&](int, int, Position& after, int) { next.push_back(after); });
            const bool dead = rules->Judge(position) == Outcome::DeadEnd;
            ASSERT_EQ(dead, !pairChanges) << "round " << round << " step " << step;
            ASSERT_EQ(dead, next.empty()) << "round " << round << " step " << step;
            if (dead) {
                ++deadEnds;
                break;
            }
            position = next[static_cast<size_t>(random.Below(static_cast<int>(next.size())))];
        }
    }
    EXPECT_GT(deadEnds, 30);
}

TEST(SolutionReplay, SaysWhereAStoredPlayGoesWrong) {
    LevelData level = MakeLevel(3, 2, {{"A", "YRR"}, {"B", "R"}, {"C", "YY"}, {"D", "B", {"C"}, false}});
    struct Case {
        std::vector<LevelMove> moves;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {{{3, 0}}, "solution[0] D>A: the first container cannot be selected"},
        {{{0, 3}}, "solution[0] A>D: the second container cannot be tapped"},
        {{{0, 1}}, "the board still holds balls after the last action"},
        // D stays blocked behind C, which cannot vanish: a dead end, though the budget is spent too.
        {{{0, 1}, {0, 2}}, "solution[1] A>C: dead end"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaySolution(level, c.moves).problem, c.problem);
    LevelData oneMove = level;
    oneMove.moveCount = 1;
    EXPECT_EQ(ReplaySolution(oneMove, {{0, 1}, {0, 2}}).problem, "solution[0] A>B: out of moves with balls left");

    LevelData winnable = MakeLevel(3, 2, {{"A", "YRR"}, {"B", "R"}, {"C", "YY"}});
    ReplayReport fine = ReplaySolution(winnable, {{0, 1}, {0, 2}});
    EXPECT_TRUE(fine.won);
    EXPECT_EQ(fine.problem, "");
    EXPECT_EQ(fine.movesSpent, 2);
    EXPECT_EQ(ReplaySolution(winnable, {{0, 1}, {0, 2}, {1, 0}}).problem, "solution[1] A>C: wins with 1 more action(s) left over");
    LevelData stuck = MakeLevel(3, 5, {{"A", "R", {}, true}, {"B", "B"}, {"C", ""}});
    EXPECT_EQ(ReplaySolution(stuck, {{0, 2}}).problem, "solution[0] A>C: dead end");
}

} // namespace
