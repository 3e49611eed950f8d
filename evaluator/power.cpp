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

bool Square(double base, double& result) noexcept {
    const double a = std::fabs(base);
    if (!(a > 0x1p-480 && a < 0x1p500)) return WholePower(base, 2, result);  // 0, extremes, NaN
    // The square rounded to 53 bits at once. Rounding to 64 bits first lands exactly halfway
    // between it and its neighbour when the bits it drops are within half a 64-bit unit of half
    // its unit; that tie then goes to the even one of the two, so an even square is final.
    const double square = base * base;
    result = square;
    const std::uint64_t squareBits = ext::BitsOf(square);
    if (!(squareBits & 1)) return true;
    // An odd square lies in the binade of the exact one, m * m scaled, where m is the base's
    // mantissa with its hidden bit. The 52 or 53 bits of m * m below the square's last place end
    // its low 64 bits: shifted to the top of a word, half the last place is the word's top bit
    // and half a 64-bit unit the bit eleven places lower, whichever the count.
    constexpr int MantissaBits = 52;
    constexpr int ExponentBias = 1023;
    const std::uint64_t baseBits = ext::BitsOf(a);
    const std::uint64_t m =
        (baseBits & ((std::uint64_t(1) << MantissaBits) - 1)) | (std::uint64_t(1) << MantissaBits);
    const int droppedBits = int(squareBits >> MantissaBits) - 2 * int(baseBits >> MantissaBits) +
                            ExponentBias + MantissaBits;
    const std::uint64_t dropped = (m * m) << (64 - droppedBits);
    constexpr std::uint64_t Half = std::uint64_t(1) << 63;
    constexpr std::uint64_t HalfOf64 = std::uint64_t(1) << 52;
    if (dropped - (Half - HalfOf64) <= 2 * HalfOf64) {
        // Rounded down, the neighbour above is the even one; rounded up, the one below.
        result = ext::DoubleOf(dropped < Half ? squareBits + 1 : squareBits - 1);
    }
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
