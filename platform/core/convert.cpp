#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vl {

namespace {

// 10^n for a saturated exponent: beyond the double range the product or quotient simply
// becomes inf or 0.
double Pow10(std::int32_t n) noexcept {
    double result = 1;
    double square = 10;
    for (std::uint32_t k = std::uint32_t(n < 0 ? -std::int64_t(n) : n); k != 0; k >>= 1) {
        if (k & 1) result *= square;
        if (std::isinf(result)) break;
        square *= square;
    }
    return result;
}

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Decimal integer with an optional sign, up to the first non-digit; saturates instead of wrapping.
std::int32_t ReadExponent(std::string_view s) noexcept {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::int32_t n = 0;
    constexpr std::int32_t Cap = 100000;  // far beyond any double exponent; keeps the sum in range
    for (; i < s.size() && IsDigit(s[i]); ++i) n = std::min(Cap, n * 10 + (s[i] - '0'));
    return negative ? -n : n;
}

}  // namespace

double TextToReal(std::string_view text) noexcept {
    if (text.empty()) return 0;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) i = 1;
    double value = 0;
    double weight = 1;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            if (fraction) {
                weight *= 0.1;
                value += (c - '0') * weight;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == '.') {
            if (fraction) break;
            fraction = true;
        } else if (c == 'e' || c == 'E') {
            const std::int32_t n = ReadExponent(text.substr(i + 1));
            // 0 stays 0 whatever the exponent (0 * inf would be NaN).
            if (value != 0) value = n < 0 ? value / Pow10(n) : value * Pow10(n);
            break;
        }
    }
    return negative ? -value : value;
}

namespace {

constexpr int SignificantDigits = 15;

// A positive value rounded to 15 significant digits: 0.d1d2...d15 * 10^e.
struct Decimal15 {
    char digits[SignificantDigits];
    int e;
};

// Powers of ten in extended precision, exact up to 10^27 (5^27 < 2^64).
constexpr int MaxExactPower = 27;
constexpr auto ExtendedPowersOfTen = [] {
    std::array<long double, MaxExactPower + 1> p{};
    long double v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// Whether long double is the x87's 64-bit-mantissa format in hardware here. A wider one is done in
// software (WebAssembly) and is slower and bigger than the exact printing; a narrower one is too
// coarse. Asked at run time too, because a processor emulator (valgrind) or a start-up code that
// lowers the x87 precision may compute with 53 bits only.
bool ExtendedPrecision() noexcept {
    if constexpr (std::numeric_limits<long double>::digits != 64) return false;
    static const bool extended = [] {
        volatile long double tiny = 0x1p-60L;
        return 1.0L + tiny != 1.0L;
    }();
    return extended;
}

// The quick rounding: a * 10^n in extended precision, then rounded to an integer of 15 digits.
// The scaling errs by under 10^15 * 2^-64 = 5.4e-5, so it declines (false) wherever that error
// could change a digit: near a rounding tie or a decade border, or beyond 10^+-27.
bool ScaledDecimal(double a, Decimal15& d) noexcept {
    if (!ExtendedPrecision()) return false;
    constexpr std::uint64_t Lowest = 100000000000000;  // 10^14
    constexpr std::uint64_t Above = 1000000000000000;  // 10^15
    constexpr long double Margin = 1e-3L;
    int e2 = 0;
    std::frexp(a, &e2);  // a = f * 2^e2, 0.5 <= f < 1
    int k = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));  // lg a, or one less
    for (int attempt = 0; attempt < 2; ++attempt, ++k) {
        const int n = SignificantDigits - 1 - k;  // a * 10^n wanted in [10^14, 10^15)
        if (n > MaxExactPower || n < -MaxExactPower) return false;
        const long double scaled = n >= 0 ? static_cast<long double>(a) * ExtendedPowersOfTen[n]
                                          : static_cast<long double>(a) / ExtendedPowersOfTen[-n];
        if (scaled >= static_cast<long double>(Above)) continue;  // k was one too small
        if (scaled < Lowest + Margin || scaled > Above - Margin) return false;
        const long double whole = std::floor(scaled);
        const long double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5L) < Margin) return false;
        std::uint64_t m = static_cast<std::uint64_t>(whole) + (fraction > 0.5L ? 1 : 0);
        d.e = k + 1;
        if (m == Above) {
            m = Lowest;
            ++d.e;
        }
        for (int i = SignificantDigits - 1; i >= 0; --i, m /= 10) d.digits[i] = char('0' + m % 10);
        return true;
    }
    return false;
}

