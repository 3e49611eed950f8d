// Terms: numbers, constants and the function library, with their domains.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/evaluator/outcome.h"

namespace vl::test {
namespace {

// One table row: the formula text and what Evaluate should report for it, kept as std::string so
// it can be joined into the trace message.
struct Case {
    std::string formula;
    Outcome expected;
};

// The double nearest to pi, written out so that expected angles such as 3 * Pi / 4 are computed
// from the same value on every build.
const double Pi = 3.141592653589793;

// Evaluated in radians. Hexadecimal literals read as signed 32-bit values, so $FFFFFFFF gives -1
// and $80000000 gives -2147483648. In the domain-error rows the reported position equals the
// formula's length, for example 5 for "lg(0)" and 4 for "lg(0". Expected values taken from
// std::tan or std::tanh pass because ExpectOutcome allows a few units in the last place.
const Case Radians[] = {
    {"2e3", Value(2000)},
    {"1 e 5", Value(100000)},
    {"5.", Value(5)},
    {".5", Value(0.5)},
    {"$10", Value(16)},
    {"0x10", Value(16)},
    {"$FFFFFFFF", Value(-1)},
    {"$80000000", Value(-2147483648.0)},
    {"$123456789", Value(0x23456789)},  // only the last eight digits count
    {"pi", Value(Pi)},
    {"PI", Value(Pi)},
    {"e", Value(2.718281828459045)},
    {"Sin(0) + SIN(0) + sin(0)", Value(0)},
    {"cos(pi)", Value(-1)},
    {"tg(0)", Value(0)},
    {"ctg(pi/4)", Value(1 / std::tan(Pi / 4))},
    {"arcsin(1)", Value(Pi / 2)},
    {"arccos(-1)", Value(Pi)},
    {"arctg(1)", Value(Pi / 4)},
    {"arcctg(-1)", Value(3 * Pi / 4)},
    {"atan(1, -1)", Value(3 * Pi / 4)},
    {"ch(0) + sh(0) + th(0)", Value(1)},
    {"cth(1)", Value(1 / std::tanh(1.0))},
    {"arcch(1)", Value(0)},
    {"arcsh(0)", Value(0)},
    {"arcth(0.5) - arccth(2)", Value(0)},
    {"log(2, 8)", Value(3)},
    {"lg(1000)", Value(3)},
    {"ln(e)", Value(1)},
    {"exp(0)", Value(1)},
    {"sqr(-3)", Value(9)},
    {"sqrt(16)", Value(4)},
    {"abs(-3)", Value(3)},
    {"sign(0)", Value(0)},
    {"sign(-0.1)", Value(-1)},
    {"round(2.5)", Value(2)},
    {"round(3.5)", Value(4)},
    {"round(1234, 100)", Value(1200)},
    {"trunc(-2.7)", Value(-2)},
    {"trunc(7, 2)", Value(6)},
    {"frac(-2.5)", Value(-0.5)},
    {"frac(7, 2)", Value(1)},
    {"min(3)", Value(3)},
    {"max(1, 5, 2)", Value(5)},
    {"min(4, 2, 3, 2)", Value(2)},
    {"max(sqr(2), 1 + 1, -1)", Value(4)},
    // errors: unknown names, argument counts and brackets
    {"foo", Syntax(3)},
    {"sin", Syntax(3)},
    {"sin 0", Syntax(5)},
    {"log(8)", Syntax(6)},
    {"atan(1)", Syntax(7)},
    {"sin(1, 2)", Syntax(6)},
    {"sin(1", Syntax(5)},
    {"max(1, 2", Syntax(8)},
    {"%", Syntax(1)},
    {"%x", Syntax(2)},
    {"%1", Syntax(2)},  // no argument slots
    {")", Syntax(1)},
    // errors: domains
    {"lg(0)", Calc(5)},
    {"lg(0", Calc(4)},  // the domain is tested before the missing bracket
    {"ln(-1)", Calc(6)},
    {"log(0, 8)", Calc(9)},
    {"log(2, -1)", Calc(10)},
    {"sqrt(-1)", Calc(8)},
    {"ctg(0)", Calc(6)},
    {"cth(0)", Calc(6)},
    {"arcsin(1.0000001)", Calc(17)},
    {"arccos(-2)", Calc(10)},
    {"arccth(1)", Calc(9)},
    {"arcth(1)", Calc(8)},
    {"arcth(-1)", Calc(9)},
    {"arcch(0.5)", Calc(10)},
};

// Passed to Evaluate with degrees set, so trigonometric functions take and inverse ones give
// degrees: sin(90) is 1 and arctg(1) is 45.
const Case Degrees[] = {
    {"sin(90)", Value(1)},
    {"cos(180)", Value(-1)},
    {"arctg(1)", Value(45)},
    {"atan(1, 1)", Value(45)},
    {"arcsin(0.5)", Value(30)},
    {"sh(1)", Value(std::sinh(1.0))},  // hyperbolic functions take no angles
};

// Each row gets a fresh evaluator through Evaluate, so no state carries from one formula to the
// next, and the trace names the formula that failed.
TEST(Terms, NumbersConstantsAndFunctions) {
    for (const Case& c : Radians) {
        SCOPED_TRACE("formula: " + c.formula);
        ExpectOutcome(c.expected, Evaluate(c.formula));
    }
}

// The same loop with degrees on; only the angle mode differs from the radians table.
TEST(Terms, AnglesInDegrees) {
    for (const Case& c : Degrees) {
        SCOPED_TRACE("formula: " + c.formula);
        ExpectOutcome(c.expected, Evaluate(c.formula, true));
    }
}

}  // namespace
}  // namespace vl::test
