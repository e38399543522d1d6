// The solver against the real game: its plays, tapped through the headless
// game with exactly the budget the solver asks for, win; one move less loses.
// The boards are the rules' corners (free clears, long stacks, rows, a tube
// behind two, dead ends) and small random ones. And the reference game, which
// the solver is checked against exhaustively, against the real game tap by tap.
#include "LevelBuilder.h"
#include "ReferenceGame.h"
#include "Project/Game/GameFixture.h"

#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/SeededRandom.h"
#include "Project/Levels/Solver.h"

#include <map>

namespace {

using namespace Levels;
using namespace LevelsTest;

// The game runs many frames a board; under the sanitizers fewer boards do.
int Boards(int normal) {
#if defined(__SANITIZE_ADDRESS__)
    return normal / 3;
#else
    return normal;
#endif
}

// Lays the tubes out as the game expects them: centred, on screen.
LevelData OnScreen(LevelData level) {
    const float count = static_cast<float>(level.containers.size());
    for (size_t i = 0; i < level.containers.size(); ++i)
        level.containers[i].position = {(static_cast<float>(i) - (count - 1) / 2) * 2.2f, 0, 0};
    level.camera = FrameBoard(level);
    return level;
}

class SolverInTheGame : public GameFixture {
protected:
    bool AnyProcessing() {
        for (auto& c : GM::Instance().containers)
            if (c && c->processing) return true;
        return false;
    }

    // Plays the taps with this budget; which panel the round ends on.
    std::string Play(LevelData level, const std::vector<LevelMove>& moves, int budget) {
        level.moveCount = budget;
        session_.Stop();
        Start({WriteLevelText(level)});
        for (const LevelMove& move : moves) {
            PressOver(level.containers[static_cast<size_t>(move.from)].name);
            PressOver(level.containers[static_cast<size_t>(move.to)].name);
            for (int i = 0; i < 600 && AnyProcessing(); ++i) Frames(1);
            Frames(60); // a win panel comes up a moment after the last pop
        }
        nlohmann::json state = State();
        for (const char* panel : {"win", "lose", "retry"})
            if (state["panels"][panel].get<bool>()) return panel;
        return "none";
    }

    void Check(const LevelData& raw) {
        LevelData level = OnScreen(raw);
        SolveResult result = Solve(level);
        ASSERT_EQ(result.status, SolveStatus::Solved) << result.reason;
        EXPECT_EQ(Play(level, result.solution, result.fewestMoves), "win") << ::testing::PrintToString(MoveNames(level, result.solution));
        // The game lets the first move through even with no budget, so a level
        // that one action wins is the exception.
        if (result.fewestMoves > 0 && result.solution.size() > 1) {
            EXPECT_NE(Play(level, result.solution, result.fewestMoves - 1), "win");
        }
    }
};

TEST_F(SolverInTheGame, CornersOfTheRules) {
    const std::vector<std::pair<int, std::vector<TubeSpec>>> boards = {
        {3, {{"A", "RRR"}, {"B", "YYY"}}},                                                       // two free clears
        {3, {{"A", "Y", {}, true}, {"B", "RRR", {"A"}}, {"C", "YY"}}},                           // a clear freed by the last move
        {3, {{"A", "RRRB"}, {"B", "BB"}, {"C", "YYY"}}},                                          // a long stack cut down to a clear
        {2, {{"X", "RR"}, {"Y", "YB"}, {"Z", "BY"}}},                                             // its only way on at the start is a free clear
        {2, {{"A", "Y", {}, true}, {"B", "Y", {}, true}, {"C", ""}, {"D", "RR", {"A"}}}},          // a free clear behind a row
        {2, {{"A", "R", {}, true}, {"B", "Y", {}, true}, {"C", "YR", {"A", "B"}}, {"D", ""}, {"E", ""}}}, // behind two
        {3, {{"A", "R", {}, true}, {"B", "RRB", {"A"}}, {"C", "BB"}, {"D", ""}}},                 // a row steps forward
    };
    for (const auto& [matchCount, tubes] : boards) {
        SCOPED_TRACE(::testing::Message() << "board with " << tubes.front().name << "=" << tubes.front().balls);
        Check(MakeLevel(matchCount, 0, tubes));
        if (HasFatalFailure()) return;
    }
}

TEST_F(SolverInTheGame, SmallRandomBoards) {
    SeededRandom random(77);
    int played = 0;
    const int wanted = Boards(30);
    for (int attempt = 0; attempt < 2000 && played < wanted; ++attempt) {
        const int matchCount = random.Between(2, 3);
        const int tubes = random.Between(3, 4);
        std::vector<BallColor> balls;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < matchCount; ++k) balls.push_back(static_cast<BallColor>(random.Below(6)));
        std::vector<TubeSpec> entries;
        for (int i = 0; i < tubes; ++i) entries.push_back({std::string(1, static_cast<char>('A' + i)), "", {}, random.Chance(0.4)});
        for (BallColor ball : balls) {
            // Into a random tube with room; tubes hold matchCount, and 2 colours fill at most 2 of 3.
            std::vector<size_t> room;
            for (size_t t = 0; t < entries.size(); ++t)
                if (static_cast<int>(entries[t].balls.size()) < matchCount) room.push_back(t);
            entries[room[static_cast<size_t>(random.Below(static_cast<int>(room.size())))]].balls += BallColorLetter(ball);
        }
        if (random.Chance(0.5)) entries.back().blockers = {"A"};
        LevelData level = MakeLevel(matchCount, 0, entries);
        if (Solve(level).status != SolveStatus::Solved) continue;
        SCOPED_TRACE(::testing::Message() << "attempt " << attempt);
        Check(level);
        if (HasFatalFailure()) return;
        ++played;
    }
    EXPECT_EQ(played, wanted);
}

