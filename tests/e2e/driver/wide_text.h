// UTF-8 <-> UTF-16 for the driver: scripts and reports are UTF-8, windows speak UTF-16. The
// driver keeps its own pair, named as the program's, rather than the program's: a fault in the
// program's converters must not be mirrored into the texts the driver expects.
#pragma once
#include <string>
#include <string_view>

namespace vl::e2e {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view utf16);

}  // namespace vl::e2e
