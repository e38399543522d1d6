#pragma once
// An ordered list of callables of one signature: the storage behind every
// listener and tryer slot of the reactive primitives.
//
// A call walks the list as it was when the call began, even when a listener
// adds or removes entries (or clears the slot) meanwhile: the call holds the
// storage, and a change made while anyone else holds it goes to a fresh copy.
// A change nobody watches is made in place, so adding is amortised O(1).
// Entries compare by identity (see Platform::Callable), which is what lets
// Remove find the entry it was given.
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

template <class R, class... A>
class ListenerList<R(A...)> {
public:
    using Entry = Platform::Callable<R(A...)>;
    using Storage = std::vector<Entry>;

    ListenerList() = default;
    // A list of one entry; an empty callable gives the empty list.
    ListenerList(Entry entry) { // NOLINT: implicit, so a single callable passes where a list is expected
        if (entry) entries_ = std::make_shared<Storage>(Storage{std::move(entry)});
    }
    ListenerList(std::initializer_list<Entry> entries) {
        Storage kept;
        for (const Entry& e : entries)
            if (e) kept.push_back(e);
        if (!kept.empty()) entries_ = std::make_shared<Storage>(std::move(kept));
    }

    bool IsEmpty() const { return !entries_ || entries_->empty(); }
    size_t Count() const { return entries_ ? entries_->size() : 0; }

    // Appends `entry`; the same callable may stand more than once. Appending an
    // empty callable changes nothing.
    void Add(const Entry& entry) {
        if (!entry) return;
        Own().push_back(entry);
    }

    // Drops the last occurrence of `entry`; nothing when it is absent.
    void Remove(const Entry& entry) {
        if (!entry || IsEmpty()) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i] == entry) {
                Storage& own = Own();
                own.erase(own.begin() + static_cast<std::ptrdiff_t>(i));
                if (own.empty()) entries_.reset();
                return;
            }
        }
    }

    void Clear() { entries_.reset(); }

    // The same changes as new lists, leaving this one alone.
    ListenerList Added(const Entry& entry) const& {
        ListenerList next = *this;
        next.Add(entry);
        return next;
    }
    ListenerList Added(const Entry& entry) && {
        Add(entry);
        return std::move(*this);
    }
    ListenerList Removed(const Entry& entry) const& {
        ListenerList next = *this;
        next.Remove(entry);
        return next;
    }
    ListenerList Removed(const Entry& entry) && {
        Remove(entry);
        return std::move(*this);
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

    // Iteration is over this list's own storage: iterate a copy when the entries
    // called may change the list (a copy shares the storage, and a change leaves it).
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
    // The storage to change: this list's own when nobody else holds it (no copy
    // of the list, no call walking it), else a fresh copy.
    Storage& Own() {
        if (!entries_) entries_ = std::make_shared<Storage>();
        else if (entries_.use_count() > 1) entries_ = std::make_shared<Storage>(*entries_);
        return *entries_;
    }

    static const Storage& Empty() {
        static const Storage empty;
        return empty;
    }

    // Null stands for the empty list, so empty slots cost no allocation.
    std::shared_ptr<Storage> entries_;
};

} // namespace Tessaro
