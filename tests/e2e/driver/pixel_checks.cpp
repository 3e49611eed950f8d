/*
 * Checks what the screen shows against what GDI draws into memory with the same font and colours.
 * LabelFace resolves the label font by name and, when it is the expected bitmap face, compares the
 * label's client area with a rendering of its caption. ShowsMenuText searches a window's on-screen
 * pixels for a rendering of an item's text in the menu font. BlankClientArea compares an edit's
 * client area with a plain fill of the window colour. All of them share the capture, rendering and
 * pixel-for-pixel comparison helpers here.
 */
#include "tests/e2e/driver/pixel_checks.h"

#include <cstddef>
#include <cstdint>

#include "tests/e2e/driver/handles.h"
#include "tests/e2e/driver/screen_capture.h"
#include "tests/e2e/driver/wide_text.h"

namespace vl::e2e {
namespace {

// The label font's size in points, turned into pixels by LabelFace.
constexpr int LabelPoints = 8;

// A COLORREF (0x00BBGGRR) as a captured pixel (0x00RRGGBB).
std::uint32_t AsPixel(COLORREF color) noexcept {
    // Swaps the red and blue bytes: RGB(0x12, 0x34, 0x56), stored as 0x00563412, becomes
    // 0x00123456.
    return (std::uint32_t(GetRValue(color)) << 16) | (std::uint32_t(GetGValue(color)) << 8) |
           GetBValue(color);
}

// The client area of `window` as it is on the screen.
Capture CaptureClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // GetClientRect gives the area from (0, 0). Mapping its two corners as points moves it to
    // screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return CaptureScreen(client);
}

// "n pixels differ, the first at (x, y)", or empty when none does.
std::string Differences(const Capture& seen, const Capture& wanted) {
    // An empty capture counts as a size mismatch, so a failed capture never reads as identical.
    if (seen.width != wanted.width || seen.height != wanted.height || seen.pixels.empty())
        return "sizes differ";
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < seen.pixels.size(); ++i)
        if (seen.pixels[i] != wanted.pixels[i] && count++ == 0) first = i;
    if (count == 0) return {};
    const std::size_t width = std::size_t(seen.width);
    // With width 10, index 23 is reported as (3, 2).
    return std::to_string(count) + " pixels differ, the first at (" +
           std::to_string(first % width) + ", " + std::to_string(first / width) + ")";
}

// `text` drawn as a left-aligned static control draws its caption, on its background colour, or
// as a menu draws an item's text.
enum class Look { Static, MenuItem };

Capture DrawnText(const std::wstring& text, HFONT font, int width, int height, Look look) {
    return PaintedPixels(width, height, [&](HDC memory) {
        const HGDIOBJ previousFont = SelectObject(memory, font);
        RECT area{0, 0, width, height};
        // Each look fills its paper colour and also sets it as the text background, so pixels
        // behind and between glyphs match the control.
        const int paper = look == Look::Static ? COLOR_BTNFACE : COLOR_MENU;
        FillRect(memory, &area, GetSysColorBrush(paper));
        SetTextColor(memory, look == Look::Static ? RGB(0, 0, 0) : GetSysColor(COLOR_MENUTEXT));
        SetBkColor(memory, GetSysColor(paper));
        // DT_NOPREFIX draws '&' as itself. The static look wraps words as a multi-line label does,
        // while the menu look keeps to one line.
        DrawTextW(memory, text.c_str(), int(text.size()), &area,
                  look == Look::Static ? DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX
                                       : DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        // Restoring the previous font leaves the caller's font unselected, so its owner can delete
        // it.
        SelectObject(memory, previousFont);
        return true;
    });
}

}  // namespace

