#include "Project/Levels/LevelDepth.h"

#include "Project/Levels/BoardRules.h"
#include "Project/Levels/SeededRandom.h"
#include "Project/Levels/StateTable.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

namespace Levels {

namespace {

constexpr int kFar = std::numeric_limits<int>::max() / 4;
constexpr uint32_t kGoal = 0x7FFFFFFEu;

// An action: the board it leads to (or kGoal when it empties the board) in the
// low 31 bits, the move it costs in the top bit. Four bytes, as the graph of a
// late board holds tens of millions.
struct Edge {
    uint32_t packed;
    Edge(uint32_t to, uint32_t cost) : packed((to & 0x7FFFFFFFu) | (cost << 31)) {}
    uint32_t To() const { return packed & 0x7FFFFFFFu; }
    uint32_t Cost() const { return packed >> 31; }
};

// Every board within the budget, with the fewest moves that reach it and the
// actions that leave it; the boards at the end of the budget are kept but not
// left.
class BudgetGraph {
public:
    BudgetGraph(const BoardRules& rules, int budget, uint64_t maxBoards)
        : rules_(rules), budget_(budget), table_(rules.KeyWords()), key_(static_cast<size_t>(rules.KeyWords())) {
        Explore(maxBoards);
        Distances();
    }

    bool complete = true;
    // Every board fewer moves than this from the start was expanded, so the
    // figures of budgets up to it are exact even when the limit cut in.
    int exactUpTo = std::numeric_limits<int>::max();
    std::vector<int> g;
    std::vector<int> dist; // least budget still needed to win from the board
    std::vector<uint32_t> firstEdge;
    std::vector<uint32_t> edgeCount;
    std::vector<Edge> edges;

    size_t Size() const { return g.size(); }

private:
    uint32_t Add(Position& position, int moves, bool& added) {
        rules_.Canonicalize(position);
        rules_.Pack(position, key_.data());
        const uint32_t id = table_.Insert(key_.data(), added);
        if (added) {
            g.push_back(moves);
            expandable_.push_back(rules_.Judge(position) != Outcome::DeadEnd);
            firstEdge.push_back(0);
            edgeCount.push_back(0);
            expanded_.push_back(false);
        }
        return id;
    }

    void Explore(uint64_t maxBoards) {
        Position start = rules_.Start();
        bool added = false;
        Add(start, 0, added);
        expandable_[0] = true; // the level's start is never judged
        std::deque<uint32_t> open{0};
        Position position;
        while (!open.empty()) {
            const uint32_t id = open.front();
            open.pop_front();
            if (expanded_[id] || !expandable_[id] || g[id] >= budget_) continue;
            if (Size() > maxBoards) {
                complete = false;
                exactUpTo = g[id];
                break;
            }
            expanded_[id] = true;
            firstEdge[id] = static_cast<uint32_t>(edges.size());
            rules_.Unpack(table_.Key(id), position);
            const int moves = g[id];
            rules_.ForEachAction(position, [&](int, int, Position& next, int cost) {
                if (rules_.Empty(next)) {
                    edges.emplace_back(kGoal, static_cast<uint32_t>(cost));
                    return;
                }
                bool fresh = false;
                const uint32_t child = Add(next, moves + cost, fresh);
                edges.emplace_back(child, static_cast<uint32_t>(cost));
                if (!fresh) {
                    if (expanded_[child] || moves + cost >= g[child]) return;
                    g[child] = moves + cost;
                }
                if (cost == 0) open.push_front(child);
                else open.push_back(child);
            });
            edgeCount[id] = static_cast<uint32_t>(edges.size()) - firstEdge[id];
        }
    }

