// Scanner: cuts a formula into tokens one at a time, on demand, with one token of look-ahead.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluator/characters.h"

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

// The level at which an operator binds, loosest first; None for every other token.
enum class Level : std::uint8_t { None, Comparison, Sum, Product, Power, Logical };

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

class Scanner {
  public:
    // Makes room for the token texts of a formula of this length; Start never allocates after it.
    void Prepare(std::size_t formulaLength) {
        if (scratch_.size() < formulaLength) scratch_.resize(formulaLength);
    }
    // Starts at the first character of `formula`, which ends with EndMark and must outlive the
    // scan.
    void Start(std::string_view formula) {
        Prepare(formula.size());
        begin_ = at_ = formula.data();
    }
    // Reads the next token. Brackets, commas, "%" and the arithmetic operators, the most frequent
    // tokens, are read here inline; the rest out of line.
    void NextToken() noexcept {
        using namespace characters;
        const char* p = SkipBlanks(at_);
        const char c = *p;
        const TokenStart start = Starts[std::uint8_t(c)];
        if (start == TokenStart::Symbol) {
            SetHead(TokenKind::TokSymbol, 0, Level::None, c);
            token_ = {p, 1};
            at_ = p + 1;
        } else if (start == TokenStart::Operator) {
            // A sign right after an arithmetic operator is refused: the token goes invalid with an
            // empty text, so that no rule still reads it as the operator.
            const char* next = SkipBlanks(p + 1);
            if (*next != '+' && *next != '-') {
                SetHead(TokenKind::TokOperator, c, OperatorLevel(c), 0);
                token_ = {p, 1};
            } else {
                SetHead(TokenKind::TokInvalid, 0, Level::None, 0);
                token_ = {};
            }
            at_ = next;
        } else {
            at_ = Other(p);
        }
    }

    // The current token.
    TokenKind kind = TokenKind::TokInvalid;
    // Operator the token stands for, by the first character of its text: one of "<=>{}+-*/^",
    // or 'd', 'm', 'a', 'o', 'x' for the words div, mod, and, or, xor; 0 for anything else.
    char op = 0;
    Level level = Level::None;  // the operator's level
    char symbol = 0;            // one of "%(),[]" for those symbols; 0 for anything else
    Name name = Name::None;     // for identifiers only
    double number = 0;  // for TokInteger and TokReal (as TextToReal reads the text) and TokHex
    // The text: identifiers folded to lower case, numbers without blanks, hexadecimal digits
    // without prefix, "<=" and ">=" as "{" and "}".
    std::string_view Token() const noexcept { return token_; }
    // True when the current token is the one-character symbol `c`, one of "%(),[]".
    bool IsSymbol(char c) const noexcept { return symbol == c; }

    // Position of the next character to examine, counted from 1.
    std::int16_t ScanPos() const noexcept { return std::int16_t(at_ - begin_ + 1); }

  private:
    void SetHead(TokenKind k, char o, Level l, char s) noexcept {
        kind = k;
        op = o;
        level = l;
        symbol = s;
    }
    static constexpr Level OperatorLevel(char c) noexcept {
        return c == '^' ? Level::Power : c == '+' || c == '-' ? Level::Sum : Level::Product;
    }
    // Each reads its token from p on and returns the position after it.
    const char* Other(const char* p);
    const char* Hex(const char* p);
    const char* Decimal(const char* p);
    const char* Identifier(const char* p);

    const char* begin_ = nullptr;
    const char* at_ = nullptr;
    std::string_view token_;
    std::string scratch_;  // token texts that differ from the formula's characters
};

}  // namespace vl
