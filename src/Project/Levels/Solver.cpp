#include "Project/Levels/Solver.h"

#include "Project/Levels/BoardRules.h"
#include "Project/Levels/StateTable.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace Levels {

namespace {

constexpr int kUnreached = std::numeric_limits<int>::max();
constexpr uint8_t kClosed = 1;
constexpr uint8_t kDead = 2;

class Search {
public:
    Search(const BoardRules& rules, bool atLevelStart, const SolveOptions& options)
        : rules_(rules), atLevelStart_(atLevelStart), options_(options), table_(rules.KeyWords()),
          key_(static_cast<size_t>(rules.KeyWords())) {
        Position start = rules_.Start();
        if (rules_.Judge(start) == Outcome::Won) {
            // Nothing can be selected, so no motion ever ends and nothing ever asks
            // whether the round is over.
            result_.reason = "the board holds no ball, so the round can never end";
            done_ = true;
            return;
        }
        if (!rules_.BallCountsClear(start)) {
            result_.reason = "some colour's ball count is not a multiple of matchCount";
            done_ = true;
            return;
        }
        Add(start, 0, StateTable::kNone, rules_.LowerBound(start));
    }

    bool Done() const { return done_; }
    const SolveResult& Result() const { return result_; }
    uint64_t Examined() const { return examined_; }
    uint64_t Stored() const { return table_.Size(); }

    // Goes on until `boards` more boards have been reached or the search ends;
    // a board's actions are tried all together, so a slice ends at most one
    // board's actions past its budget. Taking a board from the queue counts as
    // reaching one too, stale or not: after a layer of boards improved on,
    // thousands of stale entries can wait in one bucket. True once the search
    // has ended.
    bool Advance(uint64_t boards) {
        if (done_) return true;
        const uint64_t stopAt = boards > std::numeric_limits<uint64_t>::max() - work_ ? std::numeric_limits<uint64_t>::max()
                                                                                        : work_ + boards;
        Position position;
        if (anyWin_) return AdvanceToAnyWin(stopAt, position);
        while (f_ < buckets_.size() && static_cast<int>(f_) < bestGoal_) {
            // Proving the fewest moves has had its share: any win within the
            // budget will do from here (a win already found stays the answer).
            if (options_.fewestProofWork > 0 && options_.budget >= 0 && bestGoal_ == kUnreached &&
                work_ >= options_.fewestProofWork) {
                SettleForAnyWin();
                return AdvanceToAnyWin(stopAt, position);
            }
            // Expanding may grow buckets_, so the bucket is looked up afresh each time.
            std::vector<uint32_t>& bucket = buckets_[f_];
            if (bucket.empty()) {
                ++f_;
                continue;
            }
            if (work_ >= stopAt) return false;
            ++work_;
            uint32_t id = bucket.back();
            bucket.pop_back();
            if (closed_[id] != 0 || g_[id] + bound_[id] != static_cast<int>(f_)) continue; // stale entry
            if (TryOrGiveUp(id, position)) return true;
        }
        Conclude();
        return true;
    }

private:
    // Tries one board; true when the table has outgrown its limit and the
    // search has ended there.
    bool TryOrGiveUp(uint32_t id, Position& position) {
        closed_[id] = kClosed;
        ++expanded_;
        rules_.Unpack(table_.Key(id), position);
        Expand(id, position);
        if (table_.Size() <= options_.maxStates) return false;
        result_.status = SolveStatus::GaveUp;
        result_.reason = "more than " + std::to_string(options_.maxStates) + " boards";
        Finish();
        return true;
    }

    // Every board still open goes into a queue by its bound alone, lowest
    // first: the boards nearest a win are tried first, and a win ends it.
    void SettleForAnyWin() {
        anyWin_ = true;
        for (size_t f = f_; f < buckets_.size(); ++f) {
            for (uint32_t id : buckets_[f])
                if (closed_[id] == 0 && g_[id] + bound_[id] == static_cast<int>(f)) PushByBound(id);
            std::vector<uint32_t>().swap(buckets_[f]);
        }
    }

