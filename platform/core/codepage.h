// Windows-1251 <-> UTF-8. Components keep their texts in Windows-1251; windows carry UTF-8.
// Every text converter of the program is named <from>To<to>: Cp1251, Utf8, and Wide (UTF-16).
#pragma once
#include <string>
#include <string_view>

namespace vl {

std::string Cp1251ToUtf8(std::string_view text);
// Characters without a Windows-1251 byte become one "?" each. Bytes that are not well-formed
// UTF-8 (overlong forms, surrogates, code points above U+10FFFF, stray or missing continuation
// bytes) become one "?" per byte, so no other character can be smuggled in.
std::string Utf8ToCp1251(std::string_view text);

}  // namespace vl
