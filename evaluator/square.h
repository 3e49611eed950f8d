// The square, the most frequent power: what WholePower gives for 2, by a way short enough to be
// inline in the rules.
#pragma once
#include <cmath>
#include <cstdint>

#include "evaluator/extended_real.h"
#include "evaluator/power.h"

namespace vl {

// base^2 as WholePower gives it: the exact square rounded to 64 bits, then to double. Inline by
// force: in a loop as large as the rules' the compiler would leave it out of line.
[[gnu::always_inline]] inline bool Square(double base, double& result) noexcept {
    const double a = std::fabs(base);
    if (!(a > 0x1p-480 && a < 0x1p500)) {
        // 0, extremes, NaN; written through a variable of its own, so that `result` can stay in a
        // register on the short way.
        double whole = 0;
        if (!WholePower(base, 2, whole)) return false;
        result = whole;
        return true;
    }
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

}  // namespace vl
