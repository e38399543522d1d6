#pragma once
// A listener list slot that any thread may add to or remove from. A mutex
// guards the slot: std::atomic<std::shared_ptr> is not lock-free on the
// standard libraries we build with (libstdc++ takes a lock inside it too), so a
// plain mutex says what happens. Readers take the current list as a whole and
// call it outside the lock, so a listener may add or remove without deadlock.
#include "Tessaro/Reactive/ListenerList.h"

#include <mutex>

namespace Tessaro {

template <class Sig>
class AtomicListenerList {
public:
    using List = ListenerList<Sig>;
    using Entry = typename List::Entry;

    AtomicListenerList() = default;
    AtomicListenerList(const AtomicListenerList&) = delete;
    AtomicListenerList& operator=(const AtomicListenerList&) = delete;

    List Load() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    // A change always builds a fresh storage: a reader on another thread may be
    // walking the old one, and whether it still does cannot be told safely here.
    void Add(const Entry& entry) {
        if (!entry) return;
        std::lock_guard lock(mutex_);
        list_ = static_cast<const List&>(list_).Added(entry);
    }

    void Remove(const Entry& entry) {
        if (!entry) return;
        std::lock_guard lock(mutex_);
        list_ = static_cast<const List&>(list_).Removed(entry);
    }

private:
    mutable std::mutex mutex_;
    List list_;
};

} // namespace Tessaro
