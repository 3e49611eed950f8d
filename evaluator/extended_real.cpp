#include "evaluator/extended_real.h"

#include <array>
#include <cmath>

#include "evaluator/double_double.h"

namespace vl::ext {

namespace {

using dd::DoubleDouble;

constexpr std::uint64_t TopBit = std::uint64_t(1) << 63;
constexpr std::uint64_t FractionMask = (std::uint64_t(1) << 52) - 1;
// Below 2^-20000 a value is far below every double and below the x87 range: it becomes zero.
constexpr std::int32_t FlushExponent = -20000;

// log2 e as a double-double, and ln 2 in three parts for the reduction of exp's argument: the
// first has 42 bits, so its product with any k below 2^11 is exact.
constexpr DoubleDouble Log2E = {0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56};
constexpr double Ln2Part1 = 0x1.62e42fefa3800p-1;
constexpr double Ln2Part2 = 0x1.ef35793c76730p-45;
constexpr double Ln2Part3 = 0x1.f97b57a079a19p-103;

struct Wide {
    std::uint64_t hi, lo;
};

#ifdef __SIZEOF_INT128__
__extension__ using Unsigned128 = unsigned __int128;  // the compilers' own, where they have it
#endif

Wide MultiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
#ifdef __SIZEOF_INT128__
    const Unsigned128 p = Unsigned128(a) * b;
    return {std::uint64_t(p >> 64), std::uint64_t(p)};
#else
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// Rounds `kept` by the bits dropped below it, to nearest with ties to even. Returns false when
// the mantissa overflowed to 2^64.
bool RoundUp(std::uint64_t& kept, bool above_half, bool exactly_half) noexcept {
    if (above_half || (exactly_half && (kept & 1))) return ++kept != 0;
    return true;
}

ExtendedReal Normalised(ExtendedReal x) noexcept {
    if (x.mantissa == 0) return {0, 0, x.negative};
    while (!(x.mantissa & TopBit)) {
        x.mantissa <<= 1;
        --x.exponent;
    }
    if (x.exponent < FlushExponent) return {0, 0, x.negative};
    return x;
}

// Rounds n + t to the nearest integer, ties to even, for a whole n and |t| well below 2^52.
double RoundHalfEven(double t) noexcept {
    const double f = std::floor(t);
    const double d = t - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) return f + 1;
    return f;
}

// hi + lo rounded once to 64 bits.
ExtendedReal RoundToExtended(DoubleDouble v) noexcept {
    if (v.hi == 0) return {};
    const bool negative = v.hi < 0;
    const double a = std::fabs(v.hi);
    const double b = negative ? -v.lo : v.lo;
    int e = 0;
    std::frexp(a, &e);
    // a = m * 2^(e - 64) with a whole m of 64 bits whose low 11 bits are zero; b is a fraction of
    // that unit of at most 2^10.
    std::uint64_t m = std::uint64_t(std::ldexp(a, 64 - e));
    const double t = std::ldexp(b, 64 - e);
    if (m == TopBit && t < 0) {
        // A power of two made smaller: the value lies in the binade below, with half the unit.
        const double n = RoundHalfEven(2 * t);
        if (n == 0) return {m, e - 64, negative};
        return {std::uint64_t(0) - std::uint64_t(-n), e - 65, negative};
    }
    const double n = RoundHalfEven(t);
    m = n >= 0 ? m + std::uint64_t(n) : m - std::uint64_t(-n);
    return {m, e - 64, negative};
}

// y = hi + lo exactly, for |y| >= 2^-70.
DoubleDouble ToDoubleDouble(ExtendedReal y) noexcept {
    const double hi = std::ldexp(double(y.mantissa >> 11), y.exponent + 11);
    const double lo = std::ldexp(double(y.mantissa & 0x7FF), y.exponent);
    return y.negative ? DoubleDouble{-hi, -lo} : DoubleDouble{hi, lo};
}

// 1/1, 1/2, ... 1/47 as double-doubles, worked out by the compiler.
constexpr int ReciprocalCount = 48;
constexpr std::array<DoubleDouble, ReciprocalCount> Reciprocals = [] {
    std::array<DoubleDouble, ReciprocalCount> r{};
    for (int i = 1; i < ReciprocalCount; ++i) r[i] = dd::Divide({1, 0}, {double(i), 0});
    return r;
}();

// ln m = 2 atanh(s) with s = (m - c) / (m + c) + ln c, summed as 2s (1 + s^2/3 + s^4/5 + ...)
// up to s^(2 terms); each term left out is below 2^-110 of the sum for the ranges used here. The
// terms from `exact` on are below 2^-50 of the sum, so plain doubles carry them.
constexpr DoubleDouble Atanh2(double m, double c, int terms, int exact) noexcept {
    const DoubleDouble s = dd::Divide({m - c, 0}, dd::TwoSum(m, c));  // m - c is exact
    const DoubleDouble z = dd::Multiply(s, s);
    double tail = Reciprocals[2 * terms + 1].hi;
    for (int k = terms - 1; k >= exact; --k) tail = Reciprocals[2 * k + 1].hi + tail * z.hi;
    DoubleDouble sum = {tail, 0};
    for (int k = exact - 1; k >= 0; --k)
        sum = dd::Add(Reciprocals[2 * k + 1], dd::Multiply(sum, z));
    return dd::Multiply(dd::Multiply(sum, s), 2.0);
}

// ln(j / 64) for j = 45 ... 91, which covers [sqrt(1/2), sqrt(2)) to within 1/128; with |s| < 0.18
// the series needs 23 terms.
constexpr int LogFirst = 45, LogLast = 91;
constexpr std::array<DoubleDouble, LogLast - LogFirst + 1> LogTable = [] {
    std::array<DoubleDouble, LogLast - LogFirst + 1> t{};
    for (int j = LogFirst; j <= LogLast; ++j) t[j - LogFirst] = Atanh2(j / 64.0, 1, 23, 23);
    return t;
}();

// ln m for m in [sqrt(1/2), sqrt(2)): ln c from the table for the nearest c = j / 64, then the
// series at |s| < 1/128, where 8 terms suffice.
DoubleDouble LogNearOne(double m) noexcept {
    const int j = int(m * 64 + 0.5);
    return dd::Add(LogTable[j - LogFirst], Atanh2(m, j / 64.0, 8, 4));
}

// e^x - 1 for |x| <= 1/128 (a little more from the rounding of the reduction): the Taylor series
// to x^13, the terms from x^7 on in plain doubles (each below 2^-60 of the sum).
constexpr DoubleDouble ExpMinusOneSmall(DoubleDouble x) noexcept {
    double tail = 1;
    for (int i = 13; i >= 7; --i) tail = 1 + x.hi * tail * Reciprocals[i].hi;
    DoubleDouble e = {tail, 0};
    for (int i = 6; i >= 2; --i)
        e = dd::Add({1, 0}, dd::Multiply(dd::Multiply(x, e), Reciprocals[i]));
    return dd::Multiply(x, e);
}

// e^(j / 64) for j = -23 ... 23, which covers |r| <= ln2 / 2 to within 1/128: the series at
// j / 1024, then four doublings of the argument by (1 + e)^2 - 1 = e (2 + e).
constexpr int ExpReach = 23;
constexpr std::array<DoubleDouble, 2 * ExpReach + 1> ExpTable = [] {
    std::array<DoubleDouble, 2 * ExpReach + 1> t{};
    for (int j = -ExpReach; j <= ExpReach; ++j) {
        DoubleDouble e = ExpMinusOneSmall({j / 1024.0, 0});
        for (int i = 0; i < 4; ++i) e = dd::Multiply(e, dd::Add({2, 0}, e));
        t[j + ExpReach] = dd::Add({1, 0}, e);
    }
    return t;
}();

// e^r for |r| <= ln2 / 2 (a little more from the rounding of k).
DoubleDouble ExpNearZero(DoubleDouble r) noexcept {
    const int j = int(std::floor(r.hi * 64 + 0.5));
    const DoubleDouble x = dd::Add(r, {-j / 64.0, 0});
    const DoubleDouble t = ExpTable[j + ExpReach];
    return dd::Add(t, dd::Multiply(t, ExpMinusOneSmall(x)));
}

}  // namespace

