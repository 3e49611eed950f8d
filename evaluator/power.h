// The power helpers of the "^" operator: 64-bit extended precision inside (in software, the same
// on every build), one rounding to double.
#pragma once
#include <cstdint>

namespace vl {

// base^n by repeated squaring; a negative n raises the reciprocal. False when the result is not a
// finite double (a zero base with n <= 0, or a result beyond the double range).
bool WholePower(double base, std::int32_t n, double& result) noexcept;

// base^exponent: WholePower for whole exponents in the 32-bit range, else exp(exponent * ln base).
// False when the result is not a finite double or the exponent cannot be rounded to 64 bits.
bool RaiseTo(double base, double exponent, double& result) noexcept;

}  // namespace vl
