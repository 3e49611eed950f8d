// IfElse: compares two operands and fires OnTrue or OnFalse with the value that came in.
#pragma once
#include <cstdint>

#include "platform/core/link.h"

namespace vl {

// An operand: read through its link when connected, else its default when not empty, else the
// next value of the request.
struct Operand {
    Link Source;
    Data Default;
};

// How Op1 (left) is compared with Op2 (right). Any other value makes every comparison false.
enum class CompareKindValue : std::uint8_t {
    Equal = 0,
    Less = 1,
    Greater = 2,
    LessEqual = 3,
    GreaterEqual = 4,
    NotEqual = 5,
};

class IfElse {
  public:
    Operand Op1;
    Operand Op2;
    CompareKindValue CompareKind = CompareKindValue::Equal;
    Link OnTrue;
    Link OnFalse;

    // Op1 decides the kind: Op2 is converted to it. An empty Op1 is true exactly when Op2 is
    // empty too, whatever CompareKind says.
    void Compare(Data& data, std::uint16_t index);
};

}  // namespace vl
