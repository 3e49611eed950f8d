/*
 * Converts between UTF-8 and UTF-16 with the Windows code-page functions, each in two passes: one
 * call measures the needed length, the second fills a string of exactly that size.
 */
#include "tests/e2e/driver/wide_text.h"

#include <windows.h>

namespace vl::e2e {

std::wstring Utf8ToWide(std::string_view utf8) {
    // Empty input returns at once, since a zero length makes the conversion call fail.
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), size);
    return out;
}

std::string WideToUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

}  // namespace vl::e2e
