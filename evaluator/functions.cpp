// The function library's computations that are too long for a row of its table.
#include "evaluator/functions.h"

#include <cstdint>

#include "platform/core/convert.h"

namespace vl {

double library::Stepped(Step how, double x, double s) noexcept {
    const double q = x / s;
    std::int64_t whole = 0;
    if (!(how == Step::Round ? RoundToInt64(q, whole) : TruncToInt64(q, whole))) return NAN;
    return how == Step::Frac ? (q - double(whole)) * s : double(whole) * s;
}

}  // namespace vl
