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
    const RealText text = RealToText(x);
    const std::size_t at = out.size();
    out += text.View();
    if (point == '.') return;
    if (const std::size_t p = out.find('.', at); p != std::string::npos) out[p] = point;
}

}  // namespace vl::conv