// The exact rounding, for every value: d.dddddddddddddde+-XXX, correctly rounded (ties to even
// on exact ties). snprintf rather than to_chars: both round exactly, but to_chars' tables would
// more than double the Windows exe.
Decimal15 PrintedDecimal(double a) noexcept {
    char sci[32];
    const int length = std::snprintf(sci, sizeof sci, "%.14e", a);
    Decimal15 d;
    d.digits[0] = sci[0];
    std::memcpy(d.digits + 1, sci + 2, SignificantDigits - 1);
    int exp10 = 0;
    std::from_chars(sci + 17 + (sci[17] == '+' ? 1 : 0), sci + length, exp10);
    d.e = exp10 + 1;
    return d;
}

}  // namespace

RealText RealToText(double x) noexcept {
    RealText out;
    auto put = [&out](char c) noexcept {
        if (out.length < sizeof out.bytes) out.bytes[out.length++] = c;
    };
    if (std::isnan(x)) {
        for (char c : std::string_view("NAN")) put(c);
        return out;
    }
    if (x == 0) {
        put('0');
        return out;
    }
    if (x < 0) {
        put('-');
        x = -x;
    }
    if (std::isinf(x)) {
        for (char c : std::string_view("INF")) put(c);
        return out;
    }
    Decimal15 d;
    if (!ScaledDecimal(x, d)) d = PrintedDecimal(x);
    const char* digits = d.digits;
    const int e = d.e;
    if (e >= SignificantDigits) {
        for (int k = 0; k < SignificantDigits; ++k) put(digits[k]);
        for (int k = SignificantDigits; k < e; ++k) put('0');
        return out;
    }
    int last = SignificantDigits - 1;
    while (last >= 0 && digits[last] == '0') --last;  // trailing zeros go, then maybe the point
    if (e <= 0) {
        put('0');
        put('.');
        for (int k = 0; k < -e; ++k) put('0');
        for (int k = 0; k <= last; ++k) put(digits[k]);
        return out;
    }
    for (int k = 0; k < e; ++k) put(digits[k]);
    if (last >= e) {
        put('.');
        for (int k = e; k <= last; ++k) put(digits[k]);
    }
    return out;
}

std::string RealToString(double x) {
    return std::string(RealToText(x).View());
}

bool RoundToInt64(double x, std::int64_t& out) noexcept {
    const double r = std::nearbyint(x);  // the default rounding mode: nearest, ties to even
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

bool TruncToInt64(double x, std::int64_t& out) noexcept {
    const double t = std::trunc(x);
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return false;
    out = static_cast<std::int64_t>(t);
    return true;
}

double ToReal(const Data& v) noexcept {
    switch (v.GetKind()) {
        case Kind::Integer:
            return v.integer;
        case Kind::Real:
            return v.real;
        case Kind::String:
            return TextToReal(v.text.View());
        default:
            return 0;
    }
}

std::int32_t ToInteger(const Data& v) noexcept {
    switch (v.GetKind()) {
        case Kind::Integer:
            return v.integer;
        case Kind::Real: {
            // Beyond the 64-bit range there is no nearest integer to take; such a value reads 0.
            std::int64_t n = 0;
            if (!RoundToInt64(v.real, n)) return 0;
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));  // low 32 bits
        }
        case Kind::String: {
            const std::string_view s = v.text.View();
            std::size_t i = 0;
            bool negative = false;
            if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
            std::uint32_t n = 0;  // wraps like a 32-bit register, without undefined behaviour
            for (; i < s.size() && IsDigit(s[i]); ++i) n = n * 10 + std::uint32_t(s[i] - '0');
            return static_cast<std::int32_t>(negative ? 0u - n : n);
        }
        default:
            return 0;
    }
}

std::string ToText(const Data& v) {
    switch (v.GetKind()) {
        case Kind::String:
            return std::string(v.text.View());
        case Kind::Integer:
            return std::to_string(v.integer);
        case Kind::Real:
            return RealToString(v.real);
        default:
            return {};
    }
}

}  // namespace vl
