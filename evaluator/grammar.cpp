// The rules: the six operator levels, brackets and argument lists, all read by one loop that
// computes while it reads. Pending left operands and the frames of open brackets wait on one
// stack; an operand is combined as soon as an operator of the same or a looser level (or the end
// of its frame) follows. That is the order in which a descent with one rule per level combines
// them, and with it the moment, and so the position, at which an error is found.
// The calculation itself, Calculate and Evaluate, lives here too: the rules run inline in it.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "evaluator/math_parse.h"
#include "evaluator/power.h"
#include "evaluator/square.h"
#include "platform/core/convert.h"
#include "platform/core/message_box.h"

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
//
// One loop reads it all: an operand, then an operator. A left operand waits on the pending stack
// until an operator of the same or a looser level (or the end of its frame) follows; a bracket or
// a function's argument list opens a frame on the same stack instead of a call of its own. That
// is the order in which a descent with one rule per level combines, and with it the moment, and
// so the position, at which an error is found.
bool MathParse::Expression(double& result) {
    // Once a late power error is set, rules started inside its operand (by %N[i] or %N(x)) read
    // only their first operand and the token after it too.
    return Failed() ? Rules<true>(result) : Rules<false>(result);
}

// The rules out of line, for the calculations that run inside another: the rules of %N[i] and
// %N(x), a late power error's tail, a calculation started by an argument read. A calculation's
// own rules run inline in Evaluate.
template <bool LateTail>
bool MathParse::Rules(double& result) {
    return RulesLoop<LateTail>(result);
}

