// Converting value texts: one value, or a whole input of one value a line.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "app/conversion/converter.h"
#include "app/conversion/stream.h"

namespace vl::conv {

// Receives one message about a value, without the program's name or a line break.
using Report = std::function<void(const std::string&)>;

enum class ValueOutcome : unsigned char { Result, Empty, Bad };

// Converts one value text (decimal separator `point`). Result: the result is appended to `out`.
// Empty: the text is blank and nothing is appended. Bad: `why` says why, beginning with the
// quoted text ("\"abc\" is not a number").
ValueOutcome ConvertValueText(Converter& c, std::string_view text, char point, std::string& out,
                              std::string& why);

// Converts one value a line and writes one result a line, each line ending as it was read. A
// blank line gives a blank line; a bad value an empty line and a message with its line and
// column. False when any value was bad.
bool ConvertLines(Converter& c, Input& in, Writer& out, const Report& report);

// "line 3, column 7: ", the start of a message about the text found there.
std::string Position(std::size_t line, std::size_t column);

// The text in quotes for a message: control bytes shown as "?", long texts cut with "...".
std::string Quoted(std::string_view text);

}  // namespace vl::conv
