// The power helpers give the same bits on every build: the double nearest to the value computed
// with 64-bit intermediates, whatever the width of long double and whatever the C library offers.
// A build whose exp and log work at double precision gives 2^0.5 as 0x1.6a09e667f3bccp+0 instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "evaluator/power.h"
#include "evaluator/square.h"

namespace vl {
namespace {

constexpr double Fails = -1;  // marker: the helper reports no finite result

struct RealCase {
    double base, exponent, expected;
};

const RealCase RealPowers[] = {
    {2, 0.5, 0x1.6a09e667f3bcdp+0},
    {2, -0.5, 0x1.6a09e667f3bcdp-1},
    {10, 0.5, 0x1.94c583ada5b53p+1},
    {7, 1.5, 0x1.2852fb49899cdp+4},
    {0.5, 0.25, 0x1.ae89f995ad3adp-1},
    {10, 2.5, 0x1.3c3a4edfa9759p+8},
    {3, 0.2, 0x1.3ee8390d43956p+0},
    {2, 0.1, 0x1.125fbee250664p+0},
    {10, -0.30103, 0x1.ffffffaa3cd64p-2},
    {123.456, -3.7, 0x1.39a2981c27379p-26},
    {5e-8, 1.5, 0x1.895f8c91fa198p-37},
    {1.0001, 10000.5, 0x1.5bf0a8b622801p+1},  // a large argument of exp: every bit of ln counts
    {1e-300, 0.5, 0x1.a2fe76a3f9475p-499},
    {1.5, 1e-20, 1},
    {2, 1023.9, 0x1.ddb680117aa8ep+1023},
    {10, 308.3, Fails},
    {2, -1074.5, 0x0.0000000000001p-1022},  // 0.71 of the smallest subnormal rounds up to it
    {2, -1075.5, 0},
    {0, 0.5, 0},
    {-8, 1.0 / 3, Fails},
};

struct WholeCase {
    double base;
    std::int32_t n;
    double expected;
};

const WholeCase WholePowers[] = {
    {7, 33, 0x1.8faed9951a567p+92},
    {1.1, 20, 0x1.ae8f5bf28c7d7p+2},
    {3, -40, 0x1.846d550e37b5p-64},
    {0.1, -300, 0x1.7e43c8800752cp+996},
    {10, 308, 0x1.1ccf385ebc8ap+1023},
    {10, 309, Fails},
    {10, -323, 0x0.0000000000002p-1022},
    {10, -324, 0},
    {0.5, 1075, 0},
    {-0.5, 1075, -0.0},
    {1.0000001, 2147483647, 0x1.c2d02450e203ep+309},
    {0, -1, Fails},
};

void Expect(bool ok, double result, double expected) {
    if (expected == Fails) {
        EXPECT_FALSE(ok);
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(expected, result) << std::hexfloat << result << " instead of " << expected;
    EXPECT_EQ(std::signbit(expected), std::signbit(result));
}

TEST(Power, RealExponentsGiveTheSameBitsOnEveryBuild) {
    for (const RealCase& c : RealPowers) {
        SCOPED_TRACE(testing::Message() << c.base << " ^ " << c.exponent);
        double r = 0;
        const bool ok = RaiseTo(c.base, c.exponent, r);
        Expect(ok, r, c.expected);
    }
}

TEST(Power, WholeExponentsGiveTheSameBitsOnEveryBuild) {
    for (const WholeCase& c : WholePowers) {
        SCOPED_TRACE(testing::Message() << c.base << " ^ " << c.n);
        double r = 0;
        const bool ok = WholePower(c.base, c.n, r);
        Expect(ok, r, c.expected);
    }
}

TEST(Power, SquareIsWholePowerOfTwo) {
    // The first two squares round differently at 64 bits and then 53 than at 53 directly.
    for (const double x : {0x1.ef4758a6a8p+0, 0x1.06372000ap+0, 1.1, -3.0, 0x1p-500, 0x1p-530,
                           0x1.8p-537, 0x1p511, 0x1p512, 0.0}) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << x);
        double square = 0, whole = 0;
        const bool ok = Square(x, square);
        ASSERT_EQ(WholePower(x, 2, whole), ok);
        if (ok) {
            EXPECT_EQ(whole, square);
        }
    }
    double r = 0;
    ASSERT_TRUE(Square(0x1.ef4758a6a8p+0, r));
    EXPECT_EQ(0x1.df1a7e5b646a2p+1, r);
}

TEST(Power, SquareIsWholePowerOfTwoOnRandomBases) {
    // Random mantissas over the whole range the short way takes, and beyond it. About one square
    // in four thousand falls where the two roundings part; the count shows such squares were met.
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> exponents(-540, 540);
    int parted = 0;
    for (int k = 0; k < 200000; ++k) {
        const double base = std::ldexp(1 + double(random() >> 12) * 0x1p-52, exponents(random));
        double square = 0, whole = 0;
        const bool ok = Square(k % 2 ? -base : base, square);
        ASSERT_EQ(WholePower(base, 2, whole), ok) << std::hexfloat << base;
        if (!ok) continue;
        ASSERT_EQ(whole, square) << std::hexfloat << base;
        parted += square != base * base;
    }
    EXPECT_GT(parted, 20);
}

}  // namespace
}  // namespace vl
