// The function library: argument lists and the thirty functions with their domains.
#include <cmath>
#include <cstdint>

#include "evaluator/math_parse.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

constexpr double E = 2.718281828459045;
// exp leaves the double range above this; checked before the call so that no library exp ever
// overflows (it may run on the x87 unit with the overflow trap enabled).
constexpr double MaxExpArgument = 709.782712893384;

// Logarithms are log2(v) / log2(base) for every base.
const double Log2Of10 = std::log2(10.0);
const double Log2OfE = std::log2(E);

bool Exp(double x, double& t) noexcept {
    if (x > MaxExpArgument) return false;
    t = std::exp(x);
    return true;
}

// R(x / s) * s, T(x / s) * s and the fractional part of x / s times s. False for a step of 0 or
// a quotient beyond the 64-bit range.
bool Stepped(Name f, double x, double s, double& value) noexcept {
    if (s == 0) return false;
    const double q = x / s;
    std::int64_t whole = 0;
    if (!(f == Name::Round ? RoundToInt64(q, whole) : TruncToInt64(q, whole))) return false;
    value = f == Name::Frac ? (q - double(whole)) * s : double(whole) * s;
    return true;
}

// The value of a function of one or two arguments (f is the angle factor). False outside the
// function's domain.
bool Apply(Name fn, double x, double y, double f, double& v) noexcept {
    double t = 0;
    switch (fn) {
        case Name::Cos:
            v = std::cos(x * f);
            return true;
        case Name::Sin:
            v = std::sin(x * f);
            return true;
        case Name::Tg:
            if (std::cos(x * f) == 0) return false;
            v = std::tan(x * f);
            return true;
        case Name::Ctg:
            if (std::sin(x * f) == 0) return false;
            v = 1 / std::tan(x * f);
            return true;
        case Name::Arccos:
            if (x > 1 || x < -1) return false;
            v = std::atan2(std::sqrt(1 - x * x), x) / f;
            return true;
        case Name::Arcsin:
            if (x > 1 || x < -1) return false;
            v = std::atan2(x, std::sqrt(1 - x * x)) / f;
            return true;
        case Name::Arctg:
            v = std::atan2(x, 1.0) / f;
            return true;
        case Name::Arcctg:
            v = std::atan2(1.0, x) / f;
            return true;
        case Name::Atan:
            v = std::atan2(x, y) / f;
            return true;
        case Name::Ch:
            if (!Exp(x, t) || t == 0) return false;
            v = (t + 1 / t) / 2;
            return true;
        case Name::Sh:
            if (!Exp(x, t) || t == 0) return false;
            v = (t - 1 / t) / 2;
            return true;
        case Name::Th:
            if (!Exp(2 * x, t)) return false;
            v = (t - 1) / (t + 1);
            return true;
        case Name::Cth:
            // e^2x rounds to 1 for tiny x as well as for 0: both would divide by zero.
            if (x == 0 || !Exp(2 * x, t) || t == 1) return false;
            v = (t + 1) / (t - 1);
            return true;
        case Name::Arcch:
            if (x < 1) return false;
            v = std::log2(x + std::sqrt(x * x - 1)) / Log2OfE;
            return true;
        case Name::Arcsh:
            // For large negative x the sum cancels to 0, which has no logarithm.
            t = x + std::sqrt(x * x + 1);
            if (!(t > 0)) return false;
            v = std::log2(t) / Log2OfE;
            return true;
        case Name::Arcth:
            if (x >= 1 || x <= -1) return false;
            v = std::log2((1 + x) / (1 - x)) / Log2OfE / 2;
            return true;
        case Name::Arccth:
            if (x >= -1 && x <= 1) return false;
            v = std::log2((x + 1) / (x - 1)) / Log2OfE / 2;
            return true;
        case Name::Log:
            // Base 1 has the logarithm 0 and would divide by it.
            if (x <= 0 || y <= 0 || x == 1) return false;
            v = std::log2(y) / std::log2(x);
            return true;
        case Name::Lg:
            if (x <= 0) return false;
            v = std::log2(x) / Log2Of10;
            return true;
        case Name::Ln:
            if (x <= 0) return false;
            v = std::log2(x) / Log2OfE;
            return true;
        case Name::Exp:
            return Exp(x, v);
        case Name::Sqr:
            v = x * x;
            return true;
        case Name::Sqrt:
            if (x < 0) return false;
            v = std::sqrt(x);
            return true;
        case Name::Abs:
            v = x < 0 ? -x : x;
            return true;
        case Name::Sign:
            v = x < 0 ? -1 : x > 0 ? 1 : x;
            return true;
        case Name::Round:
        case Name::Frac:
        case Name::Trunc:
            return Stepped(fn, x, y, v);
        case Name::Min:
        case Name::Max:
            v = x;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Function = name "(" Expression { "," Expression } ")", the count of arguments by the function
bool MathParse::FunctionCall(Name function, double& value) {
    NextToken();
    if (!scan_.IsSymbol('(')) return Fail(ErrSyntax);
    if (!Enter()) return false;
    NextToken();
    double x = 0;
    if (!Expression(x)) return false;
    double y = 1;  // the step of round, frac and trunc when none is given
    switch (function) {
        case Name::Atan:
        case Name::Log:
            if (!scan_.IsSymbol(',')) return Fail(ErrSyntax);
            NextToken();
            if (!Expression(y)) return false;
            break;
        case Name::Round:
        case Name::Frac:
        case Name::Trunc:
            if (!scan_.IsSymbol(',')) break;
            NextToken();
            if (!Expression(y)) return false;
            break;
        case Name::Min:
        case Name::Max:
            // Of equal arguments the first stays.
            while (scan_.IsSymbol(',')) {
                NextToken();
                if (!Expression(y)) return false;
                if (function == Name::Min ? y < x : y > x) x = y;
            }
            break;
        default:
            break;
    }
    // The domain is tested before the closing bracket: lg(0 fails as a calculation error.
    if (!Apply(function, x, y, angleFactor_, value)) return Fail(ErrCalc);
    if (!Finite(value)) return false;
    Leave();
    if (!scan_.IsSymbol(')')) return Fail(ErrSyntax);
    return true;
}

}  // namespace vl
