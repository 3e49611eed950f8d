// Conversions between texts, numbers and values.
#include "platform/core/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vl {
namespace {

const double Inf = std::numeric_limits<double>::infinity();

TEST(TextToReal, ReadsLeniently) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0},
        {"12abc3", 123},
        {"1,5", 15},
        {"+5", 5},
        {"-2.5", -2.5},
        {"1.2.3", 1.2},
        {"2.5e-3", 0.0025},
        {"1e-3", 0.001},
        {"0.001", 0.1 * 0.1 * 0.1},  // fraction digits by a running weight of 0.1
        {"1E+2x", 100},
        {"3e", 3},
        {"5e-", 5},
        {"1e309", Inf},
        {"1e-400", 0},
        // The exponent saturates instead of wrapping around in 32 bits.
        {"1e4294967297", Inf},  // 2^32 + 1 would wrap to 1
        {"1e99999999999999999999", Inf},
        {"1e-99999999999999999999", 0},
        {"0e99999999999", 0},  // not 0 * inf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, TextToReal(c.text));
    }
}

TEST(RealToText, FifteenSignificantDigitsWithoutExponent) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {86.02059991327962, "86.0205999132796"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e-5, "0.00001"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {999999999999999.9, "1000000000000000"},
        {Inf, "INF"},
        {-Inf, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, RealToText(c.value).View());
    }
    EXPECT_EQ(341u, RealToText(-5e-324).View().size());  // "-0.", 323 zeros and 15 digits fit
    EXPECT_EQ(309u, RealToText(1.7976931348623157e308).View().size());
}

// RealToText's quick rounding must give the digits of the exact one on every value: random
// doubles of every magnitude, the values at rounding ties and at decade borders. The exact digits
// come from printf; two texts of 15 significant digits are the same number only when their
// digits agree, so comparing the numbers they read back as compares the digits.
TEST(RealToText, RoundsAsTheExactPrintingDoes) {
    std::vector<double> values = {1,
                                  0.5,
                                  1e15,
                                  1e14,
                                  1e20,
                                  100000000000000.5,
                                  100000000000001.5,
                                  999999999999999.5,
                                  0.1,
                                  1.0 / 3,
                                  86.02059991327963,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0), std::nextafter(p, 1e300),
                                     p * (1 - 5e-16), 9.999999999999995 * p});
    }
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> exponent(-40, 40), anyExponent(-307, 308);
    for (int k = 0; k < 200000; ++k) {
        values.push_back(std::pow(10.0, exponent(random)));
        values.push_back(std::pow(10.0, anyExponent(random)));
        values.push_back(std::round(std::pow(10.0, exponent(random) / 3)) / 64);  // short ones
    }
    for (double x : values) {
        // printf rather than to_chars, which not every standard library offers for double yet.
        char exact[32];
        std::snprintf(exact, sizeof exact, "%.14e", x);
        const std::string text(RealToText(x).View());
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(exact, nullptr))
            << text << " for " << exact;
    }
}

TEST(ToInteger, RoundsRealsToEvenAndReadsLeadingDigits) {
    struct Case {
        Data value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {Data::Real(2.5), 2},
        {Data::Real(3.5), 4},
        {Data::Real(-2.5), -2},
        {Data::Real(-2.6), -3},
        {Data::Real(3000000000.0), -1294967296},  // the low 32 bits
        {Data::Real(1e30), 0},
        {Data::Integer(-7), -7},
        {Data::String("-12x5"), -12},
        {Data::String("+8"), 8},
        {Data::String("x12"), 0},
        {Data::String("4294967297"), 1},
        {Data::Of(Kind::NoAnswer), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToText(c.value));
        EXPECT_EQ(c.expected, ToInteger(c.value));
    }
}

TEST(ValueConversions, ToRealAndToTextByKind) {
    Data handle = Data::Of(Kind::ArrayHandle);
    handle.integer = 5;
    struct Case {
        Data value;
        double real;
        const char* text;
    };
    const Case cases[] = {
        {Data::Integer(-3), -3, "-3"},
        {Data::Real(0.5), 0.5, "0.5"},
        {Data::String("1.5e1"), 15, "1.5e1"},
        {Data(), 0, ""},
        {handle, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.real, ToReal(c.value));
        EXPECT_EQ(c.text, ToText(c.value));
    }
}

TEST(RoundToInt64, RefusesWhatNo64BitIntegerHolds) {
    std::int64_t n = 0;
    EXPECT_TRUE(RoundToInt64(-9223372036854775808.0, n));
    EXPECT_EQ(INT64_MIN, n);
    EXPECT_FALSE(RoundToInt64(9223372036854775808.0, n));
    EXPECT_FALSE(RoundToInt64(std::nan(""), n));
    EXPECT_TRUE(TruncToInt64(-2.7, n));
    EXPECT_EQ(-2, n);
    EXPECT_FALSE(TruncToInt64(-Inf, n));
}

}  // namespace
}  // namespace vl
