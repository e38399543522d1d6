#pragma once
// The shortest text that reads back as the same float or double, in the form
// the standard library's plain to_chars gives it: fixed or scientific, whichever
// is shorter (fixed on a tie), "e" with a sign and at least two exponent digits.
// Built on fmt because some standard libraries (the web's among them) have no
// floating-point to_chars. Finite values only; the callers spell NaN and the
// infinities their own way.
#include <string>

namespace Tessaro {

std::string ShortestText(float value);
std::string ShortestText(double value);

// Reads a decimal number as the nearest double, whatever the global locale's
// decimal point is. False when the text is not a number.
bool ParseDouble(const std::string& text, double& out);

} // namespace Tessaro