    void PushByBound(uint32_t id) {
        const size_t h = bound_[id];
        if (h >= byBound_.size()) byBound_.resize(h + 1);
        byBound_[h].push_back(id);
        h_ = std::min(h_, h);
    }

    // Boards reopened with a shorter way to them are tried again, so when no
    // win turns up, none fits the budget: the proof stands as before.
    bool AdvanceToAnyWin(uint64_t stopAt, Position& position) {
        while (bestGoal_ == kUnreached && h_ < byBound_.size()) {
            std::vector<uint32_t>& bucket = byBound_[h_];
            if (bucket.empty()) {
                ++h_;
                continue;
            }
            if (work_ >= stopAt) return false;
            ++work_;
            const uint32_t id = bucket.back();
            bucket.pop_back();
            if (closed_[id] != 0) continue; // met again before it was tried
            if (TryOrGiveUp(id, position)) return true;
        }
        Conclude();
        return true;
    }

    void Conclude() {
        if (bestGoal_ == kUnreached) {
            result_.reason = options_.budget >= 0 ? "no play wins within " + std::to_string(options_.budget) + " moves"
                                                  : "every play ends in a dead end or never empties the board";
            Finish();
            return;
        }
        result_.solution = Reconstruct();
        if (!Wins(result_.solution)) {
            // Never seen; but a play that does not win must not be handed out as one.
            result_.status = SolveStatus::GaveUp;
            result_.reason = "the winning play could not be rebuilt";
            result_.solution.clear();
            Finish();
            return;
        }
        result_.status = SolveStatus::Solved;
        result_.fewestMoves = bestGoal_;
        result_.fewestProven = !anyWin_;
        for (const LevelMove& move : result_.solution) result_.movesSpent += move.from != move.to ? 1 : 0;
        Finish();
    }

    // A board that was already judged (anything but the level start) still
    // holds balls, so winning from it needs at least one more move of budget.
    int Bound(int lowerBound, bool atStart) const {
        int bound = options_.useBound ? lowerBound : 0;
        return atStart ? bound : std::max(1, bound);
    }

    void Finish() {
        result_.statesExpanded = expanded_;
        result_.boardsExamined = examined_;
        result_.statesStored = table_.Size();
        done_ = true;
    }

    void Push(uint32_t id) {
        size_t f = static_cast<size_t>(g_[id] + bound_[id]);
        // Past the budget of interest a board can never be part of an answer.
        if (options_.budget >= 0 && static_cast<int>(f) > options_.budget) return;
        if (anyWin_) {
            PushByBound(id);
            return;
        }
        if (f >= buckets_.size()) buckets_.resize(f + 1);
        buckets_[f].push_back(id);
    }

    // Stores a board reached with g moves from `parent`, or improves the way to
    // it. Boards the game calls a dead end are kept too, marked, so that meeting
    // them again costs one lookup.
    void Add(Position& position, int g, uint32_t parent, int lowerBound) {
        // A board that cannot be won within the budget of interest is not kept
        // at all: the proof that nothing fits needs only the others.
        if (options_.budget >= 0 && parent != StateTable::kNone &&
            g + Bound(lowerBound, false) > options_.budget)
            return;
        rules_.Canonicalize(position);
        rules_.Pack(position, key_.data());
        bool added = false;
        uint32_t id = table_.Insert(key_.data(), added);
        if (!added) {
            if (closed_[id] == kDead || g >= g_[id]) return;
            g_[id] = g;
            parent_[id] = parent;
            closed_[id] = 0;
            Push(id);
            return;
        }
        g_.push_back(g);
        parent_.push_back(parent);
        const bool start = parent == StateTable::kNone;
        if (!start && rules_.Judge(position) == Outcome::DeadEnd) {
            closed_.push_back(kDead);
            bound_.push_back(255);
            return;
        }
        closed_.push_back(0);
        bound_.push_back(static_cast<uint8_t>(std::min(Bound(lowerBound, start && atLevelStart_), 255)));
        Push(id);
    }

