// Windows-1251 <-> UTF-8: every byte round-trips; only well-formed UTF-8 decodes to a character.
#include "platform/core/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

// Every byte of a malformed or cut-short sequence becomes its own "?", as the overlong, surrogate
// and above-range forms show, while a well-formed character the code page lacks becomes a single
// "?". A cut-short lead does not swallow the character after it: "\xD0" "a" gives "?a".
TEST(Codepage, Utf8ToCp1251TakesOnlyWellFormedSequences) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp1251;
    } cases[] = {
        // clang-format off
        {"ASCII", "5e-3 x", "5e-3 x"},
        {"Cyrillic", "Привет, Ёё", "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xB8"},
        {"three-byte characters the code page has", "€ № …", "\x88 \xB9 \x85"},
        {"characters it lacks: one ? each", "日本 😀 \xC2\x80", "?? ? ?"},
        {"the smallest and largest of each length", "\xDF\xBF\xE0\xA0\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "????"},
        {"overlong \"/\" between digits", "8\xC0\xAF" "2", "8??2"},
        {"overlong \"+\" in three bytes", "2\xE0\x80\xAB" "3", "2???3"},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", "????"},
        {"overlong two-byte DEL", "\xC1\xBF", "??"},
        {"overlong Cyrillic letter", "\xE0\x90\x90", "???"},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", "??????"},
        {"last code point before the surrogates", "\xED\x9F\xBF", "?"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"lead bytes of no sequence", "\xF5\x80\x80\x80 \xF8\x88\x80\x80\x80 \xFF", "???? ????? ?"},
        {"stray continuation bytes", "\x80" "1\xBF", "?1?"},
        {"a sequence cut short by another character", "\xD0" "a\xE2\x82" "5", "?a??5"},
        {"a sequence cut short by the end", "1\xF0\x9F\x98", "1???"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
    }
}

TEST(Codepage, EveryAssignedByteRoundTrips) {
    // Byte 0 is left out of the sample.
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != 0x98) all += char(b);  // the one byte Windows-1251 leaves unassigned
    }
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    // The unassigned byte decodes to U+FFFD, which has no byte in the code page, so it cannot take
    // part in the round trip above.
    EXPECT_EQ(Cp1251ToUtf8("\xC4\xE1 \x98"), "Дб \xEF\xBF\xBD");
}

}  // namespace
}  // namespace vl
