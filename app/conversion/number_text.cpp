#include "app/conversion/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/convert.h"

namespace vl::conv {

namespace {

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

// The longest number text read; longer ones are refused rather than cut (no real measurement
// carries more digits than this).
constexpr std::size_t MaxNumberLength = 400;

// Integers of up to 15 digits and powers of ten up to 10^22 are exact doubles.
constexpr int MaxExactDigits = 15;
constexpr int MaxExactPowerOfTen = 22;
constexpr auto ExactPowersOfTen = [] {
    std::array<double, MaxExactPowerOfTen + 1> p{};
    double v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// Powers of ten in extended precision, exact up to 10^27 (5^27 < 2^64).
constexpr int MaxExactPower = 27;
constexpr auto PowersOfTen = [] {
    std::array<long double, MaxExactPower + 1> p{};
    long double v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

constexpr int Digits = 15;
constexpr std::uint64_t Lowest15 = 100000000000000;  // 10^14
constexpr std::uint64_t Above15 = 1000000000000000;  // 10^15
// How far the scaled value may be from a rounding tie or a decade boundary and still be rounded
// in extended precision: the scaling errs by under 10^15 * 2^-64 = 5.4e-5.
constexpr long double Margin = 1e-3L;

// 0.d1...d15 * 10^e, digits as characters.
struct Decimal {
    char digits[Digits];
    int e;
};

// Rounds a > 0 to 15 significant digits in extended precision; false when the result could
// depend on the rounding errors of the scaling (near a tie or a decade) or a is out of reach.
// Whether long double really carries 64 bits here: tested at run time, because a processor
// emulator (valgrind) may compute x87 operations with 53 only.
bool ExtendedPrecision() noexcept {
    if constexpr (std::numeric_limits<long double>::digits < 64) return false;
    static const bool extended = [] {
        volatile long double tiny = 0x1p-60L;
        return 1.0L + tiny != 1.0L;
    }();
    return extended;
}

bool FastDecimal(double a, Decimal& d) noexcept {
    if (!ExtendedPrecision()) return false;
    int e2 = 0;
    std::frexp(a, &e2);  // a = f * 2^e2, 0.5 <= f < 1
    // floor(log10(a)) or one less.
    int k = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 2; ++attempt, ++k) {
        const int n = Digits - 1 - k;  // scaled = a * 10^n, wanted in [10^14, 10^15)
        if (n > MaxExactPower || n < -MaxExactPower) return false;
        const long double scaled = n >= 0 ? static_cast<long double>(a) * PowersOfTen[n]
                                          : static_cast<long double>(a) / PowersOfTen[-n];
        if (scaled >= static_cast<long double>(Above15)) continue;  // k was one too small
        if (scaled < Lowest15 + Margin || scaled > Above15 - Margin) return false;
        const long double whole = std::floor(scaled);
        const long double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5L) < Margin) return false;
        std::uint64_t m = static_cast<std::uint64_t>(whole) + (fraction > 0.5L ? 1 : 0);
        int e = k + 1;
        if (m == Above15) {
            m = Lowest15;
            ++e;
        }
        for (int i = Digits - 1; i >= 0; --i, m /= 10) d.digits[i] = char('0' + m % 10);
        d.e = e;
        return true;
    }
    return false;
}

// The layout of RealToText for a positive value 0.d1...d15 * 10^e, through a local buffer so
// that the string grows once.
void AppendDecimal(const Decimal& d, char point, std::string& out) {
    char text[sizeof(RealText::bytes)];
    std::size_t n = 0;
    const auto put = [&](const char* from, std::size_t count) noexcept {
        std::memcpy(text + n, from, count);
        n += count;
    };
    const auto zeros = [&](std::size_t count) noexcept {
        std::memset(text + n, '0', count);
        n += count;
    };
    int last = Digits - 1;
    while (last >= 0 && d.digits[last] == '0') --last;
    if (d.e >= Digits) {
        put(d.digits, Digits);
        zeros(std::size_t(d.e - Digits));
    } else if (d.e <= 0) {
        text[n++] = '0';
        text[n++] = point;
        zeros(std::size_t(-d.e));
        put(d.digits, std::size_t(last + 1));
    } else {
        put(d.digits, std::size_t(d.e));
        if (last >= d.e) {
            text[n++] = point;
            put(d.digits + d.e, std::size_t(last + 1 - d.e));
        }
    }
    out.append(text, n);
}

}  // namespace

