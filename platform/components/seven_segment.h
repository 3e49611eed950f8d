// Seven-segment rasteriser: draws a row of character cells into an image, scaled to its height.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/seam/window_system.h"

namespace vl {

// Where the row of cells starts. Any other value draws as Left.
enum class DigitAlignValue : std::uint8_t { Left = 0, Right = 1, Centre = 2 };

// Colours here are image colours, 0x00RRGGBB.
struct SegmentStyle {
    std::uint32_t back = 0;
    std::uint32_t lit = 0;
    std::uint32_t unlit = 0;
    bool showUnlit = false;
    DigitAlignValue align = DigitAlignValue::Left;
};

// A component colour (0x00BBGGRR) as an image colour. A system colour has no fixed value here;
// its index byte is taken as red, which never happens with the display's settings.
constexpr std::uint32_t ToImageColor(ColorValue c) noexcept {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Fills the whole image with the background, then draws one cell per character; cells that fall
// outside the image are cut off.
void DrawSevenSegment(Image& image, std::string_view text, const SegmentStyle& style) noexcept;

}  // namespace vl
