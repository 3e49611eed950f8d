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

struct Constant {
    std::string_view name;
    double value;
};
constexpr Constant Constants[] = {{"pi", 3.141592653589793}, {"e", 2.718281828459045}};

// An identifier folded and packed into a number one byte per character; a longer one keeps its
// last eight. Words have at most seven, so the key of an identifier of eight or more has a top
// byte that no word's key has: it never matches, and a lookup needs no length test.
constexpr std::size_t MaxKeyLength = 7;
constexpr std::uint64_t Key(std::string_view word) noexcept {
    std::uint64_t key = 0;
    for (char c : word) key = (key << 8) | std::uint8_t(c);
    return key;
}

// The words that mean something, from the three tables: constants, operator words, functions.
constexpr std::size_t WordCount() {
    std::size_t n = std::size(Constants) + std::size(Functions);
    for (const OperatorRow& row : Operators)
        n += Is(row.text.empty() ? ' ' : row.text[0], IdentStart);
    return n;
}
constexpr std::array<Word, WordCount()> MakeWords() {
    std::array<Word, WordCount()> w{};
    std::size_t n = 0;
    for (const Constant& c : Constants) {
        w[n++] = {Key(c.name), Word::Meaning::Constant, Operator::None, c.value, nullptr};
    }
    for (const OperatorRow& row : Operators) {
        if (row.text.empty() || !Is(row.text[0], IdentStart)) continue;
        w[n++] = {Key(row.text), Word::Meaning::Operator, row.op, 0, nullptr};
    }
    for (const Function& f : Functions) {
        if (f.name.size() > MaxKeyLength) throw "a function name is longer than seven letters";
        w[n++] = {Key(f.name), Word::Meaning::Function, Operator::None, 0, &f};
    }
    return w;
}
constexpr std::array<Word, WordCount()> Words = MakeWords();
static_assert(
    std::all_of(Words.begin(), Words.end(), [](const Word& w) { return w.key >> 56 == 0; }),
    "Words: a word of eight letters or more would match longer identifiers; keep to seven");

// A multiplicative hash into 128 slots with a factor that tells every word apart, searched for at
// compile time: a lookup is one multiplication and one comparison, and a new word needs no edit.
constexpr unsigned SlotBits = 7;
constexpr std::size_t SlotCount = std::size_t(1) << SlotBits;
constexpr std::size_t Slot(std::uint64_t key, std::uint64_t factor) noexcept {
    return std::size_t((key * factor) >> (64 - SlotBits));
}
constexpr bool Separates(std::uint64_t factor) {
    std::array<bool, SlotCount> used{};
    for (const Word& w : Words) {
        if (used[Slot(w.key, factor)]) return false;
        used[Slot(w.key, factor)] = true;
    }
    return true;
}
constexpr std::uint64_t FindFactor() {
    std::uint64_t factor = 0x64a29bfdc735dea9;  // separates today's words; tried first
    for (int tries = 0; tries < 20000; ++tries) {
        if (Separates(factor)) return factor;
        factor = factor * 6364136223846793005u + 1442695040888963407u;
        factor |= 1;
    }
    throw "no hash factor separates the words: widen SlotBits";
}
constexpr std::uint64_t HashFactor = FindFactor();

constexpr std::array<Word, SlotCount> MakeWordTable() {
    std::array<Word, SlotCount> t{};
    for (const Word& w : Words) t[Slot(w.key, HashFactor)] = w;
    return t;
}
constexpr std::array<Word, SlotCount> WordTable = MakeWordTable();
constexpr Word Unknown{};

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

