/*
 * Turns a board into bit masks and packed stacks once, then plays, compares, bounds and stores
 * positions on that form. Compile fixes everything that stays constant during a round: masks,
 * heights, groups of interchangeable containers and the key layout; the other methods read it and
 * work on a Position owned by the caller. Whatever depends on which containers remain is built on
 * demand by BuildLayout and cached by presence mask, which Tap, Judge and Canonicalize all go
 * through. ToState and Unpack lead back from the compact forms.
 */
#include "Project/Levels/BoardRules.h"

#include "Project/Levels/PlayCanGoOn.h"

#include <algorithm>

namespace Levels {

// Checks each limit before the data it protects is used: the container count before the fixed
// arrays are filled, matchCount before it divides, the stack height before balls are shifted into
// a word.
std::optional<BoardRules> BoardRules::Compile(const BoardState& board, std::string& reason) {
    const int count = static_cast<int>(board.containers.size());
    if (count > kMaxRuleContainers) {
        reason = "more than " + std::to_string(kMaxRuleContainers) + " containers";
        return std::nullopt;
    }
    if (board.matchCount < 1 || board.matchCount > kMaxStackHeight) {
        reason = "matchCount outside 1.." + std::to_string(kMaxStackHeight);
        return std::nullopt;
    }
    BoardRules rules;
    rules.count_ = count;
    rules.matchCount_ = board.matchCount;
    // Covers every ball total a board can reach, up to all containers at full height. With a
    // matchCount of 3, entry 7 is 2.
    for (int balls = 0; balls <= kMaxRuleContainers * kMaxStackHeight; ++balls)
        rules.clearsOf_.push_back(static_cast<int16_t>(balls / board.matchCount));
    for (int i = 0; i < count; ++i) {
        const BoardContainer& container = board.containers[static_cast<size_t>(i)];
        const size_t at = static_cast<size_t>(i);
        if (container.balls.size() > static_cast<size_t>(kMaxStackHeight)) {
            reason = "a stack higher than " + std::to_string(kMaxStackHeight) + " balls";
            return std::nullopt;
        }
        // Moves fill a target only up to matchCount, so a stack exceeds that only if it started
        // higher. This maximum therefore holds for the whole round and sets the width of the key
        // field.
        rules.height_[at] = std::max(board.matchCount, static_cast<int>(container.balls.size()));
        uint32_t stack = 0;
        for (size_t k = 0; k < container.balls.size(); ++k) {
            int code = static_cast<int>(container.balls[k]) + 1;
            if (code < 1 || code > kBallColorCount) {
                reason = "a ball of an unknown colour";
                return std::nullopt;
            }
            // The bottom ball goes in the lowest bits: codes 1 then 2 give 1 + (2 << 3) = 17. The
            // tenth ball starts at bit 27, so the tallest stack still fits.
            stack |= static_cast<uint32_t>(code) << (3 * k);
        }
        // Balls of a container that is gone are gone with it.
        rules.start_.stacks[at] = container.present ? stack : 0;
        if (container.present) rules.start_.present |= 1u << i;
        // A container that is already gone can only ever be gone; giving it a
        // presence bit like a canEmpty one keeps that in the key.
        if (container.canEmpty || !container.present) rules.canEmptyMask_ |= 1u << i;
        for (int blocker : container.blockers) {
            if (blocker < 0 || blocker >= count || blocker == i) {
                reason = "a blocker that is not another container of the board";
                return std::nullopt;
            }
            // The relation is stored in both directions, because two containers are
            // interchangeable only if they wait for the same ones and hold back the same ones.
            rules.blockerMask_[at] |= 1u << blocker;
            rules.blockingMask_[static_cast<size_t>(blocker)] |= 1u << i;
        }
    }

    std::array<bool, kMaxRuleContainers> taken{};
    for (int i = 0; i < count; ++i) {
        const size_t a = static_cast<size_t>(i);
        if (taken[a]) continue;
        size_t first = rules.staticGroups_.members.size();
        rules.staticGroups_.members.push_back(static_cast<uint8_t>(i));
        for (int j = i + 1; j < count; ++j) {
            const size_t b = static_cast<size_t>(j);
            // Being alike is equality of four properties, so comparing with the first member is
            // enough for the whole group. Height has to match too: contents swapped into a lower
            // container would overrun its key field.
            bool same = !taken[b] && (rules.canEmptyMask_ >> i & 1u) == (rules.canEmptyMask_ >> j & 1u) &&
                        rules.height_[a] == rules.height_[b] && rules.blockerMask_[a] == rules.blockerMask_[b] &&
                        rules.blockingMask_[a] == rules.blockingMask_[b];
            if (!same) continue;
            taken[b] = true;
            rules.staticGroups_.members.push_back(static_cast<uint8_t>(j));
        }
        size_t size = rules.staticGroups_.members.size() - first;
        if (size < 2) {
            rules.staticGroups_.members.resize(first);
        } else {
            rules.staticGroups_.sizes.push_back(static_cast<uint8_t>(size));
            // The size was pushed just above, so the first group gets number 1 and 0 stays free
            // for "in no group".
            for (size_t k = first; k < rules.staticGroups_.members.size(); ++k)
                rules.staticGroupOf_[rules.staticGroups_.members[k]] = static_cast<uint8_t>(rules.staticGroups_.sizes.size());
        }
    }

    // Key layout: each stack gets 3 bits a ball it can ever hold, then the
    // presence bits; no field straddles two words.
    int word = 0;
    int used = 0;
    // Hands out fields in order and opens a new word when one does not fit. With stacks of 3 balls
    // a field takes 9 bits: seven fill 63 bits, and the eighth starts word 1 at shift 0.
    auto place = [&](int width) {
        if (used + width > 64) {
            ++word;
            used = 0;
        }
        Field field{static_cast<uint16_t>(word), static_cast<uint16_t>(used),
                    width >= 32 ? ~0u : static_cast<uint32_t>((1ull << width) - 1)};
        used += width;
        return field;
    };
    for (int i = 0; i < count; ++i) rules.stackFields_.push_back(place(3 * rules.height_[static_cast<size_t>(i)]));
    // The presence bits go in as one word-sized field when any container can vanish.
    rules.anyCanVanish_ = rules.canEmptyMask_ != 0;
    // One bit is reserved per container, not just for those that can vanish, so the mask goes in
    // and out without moving bits.
    if (rules.anyCanVanish_) rules.presentField_ = place(count);
    rules.keyWords_ = word + 1;
    return rules;
}

// An invalid pair leaves the position untouched. A valid but refused pair still ends with the
// clearing test on the source, which is how tapping a full single-coloured stack twice clears it
// at no cost.
TapResult BoardRules::Tap(Position& position, int from, int to) const {
    TapResult result;
    if (from < 0 || from >= count_ || to < 0 || to >= count_) return result;
    const uint32_t tappable = TappableMask(position);
    const size_t f = static_cast<size_t>(from);
    const size_t t = static_cast<size_t>(to);
    if (!(tappable >> from & 1u) || !(tappable >> to & 1u) || position.stacks[f] == 0) return result;
    result.valid = true;
    const Position before = position;

    const int fromCount = Count(position.stacks[f]);
    const int toCount = Count(position.stacks[t]);
    const uint32_t colour = TopCode(position.stacks[f], fromCount);
    const bool refused = toCount == matchCount_ || from == to || (toCount > 0 && TopCode(position.stacks[t], toCount) != colour);
    if (!refused) {
        // A target holding more than matchCount balls takes none, yet both ends still run.
        int moved = toCount < matchCount_ ? std::min(TopRun(position.stacks[f], fromCount), matchCount_ - toCount) : 0;
        // With a matchCount of 3, a source of 1 2 2 and a target of 2 2 pass min(2, 3 - 2) = 1
        // ball: the source keeps 1 2 and the target reaches 2 2 2 and clears.
        if (moved > 0) {
            const int left = fromCount - moved;
            // At least one ball leaves, so at most 9 remain and the shift stays below 32. The
            // target's bits above its top ball are zero, which lets the loop below add balls with
            // a plain OR.
            position.stacks[f] &= (1u << (3 * left)) - 1u;
            for (int k = 0; k < moved; ++k) position.stacks[t] |= colour << (3 * (toCount + k));
            result.cost = 1;
        }
        EndProcess(position, to);
    }
    EndProcess(position, from);
    result.changed = !(position == before);
    return result;
}

// The empty board is tested first; otherwise it would reach the check for remaining actions and
// could not be reported as won. Only tappable containers are passed on, each with its ball count,
// top colour and whether it is a single run.
Outcome BoardRules::Judge(const Position& position) const {
    uint32_t anyBall = 0;
    for (int i = 0; i < count_; ++i) anyBall |= position.stacks[static_cast<size_t>(i)];
    if (!anyBall) return Outcome::Won;
    std::array<TappableStack, kMaxRuleContainers> stacks;
    size_t count = 0;
    for (uint32_t rest = TappableMask(position); rest; rest &= rest - 1) {
        const uint32_t stack = position.stacks[static_cast<size_t>(__builtin_ctz(rest))];
        const int balls = Count(stack);
        stacks[count++] = TappableStack{balls, static_cast<int>(TopCode(stack, balls)), TopRun(stack, balls) == balls};
    }
    return PlayCanGoOn(std::span(stacks.data(), count), matchCount_) ? Outcome::Playing : Outcome::DeadEnd;
}

// Masks the blocker relation with the containers still present, so containers that differed only
// in vanished ones become alike: if A waited for C alone and B for none, the two can match once C
// is gone.
const BoardRules::GroupLayout& BoardRules::BuildLayout(uint32_t present) const {
    auto found = layouts_.find(present);
    if (found == layouts_.end()) {
        GroupLayout layout;
        for (uint32_t rest = present; rest; rest &= rest - 1) {
            int i = __builtin_ctz(rest);
            if ((blockerMask_[static_cast<size_t>(i)] & present) == 0) layout.tappable |= 1u << i;
        }
        std::array<bool, kMaxRuleContainers> taken{};
        for (int i = 0; i < count_; ++i) {
            const size_t a = static_cast<size_t>(i);
            if (taken[a] || !(present >> i & 1u)) continue;
            size_t first = layout.members.size();
            layout.members.push_back(static_cast<uint8_t>(i));
            for (int j = i + 1; j < count_; ++j) {
                const size_t b = static_cast<size_t>(j);
                if (taken[b] || !(present >> j & 1u)) continue;
                bool same = (canEmptyMask_ >> i & 1u) == (canEmptyMask_ >> j & 1u) && height_[a] == height_[b] &&
                            (blockerMask_[a] & present) == (blockerMask_[b] & present) &&
                            (blockingMask_[a] & present) == (blockingMask_[b] & present);
                if (!same) continue;
                taken[b] = true;
                layout.members.push_back(static_cast<uint8_t>(j));
            }
            size_t size = layout.members.size() - first;
            // The present members of a group alike in every respect come out of
            // the first pass already in order; sorting them again changes nothing.
            const uint8_t staticGroup = staticGroupOf_[static_cast<size_t>(i)];
            bool sortedAlready = staticGroup != 0;
            size_t presentInStatic = 0;
            for (int j = 0; j < count_; ++j)
                if (staticGroupOf_[static_cast<size_t>(j)] == staticGroup && (present >> j & 1u)) ++presentInStatic;
            for (size_t k = first; k < layout.members.size() && sortedAlready; ++k)
                sortedAlready = staticGroupOf_[layout.members[k]] == staticGroup;
            // Counting the present members of the static group shows that this group is exactly
            // those members and not a part of them. Only then has the first pass put them in
            // order.
            sortedAlready = sortedAlready && presentInStatic == size;
            if (size < 2 || sortedAlready) {
                layout.members.resize(first);
            } else {
                layout.sizes.push_back(static_cast<uint8_t>(size));
            }
        }
        found = layouts_.emplace(present, std::move(layout)).first;
    }
    // The map's elements do not move when it grows, so the stored pointer stays good. The four
    // recent entries are overwritten in turn, whether or not they were hit lately.
    recent_[recentNext_] = RecentLayout{present, &found->second};
    recentNext_ = (recentNext_ + 1) % recent_.size();
    return found->second;
}

namespace {

// Sorts the contents of one group of interchangeable slots by `keys`,
// carrying the stacks, the presence bits and the order along.
void SortGroup(const uint8_t* members, size_t size, std::array<uint64_t, kMaxRuleContainers>& keys, Position& position,
               BoardRules::Order* order) {
    // For two members the keys are only compared; stack, presence bit and order entry must all
    // change places together, or a stack would end up under the wrong presence bit.
    if (size == 2) {
        // The common case, two alike: at most one swap.
        if (keys[0] <= keys[1]) return;
        const uint8_t a = members[0], b = members[1];
        std::swap(position.stacks[a], position.stacks[b]);
        const uint32_t bitA = position.present >> a & 1u, bitB = position.present >> b & 1u;
        position.present = (position.present & ~((1u << a) | (1u << b))) | bitB << a | bitA << b;
        if (order) std::swap((*order)[a], (*order)[b]);
        return;
    }
    // Keys take at most 33 bits and places 0 to 31 take 5, so both fit in one word and equal keys
    // keep their order. Keys 9, 4, 4 become 288, 129, 130, which sort to the places 1, 2, 0.
    std::array<uint64_t, kMaxRuleContainers> entries;
    for (size_t k = 0; k < size; ++k) entries[k] = keys[k] << 5 | k; // the member's place rides in the low bits
    // Groups are small; insertion sort beats anything cleverer here.
    for (size_t k = 1; k < size; ++k) {
        uint64_t value = entries[k];
        size_t m = k;
        for (; m > 0 && entries[m - 1] > value; --m) entries[m] = entries[m - 1];
        entries[m] = value;
    }
    // The old contents are copied out first, because writing one member would otherwise destroy
    // what a later member still has to receive.
    std::array<uint32_t, kMaxRuleContainers> stacks;
    std::array<uint32_t, kMaxRuleContainers> present;
    std::array<uint8_t, kMaxRuleContainers> from;
    for (size_t k = 0; k < size; ++k) {
        stacks[k] = position.stacks[members[k]];
        present[k] = position.present >> members[k] & 1u;
        if (order) from[k] = (*order)[members[k]];
    }
    for (size_t k = 0; k < size; ++k) {
        size_t source = static_cast<size_t>(entries[k] & 31u);
        uint8_t target = members[k];
        position.stacks[target] = stacks[source];
        position.present = (position.present & ~(1u << target)) | present[source] << target;
        if (order) (*order)[target] = from[source];
    }
}

} // namespace

void BoardRules::Canonicalize(Position& position, Order* order) const {
    if (order)
        for (size_t i = 0; i < order->size(); ++i) (*order)[i] = static_cast<uint8_t>(i);
    std::array<uint64_t, kMaxRuleContainers> keys;
    size_t at = 0;
    // The presence bit sits above the 32 stack bits, so vanished members sort to the front and the
    // present ones follow in ascending order of stack. It also tells a vanished container from a
    // present empty one.
    for (uint8_t size : staticGroups_.sizes) {
        const uint8_t* members = staticGroups_.members.data() + at;
        for (size_t k = 0; k < size; ++k)
            keys[k] = static_cast<uint64_t>(position.present >> members[k] & 1u) << 32 | position.stacks[members[k]];
        SortGroup(members, size, keys, position, order);
        at += size;
    }
    // The first pass can move presence bits between containers, so the layout must be looked up
    // after it. The second pass moves contents among present containers only, which leaves this
    // layout valid throughout.
    const GroupLayout& layout = LayoutFor(position.present);
    at = 0;
    for (uint8_t size : layout.sizes) {
        const uint8_t* members = layout.members.data() + at;
        for (size_t k = 0; k < size; ++k) keys[k] = position.stacks[members[k]];
        SortGroup(members, size, keys, position, order);
        at += size;
    }
}

// Walks from the bottom ball up and charges a break to the colour lying on top. Codes 1 1 2 add
// one run and two balls to colour 1, and one run, one break and one ball to colour 2.
void BoardRules::TallyStack(uint32_t stack, BoundTally& tally, int sign) {
    const auto step = static_cast<int16_t>(sign);
    uint32_t previous = 0;
    for (; stack; stack >>= 3) {
        const uint32_t code = stack & 7u;
        tally.balls[code] = static_cast<int16_t>(tally.balls[code] + step);
        if (code != previous) {
            tally.runs[code] = static_cast<int16_t>(tally.runs[code] + step);
            if (previous) tally.breaks[code] = static_cast<int16_t>(tally.breaks[code] + step);
        }
        previous = code;
    }
}

// Assumes all stacks but these two are equal in both positions, so it must run before `after` is
// canonicalized, which may move other stacks.
BoardRules::BoundTally BoardRules::TallyAfter(const BoundTally& before, const Position& beforePosition,
                                              const Position& after, int from, int to) {
    BoundTally tally = before;
    const size_t f = static_cast<size_t>(from), t = static_cast<size_t>(to);
    TallyStack(beforePosition.stacks[f], tally, -1);
    TallyStack(after.stacks[f], tally, 1);
    // A clear names the same container twice; counting it again would apply its change twice.
    if (t != f) {
        TallyStack(beforePosition.stacks[t], tally, -1);
        TallyStack(after.stacks[t], tally, 1);
    }
    return tally;
}

BoardRules::BoundTally BoardRules::Tally(const Position& position) const {
    BoundTally tally;
    for (int i = 0; i < count_; ++i) TallyStack(position.stacks[static_cast<size_t>(i)], tally, 1);
    return tally;
}

int BoardRules::LowerBound(const BoundTally& tally) const {
    // Per colour: every run resting on another colour must be lifted off once
    // (a move uncovers at most one such boundary), and runs must merge until
    // each clear holds a single one (a move merges at most two runs).
    int bound = 0;
    for (size_t code = 1; code <= static_cast<size_t>(kBallColorCount); ++code) {
        // Six balls in 4 runs with a matchCount of 3 need 4 - 2 = 2 merges. A clear takes away one
        // run and one whole clear of balls, so it leaves this figure unchanged.
        const int merges = tally.runs[code] - clearsOf_[static_cast<size_t>(tally.balls[code])];
        // The larger of the two counts, not their sum, because one move can lift a run off another
        // colour and merge it as well. Colours do add up, since a move carries balls of one colour
        // only.
        bound += std::max(static_cast<int>(tally.breaks[code]), merges);
    }
    return bound;
}

// Balls leave the board only matchCount at a time and in one colour, so the remainders never
// change: with 7 balls of a colour and a matchCount of 3, one is always left and the board cannot
// be emptied.
bool BoardRules::BallCountsClear(const Position& position) const {
    std::array<int, 8> balls{};
    for (int i = 0; i < count_; ++i)
        for (uint32_t stack = position.stacks[static_cast<size_t>(i)]; stack; stack >>= 3) ++balls[stack & 7u];
    for (int count : balls)
        if (count % matchCount_ != 0) return false;
    return true;
}

// The caller provides KeyWords() words. They are zeroed first because the fields are merged in
// with OR.
void BoardRules::Pack(const Position& position, uint64_t* key) const {
    for (int w = 0; w < keyWords_; ++w) key[w] = 0;
    for (int i = 0; i < count_; ++i) {
        const Field& field = stackFields_[static_cast<size_t>(i)];
        key[field.word] |= static_cast<uint64_t>(position.stacks[static_cast<size_t>(i)]) << field.shift;
    }
    // Containers that cannot vanish are present in every position, so their bits are masked out
    // and Unpack restores them from the container count.
    if (anyCanVanish_) key[presentField_.word] |= static_cast<uint64_t>(position.present & canEmptyMask_) << presentField_.shift;
}

// Stacks beyond the container count are not written, though comparing two positions looks at them
// too.
void BoardRules::Unpack(const uint64_t* key, Position& position) const {
    // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full set of
    // containers.
    position.present = count_ == 32 ? ~0u : (1u << count_) - 1u;
    position.present &= ~canEmptyMask_;
    for (int i = 0; i < count_; ++i) {
        const Field& field = stackFields_[static_cast<size_t>(i)];
        position.stacks[static_cast<size_t>(i)] = static_cast<uint32_t>(key[field.word] >> field.shift) & field.mask;
    }
    if (anyCanVanish_) position.present |= static_cast<uint32_t>(key[presentField_.word] >> presentField_.shift) & canEmptyMask_;
}

// Lists balls from the bottom up, undoing the colour + 1 code, and blockers in ascending index,
// including those that have vanished. A container already gone at the start comes out with
// canEmpty set, because Compile put it in that mask.
BoardState BoardRules::ToState(const Position& position, int movesLeft) const {
    BoardState board;
    board.matchCount = matchCount_;
    board.movesLeft = movesLeft;
    board.atLevelStart = false;
    for (int i = 0; i < count_; ++i) {
        BoardContainer container;
        for (uint32_t stack = position.stacks[static_cast<size_t>(i)]; stack; stack >>= 3)
            container.balls.push_back(static_cast<BallColor>((stack & 7u) - 1));
        container.canEmpty = canEmptyMask_ >> i & 1u;
        container.present = position.present >> i & 1u;
        for (uint32_t rest = blockerMask_[static_cast<size_t>(i)]; rest; rest &= rest - 1) container.blockers.push_back(__builtin_ctz(rest));
        board.containers.push_back(std::move(container));
    }
    return board;
}

} // namespace Levels
