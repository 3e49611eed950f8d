// The display's context menu: one item that copies the display's whole text.
#pragma once
#include <windows.h>

namespace vl {

// Shows the menu for WM_CONTEXTMENU's `where` (screen coordinates, or -1, -1 from the keyboard:
// then at the display's top left) and carries out the item chosen.
void ShowDisplayMenu(HWND display, LPARAM where);

// Puts the window's text on the clipboard as Unicode text; false when the clipboard is busy.
bool CopyWindowText(HWND window);

}  // namespace vl