    void Expand(uint32_t id, Position& position) {
        const int g = g_[id];
        const bool isStart = id == 0;
        const BoardRules::BoundTally tally = rules_.Tally(position);
        rules_.ForEachAction(position, [&](int from, int to, Position& next, int cost) {
            ++examined_;
            ++work_;
            const size_t f = static_cast<size_t>(from), t = static_cast<size_t>(to);
            // Only an action that empties one of its containers can empty the board.
            if ((next.stacks[f] == 0 || next.stacks[t] == 0) && rules_.Empty(next)) {
                // Before this action the board held balls with g moves spent, and the
                // game had already asked whether the round was over (except at the
                // very start), so the budget must exceed g.
                int needed = isStart && atLevelStart_ && cost == 0 ? 0 : g + 1;
                if (options_.budget >= 0 && needed > options_.budget) return;
                if (needed < bestGoal_) {
                    bestGoal_ = needed;
                    goalParent_ = id;
                }
                return;
            }
            Add(next, g + cost, id, rules_.LowerBound(BoardRules::TallyAfter(tally, position, next, from, to)));
        });
    }

    // Plays the actions on the real board with the budget found, judging the
    // round after each as the game does.
    bool Wins(const std::vector<LevelMove>& moves) const {
        Position position = rules_.Start();
        int movesLeft = bestGoal_;
        for (size_t k = 0; k < moves.size(); ++k) {
            TapResult tap = rules_.Tap(position, moves[k].from, moves[k].to);
            if (!tap.valid || !tap.changed) return false;
            movesLeft = std::max(0, movesLeft - tap.cost);
            Outcome outcome = rules_.Judge(position);
            if (outcome == Outcome::Won) return k + 1 == moves.size();
            if (movesLeft == 0 || outcome == Outcome::DeadEnd) return false;
        }
        return false;
    }

    // The stored chain holds canonical boards. Each link was made by some action
    // on the board before it, so the action is found again there; `real` maps
    // each canonical container to the real one holding the same content.
    std::vector<LevelMove> Reconstruct() {
        std::vector<uint32_t> chain;
        for (uint32_t id = goalParent_; id != StateTable::kNone; id = parent_[id]) chain.push_back(id);
        std::reverse(chain.begin(), chain.end());

        std::vector<LevelMove> moves;
        BoardRules::Order real;
        Position start = rules_.Start();
        rules_.Canonicalize(start, &real);
        std::vector<uint64_t> key(key_.size());
        Position canonical;
        for (size_t step = 0; step < chain.size(); ++step) {
            const bool last = step + 1 == chain.size();
            rules_.Unpack(table_.Key(chain[step]), canonical);
            const uint64_t* wanted = last ? nullptr : table_.Key(chain[step + 1]);
            const int wantedCost = last ? 0 : g_[chain[step + 1]] - g_[chain[step]];
            bool found = false;
            int chosenRank = 3;
            LevelMove chosen;
            BoardRules::Order chosenOrder{};
            rules_.ForEachAction(canonical, [&](int from, int to, Position& next, int cost) {
                if (found && chosenRank == 0) return;
                int rank = 0;
                BoardRules::Order order{};
                if (last) {
                    if (rules_.Judge(next) != Outcome::Won) return;
                    // From the very start a free clear may be the only fitting finish.
                    if (bestGoal_ == 0 && cost != 0) return;
                } else {
                    rules_.Canonicalize(next, &order);
                    rules_.Pack(next, key.data());
                    if (!std::equal(key.begin(), key.end(), wanted)) return;
                    rank = cost == wantedCost ? 0 : 1;
                }
                if (rank < chosenRank) {
                    chosenRank = rank;
                    chosen = LevelMove{from, to};
                    chosenOrder = order;
                    found = true;
                }
            });
            if (!found) break; // cannot happen: every link was made by such an action
            moves.push_back(LevelMove{real[static_cast<size_t>(chosen.from)], real[static_cast<size_t>(chosen.to)]});
            if (!last) {
                BoardRules::Order next{};
                for (size_t i = 0; i < next.size(); ++i) next[i] = real[chosenOrder[i]];
                real = next;
            }
        }
        return moves;
    }

