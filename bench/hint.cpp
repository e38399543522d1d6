// The hint button answers quickly (median at most 16 ms, slowest at most 250 ms,
// spread over frames a few milliseconds each) on every board a player of the
// shipped levels can meet: the start of every level, every board along its
// stored winning play, and boards off it after random taps (those are often
// lost, and proving a loss is the search's hardest work).
#include "Platform/Core/Application.h"
#include "Project/Scripts/Managers/HintSearch.h"
#include "Project/Levels/BoardRules.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/SeededRandom.h"
#include "Project/Scripts/Managers/TutorialMoves.h"

#include "SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Levels;

struct HintBoard {
    std::string where; // file and how the board was reached
    BoardState board;
};

// As the game hands a board to the hint: vanished containers gone, judged already.
BoardState Standing(const BoardState& full) {
    BoardState board = full;
    board.containers.clear();
    board.atLevelStart = false;
    std::vector<int> newIndex(full.containers.size(), -1);
    for (size_t i = 0; i < full.containers.size(); ++i)
        if (full.containers[i].present) {
            newIndex[i] = static_cast<int>(board.containers.size());
            board.containers.push_back(full.containers[i]);
        }
    for (BoardContainer& c : board.containers) {
        std::vector<int> kept;
        for (int b : c.blockers)
            if (newIndex[static_cast<size_t>(b)] >= 0) kept.push_back(newIndex[static_cast<size_t>(b)]);
        c.blockers = kept;
    }
    return board;
}

const std::vector<HintBoard>& ShippedBoards() {
    static const std::vector<HintBoard> boards = [] {
        std::vector<HintBoard> out;
        const auto set = LoadLevelSet(Platform::Application::AssetsPath() / "levels");
        if (!set) return out;
        SeededRandom random(2024);
        size_t seen = 0;
        for (const LevelData& level : *set) {
            // A smoke run only shows the benchmark runs: a spread of the set is enough.
            if (SmokeRun() && seen++ % 50 != 0) continue;
            const std::string file = std::filesystem::path(level.source).filename().string();
            std::string reason;
            std::optional<BoardRules> rules = BoardRules::Compile(BoardState::FromLevel(level), reason);
            if (!rules) continue;
            out.push_back({file + " start", Standing(rules->ToState(rules->Start(), level.moveCount))});
            // Along the stored play.
            Position position = rules->Start();
            int moves = level.moveCount;
            const std::vector<LevelMove> stored = level.solution.value_or(std::vector<LevelMove>{});
            for (size_t k = 0; k + 1 < stored.size(); ++k) {
                TapResult tap = rules->Tap(position, stored[k].from, stored[k].to);
                if (!tap.valid) break;
                moves -= tap.cost;
                out.push_back({file + " after " + std::to_string(k + 1) + " stored", Standing(rules->ToState(position, moves))});
            }
            // Off it: a few random plays, every board on the way.
            for (int play = 0; play < 3; ++play) {
                position = rules->Start();
                moves = level.moveCount;
                for (int k = 0; k < 6 && moves > 0 && rules->Judge(position) == Outcome::Playing; ++k) {
                    std::vector<std::pair<int, int>> actions;
                    rules->ForEachAction(position, [&](int from, int to, Position&, int) { actions.emplace_back(from, to); });
                    if (actions.empty()) break;
                    auto [from, to] = actions[static_cast<size_t>(random.Below(static_cast<int>(actions.size())))];
                    moves -= rules->Tap(position, from, to).cost;
                    if (rules->Judge(position) != Outcome::Playing) break;
                    out.push_back({file + " random play " + std::to_string(play) + " step " + std::to_string(k + 1),
                                   Standing(rules->ToState(position, moves))});
                }
            }
        }
        return out;
    }();
    return boards;
}

