// UTF-8 <-> UTF-16 for the driver: scripts and reports are UTF-8, windows speak UTF-16.
#pragma once
#include <string>
#include <string_view>

namespace vl::e2e {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace vl::e2e
