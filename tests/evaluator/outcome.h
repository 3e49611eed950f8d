// One calculation of a formula, reduced to what the tables compare: a value, or an error code with
// its reported position.
#pragma once
#include <cstdint>
#include <ostream>
#include <string_view>

#include "evaluator/math_parse.h"

namespace vl::test {

struct Outcome {
    std::int16_t code = NoError;
    std::int16_t position = -1;
    double value = 0;
};

inline Outcome Value(double v) {
    return {NoError, -1, v};
}
inline Outcome Syntax(std::int16_t position) {
    return {ErrSyntax, position, 0};
}
inline Outcome Calc(std::int16_t position) {
    return {ErrCalc, position, 0};
}

// Calculates `formula` once on a fresh evaluator set up as the converter sets its own (real
// results, default 0), in radians unless `degrees`.
Outcome Evaluate(std::string_view formula, bool degrees = false);

// Compares an outcome with the expected one: same code and position, and for a success a value
// equal within 4 units in the last place.
void ExpectOutcome(const Outcome& expected, const Outcome& actual);

}  // namespace vl::test
