#pragma once

namespace Tessaro {

class MathExtensions {
public:
    // a / b, or defaultValue when b is 0 (negative zero included).
    static float SafeDivide(float a, float b, float defaultValue = 0.0f);
    // The quotient truncated toward zero, or defaultValue when b is 0. The one
    // quotient an int cannot hold, INT_MIN / -1, saturates to INT_MAX.
    static int SafeDivide(int a, int b, int defaultValue = 0);
};

} // namespace Tessaro
