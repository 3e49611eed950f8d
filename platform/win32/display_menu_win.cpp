/*
 * Shows a one-item context menu on a display window and copies that window's whole text to the
 * clipboard when the item is picked. ShowDisplayMenu runs the menu modally with TPM_RETURNCMD so
 * the choice comes back as a return value, then calls CopyWindowText, which fills movable global
 * memory and hands it to the clipboard.
 */
#include "platform/win32/display_menu_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win32/handles_win.h"

namespace vl {

namespace {

enum DisplayCommand : UINT { CopyCommand = 1 };
constexpr wchar_t CopyItem[] = L"Копировать";

// The clipboard, open for the scope.
class OpenClipboardScope {
  public:
    explicit OpenClipboardScope(HWND owner) noexcept : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool IsOpen() const noexcept { return open_; }

  private:
    bool open_;
};

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    // GetWindowTextW may copy fewer characters than first reported, or return 0 on failure; the
    // string is cut to what was copied, never below zero.
    text.resize(std::size_t(std::max(GetWindowTextW(window, text.data(), length + 1), 0)));
    return text;
}

}  // namespace

bool CopyWindowText(HWND window) {
    const std::wstring text = WindowText(window);
    // The terminating null is counted too, since CF_UNICODETEXT text ends with one: 5 characters
    // take (5 + 1) * 2 = 12 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    OwnedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) return false;
    void* target = GlobalLock(memory.get());
    if (!target) return false;
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory.get());

    // On every failure return after this, `memory` still owns the block and frees it; only a
    // successful SetClipboardData hands it over.
    const OpenClipboardScope clipboard(window);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();  // the clipboard owns it now
    return true;
}

void ShowDisplayMenu(HWND display, LPARAM where) {
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (at.x == -1 && at.y == -1) {  // from the keyboard
        at = {0, 0};
        ClientToScreen(display, &at);
    }
    OwnedMenu menu(CreatePopupMenu());
    if (!menu || !AppendMenuW(menu.get(), MF_STRING, CopyCommand, CopyItem)) return;
    // The menu's own modal loop; the display itself takes neither the focus nor the mouse.
    const UINT chosen = UINT(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y,
                                            0, display, nullptr));
    if (chosen == CopyCommand) CopyWindowText(display);
}

}  // namespace vl
