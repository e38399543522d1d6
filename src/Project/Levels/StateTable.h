#pragma once
// The solver's memory: every distinct board it has seen, as fixed-width packed
// keys in blocks, found again through an open-addressing hash index.
// Ids are dense and stable, so per-board data lives in plain parallel arrays.
//
// A search worked a slice a frame must not stall one frame while its memory
// grows, so nothing here is copied all at once: keys go into fixed blocks that
// never move, and a grown index takes the old one's entries over a few at each
// insert, while lookups still consult the old one for those not yet moved.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Levels {

class StateTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    explicit StateTable(int keyWords) : words_(static_cast<size_t>(keyWords)) { slots_.assign(1u << 8, 0); }

    size_t Size() const { return count_; }
    const uint64_t* Key(uint32_t id) const {
        return blocks_[id >> kBlockShift].get() + static_cast<size_t>(id & (kBlockKeys - 1)) * words_;
    }

    // The id of `key`, adding it when new; `added` tells which.
    uint32_t Insert(const uint64_t* key, bool& added) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        MoveSomeOver();
        const uint32_t tag = static_cast<uint32_t>(Hash(key));
        const size_t mask = slots_.size() - 1;
        for (size_t at = tag & mask;; at = (at + 1) & mask) {
            const uint64_t slot = slots_[at];
            if (slot == 0) {
                if (const uint32_t old = FindIn(old_, tag, key); old != kNone) {
                    added = false;
                    return old;
                }
                const uint32_t id = static_cast<uint32_t>(count_++);
                if ((id & (kBlockKeys - 1)) == 0) blocks_.push_back(std::make_unique<uint64_t[]>(kBlockKeys * words_));
                uint64_t* stored = blocks_.back().get() + static_cast<size_t>(id & (kBlockKeys - 1)) * words_;
                for (size_t w = 0; w < words_; ++w) stored[w] = key[w];
                slots_[at] = (static_cast<uint64_t>(tag) << 32) | (id + 1u);
                added = true;
                return id;
            }
            if (static_cast<uint32_t>(slot >> 32) == tag) {
                const uint32_t id = static_cast<uint32_t>(slot) - 1u;
                if (Same(id, key)) {
                    added = false;
                    return id;
                }
            }
        }
    }

    uint32_t Find(const uint64_t* key) const {
        const uint32_t tag = static_cast<uint32_t>(Hash(key));
        const uint32_t id = FindIn(slots_, tag, key);
        return id != kNone ? id : FindIn(old_, tag, key);
    }

private:
    static constexpr uint32_t kBlockShift = 12;
    static constexpr uint32_t kBlockKeys = 1u << kBlockShift;
    // Old slots moved over at each insert: the old index is empty again long
    // before the new one fills up (it has half its slots and takes a quarter
    // of its own size in inserts to fill).
    static constexpr size_t kMovedPerInsert = 8;

    uint32_t FindIn(const std::vector<uint64_t>& slots, uint32_t tag, const uint64_t* key) const {
        if (slots.empty()) return kNone;
        const size_t mask = slots.size() - 1;
        for (size_t at = tag & mask;; at = (at + 1) & mask) {
            const uint64_t slot = slots[at];
            if (slot == 0) return kNone;
            const uint32_t id = static_cast<uint32_t>(slot) - 1u;
            if (static_cast<uint32_t>(slot >> 32) == tag && Same(id, key)) return id;
        }
    }

    bool Same(uint32_t id, const uint64_t* key) const {
        const uint64_t* stored = Key(id);
        for (size_t w = 0; w < words_; ++w)
            if (stored[w] != key[w]) return false;
        return true;
    }

    uint64_t Hash(const uint64_t* key) const {
        uint64_t hash = 0x9E3779B97F4A7C15ull;
        for (size_t w = 0; w < words_; ++w) {
            hash = (hash ^ key[w]) * 0xBF58476D1CE4E5B9ull;
            hash ^= hash >> 31;
        }
        hash *= 0x94D049BB133111EBull;
        return hash ^ (hash >> 29);
    }

    // A slot keeps the low half of its key's hash, which says where the key
    // belongs in an index of any size, so moving it over reads no key.
    void Place(uint64_t slot) {
        const size_t mask = slots_.size() - 1;
        size_t at = static_cast<size_t>(slot >> 32) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }

    void Grow() {
        // Never two old indexes at once (cannot happen at kMovedPerInsert; kept whole for safety).
        while (!old_.empty()) MoveSomeOver();
        old_.assign(slots_.size() * 2, 0);
        old_.swap(slots_);
        moved_ = 0;
    }

    // An old entry is moved before it is looked up in the new index only by
    // chance: until then a lookup that misses the new index tries the old.
    // Old slots keep their entries until the old index goes, so its probe
    // chains stay whole.
    void MoveSomeOver() {
        if (old_.empty()) return;
        const size_t end = std::min(old_.size(), moved_ + kMovedPerInsert);
        for (; moved_ < end; ++moved_)
            if (old_[moved_] != 0) Place(old_[moved_]);
        if (moved_ == old_.size()) std::vector<uint64_t>().swap(old_);
    }

    size_t words_;
    size_t count_ = 0;
    std::vector<std::unique_ptr<uint64_t[]>> blocks_;
    std::vector<uint64_t> slots_; // low half of the hash << 32 | (id + 1); 0 is an empty slot
    std::vector<uint64_t> old_;   // the index before the last growth, while its entries move over
    size_t moved_ = 0;            // old slots moved so far
};

} // namespace Levels
