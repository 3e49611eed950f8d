#include "evaluator/power.h"

#include <cfloat>
#include <cmath>

#include "platform/core/convert.h"

namespace vl {

namespace {

// Every intermediate is kept below this, so no extended operation can overflow and the final
// rounding to double cannot either (the code stays safe with floating-point traps enabled).
constexpr long double Largest = DBL_MAX;
// exp(y) leaves the double range above this.
constexpr long double MaxExtendedExpArgument = 709.782712893384L;

}  // namespace

bool WholePower(double base, std::int32_t n, double& result) noexcept {
    long double x = base;
    std::uint32_t k = std::uint32_t(n);
    if (n <= 0) {
        if (base == 0) return false;  // 1/0
        x = 1 / x;
        k = 0u - std::uint32_t(n);  // -2147483648 becomes 2147483648
        if (k == 0) {
            result = 1;
            return true;
        }
    }
    long double r = 1;
    for (;;) {
        const bool bit = k & 1;
        k >>= 1;
        if (bit) {
            r *= x;
            // |x| > 1 makes every partial product grow, so once beyond the range it stays there.
            if (std::fabs(r) > Largest) return false;
            if (k == 0) break;
        }
        x *= x;
        if (x > Largest) return false;  // another bit follows, and it would multiply by this
    }
    result = double(r);
    return true;
}

bool RaiseTo(double base, double exponent, double& result) noexcept {
    std::int64_t rounded = 0;
    if (!RoundToInt64(exponent, rounded)) return false;
    const auto m = std::int32_t(std::uint32_t(std::uint64_t(rounded)));  // the low 32 bits
    if (exponent == m) return WholePower(base, m, result);
    if (base == 0 && exponent > 0) {
        result = 0;
        return true;
    }
    // Only whole exponents beyond 32 bits bring a base <= 0 here; its logarithm has no value.
    if (base <= 0) return false;
    const long double y =
        exponent * (0.693147180559945309417232121458176568L * std::log2((long double)base));
    if (y > MaxExtendedExpArgument) return false;
    const long double r = std::exp(y);
    if (r > Largest) return false;
    result = double(r);
    return true;
}

}  // namespace vl