    // Backwards from the wins: a board that empties the board in one action
    // needs a budget of one more move; every other board, the cheapest action's
    // cost plus what its result needs.
    void Distances() {
        const size_t count = Size();
        dist.assign(count, kFar);
        std::vector<uint32_t> reverseStart(count + 1, 0);
        for (size_t id = 0; id < count; ++id)
            for (uint32_t e = 0; e < edgeCount[id]; ++e) {
                const Edge& edge = edges[firstEdge[id] + e];
                if (edge.To() != kGoal) ++reverseStart[edge.To() + 1];
            }
        for (size_t i = 0; i < count; ++i) reverseStart[i + 1] += reverseStart[i];
        std::vector<uint32_t> fill(reverseStart.begin(), reverseStart.end() - 1);
        std::vector<std::pair<uint32_t, uint8_t>> reverse(reverseStart[count]);
        std::deque<uint32_t> open;
        for (size_t id = 0; id < count; ++id)
            for (uint32_t e = 0; e < edgeCount[id]; ++e) {
                const Edge& edge = edges[firstEdge[id] + e];
                if (edge.To() == kGoal) {
                    if (dist[id] > 1) {
                        dist[id] = 1;
                        open.push_back(static_cast<uint32_t>(id));
                    }
                } else {
                    reverse[fill[edge.To()]++] = {static_cast<uint32_t>(id), static_cast<uint8_t>(edge.Cost())};
                }
            }
        while (!open.empty()) {
            const uint32_t v = open.front();
            open.pop_front();
            for (uint32_t r = reverseStart[v]; r < reverseStart[v + 1]; ++r) {
                const auto [u, cost] = reverse[r];
                const int through = dist[v] + cost;
                if (through >= dist[u]) continue;
                dist[u] = through;
                if (cost == 0) open.push_front(u);
                else open.push_back(u);
            }
        }
    }

