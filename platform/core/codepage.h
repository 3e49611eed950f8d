// Windows-1251 <-> UTF-8. Components keep their texts in Windows-1251; windows carry UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace vl {

std::string Cp1251ToUtf8(std::string_view text);
// Characters without a Windows-1251 byte become "?"; invalid UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view text);

}  // namespace vl
