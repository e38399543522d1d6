// Every shipped level's solution, played as taps through the real game, wins
// within the level's move budget; random play keeps the board's invariants and
// never strands the player on a board that nothing can change.
#include "GameFixture.h"

#include "Project/Levels/BoardRules.h"
#include "Project/Levels/BoardState.h"
#include "Project/Levels/LevelFile.h"
#include "../Levels/ReferenceGame.h"

#include "Platform/Core/Application.h"

#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace {

std::vector<std::filesystem::path> AllShippedLevelFiles() {
    auto files = Levels::ListLevelFiles(Platform::Application::AssetsPath() / "levels");
    EXPECT_TRUE(files) << files.Error();
    return files ? std::move(*files) : std::vector<std::filesystem::path>{};
}

// The levels a whole-set play test goes through.
std::vector<std::filesystem::path> ShippedLevelFiles() {
    std::vector<std::filesystem::path> all = AllShippedLevelFiles();
#ifdef STACKPOP_SANITIZED
    // Under the sanitizers every level would take the better part of an hour; the
    // release build plays them all, and the sanitizers look for memory faults,
    // which the same code paths show on the teaching levels and a spread of the rest.
    std::vector<std::filesystem::path> spread;
    for (size_t i = 0; i < all.size(); ++i)
        if (i < 30 || i % 25 == 0) spread.push_back(all[i]);
    return spread;
#else
    return all;
#endif
}

bool AnyProcessing() {
    for (auto& c : GM::Instance().containers)
        if (c && c->processing) return true;
    return false;
}

// Whether some pair of taps would change the settled board, as the solver's
// rules play a pair (checked against the game tap by tap elsewhere).
bool SomeTapPairChangesTheBoard() {
    Levels::BoardState board = GM::Instance().Board().ToBoardState();
    // Whether a pair changes the board, not whether the budget allows it.
    board.movesLeft = Levels::kDefaultMoveCount;
    std::string reason;
    std::optional<Levels::BoardRules> rules = Levels::BoardRules::Compile(board, reason);
    EXPECT_TRUE(rules) << reason;
    if (!rules) return true;
    for (int a = 0; a < rules->ContainerCount(); ++a) {
        for (int b = 0; b < rules->ContainerCount(); ++b) {
            Levels::Position position = rules->Start();
            if (rules->Tap(position, a, b).changed) return true;
        }
    }
    return false;
}

} // namespace

class ShippedPlay : public GameFixture {
protected:
    void Settle() {
        for (int i = 0; i < 600 && AnyProcessing(); ++i) Frames(1);
        Frames(60); // rows stepping forward and lifts finish too, and a win panel comes up
    }
};

TEST_F(ShippedPlay, EverySolutionWinsWithinItsBudget) {
    auto files = ShippedLevelFiles();
    ASSERT_GE(files.size(), 20u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto loaded = Levels::LoadLevelFile(file);
        ASSERT_TRUE(loaded) << loaded.Error();
        const Levels::LevelData& level = *loaded;
        ASSERT_TRUE(level.solution) << "every shipped level carries a solution";
        StartOn(file);
        for (const auto& move : *level.solution) {
            Tap(level.containers[static_cast<size_t>(move.from)].name);
            Tap(level.containers[static_cast<size_t>(move.to)].name);
            Settle();
        }
        auto s = State();
        EXPECT_TRUE(s["panels"]["win"]) << s.dump();
        EXPECT_GE(Gm().level->moveCount, 0);
        EXPECT_FALSE(s["panels"]["lose"]);
        session_.Stop();
        Preferences::UseMemory();
    }
}

