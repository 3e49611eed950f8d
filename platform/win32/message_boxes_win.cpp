/*
 * Shows a modal OK box whose Windows-1251 text and caption pass through UTF-8 into UTF-16; it is
 * owned by the main window when asked for and one exists, otherwise by no window.
 */
#include "platform/win32/message_boxes_win.h"

#include <windows.h>

#include "platform/core/codepage.h"
#include "platform/win32/wide_text_win.h"
#include "platform/win32/window_system_win.h"

namespace vl {

void Win32MessageBoxes::Show(std::string_view text, std::string_view caption, BoxOwner owner) {
    HWND parent = nullptr;
    if (owner == BoxOwner::MainWindow && windows_) parent = windows_->MainWindow();
    const std::wstring wideText = Utf8ToWide(Cp1251ToUtf8(text));
    const std::wstring wideCaption = Utf8ToWide(Cp1251ToUtf8(caption));
    MessageBoxW(parent, wideText.c_str(), wideCaption.c_str(), MB_OK);
}

}  // namespace vl
