#include "evaluator/tokenizer.h"

#include <algorithm>
#include <array>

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

// The identifiers that mean something: constants, functions and operator words.
struct Word {
    std::string_view text;
    Name name;
    char op;
};
constexpr Word Words[] = {
    {"pi", Name::Pi, 0},         {"e", Name::E, 0},           {"cos", Name::Cos, 0},
    {"sin", Name::Sin, 0},       {"tg", Name::Tg, 0},         {"ctg", Name::Ctg, 0},
    {"arccos", Name::Arccos, 0}, {"arcsin", Name::Arcsin, 0}, {"arctg", Name::Arctg, 0},
    {"arcctg", Name::Arcctg, 0}, {"atan", Name::Atan, 0},     {"ch", Name::Ch, 0},
    {"sh", Name::Sh, 0},         {"th", Name::Th, 0},         {"cth", Name::Cth, 0},
    {"arcch", Name::Arcch, 0},   {"arcsh", Name::Arcsh, 0},   {"arcth", Name::Arcth, 0},
    {"arccth", Name::Arccth, 0}, {"log", Name::Log, 0},       {"lg", Name::Lg, 0},
    {"ln", Name::Ln, 0},         {"exp", Name::Exp, 0},       {"sqr", Name::Sqr, 0},
    {"sqrt", Name::Sqrt, 0},     {"abs", Name::Abs, 0},       {"sign", Name::Sign, 0},
    {"round", Name::Round, 0},   {"frac", Name::Frac, 0},     {"trunc", Name::Trunc, 0},
    {"min", Name::Min, 0},       {"max", Name::Max, 0},       {"div", Name::None, 'd'},
    {"mod", Name::None, 'm'},    {"and", Name::None, 'a'},    {"or", Name::None, 'o'},
    {"xor", Name::None, 'x'},
};

// An identifier of up to eight characters, folded, packed into a number one byte per character.
constexpr std::uint64_t Key(std::string_view word) noexcept {
    std::uint64_t key = 0;
    for (char c : word) key = (key << 8) | std::uint8_t(c);
    return key;
}

// A multiplicative hash that tells the keys of all the words above apart in 64 slots (checked at
// compile time below), so a lookup is one multiplication and one comparison: no locale, no search.
constexpr std::uint64_t HashFactor = 0x64a29bfdc735dea9;
constexpr std::size_t Slot(std::uint64_t key) noexcept {
    return std::size_t((key * HashFactor) >> 58);
}

struct Entry {
    std::uint64_t key = 0;  // 0: an empty slot (no word is empty)
    Name name = Name::None;
    char op = 0;
    Level level = Level::None;
};

// div and mod bind as products, and, or and xor tightest of all.
constexpr Level WordLevel(char op) noexcept {
    return op == 0 ? Level::None : op == 'd' || op == 'm' ? Level::Product : Level::Logical;
}

constexpr std::array<Entry, 64> MakeWordTable() {
    std::array<Entry, 64> t{};
    for (const Word& w : Words) {
        Entry& e = t[Slot(Key(w.text))];
        if (e.key != 0) throw "two words share a hash slot: change the hash factor";
        e = {Key(w.text), w.name, w.op, WordLevel(w.op)};
    }
    return t;
}
constexpr std::array<Entry, 64> WordTable = MakeWordTable();

constexpr std::string_view LessEqual = "{";
constexpr std::string_view GreaterEqual = "}";

}  // namespace

// The scanning functions work on a local cursor and store it once: a char read through the
// member could alias the member itself, which would force a store per character.

