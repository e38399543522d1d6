#pragma once
// The text form the value debugger shows for a value: True/False for bools,
// culture-formatted numbers, texts as they are, and for anything else its
// ValueText overload (found by argument-dependent lookup) or its operator<<
// written with the current locale.
#include "Tessaro/Debugging/NumberText.h"

#include <concepts>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tessaro {

inline std::string ValueText(bool value) { return value ? "True" : "False"; }
inline std::string ValueText(float value) { return FormatGeneral(value); }
inline std::string ValueText(double value) { return FormatGeneral(static_cast<float>(value)); }
inline std::string ValueText(const std::string& value) { return value; }
inline std::string ValueText(std::string_view value) { return std::string(value); }
// An absent text shows as empty.
inline std::string ValueText(const char* value) { return value ? std::string(value) : std::string(); }

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ValueText(T value) {
    if constexpr (std::is_signed_v<T>) return FormatInteger(static_cast<long long>(value));
    else return std::to_string(static_cast<unsigned long long>(value));
}

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

template <class T>
    requires(!std::is_arithmetic_v<T> && Streamable<T>)
std::string ValueText(const T& value) {
    std::ostringstream out;
    out.imbue(std::locale());
    out << value;
    return out.str();
}

template <class T>
concept HasValueText = requires(const T& v) {
    { ValueText(v) } -> std::convertible_to<std::string>;
};

} // namespace Tessaro
