#pragma once
// Numbers as the developer tools show them. The current culture is the program's
// global C++ locale (std::locale()); only its decimal point is used, there is no
// digit grouping. Infinities and NaN read "Infinity", "-Infinity" and "NaN".
#include <string>

namespace Tessaro {

char CurrentDecimalPoint();

// At least one integer digit and exactly `decimals` fraction digits ("0.0" is
// FormatFixed(v, 1), "0." is FormatFixed(v, 0)). The float is first taken to its
// 7 significant digits, then rounded half away from zero, so 2.25 gives 2.3 and
// 62.5 gives 63. A result that rounds to zero carries no sign.
std::string FormatFixed(float value, int decimals);
std::string FormatFixed(float value, int decimals, char decimalPoint);

// The shortest text that reads back as the same float ("0.5", "16.666666", "1E+10").
std::string FormatGeneral(float value);
std::string FormatGeneral(float value, char decimalPoint);
// The same with a point as separator, whatever the current culture.
std::string FormatGeneralInvariant(float value);

std::string FormatInteger(long long value);

} // namespace Tessaro
