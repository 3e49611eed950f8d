// Primary terms: numbers, constants, brackets and function calls; arguments are in arguments.cpp.
#include <cmath>
#include <cstdint>

#include "evaluator/math_parse.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// The digits fill a 32-bit word four bits at a time, so only the last eight count; the word is
// read as a signed two's-complement number.
double HexValue(std::string_view digits) noexcept {
    std::uint32_t word = 0;
    for (char c : digits) word = (word << 4) | std::uint32_t(HexDigit(c));
    return double(std::int32_t(word));
}

}  // namespace

bool MathParse::Enter() noexcept {
    if (nesting_ >= MaxNesting) {
        Fail(ErrSyntax);
        return false;
    }
    ++nesting_;
    return true;
}

// Primary = "%" Argument | "(" Expression ")" | constant | Function | number | hex number
void MathParse::Primary(double& value) {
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
            } else if (IsFunction(scan_.name)) {
                FunctionCall(scan_.name, value);
                if (Failed()) return;
            } else {
                return Fail(ErrSyntax);
            }
            return NextToken();
        case TokenKind::TokInteger:
        case TokenKind::TokReal:
            // A number text beyond the double range is refused where it stands.
            value = TextToReal(scan_.token);
            if (!Finite(value)) return;
            return NextToken();
        case TokenKind::TokHex:
            value = HexValue(scan_.token);
            return NextToken();
        default:
            return Fail(ErrSyntax);
    }
}

// Bracketed = "(" Expression ")"
void MathParse::Bracketed(double& value) {
    if (!Enter()) return;
    NextToken();
    Expression(value);
    if (Failed()) return;
    Leave();
    if (!scan_.IsSymbol(')')) return Fail(ErrSyntax);
    NextToken();
}

}  // namespace vl
