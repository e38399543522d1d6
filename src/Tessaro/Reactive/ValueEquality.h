#pragma once
// The two questions an observable value asks of its element type: can a value
// be absent (null), and are two values equal.
//
// Absent values exist for references: raw pointers, std::shared_ptr,
// std::unique_ptr, std::function and engine handles (Platform::Ref, which also
// reads as absent once its object was destroyed); and for std::optional. The list
// is closed on purpose: "comparable with nullptr" would also take in std::string,
// whose comparison with a null character pointer is undefined.
//
// Equality is the type's operator==, with two refinements for floating point: NaN
// equals NaN (so assigning NaN to NaN is no change) and 0 equals -0. References
// compare by identity.
#include "Platform/Scene/Ref.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Tessaro::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsNullableReference : std::bool_constant<std::is_pointer_v<T> || std::is_member_pointer_v<T>> {};
template <class U>
struct IsNullableReference<std::shared_ptr<U>> : std::true_type {};
template <class U, class D>
struct IsNullableReference<std::unique_ptr<U, D>> : std::true_type {};
template <class S>
struct IsNullableReference<std::function<S>> : std::true_type {};
template <class U>
struct IsNullableReference<Platform::Ref<U>> : std::true_type {};

template <class T>
concept PointerLike = IsNullableReference<T>::value;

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
