#pragma once
// The two questions an observable value asks of its element type: can a value
// be absent (null), and are two values equal.
//
// Absent values exist for pointer-like types (anything comparable with nullptr:
// raw and smart pointers, std::function) and for std::optional. Equality is the
// type's operator==, with two refinements for floating point: NaN equals NaN (so
// assigning NaN to NaN is no change) and 0 equals -0. Pointers compare by identity.
#include <cmath>
#include <optional>
#include <type_traits>

namespace Tessaro::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
concept PointerLike = !IsOptional<T>::value && requires(const T& v) {
    { v == nullptr } -> std::convertible_to<bool>;
};

template <class T>
constexpr bool CanBeNull = IsOptional<T>::value || PointerLike<T>;

template <class T>
bool IsNull(const T& v) {
    if constexpr (IsOptional<T>::value) return !v.has_value();
    else if constexpr (PointerLike<T>) return v == nullptr;
    else return false;
}

template <class T>
bool ValueEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (IsOptional<T>::value) {
        if (a.has_value() != b.has_value()) return false;
        return !a.has_value() || ValueEquals(*a, *b);
    } else {
        return static_cast<bool>(a == b);
    }
}

} // namespace Tessaro::detail
