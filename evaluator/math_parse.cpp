// The component: settings and the error message (a calculation runs in grammar.cpp).
#include "evaluator/math_parse.h"

#include <algorithm>

#include "platform/core/codepage.h"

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
