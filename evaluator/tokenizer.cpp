#include "evaluator/tokenizer.h"

#include <array>

namespace vl {

namespace {

// Character classes of the formula bytes, one bit each.
enum : std::uint8_t { Blank = 1, Digit = 2, HexLetter = 4, IdentStart = 8 };

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> c{};
    c[' '] = c['\t'] = Blank;
    for (int k = '0'; k <= '9'; ++k) c[k] = Digit;
    for (int k = 'A'; k <= 'Z'; ++k) c[k] = IdentStart;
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

// A hash that tells all the words above apart (checked below), so a lookup is one hash and at
// most one comparison: no locale, no search.
constexpr std::size_t HashSlots = 128;
constexpr std::size_t Hash(std::string_view s) noexcept {
    const std::size_t n = s.size();
    const unsigned char last = s[n - 1];
    const unsigned char beforeLast = n > 1 ? s[n - 2] : s[0];
    return (2 * std::size_t(std::uint8_t(s[0])) + 6 * last + 3 * beforeLast + n) % HashSlots;
}

constexpr std::array<std::int8_t, HashSlots> MakeWordTable() {
    std::array<std::int8_t, HashSlots> t{};
    for (auto& slot : t) slot = -1;
    for (std::size_t k = 0; k < std::size(Words); ++k) {
        auto& slot = t[Hash(Words[k].text)];
        if (slot >= 0) throw "two words share a hash slot: change the hash factors";
        slot = std::int8_t(k);
    }
    return t;
}
constexpr std::array<std::int8_t, HashSlots> WordTable = MakeWordTable();

const Word* FindWord(std::string_view s) noexcept {
    const int k = WordTable[Hash(s)];
    if (k < 0 || Words[k].text != s) return nullptr;
    return &Words[k];
}

}  // namespace

void Scanner::SkipBlanks() noexcept {
    while (Is(Current(), Blank)) ++scanPos;
}

void Scanner::NextToken() {
    token.clear();
    kind = TokenKind::TokInvalid;
    op = 0;
    name = Name::None;
    SkipBlanks();
    const char c = Current();
    switch (c) {
        case EndMark:
            kind = TokenKind::TokEnd;
            return;
        case '%':
        case '(':
        case ')':
        case ',':
        case '[':
        case ']':
            token.push_back(c);
            ++scanPos;
            kind = TokenKind::TokSymbol;
            return;
        case '<':
        case '=':
        case '>': {
            // "<=" and ">=" become the one-character tokens "{" and "}"; no blank may split them.
            ++scanPos;
            char t = c;
            if (c != '=' && Current() == '=') {
                t = c == '<' ? '{' : '}';
                ++scanPos;
            }
            token.push_back(t);
            op = t;
            kind = TokenKind::TokSymbol;
            return;
        }
        case '*':
        case '+':
        case '-':
        case '/':
        case '^':
            // A sign right after an arithmetic operator is refused: the token goes invalid with an
            // empty text, so that no rule still reads it as the operator.
            ++scanPos;
            SkipBlanks();
            if (Current() == '+' || Current() == '-') return;
            token.push_back(c);
            op = c;
            kind = TokenKind::TokOperator;
            return;
        default:
            break;
    }
    if (c == '$' || c == '.' || Is(c, Digit)) return Number();
    if (Is(c, IdentStart)) return Identifier();
    // A stray character: nothing is consumed, so the next call meets it again.
}

void Scanner::Number() {
    if (Current() == '$' || (Current() == '0' && formula[std::size_t(scanPos)] == 'x')) {
        scanPos += Current() == '$' ? 1 : 2;
        while (Is(Current(), Digit | HexLetter))
            token.push_back(formula[std::size_t(scanPos++) - 1]);
        if (!token.empty()) kind = TokenKind::TokHex;
        return;
    }
    while (Is(Current(), Digit)) token.push_back(formula[std::size_t(scanPos++) - 1]);
    kind = TokenKind::TokInteger;
    if (Current() == '.') {
        token.push_back('.');
        ++scanPos;
        while (Is(Current(), Digit)) token.push_back(formula[std::size_t(scanPos++) - 1]);
        if (token.size() == 1) {
            kind = TokenKind::TokInvalid;
            return;
        }
        kind = TokenKind::TokReal;
    }
    // Blanks go with the number, also around the exponent mark and its sign.
    SkipBlanks();
    if (Current() != 'E' && Current() != 'e') return;
    kind = TokenKind::TokInvalid;
    token.push_back(Current());
    ++scanPos;
    SkipBlanks();
    if (Current() == '+' || Current() == '-') {
        token.push_back(Current());
        ++scanPos;
        SkipBlanks();
    }
    if (!Is(Current(), Digit)) return;
    while (Is(Current(), Digit)) token.push_back(formula[std::size_t(scanPos++) - 1]);
    kind = TokenKind::TokReal;
}

void Scanner::Identifier() {
    for (char c = Current(); Is(c, IdentStart | Digit); c = Current()) {
        // Only the Latin capitals fold; Cyrillic bytes keep their case.
        token.push_back(c >= 'A' && c <= 'Z' ? char(c + 32) : c);
        ++scanPos;
    }
    kind = TokenKind::TokIdent;
    if (const Word* w = FindWord(token)) {
        name = w->name;
        op = w->op;
    }
}

}  // namespace vl
