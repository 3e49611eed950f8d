// Conversions between texts, numbers and Data values. Locale-free: "." is the only separator.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/data.h"

namespace vl {

// Lenient text to double; never fails. Digits accumulate one by one, fraction digits by a running
// weight of 0.1, "e" takes the rest as a saturating decimal exponent; other characters are skipped.
double TextToReal(std::string_view text) noexcept;

// A real as text: 15 significant digits, ties to even, no exponent, trailing zeros dropped.
struct RealText {
    char bytes[352];  // 15 digits followed by up to 294 zeros, or "0." with up to 323 zeros
    std::uint16_t length = 0;
    std::string_view View() const noexcept { return {bytes, length}; }
};
RealText RealToText(double x) noexcept;
std::string RealToString(double x);

// x rounded to the nearest integer, halves to even, when that fits a signed 64-bit integer.
bool RoundToInt64(double x, std::int64_t& out) noexcept;
// x truncated toward zero, when that fits a signed 64-bit integer.
bool TruncToInt64(double x, std::int64_t& out) noexcept;

// Conversions of a Data value, by its kind.
// An integer exactly, a real as it is, a string by TextToReal; anything else 0.
double ToReal(const Data& v) noexcept;
// A string by its leading decimal integer, a real rounded to the nearest (ties to even); else 0.
std::int32_t ToInteger(const Data& v) noexcept;
// A string as it is, an integer in decimal, a real by RealToText; anything else "".
std::string ToText(const Data& v);

}  // namespace vl
