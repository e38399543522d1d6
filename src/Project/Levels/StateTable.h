#pragma once
// The solver's memory: every distinct board it has seen, as fixed-width packed
// keys in one array, found again through an open-addressing hash index.
// Ids are dense and stable, so per-board data lives in plain parallel arrays.
#include <cstdint>
#include <vector>

namespace Levels {

class StateTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    explicit StateTable(int keyWords) : words_(static_cast<size_t>(keyWords)) { Rehash(1u << 8); }

    size_t Size() const { return count_; }
    const uint64_t* Key(uint32_t id) const { return keys_.data() + static_cast<size_t>(id) * words_; }

    // The id of `key`, adding it when new; `added` tells which.
    uint32_t Insert(const uint64_t* key, bool& added) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(static_cast<uint32_t>(slots_.size() * 2));
        const uint64_t hash = Hash(key);
        const uint32_t tag = static_cast<uint32_t>(hash >> 32);
        size_t mask = slots_.size() - 1;
        for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
            uint64_t slot = slots_[at];
            if (slot == 0) {
                uint32_t id = static_cast<uint32_t>(count_++);
                keys_.insert(keys_.end(), key, key + words_);
                slots_[at] = (static_cast<uint64_t>(tag) << 32) | (id + 1u);
                added = true;
                return id;
            }
            if (static_cast<uint32_t>(slot >> 32) == tag) {
                uint32_t id = static_cast<uint32_t>(slot) - 1u;
                if (Same(id, key)) {
                    added = false;
                    return id;
                }
            }
        }
    }

    uint32_t Find(const uint64_t* key) const {
        const uint64_t hash = Hash(key);
        const uint32_t tag = static_cast<uint32_t>(hash >> 32);
        size_t mask = slots_.size() - 1;
        for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
            uint64_t slot = slots_[at];
            if (slot == 0) return kNone;
            uint32_t id = static_cast<uint32_t>(slot) - 1u;
            if (static_cast<uint32_t>(slot >> 32) == tag && Same(id, key)) return id;
        }
    }

private:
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

    void Rehash(uint32_t size) {
        slots_.assign(size, 0);
        size_t mask = slots_.size() - 1;
        for (uint32_t id = 0; id < count_; ++id) {
            const uint64_t hash = Hash(Key(id));
            size_t at = static_cast<size_t>(hash) & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = (static_cast<uint64_t>(static_cast<uint32_t>(hash >> 32)) << 32) | (id + 1u);
        }
    }

    size_t words_;
    size_t count_ = 0;
    std::vector<uint64_t> keys_;
    std::vector<uint64_t> slots_; // hash tag << 32 | (id + 1); 0 is an empty slot
};

} // namespace Levels
