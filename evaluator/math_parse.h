// MathParse: the formula evaluator as a component. One pass over the formula text per request:
// tokens on demand, operators by precedence, %N arguments read through links, thirty functions.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "evaluator/tokenizer.h"
#include "platform/core/data.h"
#include "platform/core/link.h"

namespace vl {

inline constexpr std::int16_t NoError = -1;
inline constexpr std::int16_t ErrSyntax = 0;
inline constexpr std::int16_t ErrCalc = 1;

enum class ResultKindValue : std::uint8_t { Integer = 0, Real = 1 };

// The longest formula a 16-bit scan position can walk, end mark excluded. A longer formula is
// kept but every calculation of it fails with ErrSyntax at position 0.
inline constexpr std::size_t MaxFormulaLength = 32766;
// Brackets of every kind ("(", a function's "(", %N( and %N[) nest at most this deep, so that no
// formula can exhaust the stack; one more is ErrSyntax at that bracket.
inline constexpr int MaxNesting = 500;

class MathParse {
  public:
    // Settings, applied by the creator right after creation.
    void SetArgCount(std::int32_t n);
    void SetFormula(std::string_view formula);  // Windows-1251 bytes
    void SetDefaultValue(double v) noexcept;
    void SetDegrees(bool degrees) noexcept;
    ResultKindValue ResultKind = ResultKindValue::Integer;  // any value but Integer: Real

    // Input point: evaluates the formula once for the request in `value`.
    void Calculate(Data& value, std::uint16_t index);

    // Links.
    Link OnResult;
    Link OnError;
    std::vector<Link> ArgLinks;  // ArgLinks[k] is the source of %(k+1)

    // State, readable for tests and tools.
    std::int16_t ScanPos() const noexcept { return scanPos_; }
    std::int16_t ErrorCode() const noexcept { return errorCode_; }
    double LastResult() const noexcept { return lastResult_; }
    std::int32_t ArgCount() const noexcept { return argCount_; }
    // The message shown for the last error (Windows-1251), as the message box gets it; empty
    // when the last calculation succeeded.
    std::string ErrorMessage() const;

  private:
    // The component (math_parse.cpp; a calculation in grammar.cpp).
    void Evaluate();
    bool EvaluateWithin(double& result);
    bool Failed() const noexcept { return errorCode_ >= 0; }
    bool Fail(std::int16_t code) noexcept {
        errorCode_ = code;
        return false;
    }
    // Fails with ErrCalc unless v is finite: no inf or NaN ever becomes a value.
    bool Finite(double v) noexcept {
        if (std::isfinite(v)) return true;
        Fail(ErrCalc);
        return false;
    }
    void NextToken() { scan_.NextToken(); }

