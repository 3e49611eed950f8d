#include "platform/core/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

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
    // d.dddddddddddddde±XXX, correctly rounded (ties to even on exact ties). snprintf rather than
    // to_chars: both round exactly, but to_chars' tables would more than double the Windows exe.
    char sci[32];
    const int length = std::snprintf(sci, sizeof sci, "%.14e", x);
    char digits[15];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 14);
    int exp10 = 0;
    std::from_chars(sci + 17 + (sci[17] == '+' ? 1 : 0), sci + length, exp10);
    const int e = exp10 + 1;  // value = 0.d1d2...d15 * 10^e
    if (e >= 15) {
        for (char d : digits) put(d);
        for (int k = 15; k < e; ++k) put('0');
        return out;
    }
    int last = 14;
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
