#include "platform/win32/common_controls_win.h"

#include <windows.h>

#include <commctrl.h>

namespace vl {

void InitCommonControlsLibrary() noexcept {
    InitCommonControls();
    // Old comctl32 versions lack the Ex entry, so it is looked up rather than imported.
    HMODULE library = GetModuleHandleW(L"comctl32.dll");
    if (!library) return;
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto initEx = reinterpret_cast<InitEx>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")));
    if (!initEx) return;
    // List view, tree view, bar, tab, up-down, progress, hot-key and animation classes.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), 0xFF};
    initEx(&classes);
}

}  // namespace vl
