/*
 * Turns GDI drawing into Capture pixel arrays and writes captures as BMP files. PaintedPixels
 * makes a 32-bit top-down DIB section in a memory DC compatible with the screen, lets the caller's
 * callback draw on it, then copies the pixels out with the top byte cleared; CaptureScreen uses it
 * with a BitBlt from the screen. SaveBmp writes a Capture as 24-bit rows, bottom row first, each
 * padded to four bytes.
 */
#include "tests/e2e/driver/screen_capture.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/e2e/driver/handles.h"

namespace vl::e2e {
namespace {

// Appends the value's bytes in machine order to the growing file image.
template <typename T>
void Put(std::vector<char>& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // BMP fields are little-endian, like the machine
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

Capture PaintedPixels(int width, int height, const std::function<bool(HDC)>& paint) {
    Capture capture;
    // A zero or negative size yields an empty Capture without calling `paint`.
    if (width <= 0 || height <= 0) return capture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so pixel y*width+x is in screen order.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScreenDc screen(GetDC(nullptr));
    MemoryDc memory(CreateCompatibleDC(screen.get()));
    GdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The creation results are checked only after all three steps; the wrapper objects release
    // whatever was made.
    if (!screen || !memory || !bitmap || !bits) return capture;
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    const bool painted = paint(memory.get());
    // Flushes GDI's batched drawing so that it has reached the bits before they are read.
    GdiFlush();
    SelectObject(memory.get(), previous);
    if (!painted) return capture;

    capture.width = width;
    capture.height = height;
    const auto* words = static_cast<const std::uint32_t*>(bits);
    // Each 32-bit word holds blue, green and red in its low three bytes, so a pixel reads
    // 0x00RRGGBB.
    capture.pixels.assign(words, words + std::size_t(width) * std::size_t(height));
    for (std::uint32_t& pixel : capture.pixels) pixel &= 0x00FFFFFF;  // the unused top byte
    return capture;
}

Capture CaptureScreen(const RECT& area) {
    ScreenDc screen(GetDC(nullptr));
    if (!screen) return {};
    return PaintedPixels(area.right - area.left, area.bottom - area.top, [&](HDC memory) {
        return BitBlt(memory, 0, 0, area.right - area.left, area.bottom - area.top, screen.get(),
                      area.left, area.top, SRCCOPY) != FALSE;
    });
}

bool SaveBmp(const Capture& capture, const std::wstring& path) {
    // Rows are padded to a multiple of four bytes: width 5 gives 15 bytes, rounded up to 16.
    const std::uint32_t rowBytes = (std::uint32_t(capture.width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(capture.height);
    std::vector<char> file;
    Put<std::uint16_t>(file, 0x4D42);  // "BM"
    Put<std::uint32_t>(file, 14 + 40 + imageBytes);
    Put<std::uint32_t>(file, 0);
    Put<std::uint32_t>(file, 14 + 40);
    Put<std::uint32_t>(file, 40);
    Put<std::int32_t>(file, capture.width);
    // The height is positive, so the file is bottom-up, and the loop below writes the last row
    // first.
    Put<std::int32_t>(file, capture.height);  // bottom-up rows
    Put<std::uint16_t>(file, 1);
    Put<std::uint16_t>(file, 24);
    Put<std::uint32_t>(file, BI_RGB);
    Put<std::uint32_t>(file, imageBytes);
    // 3780 pixels per metre is about 96 pixels per inch.
    Put<std::int32_t>(file, 3780);  // 96 dpi
    Put<std::int32_t>(file, 3780);
    Put<std::uint32_t>(file, 0);
    Put<std::uint32_t>(file, 0);
    for (int y = capture.height; y-- > 0;) {
        const std::size_t rowStart = file.size();
        for (int x = 0; x < capture.width; ++x) {
            const std::uint32_t rgb = capture.pixels[std::size_t(y) * capture.width + x];
            file.push_back(char(rgb & 0xFF));
            file.push_back(char((rgb >> 8) & 0xFF));
            file.push_back(char((rgb >> 16) & 0xFF));
        }
        // Zero padding up to the row's four-byte boundary.
        file.resize(rowStart + rowBytes, '\0');
    }
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const Handle out(opened);
    DWORD written = 0;
    // A short write also returns false.
    return WriteFile(out.get(), file.data(), DWORD(file.size()), &written, nullptr) &&
           written == file.size();
}

}  // namespace vl::e2e
