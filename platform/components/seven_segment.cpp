#include "platform/components/seven_segment.h"

#include <algorithm>

#include "platform/components/segment_cell.h"

namespace vl {

namespace {

using namespace segment;

class Canvas {
  public:
    explicit Canvas(Image& image) noexcept : image_(image) {}

    // A one-pixel line from x0 towards x1 on row y; the end point itself is not drawn.
    void HLine(int x0, int x1, int y, std::uint32_t colour) noexcept {
        if (x0 == x1) return;
        const int first = x0 < x1 ? x0 : x1 + 1;
        const int last = x0 < x1 ? x1 - 1 : x0;
        Fill(first, y, last, y, colour);
    }

    // A one-pixel line from y0 towards y1 in column x; the end point itself is not drawn.
    void VLine(int x, int y0, int y1, std::uint32_t colour) noexcept {
        if (y0 == y1) return;
        const int first = y0 < y1 ? y0 : y1 + 1;
        const int last = y0 < y1 ? y1 - 1 : y0;
        Fill(x, first, x, last, colour);
    }

    // Fills the columns left..right and rows top..bottom, all inclusive, clipped to the image.
    void Fill(int left, int top, int right, int bottom, std::uint32_t colour) noexcept {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, image_.width - 1);
        bottom = std::min(bottom, image_.height - 1);
        if (left > right || top > bottom) return;
        for (int y = top; y <= bottom; ++y) {
            std::uint32_t* row = image_.pixels.data() + std::size_t(y) * std::size_t(image_.width);
            std::fill(row + left, row + right + 1, colour);
        }
    }

  private:
    Image& image_;
};

void DrawSegments(Canvas& c, const SegmentCell& g, int x, std::uint16_t mask,
                  std::uint32_t colour) noexcept {
    const int W = g.W, H = g.H, h = g.h;
    for (int k = 0; k <= g.u; ++k) {
        if (mask & S1) c.HLine(x + 1 + k, x + W - 1 - k, k, colour);
        if (mask & S4) c.HLine(x + 1 + k, x + W - 1 - k, H - 1 - k, colour);
        if (mask & S7) {
            c.HLine(x + 1 + k, x + W - 1 - k, h - 1 - k, colour);
            c.HLine(x + 1 + k, x + W - 1 - k, h + k, colour);
        }
    }
    for (int k = 0; k <= g.t; ++k) {
        if (mask & S2) c.VLine(x + k, 1 + k, h - 1 - k, colour);
        if (mask & S3) c.VLine(x + k, h + 1 + k, H - 1 - k, colour);
        if (mask & S5) c.VLine(x + W - k, h + k, H - k, colour);
        if (mask & S6) c.VLine(x + W - k, k, h - k, colour);
    }
    if (mask & Dot) c.Fill(x + W - 2 * g.t, H - 3 * g.u, x + W - 1, H - g.u - 1, colour);
    if (mask & Colon) {
        // Two marks 2t wide and 2u high, centred across the cell at a quarter and three quarters.
        const int left = x + (W - 2 * g.t) / 2;
        for (int centre : {H / 4, H * 3 / 4})
            c.Fill(left, centre - g.u, left + 2 * g.t - 1, centre + g.u - 1, colour);
    }
}

// Left edge of the first cell; 64-bit so that a very long text cannot overflow the arithmetic.
long long FirstCell(DigitAlignValue align, int width, long long pitch, std::size_t n) noexcept {
    const long long row = pitch * static_cast<long long>(n);
    switch (align) {
        case DigitAlignValue::Right:
            return width - row;
        case DigitAlignValue::Centre:
            return (width - row) / 2;  // truncating toward zero
        default:
            return 0;
    }
}

}  // namespace

void DrawSevenSegment(Image& image, std::string_view text, const SegmentStyle& style) noexcept {
    Canvas canvas(image);
    canvas.Fill(0, 0, image.width - 1, image.height - 1, style.back);
    const SegmentCell g(image.height);
    const long long pitch = g.Pitch();
    const long long first = FirstCell(style.align, image.width, pitch, text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long long x = first + pitch * static_cast<long long>(i);
        if (x + pitch <= 0) continue;  // wholly left of the image
        if (x >= image.width) break;   // this and every later cell lie right of it
        const int cx = static_cast<int>(x);
        if (style.showUnlit) DrawSegments(canvas, g, cx, All, style.unlit);
        DrawSegments(canvas, g, cx, Glyphs[static_cast<unsigned char>(text[i])], style.lit);
    }
}

}  // namespace vl
