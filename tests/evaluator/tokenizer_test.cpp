#include "evaluator/tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/convert.h"

namespace vl {
namespace {

using K = TokenKind;

struct Token {
    K kind;
    std::string text;
    std::int16_t scanPosAfter;
};

struct Case {
    std::string formula;
    std::vector<Token> tokens;  // in order; the scan stops after the last one listed
};

const Case Cases[] = {
    {"", {{K::TokEnd, "", 1}, {K::TokEnd, "", 1}}},
    {" \t ", {{K::TokEnd, "", 4}}},
    {"SIN(0)",
     {{K::TokIdent, "sin", 4},
      {K::TokSymbol, "(", 5},
      {K::TokInteger, "0", 6},
      {K::TokSymbol, ")", 7},
      {K::TokEnd, "", 7}}},
    {"$FF", {{K::TokHex, "FF", 4}}},
    {"0xff", {{K::TokHex, "ff", 5}}},
    {"0X1F", {{K::TokInteger, "0", 2}, {K::TokIdent, "x1f", 5}}},
    {"$", {{K::TokInvalid, "", 2}}},
    {"0x+", {{K::TokInvalid, "", 3}}},
    {"00x1", {{K::TokInteger, "00", 3}, {K::TokIdent, "x1", 5}}},
    {"$1 e2", {{K::TokHex, "1", 3}, {K::TokIdent, "e2", 6}}},  // no exponent after hex
    {".5", {{K::TokReal, ".5", 3}}},
    {"5.", {{K::TokReal, "5.", 3}}},
    {".", {{K::TokInvalid, ".", 2}}},
    {"1.2.3", {{K::TokReal, "1.2", 4}, {K::TokReal, ".3", 6}}},
    {"1 e 5", {{K::TokReal, "1e5", 6}, {K::TokEnd, "", 6}}},
    {"1e+ 5 ", {{K::TokReal, "1e+5", 6}}},  // no blanks skipped after the exponent
    {"2E-3", {{K::TokReal, "2E-3", 5}}},
    {"2e", {{K::TokInvalid, "2e", 3}}},
    {"2e+", {{K::TokInvalid, "2e+", 4}}},
    {"2 e", {{K::TokInvalid, "2e", 4}}},
    {"2ex", {{K::TokInvalid, "2e", 3}}},
    {"12 + 3", {{K::TokInteger, "12", 4}, {K::TokOperator, "+", 6}, {K::TokInteger, "3", 7}}},
    {"<=>=", {{K::TokSymbol, "{", 3}, {K::TokSymbol, "}", 5}}},
    {"<>", {{K::TokSymbol, "<", 2}, {K::TokSymbol, ">", 3}}},
    {"< =", {{K::TokSymbol, "<", 2}, {K::TokSymbol, "=", 4}}},
    {"==", {{K::TokSymbol, "=", 2}, {K::TokSymbol, "=", 3}}},
    {"=<", {{K::TokSymbol, "=", 2}, {K::TokSymbol, "<", 3}}},
    {"2*-3", {{K::TokInteger, "2", 2}, {K::TokInvalid, "", 3}}},
    {"2 ^ +1", {{K::TokInteger, "2", 3}, {K::TokInvalid, "", 5}}},
    {"(-3)",
     {{K::TokSymbol, "(", 2},
      {K::TokOperator, "-", 3},
      {K::TokInteger, "3", 4},
      {K::TokSymbol, ")", 5}}},
    {"2 mod -1",
     {{K::TokInteger, "2", 3},
      {K::TokIdent, "mod", 6},
      {K::TokOperator, "-", 8},
      {K::TokInteger, "1", 9}}},
    {"a_1 _x", {{K::TokIdent, "a_1", 4}, {K::TokIdent, "_x", 7}}},
    {"1_a", {{K::TokInteger, "1", 2}, {K::TokIdent, "_a", 4}}},
    // Cyrillic capitals keep their case; "Ё" (168) is no identifier character.
    {"\xC0\xC1z\xA8", {{K::TokIdent, "\xC0\xC1z", 4}, {K::TokInvalid, "", 4}}},
    {"\r\n", {{K::TokInvalid, "", 1}, {K::TokInvalid, "", 1}}},
    {"?", {{K::TokInvalid, "", 1}}},
    {"{1}", {{K::TokInvalid, "", 1}}},
    {"1\x01+2", {{K::TokInteger, "1", 2}, {K::TokEnd, "", 2}, {K::TokEnd, "", 2}}},
    {std::string("1\0", 2), {{K::TokInteger, "1", 2}, {K::TokInvalid, "", 2}}},
};

TEST(Tokenizer, CutsFormulasIntoTokens) {
    for (const Case& c : Cases) {
        SCOPED_TRACE("formula: " + c.formula);
        const std::string text =
            c.formula + std::string(EndMarkCount, EndMark);  // as a formula is stored
        Scanner scanner;
        scanner.Start(text);
        for (std::size_t k = 0; k < c.tokens.size(); ++k) {
            SCOPED_TRACE("token " + std::to_string(k));
            scanner.NextToken();
            EXPECT_EQ(c.tokens[k].kind, scanner.kind);
            EXPECT_EQ(c.tokens[k].text, scanner.Token());
            EXPECT_EQ(c.tokens[k].scanPosAfter, scanner.ScanPos());
        }
    }
}

TEST(Tokenizer, TellsOperatorWordsAndNamesInAnyCase) {
    using O = Operator;
    struct WordCase {
        const char* text;
        Operator op;
        const char* name;  // the constant's or function's name; empty for none
    };
    const WordCase words[] = {
        {"DiV", O::Div, ""},   {"MOD", O::Mod, ""},           {"And", O::And, ""},
        {"oR", O::Or, ""},     {"xor", O::Xor, ""},           {"PI", O::None, "pi"},
        {"E", O::None, "e"},   {"ArcCth", O::None, "arccth"}, {"Lg", O::None, "lg"},
        {"divx", O::None, ""}, {"lgg", O::None, ""},          {"s", O::None, ""},
    };
    for (const WordCase& w : words) {
        SCOPED_TRACE(w.text);
        const std::string text =
            std::string(w.text) + std::string(EndMarkCount, EndMark);  // as a formula is stored
        Scanner scanner;
        scanner.Start(text);
        scanner.NextToken();
        EXPECT_EQ(K::TokIdent, scanner.kind);
        EXPECT_EQ(w.op, scanner.op);
        const Word& word = *scanner.word;
        const bool named =
            word.meaning == Word::Meaning::Constant || word.meaning == Word::Meaning::Function;
        EXPECT_EQ(std::string_view(w.name).empty(), !named);
        if (word.meaning == Word::Meaning::Function) {
            EXPECT_EQ(w.name, word.function->name);
        }
        if (word.meaning == Word::Meaning::Constant) {
            EXPECT_EQ(w.name, scanner.Token());
        }
    }
}

// A number token's value is what TextToReal makes of its text, however the text was written.
TEST(Tokenizer, NumberValueIsTheTextsValue) {
    const std::string numbers[] = {
        "0", "20000000.0", "0.001", ".1234567890123456789", "5.", "1 e 5", "2.5e-3", "7E+ 2",
        "123456789012345678901234", "1e-400", "1e400", "0e99999", "00012.50",
        // fractional digits long past the point where their weight runs down to 0
        "3." + std::string(420, '7')};
    for (const std::string& n : numbers) {
        SCOPED_TRACE(n);
        const std::string text = n + std::string(EndMarkCount, EndMark);  // as a formula is stored
        Scanner scanner;
        scanner.Start(text);
        scanner.NextToken();
        ASSERT_TRUE(scanner.kind == K::TokInteger || scanner.kind == K::TokReal);
        const double expected = TextToReal(scanner.Token());
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(scanner.number));
        } else {
            EXPECT_EQ(expected, scanner.number);
        }
    }
}

