#pragma once
// The liveness test behind every handle: each live engine object owns a slot in
// one table; destroying it bumps the slot's generation, so every reference taken
// before tests as absent from then on, whatever happens to the memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

struct LiveRef {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;

    bool IsAlive() const;
    // The object's address while alive, else nullptr.
    void* Resolve() const;
    bool operator==(const LiveRef&) const = default;
};

class LivenessRegistry {
public:
    static LiveRef Register(void* object);
    // Marks the slot dead at once; the slot is reused later under a new generation.
    static void Release(LiveRef ref);
    static size_t LiveCount();

private:
    struct Slot {
        void* object = nullptr;
        uint32_t generation = 1;
    };
    friend struct LiveRef;
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

inline std::vector<LivenessRegistry::Slot>& LivenessRegistry::Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

inline bool LiveRef::IsAlive() const {
    auto& slots = LivenessRegistry::Slots();
    return index != 0 && index < slots.size() && slots[index].generation == generation &&
           slots[index].object != nullptr;
}

inline void* LiveRef::Resolve() const { return IsAlive() ? LivenessRegistry::Slots()[index].object : nullptr; }

} // namespace Platform
