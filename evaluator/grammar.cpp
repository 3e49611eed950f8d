// The operator levels. All six are read by one loop per bracket level that computes while it
// reads: an operand, then an operator; pending left operands wait on a small stack, at most one per
// level, and are combined as soon as an operator of the same or a looser level (or the end of the
// expression) follows. That is the order in which a descent with one rule per level combines them,
// and with it the moment, and so the position, at which an error is found.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "evaluator/math_parse.h"
#include "evaluator/power.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

// True when x is a whole number in the signed 32-bit range; n is then that number.
bool IsWhole32(double x, std::int32_t& n) noexcept {
    if (!(x >= -2147483648.0 && x <= 2147483647.0)) return false;
    n = std::int32_t(x);
    return n == x;
}

// "div" and "mod" on the operands rounded to 64-bit integers. False when a rounding leaves the
// 64-bit range or the rounded divisor is 0.
bool WholeDivision(bool quotient, double a, double b, double& result) noexcept {
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!RoundToInt64(a, x) || !RoundToInt64(b, y) || y == 0) return false;
    if (y == -1) {
        // The one quotient that leaves the 64-bit range (-2^63 / -1) exists as a double.
        result = quotient ? -double(x) : 0.0;
        return true;
    }
    result = quotient ? double(x / y) : double(x % y);  // truncated; the remainder keeps x's sign
    return true;
}

}  // namespace

// Expression = Sum { ("<" | "=" | ">" | "<=" | ">=") Sum }
// Sum        = Product { ("+" | "-") Product }
// Product    = Power { ("*" | "/" | "div" | "mod") Power }
// Power      = Unary { "^" Unary }
// Unary      = [ "-" | "+" ] Logical
// Logical    = Primary { ("and" | "or" | "xor") Primary }
bool MathParse::Expression(double& result) {
    struct Pending {
        double left;
        Operator op;
        Level level;
    };
    Pending pending[LevelCount];  // levels strictly growing from the bottom
    int depth = 0;
    Level before = Level::None;  // the level of the operator before the operand
    double value;
    for (;;) {
        // The most frequent operands, "%" and one digit, a number, a bracket and a function call,
        // are read from their first character without writing a token for it, and without a
        // call of their own where they need no recursion.
        // After them the operator is read the same way when it is an arithmetic one; every other
        // token that follows an operand is read in full, as the rules above this loop look at it.
        const char* ahead = scan_.Ahead();
        bool tokenRead = false;  // the token after the operand is read in full
        if (const int digit = scan_.SkipArgumentDigit(ahead); digit >= 0) {
            if (!NumberedArgument(digit, value)) return false;
            tokenRead = true;
        } else if (scan_.SkipNumber(ahead, value)) {
            // A number beyond the double range is refused where it stands.
            if (!Finite(value)) return false;
        } else if (scan_.SkipSymbol(ahead, '(')) {
            // Bracketed, without reading the token after the bracket.
            if (!Enter() || !Expression(value)) return false;
            Leave();
            if (!scan_.IsSymbol(')')) return Fail(ErrSyntax);
        } else if (const Function* function = scan_.SkipFunctionName(ahead)) {
            if (!FunctionCall(*function, value)) return false;
        } else {
            tokenRead = true;
            // A sign, or an operand the readers above decline (an exponent, a hexadecimal
            // number, %N of several digits, a constant, an error): read as a whole token.
            NextToken();
            // A sign may open the operand of every level but the logical words.
            if ((scan_.op == Operator::Minus || scan_.op == Operator::Plus) &&
                before != Level::Logical) {
                if (scan_.op == Operator::Minus) {
                    pending[depth++] = {0, Operator::Negate, Level::Sign};
                }
                NextToken();
            }
            if (scan_.kind == TokenKind::TokInteger || scan_.kind == TokenKind::TokReal) {
                value = scan_.number;
                if (!Finite(value)) return false;
                NextToken();
            } else if (scan_.IsSymbol('%')) {
                if (!Argument(value)) return false;
            } else if (scan_.kind == TokenKind::TokIdent &&
                       scan_.word->meaning == Word::Meaning::Function) {
                if (!FunctionCall(*scan_.word->function, value)) return false;
                NextToken();
            } else if (!Term(value)) {
                return false;
            }
        }
        Operator op = Operator::None;
        if (!tokenRead && !scan_.SkipArithmetic(op)) {
            NextToken();
            tokenRead = true;
        }
        if (tokenRead) op = scan_.op;
        // A term read while an error is already set (after the "^" of a failed power) still
        // stops the rules.
        if (Failed()) return false;
        const Level level = LevelOf(op);
        while (depth > 0 && pending[depth - 1].level >= level) {
            --depth;
            if (!Apply(pending[depth].op, pending[depth].left, value, op)) return false;
        }
        if (level == Level::None) break;
        pending[depth++] = {value, op, level};
        before = level;
    }
    result = value;
    return true;
}

