// The program's one command-line switch.
#pragma once
#include <string_view>

namespace vl {

// The first argument after the program's path in a whole command line, with one pair of
// enclosing double quotes removed; empty when there is none. A view into `commandLine`.
std::string_view FirstArgument(std::string_view commandLine) noexcept;

// Whether the first argument is exactly "/ih", the switch that asks for the information box.
bool AsksForInfo(std::string_view commandLine) noexcept;

}  // namespace vl