// The fewest moves from a level's start into a board where no tap changes
// anything, with moves to spare; empty when there is none.
std::vector<std::pair<int, int>> PathIntoADeadEnd(const Levels::LevelData& level) {
    std::string reason;
    auto rules = Levels::BoardRules::Compile(Levels::BoardState::FromLevel(level), reason);
    if (!rules) return {};
    struct Step {
        Levels::Position position;
        std::vector<std::pair<int, int>> moves;
    };
    std::vector<Step> frontier{{rules->Start(), {}}};
    std::set<std::vector<uint64_t>> seen;
    for (int depth = 0; depth + 1 < level.moveCount; ++depth) {
        std::vector<Step> next;
        for (const Step& step : frontier) {
            std::vector<std::pair<int, int>> found;
            rules->ForEachAction(step.position, [&](int from, int to, Levels::Position& after, int cost) {
                if (!found.empty() || cost == 0) return;
                std::vector<uint64_t> key(static_cast<size_t>(rules->KeyWords()));
                rules->Pack(after, key.data());
                if (!seen.insert(key).second) return;
                Step taken{after, step.moves};
                taken.moves.emplace_back(from, to);
                if (rules->Judge(after) == Levels::Outcome::DeadEnd) found = taken.moves;
                else next.push_back(std::move(taken));
            });
            if (!found.empty()) return found;
        }
        frontier = std::move(next);
    }
    return {};
}

TEST_F(ShippedPlay, OrdinaryMovesIntoADeadEndEndInTheRetryPanel) {
    // The first level from 150 on where ordinary moves can strand the player,
    // found by the rules and then tapped through the game.
    const auto files = AllShippedLevelFiles();
    int index = 149;
    std::vector<std::pair<int, int>> path;
    std::optional<Levels::LevelData> level;
    for (; index < static_cast<int>(files.size()) && path.empty(); ++index) {
        auto loaded = Levels::LoadLevelFile(files[static_cast<size_t>(index)]);
        ASSERT_TRUE(loaded) << loaded.Error();
        level = std::move(*loaded);
        path = PathIntoADeadEnd(*level);
    }
    --index;
    ASSERT_FALSE(path.empty()) << "no level strands a player";

    Preferences::SetInt("Level", index);
    StartOn(Platform::Application::AssetsPath() / "levels");
    ASSERT_EQ(Ui().levelTexts[0]->GetText(), "Level " + std::to_string(index + 1));
    for (auto [from, to] : path) {
        Tap(level->containers[static_cast<size_t>(from)].name);
        Tap(level->containers[static_cast<size_t>(to)].name);
        Settle();
    }
    auto s = State();
    EXPECT_EQ(s["moveCount"], level->moveCount - static_cast<int>(path.size()));
    EXPECT_TRUE(s["panels"]["retry"]) << s.dump();
    EXPECT_FALSE(s["panels"]["lose"]);
    EXPECT_TRUE(Gm().IsRoundOver());
}