    // The rules (grammar.cpp): one loop reads a whole expression, brackets and argument lists
    // included, keeping what waits for its right side on the pending stack. Each returns false as
    // soon as an error is set.
    //
    // An entry of the pending stack: a left operand waiting for its operator's right side, or a
    // frame that a bracket or a function's argument list opened (level Frame: no operator
    // combines it).
    // A function's frame names what its first argument is followed by, after the function's
    // form, so that closing it is one decision.
    enum class Frame : std::uint8_t {
        Operand,  // no frame: an operand entry
        Bottom,   // the expression's own
        Bracket,  // "(" ... ")"
        OnlyX,    // the argument of a function of one argument
        XOfTwo,   // the first of two arguments
        XOrStep,  // the first argument, a step may follow
        XOfMany,  // the first of one or more arguments
        Step,     // the second of two arguments, or the step
        Further,  // a further argument of one or more
    };
    // The frame that opens each form's argument list, by ArgumentForm.
    static constexpr Frame FirstArgument[] = {Frame::OnlyX, Frame::XOfTwo, Frame::XOrStep,
                                              Frame::XOfMany};
    struct Pending {
        double left;               // the left operand; in a function's frame, its x so far
        const Function* function;  // in a function's frame
        Operator op;
        Level level;
        Frame frame;
    };
    // `left` waits above `top` for the right side of `op`, an operator of `level`: an operand
    // entry, whose frame and function are never read. Returns the new top.
    static Pending* Waiting(Pending* top, double left, Operator op, Level level) noexcept {
        ++top;
        top->left = left;
        top->op = op;
        top->level = level;
        return top;
    }
    // Where the rules go on after an operand that ends a frame's contents.
    enum class Closed : std::uint8_t { Operator, Operand, Done, Failed };
    // Expression reads from the scanner's position on: the token before it is consumed. Its
    // bottom frame sits at stackFree_.
    bool Expression(double& value);
    template <bool LateTail>
    bool Rules(double& value);  // RulesLoop out of line, for the calculations inside another
    template <bool LateTail>
    bool RulesLoop(double& value);
    Closed CloseFrame(Pending*& top, char closer, bool quick, double& value);
    Closed CallValue(Pending*& top, const Function& function, double x, double y, char closer,
                     double& value);
    bool Apply(Operator op, double left, double& value, Operator next);
    bool ApplyFailed(Pending* top, const char* p);
    bool Power(double base, double exponent, double& value, Operator next);
    bool LatePowerError(Operator next);

    // Terms (terms.cpp, arguments.cpp, functions.cpp).
    // Each takes the top of the pending stack and returns the new one, so that the rules keep it
    // in a register.
    enum class Primary : std::uint8_t { Value, Frame, Failed };
    struct Operand {
        Pending* top;
        Primary primary;
    };
    Operand OtherOperand(Pending* top, Level before, double& value);
    Pending* OpenArguments(Pending* top, const Function& function,
                           const char*& p);  // null when it failed
    bool Argument(double& value);
    bool NumberedArgument(std::int64_t n, double& value);
    bool PlainArgument(std::size_t slot);              // into argValues_[slot]
    bool OtherAnswer(std::size_t slot, Data& answer);  // PlainArgument's rarer half
    // Keeps a plain %N's value for the rest of the calculation; a value that is not finite fails.
    bool KeepArgument(std::size_t slot, double value) noexcept {
        if (!Finite(value)) return false;
        argValues_[slot] = value;
        argRead_[slot] = calculation_;
        return true;
    }
    bool IndexedArgument(std::size_t slot, double& value);
    bool CalledArgument(std::size_t slot, double& value);
    bool FunctionValue(const Function& function, double x, double y, char closer, double& value);
    // Enters one more bracket level, the opening bracket just read.
    bool Enter() noexcept {
        if (--bracketsLeft_ < 0) return Fail(ErrSyntax);
        return true;
    }
    void Leave() noexcept { ++bracketsLeft_; }

