#include "Tessaro/Debugging/NumberText.h"

#include "Tessaro/Text/ShortestText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale>

namespace Tessaro {

namespace {
// Significant digits a float is formatted from before custom rounding.
constexpr int FloatDigits = 7;

bool NonFinite(float value, std::string& out) {
    if (std::isnan(value)) out = "NaN";
    else if (std::isinf(value)) out = value > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}
} // namespace

char CurrentDecimalPoint() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

std::string FormatFixed(float value, int decimals) { return FormatFixed(value, decimals, CurrentDecimalPoint()); }

std::string FormatFixed(float value, int decimals, char decimalPoint) {
    std::string special;
    if (NonFinite(value, special)) return special;
    decimals = std::clamp(decimals, 0, 15);

    // d.dddddde+XX: the float's first 7 significant digits and its decimal exponent.
    const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), FloatDigits - 1);
    const std::string_view text(scientific);
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c != '.') digits.push_back(c);
    const int exponent = std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());

    // The value is 0.digits x 10^(exponent + 1); keep the digits up to the last
    // wanted decimal, rounding on the first one dropped.
    const int integerDigits = exponent + 1;
    const int keep = integerDigits + decimals;
    std::string kept; // digits of value x 10^decimals, rounded
    if (keep >= 0) {
        kept = digits.substr(0, static_cast<size_t>(std::min<int>(keep, FloatDigits)));
        kept.append(static_cast<size_t>(std::max(0, keep - FloatDigits)), '0');
        bool roundUp = keep < FloatDigits && digits[static_cast<size_t>(keep)] >= '5';
        for (size_t i = kept.size(); roundUp && i-- > 0;) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                roundUp = false;
            }
        }
        if (roundUp) kept.insert(kept.begin(), '1');
    }
    // Pad on the left so there is at least one integer digit.
    if (static_cast<int>(kept.size()) < decimals + 1)
        kept.insert(0, static_cast<size_t>(decimals + 1 - static_cast<int>(kept.size())), '0');

    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    const size_t split = kept.size() - static_cast<size_t>(decimals);
    out.append(kept, 0, split);
    if (decimals > 0) {
        out.push_back(decimalPoint);
        out.append(kept, split, std::string::npos);
    }
    return out;
}

std::string FormatGeneral(float value) { return FormatGeneral(value, CurrentDecimalPoint()); }

std::string FormatGeneral(float value, char decimalPoint) {
    std::string out;
    if (NonFinite(value, out)) return out;
    out = ShortestText(value);
    // The invariant general form writes its exponent with a capital E.
    std::replace(out.begin(), out.end(), 'e', 'E');
    std::replace(out.begin(), out.end(), '.', decimalPoint);
    return out;
}

std::string FormatGeneralInvariant(float value) { return FormatGeneral(value, '.'); }

std::string FormatInteger(long long value) { return std::to_string(value); }

} // namespace Tessaro