// The operand reader gives a plain number the value TextToReal gives its text, and stops where
// NextToken would: every integer part up to two digits with up to four fractional digits, and the
// lengths where the reading changes its way (three, seven, eight, fifteen and sixteen digits).
TEST(Tokenizer, PlainNumberIsTheTextsValue) {
    std::vector<std::string> mantissas;
    const std::string fractions[] = {"", ".", ".0", ".5", ".05", ".99", ".001", ".1234", ".0000"};
    for (int whole = 0; whole < 100; ++whole) {
        for (const std::string& f : fractions) {
            mantissas.push_back(std::to_string(whole) + f);
            if (whole < 10) mantissas.push_back("0" + std::to_string(whole) + f);
        }
    }
    for (int tenths = 0; tenths < 10; ++tenths) {
        for (int hundredths = 0; hundredths < 10; ++hundredths) {
            mantissas.push_back("7." + std::to_string(tenths) + std::to_string(hundredths));
        }
    }
    for (const char* n : {"123", "1234567", "9999999.9", "12345678", "20000000.0", "123456789",
                          "999999999999999", "1000000000000001", "9007199254740993",
                          "123456789012345678901234.5", "00000000000000000001", "0.000000001"}) {
        mantissas.push_back(n);
    }
    mantissas.push_back("3." + std::string(420, '7'));
    mantissas.push_back("1" + std::string(400, '0'));  // beyond the double range
    for (const std::string& m : mantissas) {
        for (const std::string after : {"", ")", " + 1", "\t,"}) {
            SCOPED_TRACE("number: " + m + after);
            const std::string text = m + after + std::string(EndMarkCount, EndMark);
            const Scanner::Plain plain = Scanner::PlainNumber(text.data());
            ASSERT_NE(nullptr, plain.end);
            const std::size_t blanks = after.find_first_not_of(" \t");
            EXPECT_EQ(m.size() + (blanks == std::string::npos ? after.size() : blanks),
                      std::size_t(plain.end - text.data()));
            EXPECT_EQ(TextToReal(m), plain.value);
            // The inline reader takes exactly the numbers of up to two digits on either side of
            // the point, and reads them alike.
            const std::size_t point = std::min(m.find('.'), m.size());
            const bool isShort = point <= 2 && m.size() - point <= 3;
            const Scanner::Plain quick = Scanner::ShortPlainNumber(text.data());
            EXPECT_EQ(isShort, quick.end != nullptr);
            if (quick.end) {
                EXPECT_EQ(plain.end, quick.end);
                EXPECT_EQ(plain.value, quick.value);
            }
        }
    }
}

