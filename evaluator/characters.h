// The character classes of formula bytes, shared by the scanner's inline and out-of-line halves.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vl {

// Closes every formula; no character class includes it, so no scanning loop passes it.
inline constexpr char EndMark = '\x01';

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
    while (IsBlank(*p)) ++p;
    return p;
}

// What a token starting with a byte is; one table lookup decides the branch of the scanner.
// The first five end a number right away (see the lone digit in the scanner).
enum class TokenStart : std::uint8_t {
    Stray,
    End,
    Symbol,
    Comparison,
    Operator,
    Blank,
    Number,
    Ident
};

constexpr std::array<TokenStart, 256> MakeStarts() {
    std::array<TokenStart, 256> s{};
    for (int k = 0; k < 256; ++k) {
        if (Classes[k] & Blank) s[k] = TokenStart::Blank;
        if (Classes[k] & IdentStart) s[k] = TokenStart::Ident;
        if (Classes[k] & Digit) s[k] = TokenStart::Number;
    }
    s[std::uint8_t(EndMark)] = TokenStart::End;
    for (char c : std::string_view("%(),[]")) s[std::uint8_t(c)] = TokenStart::Symbol;
    for (char c : std::string_view("<=>")) s[std::uint8_t(c)] = TokenStart::Comparison;
    for (char c : std::string_view("*+-/^")) s[std::uint8_t(c)] = TokenStart::Operator;
    s['$'] = s['.'] = TokenStart::Number;
    return s;
}
inline constexpr std::array<TokenStart, 256> Starts = MakeStarts();

}  // namespace characters
}  // namespace vl