// The rules keep their own cursor `p` and move the scanner along before anything that reads
// tokens, fails or calls out. LateTail: the operand after the "^" that follows a late power error;
// the rules stop once the token after it is read.
template <bool LateTail>
[[gnu::always_inline]] inline bool MathParse::RulesLoop(double& result) {
    using characters::TokenStart;
    constexpr auto& Heads = characters::Heads;
    Pending* top = stackFree_;
    top->level = Level::Frame;
    top->frame = Frame::Bottom;
    Level before = Level::None;  // the level of the operator before the operand
    double value;
    const char* p = characters::SkipBlanks(scan_.Position());
    for (;;) {
        // The operand, from its first character at p (every way here passes the blanks before
        // it). The most frequent ones, "%" and one digit, a number without exponent, a bracket
        // and a function's name, are read from their first character without writing a token
        // for them; the rest as a whole token.
        bool tokenRead = false;  // the token after the operand is read in full
        bool other = false;      // none of the quick readers takes it
        const char c = *p;
        if (c == '%') {
            const char* digit = characters::IsDigit(p[1]) ? p + 1 : characters::SkipBlanks(p + 1);
            const char* end = characters::IsDigit(*digit) ? Scanner::LoneDigitEnd(digit) : nullptr;
            const auto slot = std::size_t(*digit - '1');
            if (!end) {
                other = true;
            } else if (slot < std::size_t(argCount_) && *end != '[' && *end != '(') {
                // A plain %N, the most frequent operand, is its value alone, with the operator
                // after it read as after a number.
                if (argRead_[slot] != calculation_) {
                    // The first read asks the source. A calculation that the read starts on this
                    // component (a loop in the wiring) moves the scan; the rules then go on from
                    // the token it read last, as they would after reading the token after %N
                    // before the source.
                    const std::uint32_t stamp = calculation_;
                    if (!PlainArgument(slot)) {
                        // Placed where a read after the token that follows %N fails.
                        if (calculation_ == stamp) scan_.MoveTo(end), NextToken();
                        return false;
                    }
                    tokenRead = calculation_ != stamp;
                }
                value = argValues_[slot];
                p = end;  // when tokenRead, the operator part takes the scanner's position
            } else {
                scan_.MoveTo(end);
                stackFree_ = top + 1;  // for the rules of %N[i] and %N(x), and for a read's own
                if (!NumberedArgument(*digit - '0', value)) return false;
                tokenRead = true;
            }
        } else if (characters::IsDigit(c)) [[likely]] {
            // A lone digit, then a short number, both finite, before the readers of longer ones.
            // A digit after the first is no lone digit, and one test says so for less than the
            // lone digit's own. Three integer digits go to the long reader at once: the short
            // reader has just read those digits, so this is PlainNumber's first test for nearly
            // nothing.
            Scanner::Plain number{nullptr, 0};
            if (!characters::IsDigit(p[1])) number = {Scanner::LoneDigitEnd(p), double(c - '0')};
            if (!number.end) number = Scanner::ShortPlainNumber(p);
            if (number.end) {
                value = number.value;
                p = number.end;
            } else if (number = characters::IsDigit(p[1]) && characters::IsDigit(p[2])
                                    ? Scanner::LongPlainNumber(p)
                                    : Scanner::PlainNumber(p);
                       number.end) {
                value = number.value;
                p = number.end;
                // A number beyond the double range is refused where it stands.
                if (!Finite(value)) return scan_.MoveTo(p), false;
            } else {
                other = true;
            }
        } else if (c == '(') {
            ++p;
            if (!Enter()) return scan_.MoveTo(p), false;
            ++top;  // a bracket's frame: its operand, operator and function are never read
            top->level = Level::Frame;
            top->frame = Frame::Bracket;
            before = Level::None;
            p = characters::SkipBlanks(p);
            continue;
        } else {
            const char* at = p;  // past the name, then past its bracket
            if (const Function* function = Scanner::FunctionNameAt(at)) {
                top = OpenArguments(top, *function, at);
                if (!top) return false;
                p = characters::SkipBlanks(at);
                before = Level::None;
                continue;
            }
            other = true;
        }
        if (other) {
            // A sign, or an operand the readers above decline (an exponent, a hexadecimal
            // number, %N of several digits, a constant, an error): read as whole tokens.
            scan_.MoveTo(p);
            double read = 0;  // a variable of its own, so that `value` can stay in a register
            const Operand operand = OtherOperand(top, before, read);
            if (operand.primary == Primary::Failed) return false;
            top = operand.top;
            p = scan_.Position();
            if (operand.primary == Primary::Frame) {
                before = Level::None;
                p = characters::SkipBlanks(p);
                continue;
            }
            value = read;
            tokenRead = true;
        }
        // The operators after it, each combining what waits at its level or a tighter one; the
        // end of a frame's contents closes it and yields its value as the next operand.
        for (;;) {
            Operator op = Operator::None;
            // After a quick operand, the arithmetic operators not followed by a sign, ")", ","
            // and the end are read without a token too, from p past the blanks (the quick operands
            // take their blanks along); `closer` is the symbol that ends a frame's contents, if
            // any.
            char closer = 0;
            if (!tokenRead) [[likely]] {
                const characters::Head head = Heads[std::uint8_t(*p)];
                const char* next = nullptr;
                if (head.start == TokenStart::Arithmetic &&
                    (next = characters::SkipBlanks(p + 1), *next != '+' && *next != '-')) {
                    op = head.op;
                    p = next;
                    const Level level = LevelOf(op);
                    // Nothing waiting at its level or a tighter one, the most frequent case: the
                    // operand waits for its right side at once.
                    if (!LateTail && top->level < level) [[likely]] {
                        top = Waiting(top, value, op, level);
                        before = level;
                        break;
                    }
                    // One operand to combine, the next most frequent (a sum's every further
                    // term): the result waits in its place.
                    if (!LateTail && top[-1].level < level) [[likely]] {
                        if (!Apply(top->op, top->left, value, op)) return ApplyFailed(top, p);
                        top->left = value;
                        top->op = op;
                        top->level = level;
                        before = level;
                        break;
                    }
                } else if (*p == ')' && top->level == Level::Frame && top->frame == Frame::OnlyX &&
                           !LateTail) {
                    // A function of one argument right after its operand, the most frequent
                    // close: its value is the next operand, with the operator after it.
                    ++p;
                    if (CallValue(top, *top->function, value, 1, ')', value) == Closed::Failed) {
                        return scan_.MoveTo(p), false;
                    }
                    p = characters::SkipBlanks(p);
                    continue;
                } else if (*p == ')' || *p == ',') {
                    closer = *p++;
                } else if (*p == EndMark) {
                    closer = EndMark;  // the end stays where it is, as NextToken leaves it
                } else {
                    scan_.MoveTo(p);
                    NextToken();
                    tokenRead = true;
                }
            }
            if (tokenRead) {
                op = scan_.op;
                closer = scan_.symbol;
                p = scan_.Position();
                // An argument read may have run a calculation that failed.
                if (Failed()) return false;
            }
            if constexpr (LateTail) {
                scan_.MoveTo(p);
                return false;
            }
            const Level level = LevelOf(op);
            while (top->level >= level) {
                if (!Apply(top->op, top->left, value, op)) return ApplyFailed(top, p);
                --top;
            }
            if (level != Level::None) {
                top = Waiting(top, value, op, level);
                before = level;
                if (tokenRead) p = characters::SkipBlanks(p);
                break;
            }
            scan_.MoveTo(p);
            const Closed closed = CloseFrame(top, closer, !tokenRead, value);
            if (closed == Closed::Operand) {
                before = Level::None;
                p = characters::SkipBlanks(p);
                break;
            }
            if (closed != Closed::Operator) {
                if (closed == Closed::Failed) return false;
                stackFree_ = top;  // the bottom frame, where the rules began
                result = value;
                return true;
            }
            tokenRead = false;
            p = characters::SkipBlanks(p);
        }
    }
}

