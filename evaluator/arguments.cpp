// Argument references: %0, plain %N, indexed %N[i] and %N[i, j], and the call form %N(x).
#include <cstdint>

#include "evaluator/element_source.h"
#include "evaluator/math_parse.h"
#include "platform/core/convert.h"

namespace vl {

namespace {

constexpr std::string_view ErrorSignal = "MathParse Exception";

bool IsErrorSignal(const Data& v) noexcept {
    return v.Is(Kind::Empty) && v.text.View() == ErrorSignal;
}

// The argument number, saturated: any number of digits reads without overflow and a huge N is
// simply greater than every argument count.
std::int64_t ArgumentNumber(std::string_view digits) noexcept {
    constexpr std::int64_t Cap = std::int64_t(1) << 40;
    std::int64_t n = 0;
    for (char c : digits) n = n < Cap ? n * 10 + (c - '0') : Cap;
    return n;
}

}  // namespace

// Argument = "%" integer [ "[" Expression [ "," Expression ] "]" | "(" Expression ")" ]
bool MathParse::Argument(double& value) {
    // The digit's token is never looked at: the next token follows at once, and an error before
    // it is placed by the scan position alone.
    std::int64_t n = scan_.SkipLoneDigit();
    if (n < 0) {
        NextToken();
        if (scan_.kind != TokenKind::TokInteger) return Fail(ErrSyntax);
        // Up to 15 digits the token's value is exact.
        n = scan_.Token().size() <= 15 ? std::int64_t(scan_.number) : ArgumentNumber(scan_.Token());
    }
    return NumberedArgument(n, value);
}

// PlainArgument's answers but a real from the link: `answer` as the link left it, empty when the
// link was not asked.
bool MathParse::OtherAnswer(std::size_t slot, Data& answer) {
    const Link& link = ArgLinks[slot];
    const Data* read = &answer;
    answer.kind &= ~PendingBit;
    answer.pending = nullptr;
    if (!link.Connected() || answer.Is(Kind::NoAnswer)) {
        answer = Data();  // what a used-up request gives
        if (request_) {
            read = request_;
            request_ = request_->next.get();
        }
    }
    if (IsErrorSignal(*read)) {
        // A negative code would read as "no error" and let the calculation run on without a
        // value, so such a signal counts as a calculation error.
        const auto code = std::int16_t(std::uint16_t(std::uint32_t(read->integer)));
        return Fail(code >= 0 ? code : ErrCalc);
    }
    // A real needs no conversion call.
    return KeepArgument(slot, read->Is(Kind::Real) ? read->real : ToReal(*read));
}

// %N[i] reads an element of an array source, %N[i, j] one of a matrix source; the link names the
// source by its handle.
bool MathParse::IndexedArgument(std::size_t slot, double& value) {
    if (!Enter()) return false;
    double first = 0;
    if (!Expression(first)) return false;
    Data handle;
    Read(ArgLinks[slot], handle);
    if (scan_.IsSymbol(',')) {
        MatrixSource* matrix =
            handle.Is(Kind::MatrixHandle) ? FindMatrixSource(handle.integer) : nullptr;
        if (!matrix) return Fail(ErrCalc);
        double second = 0;
        if (!Expression(second)) return false;
        if (!scan_.IsSymbol(']')) return Fail(ErrSyntax);
        std::int64_t row = 0;
        std::int64_t column = 0;
        if (!RoundToInt64(first, row) || !RoundToInt64(second, column)) return Fail(ErrCalc);
        const Data element = matrix->ReadElement(row, column);
        if (element.Is(Kind::Empty)) return Fail(ErrCalc);
        value = ToReal(element);
    } else {
        ArraySource* array =
            handle.Is(Kind::ArrayHandle) ? FindArraySource(handle.integer) : nullptr;
        if (!array) return Fail(ErrCalc);
        if (!scan_.IsSymbol(']')) return Fail(ErrSyntax);
        Data element;
        if (!array->ReadElement(Data::Real(first), element)) return Fail(ErrCalc);
        value = ToReal(element);
    }
    if (!Finite(value)) return false;
    Leave();
    NextToken();
    return true;
}

// %N(x) sends x through the link as a direct call and takes what the target leaves in the record.
bool MathParse::CalledArgument(std::size_t slot, double& value) {
    if (!Enter()) return false;
    double x = 0;
    if (!Expression(x)) return false;
    if (!scan_.IsSymbol(')')) return Fail(ErrSyntax);
    Data record = Data::Real(x);
    if (ArgLinks[slot].Connected()) {
        Fire(ArgLinks[slot], record);
    } else {
        record = Data::Of(Kind::NoAnswer);
    }
    if (record.Is(Kind::Empty)) return Fail(ErrCalc);
    value = ToReal(record);
    if (!Finite(value)) return false;
    Leave();
    NextToken();
    return true;
}

}  // namespace vl