NumberRead ReadNumber(std::string_view text, char point, double& out) noexcept {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin == end) return NumberRead::Empty;
    const std::string_view s = text.substr(begin, end - begin);
    if (s.size() > MaxNumberLength) return NumberRead::NotANumber;

    // [+-] digits [point digits] [(e|E) [+-] digits], at least one mantissa digit. The digits
    // are gathered as an integer on the way, for the exact path below.
    std::size_t i = 0;
    const bool negative = s[0] == '-';
    if (s[0] == '-' || s[0] == '+') ++i;
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    std::uint64_t m = 0;
    int kept = 0;       // significant digits gathered in m
    int exponent = 0;   // of the last digit gathered: value = m * 10^exponent (if all fit)
    bool exact = true;  // every significant digit is in m
    const auto gather = [&](char c, bool fraction) noexcept {
        ++digits;
        if (kept < MaxExactDigits) {
            m = m * 10 + std::uint64_t(c - '0');
            kept += m != 0;
            exponent -= fraction;
        } else {
            exact =
                exact && c == '0' && fraction;  // a trailing zero of the fraction changes nothing
            exponent += !fraction;
        }
    };
    for (; i < s.size() && IsDigit(s[i]); ++i) gather(s[i], false);
    std::size_t pointAt = std::string_view::npos;
    if (i < s.size() && s[i] == point) {
        pointAt = i++;
        for (; i < s.size() && IsDigit(s[i]); ++i) gather(s[i], true);
    }
    if (digits == 0) return NumberRead::NotANumber;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) minus = s[i++] == '-';
        std::size_t exponentDigits = 0;
        int written = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits)
            written = std::min(written * 10 + (s[i] - '0'), 100000);
        if (exponentDigits == 0) return NumberRead::NotANumber;
        exponent += minus ? -written : written;
    }
    if (i != s.size()) return NumberRead::NotANumber;

    // Exact: at most 15 digits times a power of ten that is itself exact, one correctly rounded
    // operation (the common case: what instruments and spreadsheets write).
    if (exact && (m == 0 || (exponent >= -MaxExactPowerOfTen && exponent <= MaxExactPowerOfTen))) {
        const double v = m == 0          ? 0
                         : exponent >= 0 ? double(m) * ExactPowersOfTen[std::size_t(exponent)]
                                         : double(m) / ExactPowersOfTen[std::size_t(-exponent)];
        if (v == 0 || v >= std::numeric_limits<double>::min()) {
            out = negative ? -v : v;
            return NumberRead::Ok;
        }
    }

    // from_chars reads '.' only and no '+'.
    char buffer[MaxNumberLength];
    const std::size_t length = s.size() - mantissa;
    s.copy(buffer, length, mantissa);
    if (pointAt != std::string_view::npos) buffer[pointAt - mantissa] = '.';
    double value = 0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + length, value);
    if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
    if (ec != std::errc() || ptr != buffer + length) return NumberRead::NotANumber;
    if (value != 0 && value < std::numeric_limits<double>::min()) return NumberRead::OutOfRange;
    out = negative ? -value : value;
    return NumberRead::Ok;
}

void AppendNumber(double x, char point, std::string& out) {
    if (std::isfinite(x) && x != 0) {
        if (x < 0) out += '-';
        Decimal d;
        if (FastDecimal(std::fabs(x), d)) {
            AppendDecimal(d, point, out);
            return;
        }
        if (x < 0) out.pop_back();
    }
    const std::size_t at = out.size();
    out += RealToText(x).View();
    if (point != '.') {
        const std::size_t p = out.find('.', at);
        if (p != std::string::npos) out[p] = point;
    }
}

}  // namespace vl::conv
