// The character classes of formula bytes, shared by the scanner's inline and out-of-line halves.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vl {

// Closes every formula; no character class includes it, so no scanning loop passes it.
inline constexpr char EndMark = '\x01';
// A formula's end mark is written this many times, so that a word of eight bytes can be read from
// any character before it.
inline constexpr std::size_t EndMarkCount = 8;

namespace characters {

// Classes of the formula bytes, one bit each.
enum : std::uint8_t { Blank = 1, Digit = 2, HexLetter = 4, IdentStart = 8, Upper = 16 };

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> c{};
    c[' '] = c['\t'] = Blank;
    for (int k = '0'; k <= '9'; ++k) c[k] = Digit;
    for (int k = 'A'; k <= 'Z'; ++k) c[k] = IdentStart | Upper;
    for (int k = 'a'; k <= 'z'; ++k) c[k] = IdentStart;
    for (int k = 'A'; k <= 'F'; ++k) c[k] |= HexLetter;
    for (int k = 'a'; k <= 'f'; ++k) c[k] |= HexLetter;
    c['_'] = IdentStart;
    for (int k = 192; k <= 255; ++k) c[k] = IdentStart;  // the Cyrillic letters of Windows-1251
    return c;
}
inline constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

constexpr bool Is(char ch, std::uint8_t cls) noexcept {
    return (Classes[std::uint8_t(ch)] & cls) != 0;
}

constexpr bool IsDigit(char c) noexcept {
    return unsigned(c - '0') < 10;
}

// Blanks are below every printable character, so most bytes leave after one comparison.
constexpr bool IsBlank(char c) noexcept {
    return std::uint8_t(c) <= ' ' && (c == ' ' || c == '\t');
}

inline const char* SkipBlanks(const char* p) noexcept {
    if (*p == ' ') ++p;  // the most frequent blank, alone between two tokens
    while (IsBlank(*p)) ++p;
    return p;
}

}  // namespace characters
}  // namespace vl
