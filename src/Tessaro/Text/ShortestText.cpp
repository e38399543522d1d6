#include "Tessaro/Text/ShortestText.h"

#include <fmt/format.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace Tessaro {

namespace {

// fmt finds the shortest digits but lays them out by rules of its own; take the
// digits and the decimal exponent from its text and lay them out again.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading or trailing zeros, except "0" for zero
    int exponent = 0;   // of the first digit: value = d.ddd x 10^exponent
};

Decimal Split(std::string_view text) {
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
    const auto point = mantissa.find('.');
    const int integerDigits = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    std::string all;
    for (char c : mantissa)
        if (c != '.') all.push_back(c);
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.assign(1, '0');
        return d;
    }
    const auto last = all.find_last_not_of('0');
    d.digits = all.substr(first, last - first + 1);
    d.exponent = exponent + integerDigits - 1 - static_cast<int>(first);
    return d;
}

template <class F>
std::string Layout(const Decimal& d, F value) {
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    const int exponentDigits = (e <= -100 || e >= 100) ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    int fixedLength = 0;
    if (e >= 0) fixedLength = n <= e + 1 ? e + 1 : n + 1;
    else fixedLength = 1 + 1 + (-e - 1) + n;

    std::string out = d.negative ? "-" : "";
    if (fixedLength <= scientificLength) {
        if (e >= 0) {
            if (n <= e + 1) {
                // A whole number: fixed notation writes its exact value, whose
                // digits past the shortest ones need not be zeros (123456792, not
                // 123456790). It has as many characters, so the choice stands.
                return fmt::format("{:.0f}", value);
            } else {
                out.append(d.digits, 0, static_cast<std::size_t>(e + 1));
                out += '.';
                out.append(d.digits, static_cast<std::size_t>(e + 1), std::string::npos);
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-e - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits.front();
    if (n > 1) {
        out += '.';
        out.append(d.digits, 1, std::string::npos);
    }
    out += fmt::format("e{}{:0{}}", e < 0 ? '-' : '+', e < 0 ? -e : e, exponentDigits);
    return out;
}

template <class F>
std::string Shortest(F value) {
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), "{}", value);
    return Layout(Split(std::string_view(text.data(), text.size())), value);
}

} // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

bool ParseDouble(const std::string& text, double& out) {
    // strtod reads the global locale's decimal point, so hand it that point.
    std::string local = text;
    const char point = *std::localeconv()->decimal_point;
    if (point != '.')
        for (char& c : local)
            if (c == '.') c = point;
    if (local.empty()) return false;
    char* end = nullptr;
    out = std::strtod(local.c_str(), &end);
    return end == local.c_str() + local.size();
}

} // namespace Tessaro
