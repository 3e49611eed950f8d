// The number grammar of the velocity field and the value of a text that follows it.
#pragma once
#include <string_view>

namespace vl {

// True when the whole text is a complete number ("E" counts as "e"):
//   number = [sign] mantissa {blank} [exponent]
// Blanks are space and tab; a leading blank or anything after the exponent's digits fails.
bool NumberText(std::string_view text) noexcept;

// The value of a text that passed NumberText. Blanks are dropped first, so "1e- 5" is worth
// 0.00001 (the lenient reader would take the blank as the end of the exponent).
double NumberValue(std::string_view text);

}  // namespace vl
