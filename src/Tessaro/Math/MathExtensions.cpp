/*
 * Divides floats and ints with a fallback for a zero divisor.
 */
#include "Tessaro/Math/MathExtensions.h"

#include <climits>

namespace Tessaro {

float MathExtensions::SafeDivide(float a, float b, float defaultValue) {
    if (b == 0.0f) return defaultValue;
    return a / b;
}

int MathExtensions::SafeDivide(int a, int b, int defaultValue) {
    if (b == 0) return defaultValue;
    // The true quotient, 2147483648, is one past INT_MAX, and dividing would be undefined
    // behaviour.
    if (a == INT_MIN && b == -1) return INT_MAX;
    return a / b;
}

} // namespace Tessaro
