#include "evaluator/tokenizer.h"

#include <algorithm>
#include <array>

#include "platform/core/convert.h"

namespace vl {

namespace {

// Character classes of the formula bytes, one bit each.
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
constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

constexpr bool Is(char ch, std::uint8_t cls) noexcept {
    return (Classes[std::uint8_t(ch)] & cls) != 0;
}

constexpr bool IsDigit(char c) noexcept {
    return unsigned(c - '0') < 10;
}

// What a token starting with a byte is; one table lookup decides the branch of NextToken.
// The first five end a number right away (see the lone digit in NextToken).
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
constexpr std::array<TokenStart, 256> Starts = MakeStarts();

// Only the Latin capitals fold; Cyrillic bytes keep their case.
constexpr char Lower(char c) noexcept {
    return Is(c, Upper) ? char(c + 32) : c;
}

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
};

constexpr std::array<Entry, 64> MakeWordTable() {
    std::array<Entry, 64> t{};
    for (const Word& w : Words) {
        Entry& e = t[Slot(Key(w.text))];
        if (e.key != 0) throw "two words share a hash slot: change the hash factor";
        e = {Key(w.text), w.name, w.op};
    }
    return t;
}
constexpr std::array<Entry, 64> WordTable = MakeWordTable();

const char* SkipBlanks(const char* p) noexcept {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

constexpr std::string_view LessEqual = "{";
constexpr std::string_view GreaterEqual = "}";

}  // namespace

// The scanning functions work on a local cursor and store it once: a char read through the
// member could alias the member itself, which would force a store per character.

void Scanner::NextToken() {
    // Every branch sets the text and the kind; `name` is set by identifiers only.
    op = 0;
    const char* p = SkipBlanks(at_);
    const char c = *p;
    switch (Starts[std::uint8_t(c)]) {
        case TokenStart::End:
            token_ = {};
            kind = TokenKind::TokEnd;
            break;
        case TokenStart::Symbol:
            token_ = {p++, 1};
            kind = TokenKind::TokSymbol;
            break;
        case TokenStart::Comparison:
            // "<=" and ">=" become the one-character tokens "{" and "}"; no blank may split them.
            kind = TokenKind::TokSymbol;
            token_ = {p++, 1};
            if (c != '=' && *p == '=') {
                token_ = c == '<' ? LessEqual : GreaterEqual;
                ++p;
            }
            op = token_[0];
            break;
        case TokenStart::Operator: {
            // A sign right after an arithmetic operator is refused: the token goes invalid with an
            // empty text, so that no rule still reads it as the operator.
            const char* next = SkipBlanks(p + 1);
            if (*next != '+' && *next != '-') {
                token_ = {p, 1};
                op = c;
                kind = TokenKind::TokOperator;
            } else {
                token_ = {};
                kind = TokenKind::TokInvalid;
            }
            p = next;
            break;
        }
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
                    p = end;
                    break;
                }
            }
            token_ = {};
            kind = TokenKind::TokInvalid;
            p = c == '$' || (c == '0' && p[1] == 'x') ? Hex(p) : Decimal(p);
            break;
        case TokenStart::Ident:
            p = Identifier(p);
            break;
        default:
            // A stray character: nothing is consumed, so the next call meets it again.
            token_ = {};
            kind = TokenKind::TokInvalid;
            break;
    }
    at_ = p;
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
    std::uint8_t seen = 0;  // the classes of all its characters, for the capitals
    std::uint64_t key = 0;  // the folded text, as long as it fits
    for (std::uint8_t cls; (cls = Classes[std::uint8_t(*p)]) & (IdentStart | Digit); ++p) {
        seen |= cls;
        key = (key << 8) | std::uint8_t(*p | ((cls & Upper) << 1));  // capitals gain 32
    }
    token_ = {start, std::size_t(p - start)};
    kind = TokenKind::TokIdent;
    if (seen & Upper) {
        char* text = scratch_.data();
        for (std::size_t k = 0; k < token_.size(); ++k) text[k] = Lower(start[k]);
        token_ = {text, token_.size()};
    }
    const Entry& e = WordTable[Slot(key)];
    const bool known = token_.size() <= 8 && e.key == key;
    name = known ? e.name : Name::None;
    op = known ? e.op : 0;
    return p;
}

}  // namespace vl
