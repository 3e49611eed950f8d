#include "evaluator/tokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/convert.h"

namespace vl {

namespace {

using namespace characters;
using namespace words;
using namespace numbers;

// Only the Latin capitals fold; Cyrillic bytes keep their case.
constexpr char Lower(char c) noexcept {
    return Is(c, Upper) ? char(c + 32) : c;
}

// The bytes of identifiers, folded to lower case; 0 for every byte that ends an identifier (no
// identifier byte is 0), so one lookup both tests and folds a byte.
constexpr std::array<std::uint8_t, 256> MakeFolded() {
    std::array<std::uint8_t, 256> f{};
    for (int k = 0; k < 256; ++k) {
        if (Classes[k] & (IdentStart | Digit)) f[k] = std::uint8_t(Lower(char(k)));
    }
    return f;
}
constexpr std::array<std::uint8_t, 256> Folded = MakeFolded();

constexpr std::string_view LessEqual = "{";
constexpr std::string_view GreaterEqual = "}";

// The weights of the fractional digits as TextToReal forms them, 0.1 multiplied in step by step;
// from the last entry on the weight has run down to 0.
constexpr std::size_t WeightCount = 400;
const std::array<double, WeightCount> Weights = [] {
    std::array<double, WeightCount> w{};
    double weight = 1;
    for (double& x : w) x = weight *= 0.1;
    return w;
}();

// The eight bytes with the digit bytes turned into their values ('0' into 0 and so on); the other
// bytes into values above 9.
constexpr std::uint64_t AsciiZeros = 0x3030303030303030;
constexpr std::uint64_t DigitValues(std::uint64_t word) noexcept {
    return word ^ AsciiZeros;
}

// The top bit of each byte of DigitValues that is no digit. A byte above 0x89 carries into the
// next one; only the bytes after it change, so the lowest flag is always right.
constexpr std::uint64_t NonDigits(std::uint64_t values) noexcept {
    constexpr std::uint64_t AboveNine = 0x7676767676767676;  // 9 + 0x76 is the last below 0x80
    constexpr std::uint64_t TopBits = 0x8080808080808080;
    return ((values + AboveNine) | values) & TopBits;
}

// The number that eight digit values spell, the first (lowest byte) the most significant: pairs,
// then quads, then the whole, each step one multiplication. Zero bytes below the digits are
// leading zeros, so n digits shifted to the top bytes give their n-digit number.
constexpr std::uint64_t EightDigits(std::uint64_t values) noexcept {
    constexpr std::uint64_t Mask = 0x000000FF000000FF;
    const std::uint64_t pairs = values * 10 + (values >> 8);
    return ((pairs & Mask) * (100 + (1000000ULL << 32)) +
            ((pairs >> 16) & Mask) * (1 + (10000ULL << 32))) >>
           32;
}
static_assert(EightDigits(DigitValues(0x3837363534333231)) == 12345678);
static_assert(EightDigits(DigitValues(0x2B333231) << 40) == 123);  // "123+" shifted to the top
static_assert(NonDigits(DigitValues(0x3039393939393930)) == 0);
static_assert(std::countr_zero(NonDigits(DigitValues(0x01012E3039393930))) == 5 * 8 + 7);
static_assert(std::countr_zero(NonDigits(DigitValues(0x3030303030FF3939))) == 2 * 8 + 7);

// Up to 15 digits are exact in an integer and in a double alike; longer integer parts go on in
// double, digit by digit like TextToReal.
constexpr std::ptrdiff_t ExactDigits = 15;

}  // namespace

// The scanning functions work on a local cursor and store it once: a char read through the
// member could alias the member itself, which would force a store per character.

// The end, comparisons and stray characters, from the token's first character at p on.
const char* Scanner::Other(const char* p) {
    // Every branch sets the head and the text; `word` is set by identifiers only.
    SetHead(Head{});
    const char c = *p;
    switch (Heads[std::uint8_t(c)].start) {
        case TokenStart::End:
            token_ = {};
            kind = TokenKind::TokEnd;
            return p;
        case TokenStart::Comparison:
            // "<=" and ">=" become the one-character tokens "{" and "}"; no blank may split them.
            token_ = {p++, 1};
            op = OperatorOfChar(c);
            if (c != '=' && *p == '=') {
                const bool less = c == '<';
                token_ = less ? LessEqual : GreaterEqual;
                op = less ? Operator::LessEqual : Operator::GreaterEqual;
                ++p;
            }
            kind = TokenKind::TokSymbol;
            return p;
        case TokenStart::Ident:
        case TokenStart::Number:
        case TokenStart::Stray:
        case TokenStart::Single:
        case TokenStart::Arithmetic:
        case TokenStart::Blank:
            break;
    }
    // A stray character: nothing is consumed, so the next call meets it again.
    token_ = {};
    return p;
}

// A number, from its first character ("$", "." or a digit) at p on.
const char* Scanner::Number(const char* p) {
    const char c = *p;
    if (IsDigit(c)) {
        // A lone digit, the most frequent number (%1, ^2), needs none of the general reading.
        if (const char* end = LoneDigitEnd(p)) {
            SetLoneDigit(p);
            return end;
        }
    }
    symbol = 0;
    op = Operator::None;
    kind = TokenKind::TokInvalid;
    token_ = {};
    return c == '$' || (c == '0' && p[1] == 'x') ? Hex(p) : Decimal(p);
}

const char* Scanner::Hex(const char* p) {
    p += *p == '$' ? 1 : 2;
    const char* digits = p;
    // The digits fill a 32-bit word four bits at a time, so only the last eight count; the word
    // is read as a signed two's-complement number.
    std::uint32_t value = 0;
    for (; Is(*p, Digit | HexLetter); ++p) {
        value = (value << 4) | std::uint32_t(IsDigit(*p) ? *p - '0' : (*p | 0x20) - 'a' + 10);
    }
    if (p == digits) return p;
    token_ = {digits, std::size_t(p - digits)};
    number = double(std::int32_t(value));
    kind = TokenKind::TokHex;
    return p;
}

// The fractional digits from the third on, from p on, added to `value`; the first character
// after them. Each digit is added times its weight, as TextToReal adds it; a zero adds nothing, and
// beyond the table the weight has run down to 0.
[[gnu::always_inline]] inline const char* FractionTail(const char* p, double& value) noexcept {
    const char* first = p - 2;  // the weight of the digit at p is Weights[p - first]
    for (; IsDigit(*p); ++p) {
        if (*p == '0') continue;
        const std::size_t k = std::min(std::size_t(p - first), WeightCount - 1);
        value += (*p - '0') * Weights[k];
    }
    return p;
}

// The fraction after the point at p, added to `value`; the first character after it.
[[gnu::always_inline]] inline const char* Fraction(const char* p, double& value) noexcept {
    const unsigned tenths = DigitValue(p[1]);
    if (tenths > 9) return p + 1;
    value += Places.tenths[tenths];
    const unsigned hundredths = DigitValue(p[2]);
    if (hundredths > 9) return p + 2;
    value += Places.hundredths[hundredths];
    return FractionTail(p + 3, value);
}

// Digits and an optional fraction from the first digit at p on, up to the first character after
// them. The value is formed as TextToReal forms it, so reading the token's text again is not
// needed: the integer part exactly, then each fractional digit added times its weight.
[[gnu::always_inline]] inline Scanner::Mantissa Scanner::LongMantissa(const char* p) noexcept {
    const char* q;
    double value;
    // Up to seven digits are found and converted in one step from the eight bytes at p.
    const std::uint64_t values = DigitValues(EightBytes(p));
    if (const std::uint64_t ends = NonDigits(values); ends != 0) {
        const auto count = unsigned(std::countr_zero(ends)) / 8;
        q = p + count;
        value = double(std::int64_t(EightDigits(values << (64 - 8 * count))));
    } else {
        // Eight digits or more: the next ones one at a time, as the end mark follows them.
        q = p + 8;
        std::uint64_t whole = EightDigits(values);  // wraps beyond 19 digits: unused then
        if (IsDigit(*q)) [[unlikely]] {
            for (; IsDigit(*q); ++q) whole = whole * 10 + std::uint64_t(*q - '0');
        }
        value = double(std::int64_t(whole));
        if (q - p > ExactDigits) [[unlikely]] {
            value = 0;
            for (const char* d = p; d != q; ++d) value = value * 10 + (*d - '0');
        }
    }
    if (*q != '.') return {q, value, false, false};
    q = Fraction(q, value);
    return {q, value, true, false};
}

Scanner::Plain Scanner::LongPlainNumber(const char* p) noexcept {
    const Mantissa m = LongMantissa(p);
    return {PlainEnd(p, m.end), m.value};
}

// A plain number from `start` whose fractional digits go on from the third at p.
Scanner::Plain Scanner::PlainFractionTail(const char* start, const char* p, double value) noexcept {
    p = FractionTail(p, value);
    return {PlainEnd(start, p), value};
}

// A number without exponent from its first digit at p on, its blanks taken along; a null end when
// it is hexadecimal or has an exponent. The eight bytes read at once start at a digit that has two
// more after it, so they reach at most five bytes past the number, inside the end marks.
Scanner::Plain Scanner::PlainNumber(const char* p) noexcept {
    if (IsDigit(p[1]) && IsDigit(p[2])) return LongPlainNumber(p);
    const Mantissa m = ShortMantissa(p);
    if (!m.end) return LongPlainNumber(p);
    if (m.more) return PlainFractionTail(p, m.end, m.value);
    return {PlainEnd(p, m.end), m.value};
}

// Digits, an optional fraction, blanks, an optional exponent.
const char* Scanner::Decimal(const char* p) {
    const char* start = p;
    Mantissa m{p, 0, true, false};
    if (!IsDigit(*p)) {
        m.end = Fraction(p, m.value);  // ".5"
    } else if (m = ShortMantissa(p); !m.end) {
        m = LongMantissa(p);
    } else if (m.more) {
        m.end = FractionTail(m.end, m.value);
    }
    p = m.end;
    kind = TokenKind::TokInteger;
    if (m.point) {
        if (p - start == 1) {
            token_ = {start, 1};
            kind = TokenKind::TokInvalid;
            return p;
        }
        kind = TokenKind::TokReal;
    }
    token_ = {start, std::size_t(p - start)};
    number = m.value;
    const char* end = SkipBlanks(p);  // blanks go with the number, around the exponent too
    if ((*end | 0x20) != 'e') return end;
    return Exponent(start, p, end);
}

// The exponent after the mantissa [start, mantissaEnd), from its mark at p. Blanks may stand
// inside it, so its text is gathered without them.
const char* Scanner::Exponent(const char* start, const char* mantissaEnd, const char* p) {
    char* text = scratch_.data();
    std::size_t n = std::size_t(mantissaEnd - start);
    std::copy(start, mantissaEnd, text);
    text[n++] = *p;
    p = SkipBlanks(p + 1);
    if (*p == '+' || *p == '-') {
        text[n++] = *p;
        p = SkipBlanks(p + 1);
    }
    kind = TokenKind::TokInvalid;
    if (IsDigit(*p)) {
        for (; IsDigit(*p); ++p) text[n++] = *p;
        kind = TokenKind::TokReal;
    }
    token_ = {text, n};
    if (kind == TokenKind::TokReal) number = TextToReal(token_);
    return p;
}

// Where the guess of GuessFunctionName found no function: the name's end byte by byte, as
// Identifier finds it; where it is the guessed one, the name is no function's.
Scanner::NameMatch Scanner::MatchAnyName(const char* p, std::size_t tried) noexcept {
    std::size_t length = 1;
    while (Is(p[length], IdentStart | Digit)) ++length;
    if (length == tried) return {nullptr, p};
    const std::uint64_t key = NameKey(p, length);
    const FunctionSlot& slot = FunctionTable[Slot(key, HashFactor)];
    if (slot.key != key) return {nullptr, p};
    return {slot.function, p + length};
}

const char* Scanner::Identifier(const char* p) {
    const char* start = p;
    std::uint8_t folds = 0;  // nonzero when a capital was folded
    for (std::uint8_t f; (f = Folded[std::uint8_t(*p)]) != 0; ++p) folds |= f ^ std::uint8_t(*p);
    const auto length = std::size_t(p - start);
    const std::uint64_t key = NameKey(start, length);
    token_ = {start, length};
    kind = TokenKind::TokIdent;
    symbol = 0;
    if (folds) {
        char* text = scratch_.data();
        for (std::size_t k = 0; k < length; ++k) text[k] = Lower(start[k]);
        token_ = {text, length};
    }
    const Word& w = WordTable[Slot(key, HashFactor)];
    word = w.key == key ? &w : &Unknown;
    op = word->op;
    return p;
}

}  // namespace vl
