// Formulas and their outcomes: operators, precedence, powers, and the failures of arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "evaluator/power.h"
#include "tests/evaluator/outcome.h"

namespace vl::test {
namespace {

struct Case {
    std::string formula;
    Outcome expected;
};

const Case Operators[] = {
    {"1 < 2 = 1", Value(1)},
    {"3 > 2 > 1", Value(0)},
    {"1 < 2 < 3", Value(1)},
    {"2 <= 2", Value(1)},
    {"3 >= 4", Value(0)},
    {"1 = 1.0", Value(1)},
    {"2 = 2 = 2", Value(0)},
    {"1 < -2", Value(0)},
    {"2 < = 2", Syntax(5)},
    {"2 <> 3", Syntax(4)},
    {"8 - 3 - 2", Value(3)},
    {"4 / 2 / 2", Value(1)},
    {"2 + 3 * 4", Value(14)},
    {"2 * 3 ^ 2", Value(18)},
    {"- 3 * 2", Value(-6)},
    {"-3 + 5", Value(2)},
    {"+5", Value(5)},
    {"--1", Syntax(1)},
    {"+-5", Syntax(1)},
    {"-(-1)", Value(1)},
    {"3 * -(2)", Syntax(4)},
    {"2*-3", Syntax(2)},
    {"7.5 div 2", Value(4)},
    {"-7 div 2", Value(-3)},
    {"5 div 1.5", Value(2)},
    {"-7 mod 3", Value(-1)},
    {"7 mod -3", Value(1)},
    {"10 mod 2.5", Value(0)},
    {"7 DIV 2 MoD 2", Value(1)},
    {"5 div 0.5", Calc(9)},
    {"5 mod 0", Calc(7)},
    {"1/0", Calc(3)},
    {"1/0 + 2", Calc(6)},
    {"1 + 2 and 3", Value(2)},
    {"1 < 2 and 3 < 4", Value(1)},
    {"1 or 0 and 0", Value(0)},
    {"1 xor 1", Value(0)},
    {"2 xor 0", Value(1)},
    {"-1 or 0", Value(-1)},
    {"1 and (-1)", Value(1)},
    {"1 and -1", Syntax(7)},
    {"2 3", Syntax(3)},
    {"2+3)", Syntax(4)},
    {"1 ? 2", Syntax(2)},
    {"(1", Syntax(2)},
    {"", Syntax(0)},
    {"  ", Syntax(2)},
};

const Case Powers[] = {
    {"2^3^2", Value(64)},
    {"-2^2", Value(4)},
    {"2^10", Value(1024)},
    {"(-2)^3", Value(-8)},
    {"0^2", Value(0)},
    {"2^0", Value(1)},
    {"2^(-1)", Value(0.5)},
    {"4^0.5", Value(2)},
    {"2 ^ 2 ^ 0.5", Value(2)},
    {"0.5^3e9", Value(0)},          // a whole exponent beyond 32 bits goes through exp and ln
    {"2^(-2147483648)", Value(0)},  // the reciprocal squared down to nothing
    {"2^-1", Syntax(2)},
    {"0^0.5", Calc(5)},
    {"(-4)^0.5", Calc(8)},
    {"-2 ^ 0.5", Calc(8)},
    {"(-8)^(1/3)", Calc(10)},
    {"(-8)^0.5", Calc(8)},
    {"(-8)^0.5^2", Calc(10)},      // the next "^" and its operand are read before the rules return
    {"(-8)^0.5^)", Syntax(10)},    // a syntax error in that operand replaces the calculation error
    {"(-8)^0.5^(1+2)", Calc(12)},  // an operand in brackets: its first term and the token after
    {"(-8)^0.5^sqrt(4)+1", Calc(16)},  // a function's: its first argument and the token after
    {"(-8)^0.5^((2)+1)", Calc(13)},
};

// Results that leave the double range, divisions by zero and roundings beyond 64 bits are all
// calculation errors where they are found; none of them crashes or yields inf or NaN.
const Case Failures[] = {
    {"1e200 * 1e200", Calc(13)},
    {"-1e200 * 1e200 + 1", Calc(17)},  // the "+" and its blanks are read first
    {"1e308 + 1e308", Calc(13)},
    {"10^400", Calc(6)},
    {"1e200^2", Calc(7)},
    {"2^3e9", Calc(5)},
    {"0.5^(-2147483648)", Calc(17)},
    {"0^(-1)", Calc(6)},
    {"0^0", Calc(3)},
    {"(-2)^1e10", Calc(9)},
    {"2^1e30", Calc(6)},
    {"1e400", Calc(5)},
    {"1e400 + 1", Calc(5)},
    {std::string(400, '9'), Calc(400)},
    {std::string(400, '9') + "  + 1", Calc(402)},  // after the number's blanks
    {"2*(" + std::string(400, '9') + ".5 )", Calc(406)},
    {"exp(1000)", Calc(9)},
    {"sqr(1e200)", Calc(10)},
    {"ch(-800)", Calc(8)},
    {"th(400)", Calc(7)},
    {"cth(1e-300)", Calc(11)},
    {"arcsh(-1e9)", Calc(11)},
    {"log(1, 5)", Calc(9)},
    {"round(7, 0)", Calc(11)},
    {"trunc(1e300)", Calc(12)},
    {"frac(1e300)", Calc(11)},
    {"round(1e300, 0.5)", Calc(17)},
    {"1e19 div 2", Calc(10)},
    {"2 mod 1e19", Calc(10)},
    {"-2^63 div -1", Value(9223372036854775808.0)},  // the one quotient beyond 64 bits
    {"-2^63 mod -1", Value(0)},
};

void RunTable(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE("formula: " + c->formula);
        ExpectOutcome(c->expected, Evaluate(c->formula));
    }
}

TEST(Grammar, OperatorsByPrecedence) {
    RunTable(std::begin(Operators), std::end(Operators));
}
TEST(Grammar, Powers) {
    RunTable(std::begin(Powers), std::end(Powers));
}
TEST(Grammar, ArithmeticFailuresAreCalculationErrors) {
    RunTable(std::begin(Failures), std::end(Failures));
}

TEST(Grammar, WholePowerKeepsExtendedPrecisionUntilTheEnd) {
    // Squaring in double rounds at every step and gives 7.730993719707445e+27 and
    // 6.727499949325609 here; with 64-bit intermediates the results are the correctly rounded ones.
    double r = 0;
    ASSERT_TRUE(WholePower(7, 33, r));
    EXPECT_EQ(7.730993719707444e+27, r);
    ASSERT_TRUE(WholePower(1.1, 20, r));
    EXPECT_EQ(6.727499949325611, r);
    ASSERT_TRUE(WholePower(-2, -3, r));
    EXPECT_EQ(-0.125, r);
    ASSERT_TRUE(WholePower(0, 5, r));
    EXPECT_EQ(0, r);
    EXPECT_FALSE(WholePower(0, 0, r));
    EXPECT_FALSE(WholePower(10, 309, r));
    ASSERT_TRUE(WholePower(-1, -2147483647 - 1, r));
    EXPECT_EQ(1, r);
    // The operator gives what WholePower gives, the square (taken inline) included.
    struct Power {
        const char* formula;
        double base;
        std::int32_t n;
    };
    for (const Power& p : {Power{"1.1^2", 1.1, 2}, Power{"1.1^20", 1.1, 20}, Power{"7^33", 7, 33},
                           Power{"1.5^(-7)", 1.5, -7}}) {
        SCOPED_TRACE(p.formula);
        ASSERT_TRUE(WholePower(p.base, p.n, r));
        EXPECT_EQ(r, Evaluate(p.formula).value);
    }
}

}  // namespace
}  // namespace vl::test
