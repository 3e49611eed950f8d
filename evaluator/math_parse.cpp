// The component: settings, Calculate, Evaluate and the error message.
#include "evaluator/math_parse.h"

#include <algorithm>
#include <cmath>

#include "platform/core/codepage.h"
#include "platform/core/convert.h"
#include "platform/core/message_box.h"

namespace vl {

void MathParse::SetArgCount(std::int32_t n) {
    n = std::max(n, 0);
    ArgLinks.resize(std::size_t(n));
    argValues_.resize(std::size_t(n), 0.0);
    argRead_.resize(std::size_t(n), 0);
    argCount_ = n;
}

void MathParse::SetFormula(std::string_view formula) {
    formula_.assign(formula);
    formula_.append(EndMarkCount, EndMark);
    // A token is never longer than the formula, nor the pending stack: reserving both once keeps
    // calculations free of allocations.
    scan_.Prepare(formula_.size());
    // Every entry of the pending stack but the bottom frame stands for at least one character of
    // the formula, and a frame holds at most one entry per operator level (two at Power after a
    // late power error) on top of itself.
    constexpr std::size_t Deepest = (std::size_t(MaxNesting) + 2) * LevelCount;
    pendingCapacity_ = std::min(formula_.size() + 2, Deepest);
    // While a calculation runs on the stack, it grows at the next calculation instead.
    stackShort_ = stack_.size() < pendingCapacity_;
    if (!stackFree_ && stackShort_) {
        stack_.resize(pendingCapacity_);
        stackShort_ = false;
    }
}

void MathParse::SetDefaultValue(double v) noexcept {
    defaultValue_ = v;
    lastResult_ = v;
    scanPos_ = -1;
    errorCode_ = NoError;
}

void MathParse::SetDegrees(bool degrees) noexcept {
    angleFactor_ = degrees ? double(3.14159265358979323846264338327950288L / 180) : 1.0;
}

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
        complete = Rules<false>(lastResult_);  // no error is set yet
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

std::string MathParse::ErrorMessage() const {
    if (errorCode_ < 0) return {};
    // Stored in Windows-1251 like every text of the program; converted once from the source's
    // UTF-8.
    static const std::string syntax =
        Utf8ToCp1251("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции ");
    static const std::string calc =
        Utf8ToCp1251("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции ");
    static const std::string otherHead = Utf8ToCp1251("Ошибка ");
    static const std::string otherTail =
        Utf8ToCp1251(" в элементе MathParser\r\nОбнаружена в позиции ");
    std::string text;
    if (errorCode_ == ErrSyntax) {
        text = syntax;
    } else if (errorCode_ == ErrCalc) {
        text = calc;
    } else {
        // A code from an argument's error signal: the message names the code itself.
        text = otherHead + std::to_string(errorCode_) + otherTail;
    }
    return text + std::to_string(std::max<int>(scanPos_, 0));
}

}  // namespace vl
