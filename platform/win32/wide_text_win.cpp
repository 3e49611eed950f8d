/*
 * Converts texts between UTF-8 and UTF-16 in two passes of the Windows API: the first call
 * measures the result, the second fills a string of exactly that size.
 */
#include "platform/win32/wide_text_win.h"

#include <windows.h>

#include <climits>

namespace vl {

std::wstring Utf8ToWide(std::string_view text) {
    // Empty input, input too long for the API's int count, and a failed measure all give an empty
    // string.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = int(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (wide <= 0) return {};
    std::wstring out(std::size_t(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), wide);
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = int(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace vl