TEST_F(ShippedPlay, RandomPlayKeepsTheBoardsInvariants) {
    const char* env = std::getenv("STACKPOP_PROPERTY_RUNS");
    const int runsPerLevel = env ? std::max(1, std::atoi(env)) : 2;
    const int actions = 24;
    std::mt19937 rng(20261223);
    for (const auto& file : ShippedLevelFiles()) {
        for (int run = 0; run < runsPerLevel; ++run) {
            SCOPED_TRACE(file.filename().string() + " run " + std::to_string(run));
            StartOn(file);
            const int match = Gm().level->matchCount;
            auto colourCounts = [&] {
                std::map<int, int> counts;
                for (auto& c : Gm().containers) {
                    if (!c) continue;
                    for (auto& b : c->balls) counts[static_cast<int>(b->type)] += 1;
                }
                return counts;
            };
            auto before = colourCounts();
            auto Starts = [&] { return Gm().level ? Gm().level->GetInstanceID() : 0; };
            int32_t scene = Starts();
            bool outcome = false;
            for (int a = 0; a < actions; ++a) {
                auto& containers = Gm().containers;
                int pick = static_cast<int>(rng() % 10);
                // A clearing stack keeps its popped balls listed until it empties, so the
                // board is compared only where it is readable: after an outcome, settled.
                std::vector<std::vector<int>> boardBefore;
                if (outcome) {
                    for (auto& c : containers) {
                        boardBefore.emplace_back();
                        for (auto& b : c->balls) boardBefore.back().push_back(static_cast<int>(b->type));
                    }
                }
                // Mostly what a player taps, the containers that can be tapped, so that
                // plays go deep enough to meet dead ends; sometimes any container.
                std::vector<std::string> tappable;
                for (auto& c : containers)
                    if (c->IsTappable()) tappable.push_back(c->Name());
                // After an outcome a press where a tube stands may land on one of the
                // panel's buttons (a restart, bought moves): time passes instead.
                if (outcome) Wait(static_cast<float>(rng() % 100) / 100.0f);
                else if (pick < 6 && !tappable.empty()) PressOver(tappable[rng() % tappable.size()]);
                else if (pick < 7 && !containers.empty()) PressOver(containers[rng() % containers.size()]->Name());
                else if (pick < 8) Do("press " + std::to_string(rng() % 1080) + " " + std::to_string(rng() % 1920));
                else Wait(static_cast<float>(rng() % 100) / 100.0f);

                if (outcome) {
                    // Nothing changes the board after an outcome.
                    std::vector<std::vector<int>> boardAfter;
                    for (auto& c : Gm().containers) {
                        boardAfter.emplace_back();
                        for (auto& b : c->balls) boardAfter.back().push_back(static_cast<int>(b->type));
                    }
                    EXPECT_EQ(boardAfter, boardBefore);
                }
                // A random press may land on the restart button, which deals the
                // level afresh, or open the level map and start another board:
                // counting starts again there.
                if (const int32_t starts = Starts(); starts != scene) {
                    scene = starts;
                    before = colourCounts();
                }
                if (!AnyProcessing()) {
                    auto after = colourCounts();
                    for (auto& [colour, n] : before) {
                        int gone = n - after[colour];
                        EXPECT_GE(gone, 0);
                        EXPECT_EQ(gone % match, 0) << "colour " << colour << " lost " << gone;
                    }
                    before = after;
                }
                for (auto& c : Gm().containers) EXPECT_LE(c->balls.size(), c->positions.size());

                auto s = State();
                bool ended = s["panels"]["win"] || s["panels"]["lose"] || s["panels"]["retry"];
                if (!AnyProcessing() && !Gm().HasWon()) {
                    // A settled board: the player can change it, or the retry panel says they cannot.
                    const bool stuck = !SomeTapPairChangesTheBoard();
                    EXPECT_EQ(s["panels"]["retry"].get<bool>(), stuck) << "after action " << a << ": " << s.dump();
                }
                if (ended && !outcome) {
                    outcome = true;
                    Settle();
                    before = colourCounts();
                }
            }
            Settle();
            EXPECT_FALSE(AnyProcessing());
            bool allEmpty = true;
            for (auto& c : Gm().containers) {
                allEmpty = allEmpty && c->balls.empty();
                if (c->blockers.empty()) {
                    EXPECT_TRUE(c->IsTappable()) << c->Name();
                }
            }
            EXPECT_EQ(State()["panels"]["win"].get<bool>(), allEmpty);
            session_.Stop();
            Preferences::UseMemory();
            if (HasFailure()) return;
        }
    }
}

