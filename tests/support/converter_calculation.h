// The evaluator set up as the converter sets its own: two arguments, real results, default 0,
// radians; and one whole calculation through links, as the converter's flow runs it.
#pragma once
#include <string_view>

#include "evaluator/math_parse.h"
#include "platform/core/link.h"

namespace vl::test {

inline constexpr std::string_view ConverterFormula = "20.0 * lg( %1 * 20000000.0 )";

// The converter's settings, with `formula` in place of its own.
void SetUpAsConverter(MathParse& parser, std::string_view formula = ConverterFormula);

// An evaluator reading %1 through a link from a field holding `x` and firing its result to a
// display; Run sends the request the fan-out would send.
class ConverterCalculation {
  public:
    explicit ConverterCalculation(std::string_view formula = ConverterFormula, double x = 0.001);
    ConverterCalculation(const ConverterCalculation&) = delete;
    ConverterCalculation& operator=(const ConverterCalculation&) = delete;

    // One whole request: Calculate with %1 read through the link, the result fired on; answers
    // what the display received.
    double Run();
    const MathParse& Parser() const noexcept { return parser_; }

  private:
    struct Field {
        double value = 0;
        void Value(Data& d, std::uint16_t) { d = Data::Real(value); }
    };
    struct Display {
        double shown = 0;
        void SetValue(Data& d, std::uint16_t) { shown = d.real; }
    };

    Field field_;
    Display display_;
    MathParse parser_;
    Link calculate_;
};

}  // namespace vl::test