// Every tap of a random sequence leaves the real game and the reference game
// with the same board, selection, budget and outcome.
TEST_F(SolverInTheGame, RandomTapsLeaveTheSameBoardAsTheReferenceGame) {
    SeededRandom random(91);
    const int boards = Boards(60);
    for (int board = 0; board < boards; ++board) {
        const int matchCount = random.Between(2, 4);
        const int tubes = random.Between(2, 5);
        std::vector<TubeSpec> entries;
        for (int i = 0; i < tubes; ++i) {
            TubeSpec entry{std::string(1, static_cast<char>('A' + i)), "", {}, random.Chance(0.5)};
            int height = random.Between(0, matchCount + (random.Chance(0.2) ? 1 : 0));
            for (int k = 0; k < height; ++k) entry.balls += "RYB"[random.Below(2 + (board % 2))];
            if (i > 0 && random.Chance(0.3)) entry.blockers = {std::string(1, static_cast<char>('A' + random.Below(i)))};
            entries.push_back(entry);
        }
        LevelData level = OnScreen(MakeLevel(matchCount, random.Between(1, 6), entries));
        SCOPED_TRACE(::testing::Message() << "board " << board << ": " << WriteLevelText(level));
        session_.Stop();
        Start({WriteLevelText(level)});
        RefGame reference(level);
        for (int step = 0; step < 24; ++step) {
            // Once a round ends its panel covers the board, and a press where a
            // tube stood lands on the panel's buttons instead.
            if (reference.State() != RoundState::Playing) break;
            // Vanished containers are gone from the scene; `tap` refuses their names.
            std::vector<int> present;
            for (int i = 0; i < tubes; ++i)
                if (reference.Tubes()[static_cast<size_t>(i)].alive) present.push_back(i);
            if (present.empty()) break;
            const int tap = present[static_cast<size_t>(random.Below(static_cast<int>(present.size())))];
            PressOver(level.containers[static_cast<size_t>(tap)].name);
            for (int i = 0; i < 600 && AnyProcessing(); ++i) Frames(1);
            Frames(60); // a win panel comes up a moment after the last pop
            reference.Tap(tap);

            nlohmann::json state = State();
            std::map<std::string, std::vector<std::string>> gameBalls, referenceBalls;
            std::map<std::string, bool> gameTappable, referenceTappable;
            for (const auto& container : state["containers"]) {
                gameBalls[container["name"]] = container["balls"].get<std::vector<std::string>>();
                gameTappable[container["name"]] = container["tappable"].get<bool>();
            }
            for (size_t i = 0; i < reference.Tubes().size(); ++i) {
                const RefTube& tube = reference.Tubes()[i];
                if (!tube.alive) continue;
                auto& balls = referenceBalls[level.containers[i].name];
                for (int ball : tube.balls) balls.emplace_back(BallColorName(static_cast<BallColor>(ball)));
                referenceTappable[level.containers[i].name] = reference.Tappable(static_cast<int>(i));
            }
            ASSERT_EQ(gameBalls, referenceBalls) << "after tap " << step << " on " << level.containers[static_cast<size_t>(tap)].name;
            ASSERT_EQ(gameTappable, referenceTappable) << "after tap " << step;
            EXPECT_EQ(state["moveCount"].get<int>(), reference.MovesLeft());
            const std::string selected = reference.Selected() >= 0 ? level.containers[static_cast<size_t>(reference.Selected())].name : "";
            EXPECT_EQ(state["selected"].is_null() ? std::string() : state["selected"].get<std::string>(), selected);
            const RoundState outcome = reference.State();
            EXPECT_EQ(state["panels"]["win"].get<bool>(), outcome == RoundState::Won);
            EXPECT_EQ(state["panels"]["lose"].get<bool>(), outcome == RoundState::OutOfMoves);
            EXPECT_EQ(state["panels"]["retry"].get<bool>(), outcome == RoundState::DeadEnd);
        }
    }
}

} // namespace
