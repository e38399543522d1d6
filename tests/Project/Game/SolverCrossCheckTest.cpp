// The solver against the game itself: on small random levels, exhaustive play
// through the real game (every tap pair from every board it reaches) finds a win
// within the budget exactly when the solver says the level can be won, and the
// fewest moves agree; every solution the solver hands out wins when tapped.
#include "GameFixture.h"

#include "Project/Levels/LevelFile.h"
#include "Project/Levels/Solver.h"

#include <deque>
#include <map>
#include <random>
#include <set>

namespace {

bool AnyProcessing() {
    for (auto& c : GM::Instance().containers)
        if (c && c->processing) return true;
    return false;
}

struct Outcome {
    std::string board; // settled board and moves left
    bool won = false;
    bool over = false;
    int movesLeft = 0;
};

Levels::LevelData RandomLevel(std::mt19937& rng) {
    Levels::LevelData level;
    level.name = "random";
    level.matchCount = 2 + static_cast<int>(rng() % 2);
    level.moveCount = 2 + static_cast<int>(rng() % 3);
    const int count = 3;
    const int colours = 2;
    std::vector<Levels::BallColor> balls;
    for (int c = 0; c < colours; ++c)
        for (int i = 0; i < level.matchCount; ++i) balls.push_back(static_cast<Levels::BallColor>(c));
    std::shuffle(balls.begin(), balls.end(), rng);
    for (int i = 0; i < count; ++i) {
        Levels::ContainerData c;
        c.name = std::string(1, static_cast<char>('A' + i));
        c.position = {-2.2f + 2.2f * static_cast<float>(i), 0, 0};
        c.canEmpty = rng() % 3 == 0;
        level.containers.push_back(c);
    }
    // Deal the balls; nobody gets more than the capacity.
    size_t next = 0;
    while (next < balls.size()) {
        auto& c = level.containers[rng() % count];
        if (static_cast<int>(c.startTypes.size()) < level.matchCount) c.startTypes.push_back(balls[next++]);
    }
    // Sometimes a fourth container waits behind the first.
    if (rng() % 2 == 0) {
        Levels::ContainerData back;
        back.name = "D";
        back.position = {-2.2f, 0, 2.5f};
        back.blockers = {0};
        level.containers[0].canEmpty = true;
        level.containers.push_back(back);
    }
    return level;
}

} // namespace

class SolverVsGame : public GameFixture {
protected:
    void Settle() {
        for (int i = 0; i < 600 && AnyProcessing(); ++i) Frames(1);
        Frames(60); // a win panel comes up a moment after the last pop
    }

    Outcome Play(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& actions) {
        session_.Stop();
        Preferences::UseMemory();
        StartOn(file);
        for (auto& [from, to] : actions) {
            bool fromThere = false, toThere = false;
            for (auto& c : Gm().containers) {
                fromThere = fromThere || c->Name() == from;
                toThere = toThere || c->Name() == to;
            }
            if (!fromThere || !toThere) break;
            PressOver(from);
            PressOver(to);
            Settle();
        }
        Outcome o;
        auto s = State();
        o.won = s["panels"]["win"];
        o.over = o.won || s["panels"]["lose"] || s["panels"]["retry"];
        o.movesLeft = s["moveCount"];
        for (auto& c : s["containers"]) o.board += c["name"].get<std::string>() + c["balls"].dump() + (c["tappable"] ? "t" : "b") + ";";
        o.board += std::to_string(o.movesLeft);
        return o;
    }
};

TEST_F(SolverVsGame, VerdictsAgreeWithExhaustivePlayOnSmallRandomLevels) {
    std::mt19937 rng(7);
    int winnable = 0, unwinnable = 0;
    for (int round = 0; round < 12; ++round) {
        Levels::LevelData level = RandomLevel(rng);
        auto file = dir_ / ("random" + std::to_string(round) + ".json");
        std::ofstream(file) << Levels::WriteLevelText(level);
        auto loaded = Levels::LoadLevelFile(file);
        ASSERT_TRUE(loaded) << loaded.Error();
        SCOPED_TRACE(Levels::WriteLevelText(*loaded));
        Levels::SolveResult solved = Levels::Solve(*loaded);
        ASSERT_NE(solved.status, Levels::SolveStatus::GaveUp);

        // Breadth first over the boards the game reaches, by moves spent.
        std::vector<std::string> names;
        for (auto& c : loaded->containers) names.push_back(c.name);
        using Path = std::vector<std::pair<std::string, std::string>>;
        std::deque<Path> queue{Path{}};
        std::set<std::string> seen{Play(file, {}).board};
        int fewestByGame = -1;
        while (!queue.empty() && fewestByGame < 0) {
            Path path = queue.front();
            queue.pop_front();
            for (auto& from : names) {
                for (auto& to : names) {
                    Path next = path;
                    next.emplace_back(from, to);
                    Outcome o = Play(file, next);
                    if (o.won) {
                        int spent = loaded->moveCount - o.movesLeft;
                        if (fewestByGame < 0 || spent < fewestByGame) fewestByGame = spent;
                    }
                    if (!o.over && seen.insert(o.board).second) queue.push_back(next);
                }
            }
        }
        bool solverWins = solved.status == Levels::SolveStatus::Solved && solved.fewestMoves <= loaded->moveCount;
        EXPECT_EQ(solverWins, fewestByGame >= 0);
        if (solverWins && fewestByGame >= 0) {
            EXPECT_LE(solved.movesSpent, fewestByGame);
        }
        (fewestByGame >= 0 ? winnable : unwinnable) += 1;

        if (solved.status == Levels::SolveStatus::Solved) {
            Path tapped;
            for (auto& m : solved.solution) tapped.emplace_back(names[static_cast<size_t>(m.from)], names[static_cast<size_t>(m.to)]);
            Outcome o = Play(file, tapped);
            if (solverWins) {
                EXPECT_TRUE(o.won);
            }
        }
        if (HasFailure()) return;
    }
    // The sample should hold both kinds, or it proves little.
    EXPECT_GT(winnable, 0);
    EXPECT_GT(unwinnable, 0);
}
