#include "evaluator/power.h"

#include <cmath>

#include "evaluator/extended_real.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

using ext::ExtendedReal;

// Every intermediate is checked against this, so none leaves the double range unnoticed and the
// final rounding cannot overflow. Floating-point exceptions stay masked in every build; a result
// that is not a finite double is reported as false, which the grammar turns into ErrCalc.
constexpr ExtendedReal Largest = {0xFFFFFFFFFFFFF800u, 960, false};  // DBL_MAX
// ln 2 and the largest argument of exp whose result is a double, each as the 64-bit value the
// program has always used.
constexpr ExtendedReal Ln2 = {0xB17217F7D1CF79ACu, -64, false};
constexpr ExtendedReal MaxExpArgument = {0xB17217F7D1CF79E5u, -54, false};  // 709.782712893384

}  // namespace

bool WholePower(double base, std::int32_t n, double& result) noexcept {
    if (!std::isfinite(base)) return false;
    ExtendedReal x = ext::FromDouble(base);
    std::uint32_t k = std::uint32_t(n);
    if (n <= 0) {
        if (base == 0) return false;  // 1/0
        x = ext::Reciprocal(x);
        k = 0u - std::uint32_t(n);  // -2147483648 becomes 2147483648
        if (k == 0) {
            result = 1;
            return true;
        }
    }
    ExtendedReal r = ext::FromDouble(1);
    for (;;) {
        const bool bit = k & 1;
        k >>= 1;
        if (bit) {
            r = ext::Multiply(r, x);
            // |x| > 1 makes every partial product grow, so once beyond the range it stays there.
            if (ext::MagnitudeAbove(r, Largest)) return false;
            if (k == 0) break;
        }
        x = ext::Multiply(x, x);
        if (ext::MagnitudeAbove(x, Largest)) return false;  // the next bit would multiply by it
    }
    result = ext::ToDouble(r);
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
    if (!(base > 0) || !std::isfinite(base)) return false;
    // e^(exponent * ln 2 * log2 base), rounded to 64 bits at each step.
    const ExtendedReal y =
        ext::Multiply(ext::FromDouble(exponent), ext::Multiply(Ln2, ext::Log2(base)));
    if (ext::Above(y, MaxExpArgument)) return false;
    const ExtendedReal r = ext::Exp(y);
    if (ext::MagnitudeAbove(r, Largest)) return false;
    result = ext::ToDouble(r);
    return true;
}

}  // namespace vl
