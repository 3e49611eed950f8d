/*
 * Runs one formula on a freshly configured evaluator and reduces the calculation to an Outcome:
 * either a value, or an error code with the scan position where it was found.
 */
#include "tests/evaluator/outcome.h"

#include <gtest/gtest.h>

#include "platform/core/link.h"

namespace vl::test {

Outcome Evaluate(std::string_view formula, bool degrees) {
    MathParse parser;
    parser.ResultKind = ResultKindValue::Real;
    parser.SetDefaultValue(0);
    parser.SetDegrees(degrees);
    parser.SetFormula(formula);
    DeliveryScope delivery;
    Data request;
    parser.Calculate(request, 0);
    // On an error the value is zeroed, so it never takes part in a comparison.
    if (parser.ErrorCode() != NoError) return {parser.ErrorCode(), parser.ScanPos(), 0};
    return Value(parser.LastResult());
}

void ExpectOutcome(const Outcome& expected, const Outcome& actual) {
    EXPECT_EQ(expected.code, actual.code);
    EXPECT_EQ(expected.position, actual.position);
    // Values are compared only when both sides succeed, since a mismatch in code has already been
    // reported.
    if (expected.code == NoError && actual.code == NoError) {
        EXPECT_DOUBLE_EQ(expected.value, actual.value);
    }
}

}  // namespace vl::test