// Every token but the symbols and the arithmetic operators, from its first character at p on.
const char* Scanner::Other(const char* p) {
    // Every branch sets the head and the text; `name` is set by identifiers only.
    SetHead(TokenKind::TokInvalid, 0, Level::None, 0);
    const char c = *p;
    switch (Starts[std::uint8_t(c)]) {
        case TokenStart::End:
            token_ = {};
            kind = TokenKind::TokEnd;
            return p;
        case TokenStart::Comparison:
            // "<=" and ">=" become the one-character tokens "{" and "}"; no blank may split them.
            token_ = {p++, 1};
            if (c != '=' && *p == '=') {
                token_ = c == '<' ? LessEqual : GreaterEqual;
                ++p;
            }
            SetHead(TokenKind::TokSymbol, token_[0], Level::Comparison, 0);
            return p;
        case TokenStart::Number:
            if (IsDigit(c)) {
                // A lone digit not followed by a digit, a point, a letter or an exponent: the most
                // frequent number (%1, ^2) needs none of the general reading.
                const TokenStart next = Starts[std::uint8_t(p[1])];
                const char* end = next == TokenStart::Blank ? SkipBlanks(p + 1) : p + 1;
                if (next <= TokenStart::Operator ||
                    (next == TokenStart::Blank && (*end | 0x20) != 'e')) {
                    token_ = {p, 1};
                    number = c - '0';
                    kind = TokenKind::TokInteger;
                    return end;
                }
            }
            token_ = {};
            return c == '$' || (c == '0' && p[1] == 'x') ? Hex(p) : Decimal(p);
        case TokenStart::Ident:
            return Identifier(p);
        default:
            // A stray character: nothing is consumed, so the next call meets it again.
            token_ = {};
            return p;
    }
}

const char* Scanner::Hex(const char* p) {
    p += *p == '$' ? 1 : 2;
    const char* digits = p;
    // The digits fill a 32-bit word four bits at a time, so only the last eight count; the word
    // is read as a signed two's-complement number.
    std::uint32_t word = 0;
    for (; Is(*p, Digit | HexLetter); ++p) {
        word = (word << 4) | std::uint32_t(IsDigit(*p) ? *p - '0' : (*p | 0x20) - 'a' + 10);
    }
    if (p == digits) return p;
    token_ = {digits, std::size_t(p - digits)};
    number = double(std::int32_t(word));
    kind = TokenKind::TokHex;
    return p;
}

// Digits, an optional fraction, blanks, an optional exponent. The value is accumulated as
// TextToReal does it, digit by digit, so reading the token's text again is not needed.
const char* Scanner::Decimal(const char* p) {
    const char* start = p;
    // Up to 15 digits are exact in an integer and in a double alike, so they are gathered in an
    // integer first; the rest go on in double, step by step like TextToReal.
    std::uint64_t whole = 0;  // wraps harmlessly beyond 19 digits: it is not used then
    for (; IsDigit(*p); ++p) whole = whole * 10 + std::uint64_t(*p - '0');
    double value = double(whole);
    if (p - start > 15) {
        value = 0;
        for (const char* d = start; d != p; ++d) value = value * 10 + (*d - '0');
    }
    kind = TokenKind::TokInteger;
    if (*p == '.') {
        double weight = 1;
        for (++p; IsDigit(*p); ++p) {
            weight *= 0.1;
            value += (*p - '0') * weight;
        }
        if (p - start == 1) {
            token_ = {start, 1};
            kind = TokenKind::TokInvalid;
            return p;
        }
        kind = TokenKind::TokReal;
    }
    const std::size_t mantissa = std::size_t(p - start);
    token_ = {start, mantissa};
    number = value;
    p = SkipBlanks(p);  // blanks go with the number, also around the exponent mark and sign
    if (*p != 'E' && *p != 'e') return p;

    // Blanks may stand inside the exponent, so its text is gathered without them.
    char* text = scratch_.data();
    std::size_t n = mantissa;
    std::copy(start, start + mantissa, text);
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

const char* Scanner::Identifier(const char* p) {
    const char* start = p;
    std::uint64_t key = 0;   // the folded text, as long as it fits
    std::uint8_t folds = 0;  // nonzero when a capital was folded
    for (std::uint8_t f; (f = Folded[std::uint8_t(*p)]) != 0; ++p) {
        folds |= f ^ std::uint8_t(*p);
        key = (key << 8) | f;
    }
    token_ = {start, std::size_t(p - start)};
    kind = TokenKind::TokIdent;
    if (folds) {
        char* text = scratch_.data();
        for (std::size_t k = 0; k < token_.size(); ++k) text[k] = Lower(start[k]);
        token_ = {text, token_.size()};
    }
    const Entry& e = WordTable[Slot(key)];
    const bool known = token_.size() <= 8 && e.key == key;
    name = known ? e.name : Name::None;
    op = known ? e.op : 0;
    level = known ? e.level : Level::None;
    return p;
}

}  // namespace vl
