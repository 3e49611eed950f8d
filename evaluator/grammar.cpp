// The operator levels, loosest first. Each rule computes while it reads; on an error it returns at
// once and the value it leaves is meaningless.
#include <cstdint>

#include "evaluator/math_parse.h"
#include "evaluator/power.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

bool IsComparison(char op) noexcept {
    return op == '<' || op == '=' || op == '>' || op == '{' || op == '}';
}
bool IsSumOperator(char op) noexcept {
    return op == '+' || op == '-';
}
bool IsProductOperator(char op) noexcept {
    return op == '*' || op == '/' || op == 'd' || op == 'm';
}
bool IsLogicalOperator(char op) noexcept {
    return op == 'a' || op == 'o' || op == 'x';
}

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

// Expression = Sum { ("<" | "=" | ">" | "<=" | ">=") Sum }
void MathParse::Expression(double& value) {
    Sum(value);
    if (Failed()) return;
    while (IsComparison(scan_.op)) {
        const char op = scan_.op;
        NextToken();
        double right = 0;
        Sum(right);
        if (Failed()) return;
        value = Compare(op, value, right);
    }
}

// Sum = Product { ("+" | "-") Product }
void MathParse::Sum(double& value) {
    Product(value);
    if (Failed()) return;
    while (IsSumOperator(scan_.op)) {
        const char op = scan_.op;
        NextToken();
        double right = 0;
        Product(right);
        if (Failed()) return;
        value = op == '+' ? value + right : value - right;
        if (!Finite(value)) return;
    }
}

// Product = Power { ("*" | "/" | "div" | "mod") Power }
void MathParse::Product(double& value) {
    Power(value);
    if (Failed()) return;
    while (IsProductOperator(scan_.op)) {
        const char op = scan_.op;
        NextToken();
        double right = 0;
        Power(right);
        if (Failed()) return;
        if (op == '*') {
            value *= right;
        } else if (op == '/') {
            if (right == 0) return Fail(ErrCalc);
            value /= right;
        } else if (!WholeDivision(op, value, right, value)) {
            return Fail(ErrCalc);
        }
        if (!Finite(value)) return;
    }
}

// Power = Unary { "^" Unary }, left to right
void MathParse::Power(double& value) {
    Unary(value);
    if (Failed()) return;
    while (scan_.op == '^') {
        NextToken();
        double exponent = 0;
        Unary(exponent);
        if (Failed()) return;
        std::int64_t whole = 0;
        if (!RoundToInt64(exponent, whole)) return Fail(ErrCalc);
        if (double(whole) != exponent && value <= 0) {
            // No real root of a base <= 0. The loop goes on: a following "^" and its operand are
            // still read before the rules return, which places the reported error there.
            Fail(ErrCalc);
            continue;
        }
        if (!RaiseTo(value, exponent, value)) return Fail(ErrCalc);
    }
}

// Unary = [ "-" | "+" ] Logical
void MathParse::Unary(double& value) {
    const char sign = IsSumOperator(scan_.op) ? scan_.op : 0;
    if (sign) NextToken();
    Logical(value);
    if (sign == '-') value = -value;
}

// Logical = Primary { ("and" | "or" | "xor") Primary }
void MathParse::Logical(double& value) {
    Primary(value);
    if (Failed()) return;
    while (IsLogicalOperator(scan_.op)) {
        const char op = scan_.op;
        NextToken();
        double right = 0;
        Primary(right);
        if (Failed()) return;
        value = Combine(op, value, right);
    }
}

}  // namespace vl
