#pragma once
// The rules of a round on a settled board, in a compact form that the solver,
// the checker and random play share. Only two kinds of action ever change a
// settled board:
//   a move  A>B: tap A (it holds balls), then tap B, which is empty or has the
//           same top colour and holds fewer than matchCount balls. The top run of
//           A's colour goes over, cut at B's free room. Costs one move.
//   a clear A>A: tap A twice when it holds exactly matchCount balls of one colour
//           (possible only for a starting stack). The unselect ends in the same
//           clearing test as any motion, so A pops. Costs nothing.
// Every other pair of taps (a refused target, a full target, a target holding
// more than matchCount balls) ends with the same clearing test on A alone, so it
// either does nothing or is the clear above.
// After any action each container that took part clears when it holds exactly
// matchCount balls of one colour, and a `canEmpty` container left empty vanishes,
// freeing the containers whose blockers are all gone.
#include "Project/Levels/BoardState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Levels {

inline constexpr int kMaxRuleContainers = 32;
inline constexpr int kMaxStackHeight = 10; // 3 bits a ball in a 32-bit word

// One settled board. Each stack holds one 3-bit code per ball (colour + 1, so 0
// means "no ball"), the bottom ball in the lowest bits.
struct Position {
    std::array<uint32_t, kMaxRuleContainers> stacks{};
    uint32_t present = 0; // bit i: container i has not vanished
    bool operator==(const Position&) const = default;
};

enum class Outcome { Playing, Won, DeadEnd };

struct TapResult {
    bool valid = false;   // both taps reach their containers
    bool changed = false; // the board is different afterwards
    int cost = 0;         // moves spent: 1 when at least one ball passed
};

class BoardRules {
public:
    // Nothing, with `reason` set, when the board is beyond the engine's limits
    // (more than 32 containers, stacks higher than 10) or refers to a container
    // that does not exist.
    static std::optional<BoardRules> Compile(const BoardState& board, std::string& reason);

    int ContainerCount() const { return count_; }
    int MatchCount() const { return matchCount_; }
    const Position& Start() const { return start_; }

    uint32_t TappableMask(const Position& position) const;
    // Tap `from`, then tap `to`, as the game handles the pair. Not valid when
    // `from` cannot be selected (not tappable, or empty) or `to` is not tappable.
    TapResult Tap(Position& position, int from, int to) const;
    // The game's end test on a settled board: Won when it holds no ball,
    // DeadEnd when no action is left (exactly when ForEachAction visits none).
    Outcome Judge(const Position& position) const;
    bool Empty(const Position& position) const {
        uint32_t any = 0;
        for (int i = 0; i < count_; ++i) any |= position.stacks[static_cast<size_t>(i)];
        return any == 0;
    }

    // Calls visit(from, to, next, cost) for every action that changes the board.
    template <class Visit>
    void ForEachAction(const Position& position, Visit&& visit) const;

    // Reorders containers that the rules cannot tell apart, so that equivalent
    // boards mostly become equal: first those alike in every respect (canEmpty
    // flag, blockers, blocked containers), present ones and their stacks
    // together; then, among the containers still present, those alike in what
    // is left of the relation. When `order` is given, order[i] is the index
    // whose content now sits at i.
    using Order = std::array<uint8_t, kMaxRuleContainers>;
    void Canonicalize(Position& position, Order* order = nullptr) const;

    // A lower bound on the moves still needed to empty the board; never more
    // than the truth, and an action lowers it by at most its own cost.
    int LowerBound(const Position& position) const { return LowerBound(Tally(position)); }

    // What the bound counts, colour by colour. An action changes two stacks at
    // most, so a search works out a board's bound from its parent's tally and
    // those two stacks instead of from every stack again.
    struct BoundTally {
        std::array<int16_t, 8> runs{};
        std::array<int16_t, 8> breaks{}; // runs resting on another colour
        std::array<int16_t, 8> balls{};
    };
    BoundTally Tally(const Position& position) const;
    // Adds one stack's runs, breaks and balls to the tally (sign +1), or takes them off (-1).
    static void TallyStack(uint32_t stack, BoundTally& tally, int sign);
    // The tally of `after`, which an action on containers `from` and `to` made from `before`.
    static BoundTally TallyAfter(const BoundTally& before, const Position& beforePosition, const Position& after, int from,
                                 int to);
    int LowerBound(const BoundTally& tally) const;
    // Whether every colour's balls still come in whole clears.
    bool BallCountsClear(const Position& position) const;

    int KeyWords() const { return keyWords_; }
    void Pack(const Position& position, uint64_t* key) const;
    void Unpack(const uint64_t* key, Position& position) const;

    BoardState ToState(const Position& position, int movesLeft) const;

    static int Count(uint32_t stack);
    static uint32_t TopCode(uint32_t stack, int count);
    static int TopRun(uint32_t stack, int count);

private:
    struct Field {
        uint16_t word;
        uint16_t shift;
        uint32_t mask;
    };
    struct GroupLayout {
        std::vector<uint8_t> members; // indices, group after group
        std::vector<uint8_t> sizes;   // groups of two or more only
        uint32_t tappable = 0;        // present and with no present blocker
    };

