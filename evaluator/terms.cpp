// Primary terms: numbers, constants, brackets and function calls; arguments are in arguments.cpp.
#include <cstdint>

#include "evaluator/math_parse.h"

namespace vl {

[[gnu::always_inline]] inline bool MathParse::Term(double& value) {
    switch (scan_.kind) {
        case TokenKind::TokSymbol:
            if (scan_.IsSymbol('%')) return Argument(value);
            if (scan_.IsSymbol('(')) return Bracketed(value);
            return Fail(ErrSyntax);
        case TokenKind::TokIdent:
            if (scan_.name == Name::Pi) {
                value = 3.141592653589793;
            } else if (scan_.name == Name::E) {
                value = 2.718281828459045;
            } else if (!IsFunction(scan_.name)) {
                return Fail(ErrSyntax);
            } else if (!FunctionCall(scan_.name, value)) {
                return false;
            }
            NextToken();
            return true;
        case TokenKind::TokInteger:
        case TokenKind::TokReal:
            // A number text beyond the double range is refused where it stands.
            value = scan_.number;
            if (!Finite(value)) return false;
            NextToken();
            return true;
        case TokenKind::TokHex:
            value = scan_.number;
            NextToken();
            return true;
        default:
            return Fail(ErrSyntax);
    }
}

// Primary = "%" Argument | "(" Expression ")" | constant | Function | number | hex number
bool MathParse::Primary(double& value) {
    if (!Term(value)) return false;
    // A term read while an error is already set (the "^" after a failed power) still stops the
    // rules above it.
    return !Failed();
}

// Bracketed = "(" Expression ")"
bool MathParse::Bracketed(double& value) {
    if (!Enter()) return false;
    NextToken();
    if (!Expression(value)) return false;
    Leave();
    if (!scan_.IsSymbol(')')) return Fail(ErrSyntax);
    NextToken();
    return true;
}

}  // namespace vl
