// Primary terms: numbers, constants, brackets and function calls; arguments are in arguments.cpp.
#include <cstdint>

#include "evaluator/math_parse.h"

namespace vl {

// Primary = "%" Argument | "(" Expression ")" | constant | Function | number | hex number
bool MathParse::Term(double& value) {
    switch (scan_.kind) {
        case TokenKind::TokInteger:
        case TokenKind::TokReal:
            // A number text beyond the double range is refused where it stands.
            value = scan_.number;
            if (!Finite(value)) return false;
            NextToken();
            return true;
        case TokenKind::TokSymbol:
            if (scan_.IsSymbol('%')) return Argument(value);
            if (scan_.IsSymbol('(')) return Bracketed(value);
            return Fail(ErrSyntax);
        case TokenKind::TokIdent:
            switch (scan_.word->meaning) {
                case Word::Meaning::Constant:
                    value = scan_.word->constant;
                    break;
                case Word::Meaning::Function:
                    if (!FunctionCall(*scan_.word->function, value)) return false;
                    break;
                case Word::Meaning::None:
                case Word::Meaning::Operator:
                    return Fail(ErrSyntax);
            }
            NextToken();
            return true;
        case TokenKind::TokHex:
            value = scan_.number;
            NextToken();
            return true;
        case TokenKind::TokInvalid:
        case TokenKind::TokOperator:
        case TokenKind::TokEnd:
            break;
    }
    return Fail(ErrSyntax);
}

// Bracketed = "(" Expression ")", from just after the opening bracket
bool MathParse::Bracketed(double& value) {
    if (!Enter()) return false;
    if (!Expression(value)) return false;
    Leave();
    if (!scan_.IsSymbol(')')) return Fail(ErrSyntax);
    NextToken();
    return true;
}

}  // namespace vl