// Every board once per iteration, each answered as the game answers it (a fewest-moves
// move where kHintFewestProofWork proves one, else a move of a win within the moves left): a slice
// of kHintBoardsPerFrame boards a frame until the answer is known. The figures
// that matter are the slowest answer (all its slices together) and the longest
// single slice, the most the hint ever adds to one frame.
void BM_HintOnEveryShippedBoard(benchmark::State& state) {
    const auto& boards = ShippedBoards();
    double slowest = 0, longestSlice = 0;
    std::string slowestWhere, longestSliceWhere;
    int moves = 0, noWin = 0, notFound = 0, mostFrames = 0, unproven = 0;
    std::vector<double> times;
    for (auto _ : state) {
        moves = noWin = notFound = mostFrames = unproven = 0;
        times.clear();
        for (const HintBoard& b : boards) {
            HintSearch search(b.board);
            double total = 0;
            int frames = 0;
            for (bool answered = false; !answered; ++frames) {
                const auto begin = std::chrono::steady_clock::now();
                answered = search.Advance(kHintBoardsPerFrame);
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                total += ms;
                if (ms > longestSlice) {
                    longestSlice = ms;
                    longestSliceWhere = b.where;
                }
            }
            const HintAnswer answer = search.Answer();
            times.push_back(total);
            mostFrames = std::max(mostFrames, frames);
            if (total > slowest) {
                slowest = total;
                slowestWhere = b.where;
            }
            moves += answer.verdict == HintVerdict::Move;
            noWin += answer.verdict == HintVerdict::NoWin;
            notFound += answer.verdict == HintVerdict::NotFound;
            unproven += answer.verdict == HintVerdict::Move && !answer.fewestProven;
        }
    }
    state.SetLabel("slowest: " + slowestWhere + "; longest slice: " + longestSliceWhere);
    // Moves of a win within the moves left that the proof work could not show to be a fewest one.
    state.counters["move_fewest_unproven"] = unproven;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["slice_max_ms"] = longestSlice;
    state.counters["frames_max"] = mostFrames;
    state.counters["boards_per_frame"] = static_cast<double>(kHintBoardsPerFrame);
    state.counters["move"] = moves;
    state.counters["no_win"] = noWin;
    state.counters["not_found"] = notFound;
}
BENCHMARK(BM_HintOnEveryShippedBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

// The board that keeps the search busiest, alone, so its time is measured well.
const HintBoard& BusiestBoard() {
    static const HintBoard busiest = [] {
        HintBoard best;
        uint64_t most = 0;
        for (const HintBoard& b : ShippedBoards()) {
            const HintAnswer answer = AnswerHint(b.board);
            if (answer.boardsStored >= most) {
                most = answer.boardsStored;
                best = b;
            }
        }
        return best;
    }();
    return busiest;
}

void BM_HintOnTheBusiestBoard(benchmark::State& state) {
    const HintBoard& b = BusiestBoard();
    uint64_t stored = 0;
    for (auto _ : state) stored = AnswerHint(b.board).boardsStored;
    state.SetLabel(b.where);
    state.counters["boards_stored"] = static_cast<double>(stored);
}
BENCHMARK(BM_HintOnTheBusiestBoard)->Unit(benchmark::kMillisecond);

// No shipped board comes near the hint's board limit; a made-up crowded board
// shows how long the search takes to give up there, the longest a hint can take.
const BoardState& BoardPastTheLimit() {
    static const BoardState board = [] {
        SeededRandom random(7);
        for (int attempt = 0;; ++attempt) {
            // Twelve full tubes of six colours, two clears each, and two empty ones.
            BoardState b;
            b.matchCount = 3;
            b.movesLeft = 60;
            b.atLevelStart = false;
            std::vector<BallColor> balls;
            for (int colour = 0; colour < 6; ++colour)
                for (int k = 0; k < 6; ++k) balls.push_back(static_cast<BallColor>(colour));
            for (size_t i = balls.size(); i > 1; --i) std::swap(balls[i - 1], balls[static_cast<size_t>(random.Below(static_cast<int>(i)))]);
            for (int c = 0; c < 14; ++c) {
                BoardContainer container;
                for (int k = 0; k < 3 && c < 12; ++k) container.balls.push_back(balls[static_cast<size_t>(c * 3 + k)]);
                b.containers.push_back(container);
            }
            if (AnswerHint(b).verdict == HintVerdict::NotFound || attempt == 200) return b;
        }
    }();
    return board;
}

void BM_HintGivingUpAtItsLimit(benchmark::State& state) {
    const BoardState& board = BoardPastTheLimit();
    HintVerdict verdict = HintVerdict::Move;
    for (auto _ : state) verdict = AnswerHint(board).verdict;
    state.SetLabel(verdict == HintVerdict::NotFound ? "gave up" : "answered (no board past the limit found)");
    state.counters["board_limit"] = static_cast<double>(kHintBoardLimit);
}
BENCHMARK(BM_HintGivingUpAtItsLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

// A crowded made-up board: `tubes` full tubes of three (of `tubes / 2` colours) and two empty ones.
BoardState CrowdedBoard(int tubes, uint32_t seed) {
    SeededRandom random(seed);
    BoardState b;
    b.matchCount = 3;
    b.movesLeft = 200;
    b.atLevelStart = true;
    std::vector<BallColor> balls;
    for (int colour = 0; colour < tubes / 2; ++colour)
        for (int k = 0; k < 6; ++k) balls.push_back(static_cast<BallColor>(colour % 8));
    for (size_t i = balls.size(); i > 1; --i) std::swap(balls[i - 1], balls[static_cast<size_t>(random.Below(static_cast<int>(i)))]);
    for (int c = 0; c < tubes + 2; ++c) {
        BoardContainer container;
        for (int k = 0; k < 3 && c < tubes; ++k) container.balls.push_back(balls[static_cast<size_t>(c * 3 + k)]);
        b.containers.push_back(container);
    }
    return b;
}

// The tutorial's first-move search is worked over the level's first frames,
// kTutorialBoardsPerFrame boards a frame (target: at most 4 ms a frame, whatever
// the board): every shipped board and crowded boards of 24 and 32 tubes.
void BM_TutorialFirstMoveLongestStep(benchmark::State& state) {
    std::vector<HintBoard> boards = ShippedBoards();
    for (int tubes : {12, 22, 30})
        for (uint32_t seed : {1u, 2u, 3u}) boards.push_back({std::to_string(tubes + 2) + " tubes, seed " + std::to_string(seed), CrowdedBoard(tubes, seed)});
    double slowest = 0, slowestWhole = 0;
    std::string slowestWhere;
    int found = 0, mostFrames = 0;
    for (auto _ : state) {
        found = mostFrames = 0;
        for (const HintBoard& b : boards) {
            SolveInSteps search(b.board, TutorialSearchOptions());
            double whole = 0;
            int frames = 0;
            for (bool done = false; !done; ++frames) {
                const auto begin = std::chrono::steady_clock::now();
                done = search.Advance(kTutorialBoardsPerFrame);
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                whole += ms;
                if (ms > slowest) {
                    slowest = ms;
                    slowestWhere = b.where;
                }
            }
            slowestWhole = std::max(slowestWhole, whole);
            mostFrames = std::max(mostFrames, frames);
            found += search.Result().status == SolveStatus::Solved ? 1 : 0;
        }
    }
    state.SetLabel("slowest: " + slowestWhere);
    state.counters["slowest_ms"] = slowest;
    state.counters["whole_search_max_ms"] = slowestWhole;
    state.counters["frames_max"] = mostFrames;
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["found"] = found;
    state.counters["board_limit"] = static_cast<double>(kTutorialBoardLimit);
    state.counters["boards_per_frame"] = static_cast<double>(kTutorialBoardsPerFrame);
}
BENCHMARK(BM_TutorialFirstMoveLongestStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
