// Scanner: cuts a formula into tokens one at a time, on demand, with one token of look-ahead.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

enum class TokenKind : std::uint8_t {
    TokInvalid = 0,
    TokIdent = 1,
    TokReal = 2,
    TokInteger = 3,
    TokSymbol = 4,
    TokOperator = 5,
    TokEnd = 6,
    TokHex = 7,
};

// Closes every formula; no character class includes it, so no scanning loop passes it.
inline constexpr char EndMark = '\x01';

// What an identifier names. Decided once per token so that the grammar and the term reader
// compare a small number instead of texts.
enum class Name : std::uint8_t {
    None,
    Pi,
    E,
    // functions, in the order of the function table
    Cos,
    Sin,
    Tg,
    Ctg,
    Arccos,
    Arcsin,
    Arctg,
    Arcctg,
    Atan,
    Ch,
    Sh,
    Th,
    Cth,
    Arcch,
    Arcsh,
    Arcth,
    Arccth,
    Log,
    Lg,
    Ln,
    Exp,
    Sqr,
    Sqrt,
    Abs,
    Sign,
    Round,
    Frac,
    Trunc,
    Min,
    Max,
};
inline constexpr bool IsFunction(Name n) noexcept {
    return n >= Name::Cos;
}

struct Scanner {
    std::string_view formula;  // ends with EndMark
    std::int16_t scanPos = 0;  // position of the next character to examine, counted from 1
    std::string token;         // reserved to the formula's length, so scanning never allocates
    TokenKind kind = TokenKind::TokInvalid;
    // Operator the token stands for, by the first character of its text: one of "<=>{}+-*/^",
    // or 'd', 'm', 'a', 'o', 'x' for the words div, mod, and, or, xor; 0 for anything else.
    char op = 0;
    Name name = Name::None;  // for identifiers

    void NextToken();
    // True when the current token is the one-character symbol `c` ("%", "(", ")", ",", "[", "]").
    bool IsSymbol(char c) const noexcept {
        return kind == TokenKind::TokSymbol && token.size() == 1 && token[0] == c;
    }

  private:
    char Current() const noexcept { return formula[std::size_t(scanPos) - 1]; }
    void SkipBlanks() noexcept;
    void Number();
    void Identifier();
};

}  // namespace vl
