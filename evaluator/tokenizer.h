// Scanner: cuts a formula into tokens one at a time, on demand, with one token of look-ahead.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluator/characters.h"
#include "evaluator/functions.h"
#include "evaluator/operators.h"
#include "evaluator/short_number.h"
#include "evaluator/words.h"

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

namespace characters {

// What a token starting with a byte is; one table lookup decides the branch of the scanner. The
// first five end a number right away (see the lone digit in the scanner).
enum class TokenStart : std::uint8_t {
    Stray,
    End,
    Single,      // "%(),[]": a symbol of its own
    Comparison,  // "<=>": a symbol, perhaps of two characters
    Arithmetic,  // "*+-/^"
    Blank,
    Number,
    Ident
};

// The token that a byte starts, with the head it gives when it is a token of one character.
struct Head {
    TokenStart start = TokenStart::Stray;
    TokenKind kind = TokenKind::TokInvalid;
    Operator op = Operator::None;
    char symbol = 0;
};

constexpr std::array<Head, 256> MakeHeads() {
    std::array<Head, 256> h{};
    for (int k = 0; k < 256; ++k) {
        if (Classes[k] & Blank) h[k].start = TokenStart::Blank;
        if (Classes[k] & IdentStart) h[k].start = TokenStart::Ident;
        if (Classes[k] & Digit) h[k].start = TokenStart::Number;
    }
    h[std::uint8_t(EndMark)].start = TokenStart::End;
    for (char c : std::string_view("%(),[]")) {
        h[std::uint8_t(c)] = {TokenStart::Single, TokenKind::TokSymbol, Operator::None, c};
    }
    for (char c : std::string_view("<=>")) h[std::uint8_t(c)].start = TokenStart::Comparison;
    for (char c : std::string_view("*+-/^")) {
        h[std::uint8_t(c)] = {TokenStart::Arithmetic, TokenKind::TokOperator, OperatorOfChar(c), 0};
    }
    h['$'].start = h['.'].start = TokenStart::Number;
    return h;
}
inline constexpr std::array<Head, 256> Heads = MakeHeads();

}  // namespace characters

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
        Restart(formula.data());
    }
    // Starts again at the first character of a formula of a length already prepared for.
    void Restart(const char* formula) noexcept { begin_ = at_ = formula; }
    // Reads the next token. Brackets, commas, "%" and the arithmetic operators, the most frequent
    // tokens, are read here inline; the rest out of line.
    void NextToken() noexcept {
        using namespace characters;
        const char* p = SkipBlanks(at_);
        const std::uint8_t c = std::uint8_t(*p);
        const Head head = Heads[c];
        if (head.start == TokenStart::Single) {
            SetHead(head);
            token_ = {p, 1};
            at_ = p + 1;
        } else if (head.start == TokenStart::Arithmetic) {
            // A sign right after an arithmetic operator is refused: the token goes invalid with an
            // empty text, so that no rule still reads it as the operator.
            const char* next = SkipBlanks(p + 1);
            if (*next != '+' && *next != '-') {
                SetHead(head);
                token_ = {p, 1};
            } else {
                SetHead(Head{});
                token_ = {};
            }
            at_ = next;
        } else if (head.start == TokenStart::Ident) {
            at_ = Identifier(p);
        } else if (head.start == TokenStart::End) {
            SetHead(Head{});
            kind = TokenKind::TokEnd;
            token_ = {};
            at_ = p;
        } else if (head.start == TokenStart::Number) {
            at_ = Number(p);
        } else {
            at_ = Other(p);
        }
    }

    // Passes over the one-character symbol `c` ("(" and the like) when it comes next, as NextToken
    // would read it, and returns true; else reads nothing. The current token's fields are left as
    // they were, for a caller that reads the next token right after it.
    bool SkipSymbol(char c) noexcept {
        const char* p = characters::SkipBlanks(at_);
        if (*p != c) return false;
        at_ = p + 1;
        return true;
    }

    // The scan position itself, for a reader that keeps its own cursor and moves the scan along
    // before anything that reads tokens or reports a position.
    const char* Position() const noexcept { return at_; }
    void MoveTo(const char* p) noexcept { at_ = p; }

    // Writes the current token's fields for the one-character symbol just before the scan
    // position, which a reader passed over without them, as NextToken would have written them.
    void SymbolBehind() noexcept {
        const char* p = at_ - 1;
        SetHead(Heads[std::uint8_t(*p)]);
        token_ = {p, 1};
    }
    // Writes the current token's fields for the end of the formula at the scan position, as
    // NextToken would have written them.
    void EndHere() noexcept {
        SetHead(Head{});
        kind = TokenKind::TokEnd;
        token_ = {};
    }

    // The name of a function at p: the function, with p moved past the name; else null, with p
    // left as it was. A name is matched in any case of its Latin letters.
    static const Function* FunctionNameAt(const char*& p) noexcept {
        if (!characters::Is(*p, characters::IdentStart)) return nullptr;
        const NameMatch match = MatchFunctionName(p);
        p = match.end;
        return match.function;
    }

    // The end of the lone digit at p (its blanks taken along), or null when more of a number
    // follows. Cheaper than PlainNumber for the most frequent number, so a caller tries it first.
    static const char* LoneDigitEnd(const char* p) noexcept {
        using Start = characters::TokenStart;
        const Start next = characters::Heads[std::uint8_t(p[1])].start;
        const char* end = next == Start::Blank ? characters::SkipBlanks(p + 1) : p + 1;
        if (next <= Start::Arithmetic || (next == Start::Blank && (*end | 0x20) != 'e')) {
            return end;
        }
        return nullptr;
    }

    // A decimal number without exponent from its first digit at p on, its blanks taken along, as
    // NextToken would read it. Reads at most the eight bytes after the number's end.
    struct Plain {
        const char* end;  // null when the number is hexadecimal or has an exponent
        double value;     // as TextToReal reads the number's text
    };
    static Plain PlainNumber(const char* p) noexcept;
    // PlainNumber's reader of the numbers with three integer digits or more, from the first:
    // its eight-byte read then stays inside the end marks.
    static Plain LongPlainNumber(const char* p) noexcept;
    // PlainNumber's most frequent numbers, inline: one or two integer digits and at most two
    // fractional ones. A null end leaves every other number to PlainNumber. No short number
    // leaves the double range.
    [[gnu::always_inline]] static Plain ShortPlainNumber(const char* p) noexcept {
        const numbers::Mantissa m = numbers::ShortMantissa(p);
        if (!m.end || m.more) return {nullptr, 0};
        return {numbers::PlainEnd(p, m.end), m.value};
    }

    // Reads the next token when it is a lone decimal digit, one not followed by a digit, a point,
    // a letter or an exponent, exactly as NextToken would, and returns its value; else reads
    // nothing and returns -1. The current token's fields are left as they were, for a caller that
    // reads the next token right after it: the digit after "%" is nearly always one.
    int SkipLoneDigit() noexcept {
        const char* p = characters::SkipBlanks(at_);
        if (!characters::IsDigit(*p)) return -1;
        const char* end = LoneDigitEnd(p);
        if (!end) return -1;
        at_ = end;
        return *p - '0';
    }

    // The current token.
    TokenKind kind = TokenKind::TokInvalid;
    Operator op = Operator::None;  // the operator it stands for, the words div ... xor included
    char symbol = 0;               // one of "%(),[]" for those symbols; 0 for anything else
    const Word* word = nullptr;    // for identifiers: what the name means
    double number = 0;  // for TokInteger and TokReal (as TextToReal reads the text) and TokHex
    // The text: identifiers folded to lower case, numbers without blanks, hexadecimal digits
    // without prefix, "<=" and ">=" as "{" and "}".
    std::string_view Token() const noexcept { return token_; }
    // True when the current token is the one-character symbol `c`, one of "%(),[]".
    bool IsSymbol(char c) const noexcept { return symbol == c; }

    // Position of the next character to examine, counted from 1.
    std::int16_t ScanPos() const noexcept { return std::int16_t(at_ - begin_ + 1); }

  private:
    using TokenStart = characters::TokenStart;
    using Head = characters::Head;
    static constexpr auto& Heads = characters::Heads;
    void SetLoneDigit(const char* p) noexcept {
        symbol = 0;
        op = Operator::None;
        token_ = {p, 1};
        number = *p - '0';
        kind = TokenKind::TokInteger;
    }
    void SetHead(Head h) noexcept {
        kind = h.kind;
        op = h.op;
        symbol = h.symbol;
    }
    // Each reads its token from p on and returns the position after it.
    const char* Other(const char* p);
    const char* Number(const char* p);
    const char* Hex(const char* p);
    const char* Decimal(const char* p);
    using Mantissa = numbers::Mantissa;
    static Mantissa LongMantissa(const char* p) noexcept;
    static Plain PlainFractionTail(const char* start, const char* p, double value) noexcept;
    struct NameMatch {
        const Function* function;  // null when the name is no function's
        const char* end;           // after the name; where it started when no function's
    };
    // From a letter at p on.
    static NameMatch MatchFunctionName(const char* p) noexcept {
        const words::FunctionGuess guess = words::GuessFunctionName(p);
        if (guess.function) [[likely]]
            return {guess.function, p + guess.length};
        return MatchAnyName(p, guess.length);
    }
    static NameMatch MatchAnyName(const char* p, std::size_t tried) noexcept;  // tried: a length
    const char* Exponent(const char* start, const char* mantissaEnd, const char* p);
    const char* Identifier(const char* p);

    const char* begin_ = nullptr;
    const char* at_ = nullptr;
    std::string_view token_;
    std::string scratch_;  // token texts that differ from the formula's characters
};

}  // namespace vl