// What follows a number decides whether it is plain: an exponent, even after blanks, or the "x"
// of a hexadecimal prefix right after a lone 0 make it no plain number.
TEST(Tokenizer, PlainNumberEndsBeforeExponentsAndHexadecimal) {
    struct EndCase {
        const char* text;
        int end;  // characters read, or -1 for no plain number
    };
    const EndCase cases[] = {
        {"0x1f", -1},       {"0X1", 1},    {"0 x", 2},   {"00x1", 2},    {"10x", 2},
        {"0.x", 2},         {"2e5", -1},   {"2 E", -1},  {"2.5e-3", -1}, {"123 e", -1},
        {"1.234E2", -1},    {"2_", 1},     {"2\xC0", 1}, {"2pi", 1},     {"2.5.5", 3},
        {"12345678 e", -1}, {"1.5  *", 5}, {"99 ", 3},   {"5.\t)", 3},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text + std::string(EndMarkCount, EndMark);
        const Scanner::Plain plain = Scanner::PlainNumber(text.data());
        EXPECT_EQ(c.end, plain.end ? int(plain.end - text.data()) : -1);
    }
}

// A function's name is found in any case of its Latin letters, with a bracket right after it or
// not; an identifier that only begins with a name, or is no function's, is none.
TEST(Tokenizer, FunctionNamesEndWhereTheIdentifierEnds) {
    struct NameCase {
        const char* text;
        const char* function;  // empty for none
    };
    const NameCase cases[] = {
        {"sin(%1)", "sin"},
        {"SIN(", "sin"},
        {"ArcCth(", "arccth"},
        {"sqrt (", "sqrt"},
        {"lg", "lg"},
        {"sin+cos(", "sin"},
        {"sh)", "sh"},
        {"trunc(2,", "trunc"},
        {"sinh(", ""},
        {"sin_(", ""},
        {"sin2(", ""},
        {"si(", ""},
        {"arcctgx(", ""},
        {"arcctgxx(", ""},
        {"arccosarccos(", ""},
        {"pi(", ""},
        {"div(", ""},
        {"sin\xC0(", ""},
        {"s\x13n(", ""},
        {"_sin(", ""},
        {"2sin(", ""},
        {"sin^2(", "sin"},
        {"x)", ""},
        {"(sin(", ""},
        {"sIn\x01", "sin"},
        {"\xD1\xC8\xCD(", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text + std::string(EndMarkCount, EndMark);
        const char* p = text.data();
        const Function* function = Scanner::FunctionNameAt(p);
        EXPECT_EQ(c.function, function ? function->name : std::string_view());
        EXPECT_EQ(function ? std::strlen(c.function) : 0, std::size_t(p - text.data()));
    }
}

}  // namespace
}  // namespace vl
