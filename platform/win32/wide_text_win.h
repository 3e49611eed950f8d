// The one crossing of texts into Win32: UTF-8 (the seam's texts) <-> UTF-16 (the wide API).
#pragma once
#include <string>
#include <string_view>

namespace vl {

// Invalid UTF-8 becomes U+FFFD, so a bad byte can never cut a text short.
std::wstring Utf8ToWide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view text);

}  // namespace vl