std::string LabelFace(HWND label, const std::wstring& text) {
    ScreenDc screen(GetDC(nullptr));
    // Converts points to a pixel height rounded to nearest; the negative sign asks for character
    // height. At 96 dpi: -(8 * 96 + 36) / 72 = -11.
    const int height = -((LabelPoints * GetDeviceCaps(screen.get(), LOGPIXELSY)) + 36) / 72;
    GdiObject font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                               0, 0, 0, L"MS Sans Serif"));
    if (!font) return "no font";
    // The face Wine resolved the name to, and whether it is a bitmap (neither TrueType nor vector).
    wchar_t face[LF_FACESIZE] = {};
    TEXTMETRICW metrics{};
    {
        // Selecting the font into a device context is what lets GetTextFaceW and GetTextMetricsW
        // report the face actually chosen. The context is released at the end of this scope.
        MemoryDc memory(CreateCompatibleDC(screen.get()));
        const HGDIOBJ previous = SelectObject(memory.get(), font.get());
        GetTextFaceW(memory.get(), LF_FACESIZE, face);
        GetTextMetricsW(memory.get(), &metrics);
        SelectObject(memory.get(), previous);
    }
    // A face with neither the TrueType nor the vector bit is a raster font.
    const bool bitmapFace = (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) == 0;
    const std::string resolved = WideToUtf8(face) + (bitmapFace ? " bitmap" : " scalable");
    // Any other face is returned as it stands, with no pixel check.
    if (resolved != "MS Sans Serif bitmap") return resolved;

    const Capture seen = CaptureClient(label);
    const std::string differences = Differences(
        seen, DrawnText(text, HFONT(font.get()), seen.width, seen.height, Look::Static));
    return differences.empty() ? resolved : "not drawn in " + resolved + ": " + differences;
}

// Whether `part` appears in `whole` at some position, pixel for pixel.
bool Contains(const Capture& whole, const Capture& part) {
    // An empty part never matches. A part larger than whole leaves the loops empty and also gives
    // false.
    if (part.pixels.empty()) return false;
    for (int top = 0; top + part.height <= whole.height; ++top)
        for (int left = 0; left + part.width <= whole.width; ++left) {
            // Tries every top-left position, and leaves each position at its first differing
            // pixel.
            bool same = true;
            for (int y = 0; same && y < part.height; ++y)
                for (int x = 0; same && x < part.width; ++x)
                    same = whole.pixels[std::size_t(top + y) * std::size_t(whole.width) +
                                        std::size_t(left + x)] ==
                           part.pixels[std::size_t(y) * std::size_t(part.width) + std::size_t(x)];
            if (same) return true;
        }
    return false;
}

bool ShowsMenuText(HWND window, const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    // The system's menu font, as given by the non-client metrics.
    GdiObject font(CreateFontIndirectW(&metrics.lfMenuFont));
    if (!font) return false;
    SIZE extent{};
    {
        ScreenDc screen(GetDC(nullptr));
        MemoryDc memory(CreateCompatibleDC(screen.get()));
        const HGDIOBJ previous = SelectObject(memory.get(), font.get());
        // The text's extent sizes the rendering exactly, so only the glyphs and their
        // menu-coloured background must appear on screen.
        GetTextExtentPoint32W(memory.get(), text.c_str(), int(text.size()), &extent);
        SelectObject(memory.get(), previous);
    }
    RECT area{};
    GetWindowRect(window, &area);
    // The whole window rectangle is searched, so the item may sit anywhere in it.
    return Contains(CaptureScreen(area), DrawnText(text, HFONT(font.get()), int(extent.cx),
                                                   int(extent.cy), Look::MenuItem));
}

std::string BlankClientArea(HWND edit) {
    const Capture seen = CaptureClient(edit);
    // Copies seen for its size, then paints every pixel the window colour, so any drawn pixel
    // shows up as a difference.
    Capture blank = seen;
    for (std::uint32_t& pixel : blank.pixels) pixel = AsPixel(GetSysColor(COLOR_WINDOW));
    const std::string differences = Differences(seen, blank);
    return differences.empty() ? "clean" : differences;
}

}  // namespace vl::e2e