ExtendedReal FromDouble(double x) noexcept {
    const std::uint64_t bits = BitsOf(x);
    const bool negative = bits >> 63;
    const int biased = int(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & FractionMask;
    if (biased == 0) return Normalised({fraction, -1074, negative});  // zero or subnormal
    return {(fraction | (std::uint64_t(1) << 52)) << 11, biased - 1075 - 11, negative};
}

double ToDouble(ExtendedReal x) noexcept {
    if (x.mantissa == 0) return x.negative ? -0.0 : 0.0;
    // Bits to drop: 11 for a normal double, more below 2^-1022, where the unit is 2^-1074.
    std::int64_t drop = 11;
    const std::int64_t top = std::int64_t(x.exponent) + 63;
    if (top < -1022) drop = -1074 - std::int64_t(x.exponent);
    double magnitude = 0;
    if (drop <= 63) {
        const std::uint64_t rest = x.mantissa & ((std::uint64_t(1) << drop) - 1);
        const std::uint64_t half = std::uint64_t(1) << (drop - 1);
        std::uint64_t kept = x.mantissa >> drop;
        RoundUp(kept, rest > half, rest == half);         // kept has at most 53 bits: no overflow
        const std::int64_t exponent = x.exponent + drop;  // of kept's unit
        if (kept >> 52 && exponent + 52 <= 1023) {
            // A normal double: kept carries the hidden bit (a carry into bit 53 stays exact).
            const std::uint64_t biased = std::uint64_t(exponent + 1075);
            magnitude = DoubleOf((biased << 52) + (kept - (std::uint64_t(1) << 52)));
        } else {
            magnitude = std::ldexp(double(kept), int(exponent));
        }
    } else if (drop == 64) {
        magnitude = x.mantissa > TopBit ? std::ldexp(1.0, -1074) : 0.0;  // a tie goes to even 0
    }
    return x.negative ? -magnitude : magnitude;
}

ExtendedReal Multiply(ExtendedReal a, ExtendedReal b) noexcept {
    const bool negative = a.negative != b.negative;
    if (a.mantissa == 0 || b.mantissa == 0) return {0, 0, negative};
    Wide p = MultiplyWide(a.mantissa, b.mantissa);  // in [2^126, 2^128)
    std::int32_t exponent = a.exponent + b.exponent + 64;
    if (!(p.hi & TopBit)) {
        p.hi = (p.hi << 1) | (p.lo >> 63);
        p.lo <<= 1;
        --exponent;
    }
    std::uint64_t kept = p.hi;
    if (!RoundUp(kept, p.lo > TopBit, p.lo == TopBit)) {
        kept = TopBit;
        ++exponent;
    }
    return Normalised({kept, exponent, negative});
}

ExtendedReal Reciprocal(ExtendedReal x) noexcept {
    if (x.mantissa == TopBit) return {TopBit, -x.exponent - 126, x.negative};
    // 2^127 / m by long division; the quotient lies in (2^63, 2^64).
    const std::uint64_t m = x.mantissa;
    std::uint64_t quotient = 0, remainder = 1;  // the numerator's leading 1, at bit 127
    for (int bit = 126; bit >= 0; --bit) {
        const bool carry = remainder & TopBit;
        remainder <<= 1;
        quotient <<= 1;
        if (carry || remainder >= m) {
            remainder -= m;
            quotient |= 1;
        }
    }
    // Round by the remainder against half the divisor: 2r > m, 2r == m never (m is not a power of 2
    // and 2^128 / m is not whole).
    const bool carry = remainder & TopBit;
    RoundUp(quotient, carry || (remainder << 1) > m, false);
    return {quotient, -x.exponent - 127, x.negative};
}

bool MagnitudeAbove(ExtendedReal x, ExtendedReal limit) noexcept {
    if (x.mantissa == 0) return false;
    if (x.exponent != limit.exponent) return x.exponent > limit.exponent;
    return x.mantissa > limit.mantissa;
}

bool Above(ExtendedReal x, ExtendedReal limit) noexcept {
    return !x.negative && MagnitudeAbove(x, limit);
}

ExtendedReal Log2(double x) noexcept {
    int e = 0;
    double m = std::frexp(x, &e);    // m in [1/2, 1)
    if (m < 0x1.6a09e667f3bcdp-1) {  // below sqrt(1/2)
        m *= 2;
        --e;
    }
    const DoubleDouble log2m = dd::Multiply(LogNearOne(m), Log2E);
    return RoundToExtended(dd::Add({double(e), 0}, log2m));
}

ExtendedReal Exp(ExtendedReal y) noexcept {
    constexpr ExtendedReal One = {TopBit, -63, false};
    if (y.mantissa == 0) return One;
    const std::int64_t top = std::int64_t(y.exponent) + 63;
    if (top < -70) return One;  // e^y = 1 + y with y below half a unit of 1's last place
    if (top >= 10) {            // |y| >= 1024: far beyond the double range either way
        return y.negative ? ExtendedReal{} : ExtendedReal{TopBit, 4000, false};
    }
    // y = k ln2 + r with |r| <= ln2 / 2 (a little more from the rounding of k).
    const DoubleDouble v = ToDoubleDouble(y);
    const double k = std::floor(v.hi * Log2E.hi + 0.5);
    DoubleDouble r = dd::TwoSum(v.hi - k * Ln2Part1, v.lo);
    r = dd::Add(r, dd::Negate(dd::TwoProduct(k, Ln2Part2)));
    r = dd::Add(r, {-k * Ln2Part3, 0});
    ExtendedReal result = RoundToExtended(ExpNearZero(r));
    result.exponent += std::int32_t(k);
    return Normalised(result);
}

}  // namespace vl::ext