    void EndProcess(Position& position, int index) const;
    bool FullOneColour(uint32_t stack) const;
    // What depends only on which containers remain, worked out once per combination.
    const GroupLayout& LayoutFor(uint32_t present) const;
    const GroupLayout& BuildLayout(uint32_t present) const;

    int count_ = 0;
    int matchCount_ = 3;
    uint32_t canEmptyMask_ = 0;
    std::array<uint32_t, kMaxRuleContainers> blockerMask_{};
    std::array<uint32_t, kMaxRuleContainers> blockingMask_{};
    std::array<int, kMaxRuleContainers> height_{}; // most balls the container can ever hold
    std::vector<int16_t> clearsOf_;                // balls / matchCount, without a division per call
    Position start_;
    GroupLayout staticGroups_; // alike whatever has vanished
    std::array<uint8_t, kMaxRuleContainers> staticGroupOf_{}; // 0: in none; else group number + 1

    std::vector<Field> stackFields_;
    Field presentField_{};      // the presence bits of the containers that can vanish
    bool anyCanVanish_ = false;
    int keyWords_ = 1;

    // Layouts depend only on which containers remain, and few combinations occur.
    mutable std::unordered_map<uint32_t, GroupLayout> layouts_;
    struct RecentLayout {
        uint32_t present = 0;
        const GroupLayout* layout = nullptr;
    };
    mutable std::array<RecentLayout, 4> recent_{};
    mutable size_t recentNext_ = 0;
};

inline int BoardRules::Count(uint32_t stack) {
    int bits = 32 - __builtin_clz(stack | 1u);
    return stack == 0 ? 0 : (bits + 2) / 3;
}

inline uint32_t BoardRules::TopCode(uint32_t stack, int count) {
    return count == 0 ? 0 : (stack >> (3 * (count - 1))) & 7u;
}

// Length of the run of the top colour, from the top down.
inline int BoardRules::TopRun(uint32_t stack, int count) {
    if (count == 0) return 0;
    uint32_t top = TopCode(stack, count);
    uint32_t repeated = top * 0x09249249u; // top in every 3-bit group
    uint32_t width = 3u * static_cast<uint32_t>(count);
    uint32_t difference = (stack ^ repeated) & (width >= 32 ? ~0u : ((1u << width) - 1u));
    if (difference == 0) return count;
    int highest = 31 - __builtin_clz(difference);
    return count - 1 - highest / 3;
}

inline bool BoardRules::FullOneColour(uint32_t stack) const {
    int count = Count(stack);
    return count == matchCount_ && TopRun(stack, count) == count;
}

inline uint32_t BoardRules::TappableMask(const Position& position) const {
    return LayoutFor(position.present).tappable;
}

inline const BoardRules::GroupLayout& BoardRules::LayoutFor(uint32_t present) const {
    // A board and the boards one action away mostly share one or two
    // combinations, so a few recent ones are kept at hand.
    for (const RecentLayout& recent : recent_)
        if (recent.layout && recent.present == present) return *recent.layout;
    return BuildLayout(present);
}

inline void BoardRules::EndProcess(Position& position, int index) const {
    uint32_t& stack = position.stacks[static_cast<size_t>(index)];
    if (FullOneColour(stack)) stack = 0;
    if (stack == 0 && (canEmptyMask_ >> index & 1u)) position.present &= ~(1u << index);
}

template <class Visit>
void BoardRules::ForEachAction(const Position& position, Visit&& visit) const {
    const uint32_t tappable = TappableMask(position);
    // Filled for tappable containers only, the only ones read.
    std::array<int, kMaxRuleContainers> counts;
    std::array<uint32_t, kMaxRuleContainers> tops;
    for (uint32_t rest = tappable; rest; rest &= rest - 1) {
        size_t i = static_cast<size_t>(__builtin_ctz(rest));
        counts[i] = Count(position.stacks[i]);
        tops[i] = TopCode(position.stacks[i], counts[i]);
    }
    for (uint32_t sources = tappable; sources; sources &= sources - 1) {
        const int from = __builtin_ctz(sources);
        const size_t f = static_cast<size_t>(from);
        const int fromCount = counts[f];
        if (fromCount == 0) continue;
        const uint32_t fromStack = position.stacks[f];
        if (FullOneColour(fromStack)) {
            Position next = position;
            EndProcess(next, from);
            visit(from, from, next, 0);
        }
        const int run = TopRun(fromStack, fromCount);
        const uint32_t colour = tops[f];
        for (uint32_t targets = tappable & ~(1u << from); targets; targets &= targets - 1) {
            const int to = __builtin_ctz(targets);
            const size_t t = static_cast<size_t>(to);
            const int toCount = counts[t];
            if (toCount >= matchCount_ || (toCount > 0 && tops[t] != colour)) continue;
            const int moved = run < matchCount_ - toCount ? run : matchCount_ - toCount;
            Position next = position;
            const int left = fromCount - moved;
            next.stacks[f] = fromStack & ((1u << (3 * left)) - 1u);
            const uint32_t pattern = colour * (0x09249249u & ((1u << (3 * moved)) - 1u));
            next.stacks[t] = position.stacks[t] | (pattern << (3 * toCount));
            EndProcess(next, to);
            EndProcess(next, from);
            visit(from, to, next, 1);
        }
    }
}

} // namespace Levels
