// MathParse: the formula evaluator as a component. One pass over the formula text per request:
// tokens on demand, operators by precedence, %N arguments read through links, thirty functions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/data.h"
#include "platform/core/link.h"

namespace vl {

enum class TokenKind : std::uint8_t {
    TokInvalid = 0,
    TokIdent = 1,
    TokReal = 2,
    TokInteger = 3,
    TokSymbol = 4,
    TokOperator = 5,
    TokEnd = 6,
    TokHex = 7,
};

inline constexpr std::int16_t NoError = -1;
inline constexpr std::int16_t ErrSyntax = 0;
inline constexpr std::int16_t ErrCalc = 1;

enum class ResultKindValue : std::uint8_t { Integer = 0, Real = 1 };

class MathParse {
public:
    // Settings, applied by the creator right after creation.
    void SetArgCount(std::int32_t n);
    void SetFormula(std::string_view formula);  // Windows-1251 bytes
    void SetDefaultValue(double v) noexcept;
    void SetDegrees(bool degrees) noexcept;
    std::uint8_t ResultKind = 0;  // 0 Integer, any other value Real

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
    // The message shown for the last error (Windows-1251), as the message box gets it.
    std::string ErrorMessage() const;

private:
    // Implementation fields are the evaluator's own (see math_parse.cpp and friends).
    std::int32_t argCount_ = 0;
    std::string token_;
    TokenKind tokenKind_ = TokenKind::TokInvalid;
    std::string formula_;
    std::int16_t scanPos_ = 0;
    double lastResult_ = 0;
    double defaultValue_ = 0;
    double angleFactor_ = 0;
    std::int16_t errorCode_ = 0;
    Data inputData_;
    std::vector<double> argValues_;
    std::vector<std::uint8_t> argRead_;
};

}  // namespace vl
