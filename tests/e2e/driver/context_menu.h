// The mouse's right button and what it brings up: a context menu, read from outside the program,
// and the clipboard the menu's command fills.
#pragma once
#include <windows.h>

#include <map>
#include <string>

namespace vl::e2e {

// Right-clicks the middle of `window` with real mouse input and waits for a popup menu:
// "found" (1/0), "items" (" | " between; "<unreadable>" where this process cannot read them),
// "shows" (1/0: whether the menu shows `item`, by its pixels), then chooses the first item with
// Down and Enter: "closed" (1/0) once the menu has gone.
std::map<std::string, std::string> RightClickFirstItem(HWND window, const std::wstring& item,
                                                       DWORD timeoutMs);

// The clipboard's Unicode text as UTF-8, "<empty>" when it holds none.
std::string ClipboardText();

// Empties the clipboard; false when it could not be opened.
bool ClearClipboard();

}  // namespace vl::e2e
