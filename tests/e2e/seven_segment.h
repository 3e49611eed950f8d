// Reads back what the seven-segment display shows, from a capture of its client area.
// Shared by the Windows driver (which waits on it) and the native tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vl::e2e {

// A top-down capture, one 0x00RRGGBB word per pixel.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

inline constexpr std::uint32_t LitPixel = 0x0000FF00;   // pure green
inline constexpr std::uint32_t DarkPixel = 0x00000000;  // black background

// The characters of the cells, trailing empty cells dropped. A cell whose pixels are not exactly
// one glyph (a segment half lit, a stray or off-colour pixel) reads as '?', so a drawing fault
// never passes for a character. A capture of the wrong size reads as "?size WxH".
std::string ReadDisplay(const Capture& capture);

}  // namespace vl::e2e
