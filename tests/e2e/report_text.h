// How the driver writes a value on one report line, and how the tests read it back: "\r", "\n"
// and "\\" escaped, everything else (UTF-8) as it stands.
#pragma once
#include <string>
#include <string_view>

namespace vl::e2e {

std::string EscapeLine(std::string_view text);
std::string UnescapeLine(std::string_view text);

}  // namespace vl::e2e