    const BoardRules& rules_;
    const int budget_;
    StateTable table_;
    std::vector<uint64_t> key_;
    std::vector<bool> expandable_;
    std::vector<bool> expanded_;
};

// Walks a fewest-moves line from the start and scores each choice on it.
void ScoreLine(const BudgetGraph& graph, int budget, DepthMeasure& measure) {
    uint32_t at = 0;
    std::vector<std::pair<uint32_t, int>> children; // (board, cost)
    for (int step = 0; step < 512; ++step) {
        const int moves = graph.g[at];
        children.clear();
        for (uint32_t e = 0; e < graph.edgeCount[at]; ++e) {
            const Edge& edge = graph.edges[graph.firstEdge[at] + e];
            children.emplace_back(edge.To(), static_cast<int>(edge.Cost()));
        }
        // Moves that lead to the same board (alike containers) are one choice.
        std::sort(children.begin(), children.end());
        children.erase(std::unique(children.begin(), children.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       children.end());
        uint32_t good = 0, best = kGoal;
        int bestNeed = kFar;
        for (const auto& [child, cost] : children) {
            const int need = child == kGoal ? 1 : cost + graph.dist[child];
            if (moves + need <= budget) ++good;
            if (need < bestNeed || (need == bestNeed && child == kGoal)) {
                bestNeed = need;
                best = child;
            }
        }
        if (good == 0) return; // not on a winning line; cannot happen from a winnable start
        const uint32_t total = static_cast<uint32_t>(children.size());
        measure.choiceMilliBits += MilliLog2(total) - MilliLog2(good);
        if (good == 1 && total > 1) ++measure.forcedMoves;
        if (best == kGoal) return;
        at = best;
    }
}

// One seeded play by a simple player; true when it wins within the budget.
bool SimplePlay(const BoardRules& rules, int budget, bool lookahead, SeededRandom& random) {
    Position position = rules.Start();
    int spent = 0;
    struct Choice {
        Position next;
        int cost;
    };
    std::vector<Choice> choices;
    for (int step = 0; step < 4 * budget + 64; ++step) {
        choices.clear();
        rules.ForEachAction(position, [&](int, int, Position& next, int cost) { choices.push_back(Choice{next, cost}); });
        if (choices.empty()) return false;
        int bestScore = kFar, ties = 0;
        size_t chosen = 0;
        for (size_t k = 0; k < choices.size(); ++k) {
            const Position& next = choices[k].next;
            if (rules.Empty(next)) return true;
            int score = rules.LowerBound(next);
            if (lookahead) {
                if (rules.Judge(next) == Outcome::DeadEnd) {
                    score = kFar - 1;
                } else {
                    int after = kFar;
                    rules.ForEachAction(next, [&](int, int, Position& further, int) {
                        after = std::min(after, rules.Empty(further) ? -1 : rules.LowerBound(further));
                    });
                    score = after;
                }
            }
            if (score < bestScore) {
                bestScore = score;
                chosen = k;
                ties = 1;
            } else if (score == bestScore && random.Below(++ties) == 0) {
                chosen = k;
            }
        }
        position = choices[chosen].next;
        spent += choices[chosen].cost;
        if (spent >= budget || rules.Judge(position) == Outcome::DeadEnd) return false;
    }
    return false;
}

} // namespace

int MilliLog2(uint32_t n) {
    if (n <= 1) return 0;
    int whole = 31 - __builtin_clz(n);
    // The fraction bit by bit: square the mantissa, a bit is 1 when it passes 2.
    uint64_t x = (static_cast<uint64_t>(n) << 30) >> whole; // in [2^30, 2^31)
    int fraction = 0;
    for (int bit = 0; bit < 12; ++bit) {
        x = (x * x) >> 30;
        fraction <<= 1;
        if (x >= (uint64_t{1} << 31)) {
            x >>= 1;
            fraction |= 1;
        }
    }
    return whole * 1000 + (fraction * 1000 + 2048) / 4096;
}

std::vector<DepthMeasure> MeasureBudgets(const BoardState& board, int lowest, const DepthOptions& options) {
    std::string reason;
    std::optional<BoardRules> rules = BoardRules::Compile(board, reason);
    const int highest = board.movesLeft;
    std::vector<DepthMeasure> measures(static_cast<size_t>(std::max(0, highest - lowest + 1)));
    if (measures.empty() || !rules || rules->Empty(rules->Start()) || !rules->BallCountsClear(rules->Start())) return measures;
    BudgetGraph graph(*rules, highest, options.maxBoards);
    for (int budget = lowest; budget <= highest; ++budget) {
        DepthMeasure& measure = measures[static_cast<size_t>(budget - lowest)];
        measure.complete = budget <= graph.exactUpTo;
        for (size_t id = 0; id < graph.Size(); ++id) {
            if (graph.g[id] > budget) continue;
            ++measure.reachable;
            if (graph.g[id] + graph.dist[id] > budget) ++measure.dead;
        }
        measure.winnable = graph.dist[0] <= budget;
        if (!measure.winnable) continue;
        measure.fewestMoves = graph.dist[0];
        ScoreLine(graph, budget, measure);
    }
    return measures;
}

void PlaySimplePlayers(const BoardState& board, const DepthOptions& options, DepthMeasure& measure) {
    std::string reason;
    std::optional<BoardRules> rules = BoardRules::Compile(board, reason);
    if (!rules) return;
    SeededRandom random(options.seed);
    measure.plays = options.plays;
    measure.greedyWins = measure.lookaheadWins = 0;
    for (int k = 0; k < options.plays; ++k) {
        measure.greedyWins += SimplePlay(*rules, board.movesLeft, false, random) ? 1 : 0;
        measure.lookaheadWins += SimplePlay(*rules, board.movesLeft, true, random) ? 1 : 0;
    }
}

DepthMeasure MeasureDepth(const BoardState& board, const DepthOptions& options) {
    std::vector<DepthMeasure> measures = MeasureBudgets(board, board.movesLeft, options);
    if (measures.empty()) return {};
    DepthMeasure measure = measures.front();
    if (measure.winnable) PlaySimplePlayers(board, options, measure);
    return measure;
}

} // namespace Levels
