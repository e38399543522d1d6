#pragma once
// An ordered, immutable list of callables of one signature: the storage behind
// every listener and tryer slot of the reactive primitives.
//
// Every change yields a new list and leaves the old one alone, so a call that is
// running keeps walking the list it started with even when a listener adds or
// removes entries (or clears the slot) meanwhile. Entries compare by identity
// (see Platform::Callable), which is what lets Removed find the entry it was given.
#include "Platform/Core/Callable.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessaro {

template <class Sig>
class ListenerList;

template <class Sig>
class AtomicListenerList;

template <class R, class... A>
class ListenerList<R(A...)> {
public:
    using Entry = Platform::Callable<R(A...)>;
    using Storage = std::vector<Entry>;

    ListenerList() = default;
    // A list of one entry; an empty callable gives the empty list.
    ListenerList(Entry entry) { // NOLINT: implicit, so a single callable passes where a list is expected
        if (entry) entries_ = std::make_shared<const Storage>(Storage{std::move(entry)});
    }
    ListenerList(std::initializer_list<Entry> entries) {
        Storage kept;
        for (const Entry& e : entries)
            if (e) kept.push_back(e);
        if (!kept.empty()) entries_ = std::make_shared<const Storage>(std::move(kept));
    }

    bool IsEmpty() const { return !entries_ || entries_->empty(); }
    size_t Count() const { return entries_ ? entries_->size() : 0; }

    // A new list with `entry` appended; the same callable may stand more than once.
    // Appending an empty callable changes nothing.
    ListenerList Added(const Entry& entry) const {
        if (!entry) return *this;
        Storage next = entries_ ? *entries_ : Storage{};
        next.push_back(entry);
        return ListenerList(std::make_shared<const Storage>(std::move(next)));
    }

    // A new list without the last occurrence of `entry`; unchanged when it is absent.
    ListenerList Removed(const Entry& entry) const {
        if (!entry || IsEmpty()) return *this;
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i] == entry) {
                Storage next = *entries_;
                next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
                return ListenerList(next.empty() ? nullptr : std::make_shared<const Storage>(std::move(next)));
            }
        }
        return *this;
    }

    // Calls every entry in order with the same arguments. The last entry's result is
    // the result (the value-initialised R for an empty list). A failure raised by an
    // entry leaves at once, so the entries after it are not called.
    R operator()(A... args) const {
        // Hold the storage for the whole call: `*this` may be the very slot that an
        // entry replaces while we are still walking it.
        std::shared_ptr<const Storage> snapshot = entries_;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const Entry& e : *snapshot) e(args...);
        } else {
            R result{};
            if (!snapshot) return result;
            for (const Entry& e : *snapshot) result = e(args...);
            return result;
        }
    }

    // Iteration is over this list's own storage; keep the list alive while iterating.
    typename Storage::const_iterator begin() const { return entries_ ? entries_->begin() : Empty().begin(); }
    typename Storage::const_iterator end() const { return entries_ ? entries_->end() : Empty().end(); }

    // Same entries in the same order.
    bool operator==(const ListenerList& o) const {
        if (entries_ == o.entries_) return true;
        if (Count() != o.Count()) return false;
        for (size_t i = 0; i < Count(); ++i)
            if (!((*entries_)[i] == (*o.entries_)[i])) return false;
        return true;
    }

private:
    friend class AtomicListenerList<R(A...)>;

    explicit ListenerList(std::shared_ptr<const Storage> entries) : entries_(std::move(entries)) {}

    static const Storage& Empty() {
        static const Storage empty;
        return empty;
    }

    // Null stands for the empty list, so empty slots cost no allocation.
    std::shared_ptr<const Storage> entries_;
};

} // namespace Tessaro
