#include "tests/e2e/driver/context_menu.h"

#include <array>

#include "tests/e2e/driver/keyboard.h"
#include "tests/e2e/driver/pixel_checks.h"
#include "tests/e2e/driver/wide_text.h"

namespace vl::e2e {
namespace {

constexpr wchar_t PopupMenuClass[] = L"#32768";
constexpr int AbsoluteRange = 65535;  // SendInput's absolute coordinates span 0 to this

HWND VisiblePopupMenu() {
    for (HWND menu = FindWindowW(PopupMenuClass, nullptr); menu;
         menu = FindWindowExW(nullptr, menu, PopupMenuClass, nullptr))
        if (IsWindowVisible(menu)) return menu;
    return nullptr;
}

void SendMouse(DWORD flags, LONG x = 0, LONG y = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// The items of the menu the popup window shows, where this process can read them.
std::string MenuItems(HWND popup) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : -1;
    if (count < 0) return "<unreadable>";
    std::string items;
    for (int i = 0; i < count; ++i) {
        std::array<wchar_t, 256> text{};
        GetMenuStringW(menu, UINT(i), text.data(), int(text.size()), MF_BYPOSITION);
        items += (items.empty() ? "" : " | ") + WideToUtf8(text.data());
    }
    return items;
}

// Holds the clipboard open for the scope, or does not have it.
class Clipboard {
  public:
    Clipboard() noexcept : open_(OpenClipboard(nullptr) != FALSE) {}
    ~Clipboard() {
        if (open_) CloseClipboard();
    }
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    bool IsOpen() const noexcept { return open_; }

  private:
    bool open_;
};

}  // namespace

std::map<std::string, std::string> RightClickFirstItem(HWND window, const std::wstring& item,
                                                       DWORD timeoutMs) {
    RECT r{};
    GetWindowRect(window, &r);
    const LONG x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x * AbsoluteRange / (width - 1),
              y * AbsoluteRange / (height - 1));
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);

    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    HWND popup = VisiblePopupMenu();
    while (!popup && GetTickCount64() < deadline) {
        Sleep(20);  // polling interval, bounded by the deadline
        popup = VisiblePopupMenu();
    }
    if (!popup) return {{"found", "0"}};
    std::map<std::string, std::string> seen{{"found", "1"}, {"items", MenuItems(popup)}};
    // Drawn once it is shown; its pixels are looked at until the time is up.
    bool shows = ShowsMenuText(popup, item);
    while (!shows && GetTickCount64() < deadline) {
        Sleep(20);  // polling interval, bounded by the deadline
        shows = ShowsMenuText(popup, item);
    }
    seen["shows"] = shows ? "1" : "0";
    // Typed straight into the menu's loop: bringing a window to the front would end it.
    TypeKeys("{DOWN}{ENTER}");
    while (IsWindowVisible(popup) && GetTickCount64() < deadline + timeoutMs) Sleep(20);
    seen["closed"] = IsWindowVisible(popup) ? "0" : "1";
    return seen;
}

std::string ClipboardText() {
    const Clipboard clipboard;
    if (!clipboard.IsOpen()) return "<busy>";
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return "<empty>";
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (!text) return "<empty>";
    const std::string utf8 = WideToUtf8(text);
    GlobalUnlock(data);
    return utf8;
}

bool ClearClipboard() {
    const Clipboard clipboard;
    return clipboard.IsOpen() && EmptyClipboard();
}

}  // namespace vl::e2e
