// Numbers in files and on the command line: a strict reading (nothing is silently taken for
// another number) and the writing of results with 15 significant digits.
#pragma once
#include <string>
#include <string_view>

namespace vl::conv {

enum class NumberRead : unsigned char {
    Ok,
    Empty,       // nothing but blanks
    NotANumber,  // not of the form [+-]digits[.digits][e[+-]digits], blanks around allowed
    OutOfRange,  // beyond the largest double, or nonzero below the smallest normal one
};

// Reads a decimal number. `point` is the decimal separator ('.' or ','); the other one is not a
// number. Spaces and tabs around the number are allowed. Correctly rounded.
NumberRead ReadNumber(std::string_view text, char point, double& out) noexcept;

// Appends x as RealToText writes it, with `point` as the decimal separator.
void AppendNumber(double x, char point, std::string& out);

}  // namespace vl::conv
