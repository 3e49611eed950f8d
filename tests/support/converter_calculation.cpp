/*
 * Wires an evaluator as the converter does: %1 is read from a field through a link, each result is
 * fired to a display, and Run answers what the display received.
 */
#include "tests/support/converter_calculation.h"

namespace vl::test {

void SetUpAsConverter(MathParse& parser, std::string_view formula) {
    parser.SetArgCount(2);
    parser.SetFormula(formula);
    parser.ResultKind = ResultKindValue::Real;
    parser.SetDefaultValue(0.0);
    parser.SetDegrees(false);
}

ConverterCalculation::ConverterCalculation(std::string_view formula, double x) {
    field_.value = x;
    SetUpAsConverter(parser_, formula);
    parser_.OnResult = LinkTo<&Display::SetValue>(display_);
    // ArgLinks[0] serves %1, and the field's Value answers it with the stored x as a real.
    parser_.ArgLinks[0] = LinkTo<&Field::Value>(field_);
    calculate_ = LinkTo<&MathParse::Calculate>(parser_);
}

double ConverterCalculation::Run() {
    Data request = Data::Real(field_.value);
    Fire(calculate_, request);
    return display_.shown;
}

}  // namespace vl::test
