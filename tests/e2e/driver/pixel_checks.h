// Checks of what the user sees that need the pixels: the face the labels are drawn in and the
// memo's empty area.
#pragma once
#include <windows.h>

#include <string>

namespace vl::e2e {

// The face the label's text is drawn in. The driver draws `text` itself the way a static control
// does, in "MS Sans Serif" 8 points (the pixel height the screen's DPI gives) and in the label's
// colours, and compares that with the label on the screen pixel by pixel: "MS Sans Serif bitmap"
// when the face resolves to the bitmap font and every pixel agrees; otherwise what differs.
std::string LabelFace(HWND label, const std::wstring& text);

// Whether the client area of an empty edit shows its background colour (COLOR_WINDOW) only:
// "clean", or how many pixels differ and the first of them.
std::string BlankClientArea(HWND edit);

// Whether `window` shows `text` somewhere, drawn in the menu font of the system in the colours of
// a menu item that is not selected (found by comparing pixels, for windows of another process
// whose contents cannot be read otherwise).
bool ShowsMenuText(HWND window, const std::wstring& text);

}  // namespace vl::e2e