// The function's value at its arguments, then the closing bracket. The value, and with it the
// domain, is tested before the closing bracket: lg(0 fails as a calculation error. Every result
// that is not a finite double fails that way, OutsideDomain included.
[[gnu::always_inline]] inline bool MathParse::FunctionValue(const Function& function, double x,
                                                            double y, char closer, double& value) {
    value = function.value(x, y, angleFactor_);
    if (!Finite(value)) return false;
    Leave();
    return closer == ')' || Fail(ErrSyntax);
}

// The operand in `value` ends the contents of the frame at the top, the token after it read:
// `closer` is that token's symbol, read without its fields when `quick`. A bracket yields the
// operand as its value, an argument list takes it as an argument, the bottom frame ends the
// expression. Operator: the frame is closed and `value` is the operand it yields.
[[gnu::always_inline]] inline MathParse::Closed MathParse::CloseFrame(Pending*& top, char closer,
                                                                      bool quick, double& value) {
    Pending& frame = *top;
    const Function* const function = frame.function;
    // The frame takes `value` and waits for its next argument.
    const auto nextArgument = [&](Frame waiting) {
        frame.left = value;
        frame.frame = waiting;
        return Closed::Operand;
    };
    // A function of one argument, the most frequent frame, and the bottom frame, closed once in
    // every calculation, before the dispatch.
    if (frame.frame == Frame::OnlyX) return CallValue(top, *function, value, 1, closer, value);
    if (frame.frame == Frame::Bottom) [[likely]] {
        // Whoever called the rules reads the token that ended them.
        if (quick) closer == EndMark ? scan_.EndHere() : scan_.SymbolBehind();
        return Closed::Done;
    }
    switch (frame.frame) {
        case Frame::Bottom:
            return Closed::Done;  // closed above
        case Frame::Bracket:
            Leave();
            break;
        case Frame::OnlyX:
            return CallValue(top, *function, value, 1, closer, value);
        case Frame::XOfTwo:
            if (closer == ',') return nextArgument(Frame::Step);
            Fail(ErrSyntax);
            return Closed::Failed;
        case Frame::XOrStep:
            if (closer == ',') return nextArgument(Frame::Step);
            return CallValue(top, *function, value, 1, closer, value);  // the step is 1
        case Frame::XOfMany:
            if (closer == ',') return nextArgument(Frame::Further);
            Leave();
            break;
        case Frame::Step:
            return CallValue(top, *function, frame.left, value, closer, value);
        case Frame::Further:
            // Each further argument is folded into the ones before it.
            value = function->value(frame.left, value, angleFactor_);
            if (closer == ',') return nextArgument(Frame::Further);
            Leave();
            break;
        case Frame::Operand:
            Fail(ErrSyntax);  // no frame: the rules never close one
            return Closed::Failed;
    }
    // A bracket, or the arguments of min and max: `value` as it is, with the closing bracket.
    if (closer != ')') {
        Fail(ErrSyntax);
        return Closed::Failed;
    }
    --top;
    return Closed::Operator;
}

// FunctionValue, then the argument list's frame closed with `value` as the operand it yields.
[[gnu::always_inline]] inline MathParse::Closed MathParse::CallValue(Pending*& top,
                                                                     const Function& function,
                                                                     double x, double y,
                                                                     char closer, double& value) {
    if (!FunctionValue(function, x, y, closer, value)) return Closed::Failed;
    --top;
    return Closed::Operator;
}

// After the operation of `top` failed, the operator after its right side read up to p. A late
// power error reads on to the operand after its "^" and the token after that, which places the
// error. Returns false.
bool MathParse::ApplyFailed(Pending* top, const char* p) {
    scan_.MoveTo(p);
    if (!lateTerm_) return false;
    lateTerm_ = false;
    stackFree_ = top + 1;
    double ignored = 0;
    return Rules<true>(ignored);
}

