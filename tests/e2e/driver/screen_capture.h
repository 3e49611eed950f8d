// What the screen shows: a rectangle of the screen read into memory, and saved as a BMP file.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "tests/e2e/seven_segment.h"

namespace vl::e2e {

// The pixels that `paint` draws on a fresh top-down bitmap of the given size, compatible with the
// screen; empty when the bitmap cannot be made or `paint` answers false.
Capture PaintedPixels(int width, int height, const std::function<bool(HDC)>& paint);

// Reads the pixels inside `area` (screen coordinates) as the user sees them.
Capture CaptureScreen(const RECT& area);

// Writes a 24-bit BMP; false when the file cannot be written.
bool SaveBmp(const Capture& capture, const std::wstring& path);

}  // namespace vl::e2e
