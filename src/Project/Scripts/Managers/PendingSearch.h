#pragma once
// A search under way, held by a component that works it a slice a frame. A
// copy of the component (a copied scene) starts with none: nothing has been
// asked of the copied board yet.
#include <memory>

template <class Search>
struct PendingSearch {
    std::unique_ptr<Search> search;

    PendingSearch() = default;
    PendingSearch(const PendingSearch&) {}
    PendingSearch& operator=(const PendingSearch&) {
        search.reset();
        return *this;
    }
    PendingSearch(PendingSearch&&) noexcept = default;
    PendingSearch& operator=(PendingSearch&&) noexcept = default;
};
