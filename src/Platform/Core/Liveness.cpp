/*
 * Hands table slots to objects and takes them back, reusing the last freed index first, so the
 * table grows only when no freed slot waits.
 */
#include "Platform/Core/Liveness.h"

namespace Platform {

std::vector<uint32_t>& LivenessRegistry::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

LiveRef LivenessRegistry::Register(void* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void LivenessRegistry::Release(LiveRef ref) {
    auto& slots = Slots();
    // A repeated release stops here; otherwise the index would be listed twice and two objects
    // would share one slot.
    if (ref.index == 0 || ref.index >= slots.size() || slots[ref.index].generation != ref.generation) return;
    slots[ref.index].object = nullptr;
    ++slots[ref.index].generation;
    FreeList().push_back(ref.index);
}

// Slot 0 is never handed out, hence the 1: with 5 slots and 2 freed, 2 are live.
size_t LivenessRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

} // namespace Platform