// The eight bytes from p on, the first in the lowest byte. The end marks make them readable from
// any character of the formula.
std::uint64_t EightBytes(const char* p) noexcept {
    static_assert(std::endian::native == std::endian::little, "EightBytes reads little-endian");
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// True when each byte of the word is a decimal digit.
constexpr bool AreEightDigits(std::uint64_t word) noexcept {
    constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0;
    return ((word & High) | (((word + 0x0606060606060606) & High) >> 4)) == 0x3333333333333333;
}

// The number that eight digit bytes spell, the first the most significant: pairs, then quads,
// then the whole, each step one multiplication.
constexpr std::uint64_t EightDigits(std::uint64_t word) noexcept {
    constexpr std::uint64_t Mask = 0x000000FF000000FF;
    std::uint64_t v = word - 0x3030303030303030;
    v = v * 10 + (v >> 8);
    return ((v & Mask) * (100 + (1000000ULL << 32)) +
            ((v >> 16) & Mask) * (1 + (10000ULL << 32))) >>
           32;
}
static_assert(EightDigits(0x3837363534333231) == 12345678);
static_assert(AreEightDigits(0x3039393939393930) && !AreEightDigits(0x303939393A393930));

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

// Digits and an optional fraction from p on, up to the first character after them. The value is
// accumulated as TextToReal does it, digit by digit, so reading the token's text again is not
// needed.
[[gnu::always_inline]] inline Scanner::Mantissa Scanner::ReadMantissa(const char* p) noexcept {
    const char* start = p;
    // Up to 15 digits are exact in an integer and in a double alike, so they are gathered in an
    // integer first; longer ones go on in double, step by step like TextToReal.
    std::uint64_t whole = 0;  // wraps harmlessly beyond 19 digits: it is not used then
    // Eight digits in one step when there are that many, as in long integer parts; the second
    // and third bytes tell most short numbers apart first.
    if (IsDigit(p[1]) && IsDigit(p[2])) [[unlikely]] {
        if (const std::uint64_t word = EightBytes(p); AreEightDigits(word)) {
            whole = EightDigits(word);
            p += 8;
        }
    }
    // Two digits a step: p[1] exists whenever p[0] is a digit, as the end mark follows them.
    for (;;) {
        const auto first = std::uint64_t(std::uint8_t(p[0] - '0'));
        if (first > 9) break;
        const auto second = std::uint64_t(std::uint8_t(p[1] - '0'));
        if (second > 9) {
            whole = whole * 10 + first;
            ++p;
            break;
        }
        whole = whole * 100 + first * 10 + second;
        p += 2;
    }
    double value = double(whole);
    if (p - start > 15) {
        value = 0;
        for (const char* d = start; d != p; ++d) value = value * 10 + (*d - '0');
    }
    if (*p != '.') return {p, value, false};
    const char* point = p;
    for (++p; IsDigit(*p); ++p) {
        const std::size_t k = std::min(std::size_t(p - point), WeightCount) - 1;
        value += (*p - '0') * Weights[k];
    }
    return {p, value, true};
}

// A number without exponent from its first digit at p on, its blanks taken along; a null end when
// it is hexadecimal or has an exponent.
Scanner::Plain Scanner::PlainNumber(const char* p) noexcept {
    if (p[0] == '0' && p[1] == 'x') return {nullptr, 0};
    const Mantissa m = ReadMantissa(p);
    const char* end = SkipBlanks(m.end);
    if ((*end | 0x20) == 'e') return {nullptr, 0};
    return {end, m.value};
}

// Digits, an optional fraction, blanks, an optional exponent.
const char* Scanner::Decimal(const char* p) {
    const char* start = p;
    const Mantissa m = ReadMantissa(p);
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

const Function* Scanner::FunctionName(const char* p) noexcept {
    std::uint64_t key = Folded[std::uint8_t(*p++)];  // a letter: the caller tested it
    for (std::uint8_t f; (f = Folded[std::uint8_t(*p)]) != 0; ++p) key = (key << 8) | f;
    const Word& w = WordTable[Slot(key, HashFactor)];
    if (w.key != key || !w.function) return nullptr;  // only a function's word has one
    at_ = p;
    return w.function;
}

const char* Scanner::Identifier(const char* p) {
    const char* start = p;
    std::uint64_t key = 0;   // the folded text, as long as it fits
    std::uint8_t folds = 0;  // nonzero when a capital was folded
    for (std::uint8_t f; (f = Folded[std::uint8_t(*p)]) != 0; ++p) {
        folds |= f ^ std::uint8_t(*p);
        key = (key << 8) | f;
    }
    const auto length = std::size_t(p - start);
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
