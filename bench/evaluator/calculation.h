// One converter-like set-up: an evaluator reading %1 through a link from a field and firing its
// result to a display, and the request that the fan-out would send.
#pragma once
#include <string_view>

#include "evaluator/math_parse.h"
#include "platform/core/link.h"

namespace vl::bench {

struct Field {
    double value = 0;
    void Value(Data& d, std::uint16_t) { d = Data::Real(value); }
};

struct Display {
    double shown = 0;
    void SetValue(Data& d, std::uint16_t) { shown = d.real; }
};

class Calculation {
  public:
    Calculation(std::string_view formula, double x) {
        field_.value = x;
        parser_.SetArgCount(2);
        parser_.SetFormula(formula);
        parser_.ResultKind = 1;
        parser_.SetDefaultValue(0.0);
        parser_.SetDegrees(false);
        parser_.OnResult = LinkTo<&Display::SetValue>(display_);
        parser_.ArgLinks[0] = LinkTo<&Field::Value>(field_);
        calculate_ = LinkTo<&MathParse::Calculate>(parser_);
    }
    Calculation(const Calculation&) = delete;
    Calculation& operator=(const Calculation&) = delete;

    // One whole request: Calculate with %1 read through the link, the result fired on.
    double Run() {
        Data request = Data::Real(field_.value);
        Fire(calculate_, request);
        return display_.shown;
    }
    const MathParse& Parser() const { return parser_; }

  private:
    Field field_;
    Display display_;
    MathParse parser_;
    Link calculate_;
};

}  // namespace vl::bench
