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
    void NextToken();

    // The current token.
    TokenKind kind = TokenKind::TokInvalid;
    // Operator the token stands for, by the first character of its text: one of "<=>{}+-*/^",
    // or 'd', 'm', 'a', 'o', 'x' for the words div, mod, and, or, xor; 0 for anything else.
    char op = 0;
    Name name = Name::None;  // for identifiers only
    double number = 0;       // for TokInteger and TokReal (as TextToReal reads the text) and TokHex
    // The text: identifiers folded to lower case, numbers without blanks, hexadecimal digits
    // without prefix, "<=" and ">=" as "{" and "}".
    std::string_view Token() const noexcept { return token_; }
    // True when the current token is the one-character symbol `c` ("%", "(", ")", ",", "[", "]").
    bool IsSymbol(char c) const noexcept { return kind == TokenKind::TokSymbol && token_[0] == c; }

    // Position of the next character to examine, counted from 1.
    std::int16_t ScanPos() const noexcept { return std::int16_t(at_ - begin_ + 1); }

  private:
    // Each reads its token from p on and returns the position after it.
    const char* Hex(const char* p);
    const char* Decimal(const char* p);
    const char* Identifier(const char* p);

    const char* begin_ = nullptr;
    const char* at_ = nullptr;
    std::string_view token_;
    std::string scratch_;  // token texts that differ from the formula's characters
};

}  // namespace vl
