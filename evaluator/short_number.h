// The most frequent numbers of a formula, one or two integer digits and at most two fractional
// ones, read where they stand without loop or call: the rules read them inline, the scanner's
// number readers start with them.
#pragma once
#include <array>
#include <cstdint>

#include "evaluator/characters.h"

namespace vl::numbers {

// A digit's value as a byte; above 9 for every other byte.
constexpr unsigned DigitValue(char c) noexcept {
    return std::uint8_t(c - '0');
}

// What a digit adds in each of the first places, formed as TextToReal forms it: the whole tens and
// units exactly, the tenths and hundredths as the digit times the weight of its place (0.1, then
// 0.1 times 0.1), rounded once. A zero adds +0, which leaves a value that is not negative as it
// was, so no digit needs a test.
struct DigitPlaces {
    std::array<double, 10> tens, units, tenths, hundredths;
};
inline constexpr DigitPlaces Places = [] {
    DigitPlaces places{};
    const double tenth = 0.1;
    const double hundredth = tenth * 0.1;
    for (int d = 0; d < 10; ++d) {
        places.tens[d] = d * 10;
        places.units[d] = d;
        places.tenths[d] = d * tenth;
        places.hundredths[d] = d * hundredth;
    }
    return places;
}();

// The digits of a number and its fraction, up to the first character after them.
struct Mantissa {
    const char* end;
    double value;
    bool point;  // a fraction was read
    bool more;   // ShortMantissa: fractional digits go on at `end`
};

// The mantissa of the most frequent numbers, from their first digit at p on: one or two integer
// digits, then perhaps one or two fractional ones. Each digit is tested and added where it stands.
// A null end hands a longer integer part to the long reader, which reads it again; `more` tells
// that fractional digits go on at the end.
[[gnu::always_inline]] inline Mantissa ShortMantissa(const char* p) noexcept {
    const unsigned first = DigitValue(p[0]);
    const unsigned second = DigitValue(p[1]);
    const char* q = p + 1;
    double value = Places.units[first];
    if (second <= 9) {
        if (characters::IsDigit(p[2])) return {nullptr, 0, false, false};
        value = Places.tens[first] + Places.units[second];
        q = p + 2;
    }
    if (*q != '.') return {q, value, false, false};
    const unsigned tenths = DigitValue(q[1]);
    if (tenths > 9) return {q + 1, value, true, false};
    value += Places.tenths[tenths];
    const unsigned hundredths = DigitValue(q[2]);
    if (hundredths > 9) return {q + 2, value, true, false};
    value += Places.hundredths[hundredths];
    return {q + 3, value, true, characters::IsDigit(q[3])};
}

// The plain number from `start` whose mantissa ends at p: the end of its blanks, or null when an
// exponent follows or the number is hexadecimal ("0x"). Letters after a number are rare, so one
// class test passes over both checks.
[[gnu::always_inline]] inline const char* PlainEnd(const char* start, const char* p) noexcept {
    using characters::IdentStart;
    p = characters::SkipBlanks(p);
    if (characters::Is(*p, IdentStart)) [[unlikely]] {
        if ((*p | 0x20) == 'e' || (*p == 'x' && p == start + 1 && *start == '0')) return nullptr;
    }
    return p;
}

}  // namespace vl::numbers
