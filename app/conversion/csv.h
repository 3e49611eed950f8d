// CSV files (RFC 4180): every record is copied byte for byte, line ends included, and gets one
// more field, the result for the value in the chosen column. The input is read in blocks and the
// output written as it goes: memory does not grow with the file.
#pragma once
#include <cstddef>
#include <string>

#include "app/conversion/converter.h"
#include "app/conversion/stream.h"
#include "app/conversion/values.h"

namespace vl::conv {

enum class HeaderRow : unsigned char {
    Auto,  // the first record is a header when its cell in the column is text, not a number
    Yes,
    No,
};

struct CsvOptions {
    char sep = ',';          // with ';' numbers are read and written with a decimal comma
    std::size_t column = 1;  // counted from 1; 0: the column headed `name`
    std::string name{};
    HeaderRow header = HeaderRow::Auto;
};

enum class CsvOutcome : unsigned char {
    Converted,  // every value converted (blank cells and lines are not values)
    SomeBad,    // some values or records had no result; each was reported
    NoColumn,   // no column headed `name`: nothing was written
};

// The decimal separator of numbers in a file with the separator `sep`.
constexpr char DecimalPoint(char sep) noexcept {
    return sep == ';' ? ',' : '.';
}

CsvOutcome ConvertCsv(Converter& c, const CsvOptions& options, Input& in, Writer& out,
                      const Report& report);

}  // namespace vl::conv