// value := left op value (Negate ignores left); `next` is the operator just read after value.
// False with the error set.
[[gnu::always_inline]] inline bool MathParse::Apply(Operator op, double left, double& value,
                                                    Operator next) {
    const double right = value;
    // A product, the most frequent operation of a physical formula (a unit, a coefficient, a
    // square), before the dispatch.
    if (op == Operator::Times) {
        value = left * right;
        return Finite(value);
    }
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
        case Operator::Times:  // taken before the dispatch, kept for the check of every case
            value = left * right;
            return Finite(value);
        case Operator::Divide:
            if (right == 0) return Fail(ErrCalc);
            value = left / right;
            return Finite(value);
        case Operator::Div:
        case Operator::Mod: {
            // The calls below write a variable of their own, so that `value` stays in a register.
            double whole = 0;
            if (!WholeDivision(op == Operator::Div, left, right, whole)) return Fail(ErrCalc);
            value = whole;
            return Finite(value);
        }
        case Operator::Power: {
            // The square, the most frequent power, without a call: what WholePower computes for
            // 2, shorter. Each way writes a variable of its own, so that the square's can stay in
            // a register.
            if (right == 2) {
                double square = 0;
                if (!Square(left, square)) return Fail(ErrCalc);
                value = square;
                return true;
            }
            double power = 0;
            if (!Power(left, right, power, next)) return false;
            value = power;
            return true;
        }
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

// base ^ exponent into `value`; `next` is the operator read after the exponent.
bool MathParse::Power(double base, double exponent, double& value, Operator next) {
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
// syntax error in that operand): the rules read on to the operand after that "^" and its token.
bool MathParse::LatePowerError(Operator next) {
    Fail(ErrCalc);
    lateTerm_ = next == Operator::Power;
    return false;
}

// A calculation from its start to its result: the rules run inline here, so that a calculation
// takes one call frame.
[[gnu::always_inline]] inline void MathParse::Evaluate() {
    if (++calculation_ == 0) {
        // The stamps went round: clear them all once.
        std::fill(argRead_.begin(), argRead_.end(), 0);
        calculation_ = 1;
    }
    if (scanPos_ >= 0) lastResult_ = defaultValue_;  // the previous calculation failed
    errorCode_ = NoError;
    scan_.Restart(formula_.data());  // SetFormula prepared the scanner for it
    if (formula_.size() > MaxFormulaLength + EndMarkCount) {
        // Beyond the reach of a 16-bit position: refused as a whole, at position 0 (the start).
        Fail(ErrSyntax);
        return;
    }
    // The rules write the result only once they are complete, so until then %0 reads the previous
    // one; an incomplete calculation leaves 0.
    bool complete = false;
    if (!stackFree_) [[likely]] {
        bracketsLeft_ = MaxNesting;
        if (stackShort_) [[unlikely]] {
            stack_.resize(pendingCapacity_);
            stackShort_ = false;
        }
        stackFree_ = stack_.data();
        complete = RulesLoop<false>(lastResult_);  // no error is set yet
        stackFree_ = nullptr;
    } else {
        complete = EvaluateWithin(lastResult_);
    }
    if (!complete) {
        lastResult_ = 0;
    } else if (scan_.kind != TokenKind::TokEnd) {
        Fail(ErrSyntax);  // text after the expression
    }
}

// A calculation started from inside an argument read of a running one (through a link back to
// this component): it stacks its frames apart, so the running one's stay as they are, and the
// running one's bracket count is its own again afterwards.
bool MathParse::EvaluateWithin(double& result) {
    Pending* const outerFree = stackFree_;
    const int outerBracketsLeft = bracketsLeft_;
    std::vector<Pending> own(pendingCapacity_);
    stackFree_ = own.data();
    bracketsLeft_ = MaxNesting;
    const bool complete = Rules<false>(result);  // no error is set yet
    stackFree_ = outerFree;
    bracketsLeft_ = outerBracketsLeft;
    return complete;
}

namespace {

// FireLater(record, OnResult, a new record of this kind and value), with the record rewritten
// field by field: the request usually holds neither a text nor a chain, and then nothing needs
// releasing.
[[gnu::always_inline]] inline void Respond(Data& record, const Link& out, Kind kind,
                                           std::int32_t integer, double real) noexcept {
    if (!record.text.Empty() || record.next) record = Data();
    record.kind = std::uint8_t(std::uint8_t(kind) | PendingBit);
    record.integer = integer;
    record.real = real;
    record.pending = &out;
}

}  // namespace

void MathParse::Calculate(Data& value, std::uint16_t /*index*/) {
    // Arguments without a link take the request's values straight from its chain, which nothing
    // changes before the result replaces the record below. A calculation started from inside an
    // argument read has its own request; this one's resumes after it.
    const Data* const outer = request_;
    request_ = &value;
    Evaluate();
    request_ = outer;
    if (!Failed()) {
        if (ResultKind != ResultKindValue::Integer) {
            scanPos_ = -1;
            return Respond(value, OnResult, Kind::Real, 0, lastResult_);
        }
        // An integer result that no 64-bit integer holds fails at the end of the formula.
        if (std::int64_t whole = 0; RoundToInt64(lastResult_, whole)) {
            scanPos_ = -1;
            return Respond(value, OnResult, Kind::Integer,
                           std::int32_t(std::uint32_t(std::uint64_t(whole))), 0);
        }
        Fail(ErrCalc);
    }
    // The error stands where the scan stopped (counted from 0 here).
    scanPos_ = std::int16_t(scan_.ScanPos() - 1);
    if (OnError.Connected()) return FireLater(value, OnError, Data::Integer(errorCode_));
    ShowMessageBox(ErrorMessage(), "String-Debug", BoxOwner::MainWindow);
}

}  // namespace vl