    std::int32_t argCount_ = 0;
    Scanner scan_;              // Token and TokenKind, and ScanPos during a calculation
    std::int16_t scanPos_ = 0;  // between calculations: -1 after a success, else the error position
    std::string formula_ = std::string(EndMarkCount, EndMark);  // as set, then the end marks
    double lastResult_ = 0;
    double defaultValue_ = 0;
    double angleFactor_ = 0;
    std::int16_t errorCode_ = 0;     // like every field, zero until the first calculation
    int bracketsLeft_ = MaxNesting;  // how many more brackets may open in this calculation
    // During a calculation: the request's next value for an argument without a link, null when
    // the chain is used up.
    const Data* request_ = nullptr;
    std::vector<double> argValues_;
    // ArgRead: slot k was read in this calculation when argRead_[k] equals calculation_, so no
    // flag needs clearing when a calculation starts.
    std::vector<std::uint32_t> argRead_;
    std::uint32_t calculation_ = 0;
    // The pending stack, sized by SetFormula: every entry but a calculation's bottom frame stands
    // for at least one character of the formula, and no frame holds more than one entry per
    // level. stackFree_ is the first free entry while a calculation runs, else null.
    std::vector<Pending> stack_;
    Pending* stackFree_ = nullptr;
    std::size_t pendingCapacity_ = 2;
    bool stackShort_ = true;  // the stack is smaller than pendingCapacity_
    // Set by LatePowerError when the rules read on to place the error.
    bool lateTerm_ = false;
};

// Function = name "(" Expression { "," Expression } ")", the count of arguments by the
// function's form; from just after the name at p. Opens the argument list's frame and moves p past
// its bracket; the scan is moved only when it fails.
[[gnu::always_inline]] inline MathParse::Pending* MathParse::OpenArguments(Pending* top,
                                                                           const Function& function,
                                                                           const char*& p) {
    // The bracket is passed over without a token of its own; anything else is read as one, which
    // places the error after it.
    const char* const bracket = characters::SkipBlanks(p);
    if (*bracket != '(') {
        scan_.MoveTo(p);
        NextToken();
        Fail(ErrSyntax);
        return nullptr;
    }
    p = bracket + 1;
    if (!Enter()) return scan_.MoveTo(p), nullptr;
    ++top;  // its operand and operator are never read, its x is written with the first ","
    top->function = &function;
    top->level = Level::Frame;
    static_assert(FirstArgument[std::size_t(ArgumentForm::One)] == Frame::OnlyX &&
                      FirstArgument[std::size_t(ArgumentForm::Two)] == Frame::XOfTwo &&
                      FirstArgument[std::size_t(ArgumentForm::OptionalStep)] == Frame::XOrStep &&
                      FirstArgument[std::size_t(ArgumentForm::OneOrMore)] == Frame::XOfMany,
                  "FirstArgument: one frame per ArgumentForm, in the enumeration's order");
    top->frame = FirstArgument[std::size_t(function.form)];
    return top;
}

// Argument after "%" integer: [ "[" Expression [ "," Expression ] "]" | "(" Expression ")" ], the
// scanner standing just after the number n; the token after the argument is read. (The rules read
// a plain %N read before in the same calculation themselves, without a token.)
[[gnu::always_inline]] inline bool MathParse::NumberedArgument(std::int64_t n, double& value) {
    if (n == 0) {
        value = lastResult_;
        if (!Finite(value)) return false;
        NextToken();
        return true;
    }
    if (n > argCount_) return Fail(ErrSyntax);
    const auto slot = std::size_t(n - 1);
    NextToken();
    if (scan_.IsSymbol('[') || scan_.IsSymbol('(')) [[unlikely]] {
        // Read into a variable of their own, so that the caller's `value` can stay in a register.
        double read = 0;
        if (!(scan_.IsSymbol('[') ? IndexedArgument(slot, read) : CalledArgument(slot, read))) {
            return false;
        }
        value = read;
        return true;
    }
    // A plain %N asks its source once per calculation and then reuses the value.
    if (argRead_[slot] != calculation_ && !PlainArgument(slot)) return false;
    value = argValues_[slot];
    return true;
}

// The first read of a plain %N in a calculation, kept in argValues_[slot]: the link's answer, or
// else (no link, or the link answers NoAnswer) the request's next unused value. The scan stays
// where it is.
[[gnu::always_inline]] inline bool MathParse::PlainArgument(std::size_t slot) {
    const Link& link = ArgLinks[slot];
    Data answer;
    if (!link.Connected() || !detail::delivering) return OtherAnswer(slot, answer);
    // Read(link, answer) on a record that is still empty: the emptying it starts with is skipped,
    // which saves a record's assignment on every argument read.
    link.method(link.object, answer, link.index);
    // A real, what a number field answers, is taken as it is.
    if (answer.Is(Kind::Real) && link.Connected()) return KeepArgument(slot, answer.real);
    return OtherAnswer(slot, answer);
}

}  // namespace vl
