#pragma once
// A listener list slot whose add and remove are atomic: the new list is built
// from the one that was read and swapped in by compare-and-swap, and the whole
// step is retried whenever another thread changed the slot in between, so no
// concurrent registration is lost. Readers take the current list as a whole.
#include "Platform/Core/Compat.h"
#include "Tessaro/Reactive/ListenerList.h"

#include <atomic>
#include <memory>

namespace Tessaro {

template <class Sig>
class AtomicListenerList {
public:
    using List = ListenerList<Sig>;
    using Entry = typename List::Entry;

    AtomicListenerList() = default;
    AtomicListenerList(const AtomicListenerList&) = delete;
    AtomicListenerList& operator=(const AtomicListenerList&) = delete;

    List Load() const { return List(slot_.load(std::memory_order_acquire)); }

    void Add(const Entry& entry) {
        if (!entry) return;
        Update([&](const List& current) { return current.Added(entry); });
    }

    void Remove(const Entry& entry) {
        if (!entry) return;
        Update([&](const List& current) { return current.Removed(entry); });
    }

private:
    template <class Change>
    void Update(Change change) {
        std::shared_ptr<const typename List::Storage> seen = slot_.load(std::memory_order_acquire);
        for (;;) {
            List next = change(List(seen));
            if (next.entries_ == seen) return; // nothing to change (e.g. removing an absent entry)
            // On failure `seen` is refreshed with the list that beat us; build again from it.
            if (slot_.compare_exchange_weak(seen, next.entries_, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
                return;
        }
    }

    Platform::AtomicSharedPtr<const typename List::Storage> slot_;
};

} // namespace Tessaro
