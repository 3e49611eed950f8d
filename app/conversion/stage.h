// Stage: one formula of the formula language, evaluated by its own MathParse for each value.
// %1 is the value, %2 a number fixed when the stage is made; both come through data links, so a
// calculation copies no text and allocates nothing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluator/math_parse.h"
#include "platform/core/data.h"
#include "platform/core/link.h"

namespace vl::conv {

class Stage {
  public:
    Stage(std::string formula, double second);
    Stage(const Stage&) = delete;  // the links point into the object
    Stage& operator=(const Stage&) = delete;

    // Evaluates the formula with %1 = x. Returns NoError and sets `result`, or the error code
    // (ErrCalc when a function's argument or a result leaves the range of a double).
    std::int16_t Run(double x, double& result) {
        first_.value = x;
        result_.received = false;
        error_.code = NoError;
        Data request;
        const DeliveryScope delivering;  // a calculation fires its result through links
        Fire(calculate_, request);
        if (error_.code != NoError) return error_.code;
        if (!result_.received) return ErrCalc;
        result = result_.value;
        return NoError;
    }

    std::string_view Formula() const noexcept { return formula_; }

  private:
    struct Source {
        double value = 0;
        void Get(Data& answer, std::uint16_t) noexcept {
            answer.kind = std::uint8_t(Kind::Real);
            answer.real = value;
        }
    };
    struct ResultSink {
        double value = 0;
        bool received = false;
        void SetValue(Data& v, std::uint16_t) noexcept {
            value = v.real;
            received = true;
        }
    };
    struct ErrorSink {
        std::int16_t code = NoError;
        void SetValue(Data& v, std::uint16_t) noexcept { code = std::int16_t(v.integer); }
    };

    std::string formula_;
    Source first_;
    Source second_;
    ResultSink result_;
    ErrorSink error_;
    MathParse parser_;
    Link calculate_;
};

}  // namespace vl::conv
