// Operands read as whole tokens: a sign, and every primary the quick readers of the rules decline.
#include <cstdint>

#include "evaluator/math_parse.h"

namespace vl {

// Unary   = [ "-" | "+" ] Primary
// Primary = "%" Argument | "(" Expression ")" | constant | Function | number | hex number
// The operand's value, with the token after it read; or a bracket's or an argument list's frame
// opened, its contents to follow.
MathParse::Operand MathParse::OtherOperand(Pending* top, Level before, double& value) {
    NextToken();
    // A sign may open the operand of every level but the logical words.
    if ((scan_.op == Operator::Minus || scan_.op == Operator::Plus) && before != Level::Logical) {
        if (scan_.op == Operator::Minus) {
            *++top = {0, nullptr, Operator::Negate, Level::Sign, Frame::Operand};
        }
        NextToken();
    }
    switch (scan_.kind) {
        case TokenKind::TokInteger:
        case TokenKind::TokReal:
            // A number text beyond the double range is refused where it stands.
            value = scan_.number;
            if (!Finite(value)) return {top, Primary::Failed};
            break;
        case TokenKind::TokHex:
            value = scan_.number;
            break;
        case TokenKind::TokSymbol:
            if (scan_.IsSymbol('%')) {
                stackFree_ = top + 1;  // for the rules of %N[i] and %N(x), and for a read's own
                return {top, Argument(value) ? Primary::Value : Primary::Failed};
            }
            if (scan_.IsSymbol('(')) {
                if (!Enter()) return {top, Primary::Failed};
                *++top = {0, nullptr, Operator::None, Level::Frame, Frame::Bracket};
                return {top, Primary::Frame};
            }
            Fail(ErrSyntax);
            return {top, Primary::Failed};
        case TokenKind::TokIdent:
            switch (scan_.word->meaning) {
                case Word::Meaning::Constant:
                    value = scan_.word->constant;
                    break;
                case Word::Meaning::Function: {
                    const char* p = scan_.Position();
                    top = OpenArguments(top, *scan_.word->function, p);
                    if (!top) return {top, Primary::Failed};
                    scan_.MoveTo(p);
                    return {top, Primary::Frame};
                }
                case Word::Meaning::None:
                case Word::Meaning::Operator:
                    Fail(ErrSyntax);
                    return {top, Primary::Failed};
            }
            break;
        case TokenKind::TokInvalid:
        case TokenKind::TokOperator:
        case TokenKind::TokEnd:
            Fail(ErrSyntax);
            return {top, Primary::Failed};
    }
    NextToken();
    return {top, Primary::Value};
}

}  // namespace vl
