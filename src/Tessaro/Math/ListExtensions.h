#pragma once
// Helpers over lists and sequences. An indexable list is anything with size()
// and operator[] (std::vector, std::array, std::deque, std::string, ...); a
// sequence is anything a range-for can walk. The random helpers draw from the
// shared generator, one integer draw per pick.
//
// Where the list may be absent, pass a pointer: GetRandom and IsNullOrEmpty take
// null as an absent list. Shuffle and ForEach take references, so they cannot be
// handed an absent list at all.
#include "Platform/Core/Random.h"

#include <climits>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Tessaro {

template <class L>
concept IndexableList = requires(L& list, size_t i) {
    { list.size() } -> std::convertible_to<size_t>;
    list[i];
};

namespace detail {
// The list's value_type where it has one: the subscript of std::vector<bool> yields
// a proxy that still points into the list, which is no good as a held copy.
template <class L>
struct ListElement {
    using type = std::remove_cvref_t<decltype(std::declval<L&>()[size_t{0}])>;
};
template <class L>
    requires requires { typename L::value_type; }
struct ListElement<L> {
    using type = typename L::value_type;
};
} // namespace detail

class ListExtensions {
public:
    template <class L>
    using ElementOf = typename detail::ListElement<std::remove_cvref_t<L>>::type;

    // Calls action with each element in order. A failure raised by action ends the
    // walk and reaches the caller; an empty std::function fails at the first element.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& array, Action&& action) {
        for (auto&& element : array) action(element);
    }

    // A random element, or the element type's default value (no draw) when the list
    // is empty.
    template <IndexableList L>
    static ElementOf<L> GetRandom(const L& ts) {
        size_t count = ts.size();
        if (count == 0) return ElementOf<L>{};
        int index = Platform::Random::Range(0, CountAsInt(count));
        return ts[static_cast<size_t>(index)];
    }
    template <IndexableList L>
    static ElementOf<L> GetRandom(const L* ts) {
        if (ts == nullptr) return ElementOf<L>{};
        return GetRandom(*ts);
    }
    // The same, drawing from the caller's engine.
    template <IndexableList L, std::uniform_random_bit_generator G>
    static ElementOf<L> GetRandom(const L& ts, G& engine) {
        size_t count = ts.size();
        if (count == 0) return ElementOf<L>{};
        return ts[static_cast<size_t>(Platform::Random::Range(engine, 0, CountAsInt(count)))];
    }

    template <IndexableList L>
    static bool IsNullOrEmpty(const L& ts) {
        return ts.size() == 0;
    }
    template <IndexableList L>
    static bool IsNullOrEmpty(const L* ts) {
        return ts == nullptr || ts->size() == 0;
    }

    // Forward Fisher-Yates: for i from 0 to n - 2, swap element i with one drawn
    // from [i, n). Exactly n - 1 draws, in increasing i; none for n <= 1.
    template <IndexableList L>
    static void Shuffle(L& ts) {
        ShuffleWith(ts, [](int i, int n) { return Platform::Random::Range(i, n); });
    }
    // The same, drawing from the caller's engine.
    template <IndexableList L, std::uniform_random_bit_generator G>
    static void Shuffle(L& ts, G& engine) {
        ShuffleWith(ts, [&engine](int i, int n) { return Platform::Random::Range(engine, i, n); });
    }

private:
    template <IndexableList L, class Draw>
    static void ShuffleWith(L& ts, Draw draw) {
        int n = CountAsInt(ts.size());
        if (n - 1 < 1) return;
        for (int i = 0; i < n - 1; ++i) {
            int r = draw(i, n);
            // Read the drawn element first, then element i, as plain copies.
            ElementOf<L> drawn = ts[static_cast<size_t>(r)];
            ElementOf<L> current = ts[static_cast<size_t>(i)];
            ts[static_cast<size_t>(i)] = std::move(drawn);
            ts[static_cast<size_t>(r)] = std::move(current);
        }
    }

    // The shared generator draws ints; a list longer than that cannot be indexed by a draw.
    static int CountAsInt(size_t count) {
        if (count > static_cast<size_t>(INT_MAX)) throw std::length_error("list too long for a random index");
        return static_cast<int>(count);
    }
};

} // namespace Tessaro