    const BoardRules& rules_;
    const bool atLevelStart_;
    const SolveOptions options_;
    StateTable table_;
    std::vector<uint64_t> key_;
    std::vector<int> g_;
    std::vector<uint8_t> bound_;
    std::vector<uint32_t> parent_;
    std::vector<uint8_t> closed_;
    std::vector<std::vector<uint32_t>> buckets_;
    uint64_t expanded_ = 0;
    uint64_t examined_ = 0;
    uint64_t work_ = 0; // boards reached and boards taken from the queue
    int bestGoal_ = kUnreached;
    uint32_t goalParent_ = StateTable::kNone;
    size_t f_ = 0; // the bucket being worked through
    // Once proving the fewest moves has had its share of work.
    bool anyWin_ = false;
    std::vector<std::vector<uint32_t>> byBound_;
    size_t h_ = 0; // the lowest bound that may still hold an open board
    bool done_ = false;
    SolveResult result_;
};

} // namespace

// The rules live beside the search that refers to them, in one place that does not move.
struct SolveInSteps::Work {
    explicit Work(const BoardRules& compiled, bool atLevelStart, const SolveOptions& options)
        : rules(compiled), search(rules, atLevelStart, options) {}
    BoardRules rules;
    Search search;
};

SolveInSteps::SolveInSteps(const BoardState& board, const SolveOptions& options) {
    std::string reason;
    std::optional<BoardRules> rules = BoardRules::Compile(board, reason);
    if (!rules) {
        unsupported_.status = SolveStatus::Unsupported;
        unsupported_.reason = reason;
        return;
    }
    work_ = std::make_unique<Work>(*rules, board.atLevelStart, options);
}

SolveInSteps::~SolveInSteps() = default;
SolveInSteps::SolveInSteps(SolveInSteps&&) noexcept = default;
SolveInSteps& SolveInSteps::operator=(SolveInSteps&&) noexcept = default;

bool SolveInSteps::Advance(uint64_t boards) { return !work_ || work_->search.Advance(boards); }

bool SolveInSteps::Finished() const { return !work_ || work_->search.Done(); }

const SolveResult& SolveInSteps::Result() const { return work_ ? work_->search.Result() : unsupported_; }

uint64_t SolveInSteps::BoardsExamined() const { return work_ ? work_->search.Examined() : 0; }

uint64_t SolveInSteps::BoardsStored() const { return work_ ? work_->search.Stored() : 0; }

SolveResult Solve(const BoardState& board, const SolveOptions& options) {
    SolveInSteps search(board, options);
    search.Advance(std::numeric_limits<uint64_t>::max());
    return search.Result();
}

SolveResult Solve(const LevelData& level, const SolveOptions& options) {
    return Solve(BoardState::FromLevel(level), options);
}

std::optional<LevelMove> NextHint(const BoardState& board, const SolveOptions& options) {
    SolveResult result = Solve(board, options);
    if (result.status != SolveStatus::Solved || result.solution.empty()) return std::nullopt;
    return result.solution.front();
}

const char* SolveStatusName(SolveStatus status) {
    switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::NoSolution: return "no solution";
    case SolveStatus::GaveUp: return "gave up";
    case SolveStatus::Unsupported: return "unsupported";
    }
    return "?";
}

} // namespace Levels