// Random play with random undos, on every shipped level, step for step beside
// the reference model: the game never shows a board the model does not reach
// by the same taps (an undo steps the model back too), and undoing everything
// gives back the level's starting board.
TEST_F(ShippedPlay, RandomPlayWithUndosStaysOnBoardsTheReferenceReachesAndUndoesToTheStart) {
    const char* env = std::getenv("STACKPOP_PROPERTY_RUNS");
    const int runsPerLevel = env ? std::max(1, std::atoi(env)) : 1;
    const int actions = 16;
    std::mt19937 rng(20261226);
    for (const auto& file : ShippedLevelFiles()) {
        auto loaded = Levels::LoadLevelFile(file);
        ASSERT_TRUE(loaded) << loaded.Error();
        const Levels::LevelData& level = *loaded;
        for (int run = 0; run < runsPerLevel; ++run) {
            SCOPED_TRACE(file.filename().string() + " run " + std::to_string(run));
            StartOn(file);
            Settle();
            const BoardSnapshot start = Gm().Board();
            LevelsTest::RefGame model(level);
            std::vector<LevelsTest::RefGame> modelBefore;

            auto sameBoard = [&](const std::string& after) {
                const BoardSnapshot& board = Gm().Board();
                for (size_t k = 0; k < level.containers.size(); ++k) {
                    const LevelsTest::RefTube& tube = model.Tubes()[k];
                    const auto it = std::find_if(board.containers.begin(), board.containers.end(),
                                                 [&](const SnapshotContainer& c) { return c.name == level.containers[k].name; });
                    ASSERT_EQ(it != board.containers.end(), tube.alive) << after << ": " << level.containers[k].name;
                    if (it == board.containers.end()) continue;
                    std::vector<int> balls;
                    for (const SnapshotBall& b : it->balls) balls.push_back(static_cast<int>(b.colour));
                    EXPECT_EQ(balls, tube.balls) << after << ": " << level.containers[k].name << " in " << board.Describe();
                    EXPECT_EQ(it->blocked, !tube.blockers.empty()) << after << ": " << level.containers[k].name;
                }
                EXPECT_EQ(board.movesLeft, model.MovesLeft()) << after;
            };

            for (int a = 0; a < actions && !Gm().HasWon(); ++a) {
                const std::string step = "action " + std::to_string(a);
                const bool panel = Gm().IsRoundOver();
                if (panel || rng() % 4 == 0) {
                    if (!Gm().CanUndo()) continue;
                    Button("undo");
                    Settle();
                    model = modelBefore.back();
                    modelBefore.pop_back();
                    sameBoard(step + " (undo)");
                    continue;
                }
                std::vector<int> tappable;
                for (int k = 0; k < static_cast<int>(level.containers.size()); ++k)
                    if (model.Tappable(k)) tappable.push_back(k);
                if (tappable.empty()) break;
                const int from = tappable[rng() % tappable.size()], to = tappable[rng() % tappable.size()];
                const size_t steps = Gm().UndoSteps();
                const LevelsTest::RefGame was = model;
                Tap(level.containers[static_cast<size_t>(from)].name);
                Tap(level.containers[static_cast<size_t>(to)].name);
                Settle();
                model.TapPair(from, to);
                if (model.Selected() >= 0) {
                    // The second tap lifted a run: undo puts it back and the board is as it was.
                    ASSERT_TRUE(Gm().selected) << step;
                    Button("undo");
                    Settle();
                    ASSERT_FALSE(Gm().selected) << step;
                    model = was;
                }
                // Exactly the pairs that change the board are steps undo can take back.
                if (Gm().UndoSteps() > steps) modelBefore.push_back(was);
                EXPECT_EQ(Gm().UndoSteps(), modelBefore.size()) << step;
                sameBoard(step + " (" + level.containers[static_cast<size_t>(from)].name + ">" +
                          level.containers[static_cast<size_t>(to)].name + ")");
                if (HasFailure()) return;
            }
            if (!Gm().HasWon()) {
                while (Gm().CanUndo()) {
                    Button("undo");
                    Settle();
                }
                EXPECT_EQ(Gm().UndoSteps(), 0u);
                EXPECT_EQ(Gm().Board(), start) << Gm().Board().Describe() << "\nwanted " << start.Describe();
            }
            session_.Stop();
            Preferences::UseMemory();
            if (HasFailure()) return;
        }
    }
}
