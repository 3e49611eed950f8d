/*
 * Wires a Stage's MathParse for two arguments read from first_ and second_, real results, degrees
 * off, and routes its result and error into the sinks that Run reads.
 */
#include "app/conversion/stage.h"

namespace vl::conv {

Stage::Stage(std::string formula, double second) : formula_(std::move(formula)) {
    second_.value = second;
    parser_.SetArgCount(2);
    parser_.SetFormula(formula_);
    parser_.ResultKind = ResultKindValue::Real;
    parser_.SetDefaultValue(0.0);
    parser_.SetDegrees(false);
    parser_.ArgLinks[0] = LinkTo<&Source::Get>(first_);
    parser_.ArgLinks[1] = LinkTo<&Source::Get>(second_);
    parser_.OnResult = LinkTo<&ResultSink::SetValue>(result_);
    parser_.OnError = LinkTo<&ErrorSink::SetValue>(error_);
    calculate_ = LinkTo<&MathParse::Calculate>(parser_);
}

}  // namespace vl::conv
