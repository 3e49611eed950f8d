// Reading numbers strictly, and writing results exactly as RealToText does.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "app/conversion/number_text.h"
#include "platform/core/convert.h"

namespace vl::conv {
namespace {

// A number text is accepted only whole, with blanks around it allowed: an optional sign, digits
// with at most one point of the given kind, and an optional exponent that has digits. The other
// point character makes the text no number rather than being skipped. The value is compared only
// when the outcome is Ok.
TEST(NumberText, ReadsOnlyWhatIsWrittenAsANumber) {
    struct Case {
        const char* text;
        char point;
        NumberRead outcome;
        double value;
    } const cases[] = {
        {"0.001", '.', NumberRead::Ok, 0.001},
        {" \t2.8e-2 ", '.', NumberRead::Ok, 0.028},
        {"+5", '.', NumberRead::Ok, 5},
        {"-84", '.', NumberRead::Ok, -84},
        {".5", '.', NumberRead::Ok, 0.5},
        {"5.", '.', NumberRead::Ok, 5},
        {"1E3", '.', NumberRead::Ok, 1000},
        {"0e999999", '.', NumberRead::Ok, 0},
        {"0,001", ',', NumberRead::Ok, 0.001},
        {"0,001", '.', NumberRead::NotANumber, 0},  // never read as 1 or as 0.001
        {"0.001", ',', NumberRead::NotANumber, 0},  // a thousands point where commas are decimal
        {"1.234,5", ',', NumberRead::NotANumber, 0},
        {"", '.', NumberRead::Empty, 0},
        {" \t ", '.', NumberRead::Empty, 0},
        {"12abc3", '.', NumberRead::NotANumber, 0},
        {"1.2.3", '.', NumberRead::NotANumber, 0},
        {"1 2", '.', NumberRead::NotANumber, 0},
        {"1e", '.', NumberRead::NotANumber, 0},
        {"e5", '.', NumberRead::NotANumber, 0},
        {".", '.', NumberRead::NotANumber, 0},
        {"--1", '.', NumberRead::NotANumber, 0},
        {"0x10", '.', NumberRead::NotANumber, 0},
        {"inf", '.', NumberRead::NotANumber, 0},
        {"nan", '.', NumberRead::NotANumber, 0},
        {"1e400", '.', NumberRead::OutOfRange, 0},
        {"-1e400", '.', NumberRead::OutOfRange, 0},
        {"1e-400", '.', NumberRead::OutOfRange, 0},
        {"1e-310", '.', NumberRead::OutOfRange, 0},  // below the normal doubles
        {"2.2250738585072014e-308", '.', NumberRead::Ok, std::numeric_limits<double>::min()},
        {"1.7976931348623157e308", '.', NumberRead::Ok, std::numeric_limits<double>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(ReadNumber(c.text, c.point, v), c.outcome);
        if (c.outcome == NumberRead::Ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    // Five hundred digits would be beyond the doubles, yet the expected outcome is NotANumber
    // rather than OutOfRange, so too long a text is reported as no number.
    double v = 0;
    EXPECT_EQ(ReadNumber(std::string(500, '1'), '.', v), NumberRead::NotANumber);
}

// Random decimal texts of every length and exponent, with and without the exact path: the same
// double as from_chars, correctly rounded.
TEST(NumberText, ReadsCorrectlyRounded) {
    // A fixed seed makes every run try the same texts, so a failing text named in the message can
    // be tried again.
    std::mt19937_64 random(4180);
    std::uniform_int_distribution<int> length(1, 20), digit(0, 9), exponent(-330, 330);
    for (int k = 0; k < 200000; ++k) {
        std::string text;
        const int n = length(random);
        // point runs from 0 to n, and at n the loop never inserts the point, so some texts are
        // plain integers.
        const int point = std::uniform_int_distribution<int>(0, n)(random);
        for (int i = 0; i < n; ++i) {
            if (i == point) text += '.';
            text += char('0' + digit(random));
        }
        // Odd k get an exponent. Where k % 4 is 1 it is divided by 15, which keeps it within
        // -22..22, so small exponents come up as often as ones out to ±330.
        if (k % 2) text += "e" + std::to_string(exponent(random) / (k % 4 == 1 ? 15 : 1));
        double expected = 0, got = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars is the reference. A text counts as readable only if it parses and gives zero
        // or a normal double, so subnormal and out-of-range texts must make ReadNumber refuse.
        const bool normal = r.ec == std::errc() &&
                            (expected == 0 || expected >= std::numeric_limits<double>::min());
        ASSERT_EQ(ReadNumber(text, '.', got) == NumberRead::Ok, normal) << text;
        if (normal) {
            ASSERT_EQ(got, expected) << text;
        }
    }
}

// Results are RealToText's text, with the separator asked for.
TEST(NumberText, WritesAsRealToText) {
    for (double x : {0.0, 1.0, -2.5, 1e-7, 123456789012345680000.0}) {
        std::string text;
        AppendNumber(x, '.', text);
        EXPECT_EQ(text, RealToText(x).View()) << x;
    }
    // AppendNumber appends, so the three results run together: "-0,5", "86,0205999132796" and
    // "123456789012346000000", the last having no point to turn into a comma.
    std::string comma;
    AppendNumber(-0.5, ',', comma);
    AppendNumber(86.02059991327963, ',', comma);
    AppendNumber(123456789012345680000.0, ',', comma);
    EXPECT_EQ(comma, "-0,586,0205999132796123456789012346000000");
}

}  // namespace
}  // namespace vl::conv
