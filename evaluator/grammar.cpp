// The operator levels, loosest first. Each rule computes while it reads; on an error it returns at
// once and the value it leaves is meaningless.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "evaluator/math_parse.h"
#include "evaluator/power.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

double Compare(char op, double a, double b) noexcept {
    switch (op) {
        case '<':
            return a < b;
        case '=':
            return a == b;
        case '>':
            return a > b;
        case '{':
            return a <= b;
        default:
            return a >= b;
    }
}

double Combine(char op, double a, double b) noexcept {
    switch (op) {
        case 'a':
            return a != 0 && b != 0;
        case 'o':
            return a != 0 || b != 0;
        default:
            return (a != 0) != (b != 0);
    }
}

// True when x is a whole number in the signed 32-bit range; n is then that number.
bool IsWhole32(double x, std::int32_t& n) noexcept {
    if (!(x >= -2147483648.0 && x <= 2147483647.0)) return false;
    n = std::int32_t(x);
    return n == x;
}

// "div" and "mod" on the operands rounded to 64-bit integers. False when a rounding leaves the
// 64-bit range or the rounded divisor is 0.
bool WholeDivision(char op, double a, double b, double& result) noexcept {
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!RoundToInt64(a, x) || !RoundToInt64(b, y) || y == 0) return false;
    if (y == -1) {
        // The one quotient that leaves the 64-bit range (-2^63 / -1) exists as a double.
        result = op == 'd' ? -double(x) : 0.0;
        return true;
    }
    result = op == 'd' ? double(x / y) : double(x % y);  // truncated; the remainder keeps x's sign
    return true;
}

}  // namespace

// The levels from Sum down to Logical are folded into Expression, so a bracket costs one call of
// Expression and one of Primary, not seven. Each rule returns false as soon as an error is set;
// a right operand is written by the rule that reads it before anything uses it.

// Expression = Sum { ("<" | "=" | ">" | "<=" | ">=") Sum }
bool MathParse::Expression(double& value) {
    if (!Sum(value)) return false;
    while (scan_.level == Level::Comparison) {
        const char op = scan_.op;
        NextToken();
        double right;
        if (!Sum(right)) return false;
        value = Compare(op, value, right);
    }
    return true;
}

// Sum = Product { ("+" | "-") Product }
[[gnu::always_inline]] inline bool MathParse::Sum(double& value) {
    if (!Product(value)) return false;
    while (scan_.level == Level::Sum) {
        const char op = scan_.op;
        NextToken();
        double right;
        if (!Product(right)) return false;
        value = op == '+' ? value + right : value - right;
        if (!Finite(value)) return false;
    }
    return true;
}

// Product = Power { ("*" | "/" | "div" | "mod") Power }
[[gnu::always_inline]] inline bool MathParse::Product(double& value) {
    if (!Power(value)) return false;
    while (scan_.level == Level::Product) {
        const char op = scan_.op;
        NextToken();
        double right;
        if (!Power(right)) return false;
        if (op == '*') {
            value *= right;
        } else if (op == '/') {
            if (right == 0) return Fail(ErrCalc);
            value /= right;
        } else if (!WholeDivision(op, value, right, value)) {
            return Fail(ErrCalc);
        }
        if (!Finite(value)) return false;
    }
    return true;
}

// Power = Unary { "^" Unary }, left to right
[[gnu::always_inline]] inline bool MathParse::Power(double& value) {
    if (!Unary(value)) return false;
    bool failed = false;
    while (scan_.level == Level::Power) {
        NextToken();
        double exponent;
        if (!Unary(exponent)) return false;  // always false once `failed`: the error stops it
        if (exponent == 2) {
            // The square, the most frequent power: what WholePower computes for 2, inline.
            const long double square = (long double)value * value;
            if (std::fabs(square) > DBL_MAX) return Fail(ErrCalc);
            value = double(square);
        } else if (std::int32_t small = 0; IsWhole32(exponent, small)) {
            // The common case goes straight to WholePower, as RaiseTo would send it.
            if (!WholePower(value, small, value)) return Fail(ErrCalc);
        } else if (std::int64_t whole = 0; !RoundToInt64(exponent, whole)) {
            return Fail(ErrCalc);
        } else if (double(whole) != exponent && value <= 0) {
            // No real root of a base <= 0. The loop goes on: a following "^" and its operand are
            // still read before the rules return, which places the reported error there.
            Fail(ErrCalc);
            failed = true;
        } else if (!RaiseTo(value, exponent, value)) {
            return Fail(ErrCalc);
        }
    }
    return !failed;
}

// Unary = [ "-" | "+" ] Logical
[[gnu::always_inline]] inline bool MathParse::Unary(double& value) {
    const char sign = scan_.level == Level::Sum ? scan_.op : 0;
    if (sign) NextToken();
    if (!Logical(value)) return false;
    if (sign == '-') value = -value;
    return true;
}

// Logical = Primary { ("and" | "or" | "xor") Primary }
[[gnu::always_inline]] inline bool MathParse::Logical(double& value) {
    if (!Primary(value)) return false;
    while (scan_.level == Level::Logical) {
        const char op = scan_.op;
        NextToken();
        double right;
        if (!Primary(right)) return false;
        value = Combine(op, value, right);
    }
    return true;
}

}  // namespace vl