// value := left op value (Negate ignores left); `next` is the operator just read after value.
// False with the error set.
[[gnu::always_inline]] inline bool MathParse::Apply(Operator op, double left, double& value,
                                                    Operator next) {
    const double right = value;
    switch (op) {
        case Operator::Less:
            value = left < right;
            return true;
        case Operator::Equal:
            value = left == right;
            return true;
        case Operator::Greater:
            value = left > right;
            return true;
        case Operator::LessEqual:
            value = left <= right;
            return true;
        case Operator::GreaterEqual:
            value = left >= right;
            return true;
        case Operator::Plus:
            value = left + right;
            return Finite(value);
        case Operator::Minus:
            value = left - right;
            return Finite(value);
        case Operator::Times:
            value = left * right;
            return Finite(value);
        case Operator::Divide:
            if (right == 0) return Fail(ErrCalc);
            value = left / right;
            return Finite(value);
        case Operator::Div:
        case Operator::Mod:
            if (!WholeDivision(op == Operator::Div, left, right, value)) return Fail(ErrCalc);
            return Finite(value);
        case Operator::Power:
            return Power(left, value, next);
        case Operator::Negate:
            value = -right;
            return true;
        case Operator::And:
            value = left != 0 && right != 0;
            return true;
        case Operator::Or:
            value = left != 0 || right != 0;
            return true;
        case Operator::Xor:
            value = (left != 0) != (right != 0);
            return true;
        case Operator::None:
            break;
    }
    return Fail(ErrSyntax);  // no pending entry holds None
}

// base ^ exponent, the exponent in `value`; `next` is the operator read after it.
bool MathParse::Power(double base, double& value, Operator next) {
    const double exponent = value;
    if (exponent == 2) {
        // The square, the most frequent power: what WholePower computes for 2, shorter.
        return Square(base, value) || Fail(ErrCalc);
    }
    if (std::int32_t small = 0; IsWhole32(exponent, small)) {
        // The common case goes straight to WholePower, as RaiseTo would send it.
        return WholePower(base, small, value) || Fail(ErrCalc);
    }
    std::int64_t whole = 0;
    if (!RoundToInt64(exponent, whole)) return Fail(ErrCalc);
    if (double(whole) != exponent && base <= 0) return LatePowerError(next);
    return RaiseTo(base, exponent, value) || Fail(ErrCalc);
}

// No real root of a base <= 0. The error is set, but a "^" that follows and its operand are still
// read before the rules return, which places the reported error there (or replaces it with a
// syntax error in that operand).
bool MathParse::LatePowerError(Operator next) {
    Fail(ErrCalc);
    if (next != Operator::Power) return false;
    NextToken();
    if (scan_.op == Operator::Minus || scan_.op == Operator::Plus) NextToken();
    double ignored;
    Term(ignored);
    return false;
}

}  // namespace vl
