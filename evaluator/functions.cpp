// Function calls: the argument list by the function's form, then its row of the table.
#include "evaluator/functions.h"

#include <cstdint>

#include "evaluator/math_parse.h"
#include "platform/core/convert.h"

namespace vl {

double library::Stepped(Step how, double x, double s) noexcept {
    const double q = x / s;
    std::int64_t whole = 0;
    if (!(how == Step::Round ? RoundToInt64(q, whole) : TruncToInt64(q, whole))) return NAN;
    return how == Step::Frac ? (q - double(whole)) * s : double(whole) * s;
}

// ClosedArgument = "%" digit ")", from just after the digit: read as Expression reads it but
// without entering the operator loop, the argument, then the ")" as the token after it.
bool MathParse::ClosedArgument(int digit, double& value) {
    return NumberedArgument(digit, value) && !Failed();
}

// The function's value at its arguments, then the closing bracket. The domain is tested before
// the closing bracket: lg(0 fails as a calculation error. Every result that is not a finite double
// fails the same way.
[[gnu::always_inline]] inline bool MathParse::FunctionValue(const Function& function, double x,
                                                            double y, double& value) {
    if (function.inDomain && !function.inDomain(x, y, angleFactor_)) return Fail(ErrCalc);
    value = function.value(x, y, angleFactor_);
    if (!Finite(value)) return false;
    Leave();
    return scan_.IsSymbol(')') || Fail(ErrSyntax);
}

// Function = name "(" Expression { "," Expression } ")", the count of arguments by the function
bool MathParse::FunctionCall(const Function& function, double& value) {
    // The bracket is passed over without a token of its own; anything else is read as one, which
    // places the error after it.
    if (!scan_.SkipSymbol('(')) {
        NextToken();
        return Fail(ErrSyntax);
    }
    if (!Enter()) return false;
    double x = 0;
    const int digit = scan_.SkipClosedArgumentDigit();
    if (!(digit >= 0 ? ClosedArgument(digit, x) : Expression(x))) return false;
    double y = 1;  // the step of round, frac and trunc when none is given
    // The most frequent form, one argument, needs none of the dispatch below.
    if (function.form == ArgumentForm::One) [[likely]] {
        return FunctionValue(function, x, y, value);
    }
    switch (function.form) {
        case ArgumentForm::One:
            break;
        case ArgumentForm::Two:
            if (!scan_.IsSymbol(',')) return Fail(ErrSyntax);
            if (!Expression(y)) return false;
            break;
        case ArgumentForm::OptionalStep:
            if (!scan_.IsSymbol(',')) break;
            if (!Expression(y)) return false;
            break;
        case ArgumentForm::OneOrMore:
            while (scan_.IsSymbol(',')) {
                if (!Expression(y)) return false;
                x = function.value(x, y, angleFactor_);
            }
            value = x;
            Leave();
            return scan_.IsSymbol(')') || Fail(ErrSyntax);
    }
    return FunctionValue(function, x, y, value);
}

}  // namespace vl
