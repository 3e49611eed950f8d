#include "tests/e2e/seven_segment.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/components/segment_cell.h"

namespace vl::e2e {
namespace {

using Pixel = std::pair<int, int>;  // x, y
using PixelList = std::vector<Pixel>;

// Features of a cell: bits 0..6 are the segments 1..7, bit 7 the dot, as in the display's glyph
// masks. The proportions and the masks are the display's own (segment_cell.h); which pixels make
// each feature is read here independently from the drawing rules, so that a fault in the
// display's line drawing shows as '?' instead of being mirrored: each segment is a stack of
// one-pixel lines, every further line one pixel shorter at both ends; line ends are excluded, as a
// pen draws them.
constexpr int FeatureCount = 8;

// The characters the display can show with these features, in the order they are tried.
constexpr std::string_view Readable = "0123456789-_.";

void HorizontalLine(PixelList& out, int x0, int x1, int y) {
    for (int x = x0; x < x1; ++x) out.push_back({x, y});
}

void VerticalLine(PixelList& out, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) out.push_back({x, y});
}

std::array<PixelList, FeatureCount> CellFeatures(const SegmentCell& g, int x) {
    std::array<PixelList, FeatureCount> f;
    const int H = g.H, W = g.W, h = g.h;
    for (int k = 0; k <= g.u; ++k) {
        HorizontalLine(f[0], x + 1 + k, x + W - 1 - k, k);
        HorizontalLine(f[3], x + 1 + k, x + W - 1 - k, H - 1 - k);
        HorizontalLine(f[6], x + 1 + k, x + W - 1 - k, h - 1 - k);
        HorizontalLine(f[6], x + 1 + k, x + W - 1 - k, h + k);
    }
    for (int k = 0; k <= g.t; ++k) {
        VerticalLine(f[1], x + k, 1 + k, h - 1 - k);
        VerticalLine(f[2], x + k, h + 1 + k, H - 1 - k);
        VerticalLine(f[4], x + W - k, h + k, H - k);
        VerticalLine(f[5], x + W - k, k, h - k);
    }
    for (int y = H - 3 * g.u; y <= H - g.u - 1; ++y)
        HorizontalLine(f[7], x + W - 2 * g.t, x + W, y);
    return f;
}

bool Contains(const PixelList& list, Pixel p) {
    for (const Pixel& q : list)
        if (q == p) return true;
    return false;
}

// A feature is read from the pixels no other feature of its cell shares (the dot overlaps the
// lower right segment): all of them lit, none lit, or anything else (-1).
int FeatureState(const std::array<PixelList, FeatureCount>& features, int which,
                 const Capture& image) {
    int lit = 0, own = 0;
    for (const Pixel& p : features[which]) {
        bool shared = false;
        for (int other = 0; other < FeatureCount; ++other)
            if (other != which && Contains(features[other], p)) shared = true;
        if (shared || p.first < 0 || p.first >= image.width) continue;
        ++own;
        if (image.pixels[std::size_t(p.second) * image.width + p.first] == LitPixel) ++lit;
    }
    if (lit == 0) return 0;
    return lit == own ? 1 : -1;
}

char GlyphOf(unsigned features) {
    if (features == 0) return ' ';
    for (char c : Readable)
        if (segment::Glyphs[static_cast<unsigned char>(c)] == features) return c;
    return '?';
}

}  // namespace

std::string ReadDisplay(const Capture& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height)
        return "?size " + std::to_string(image.width) + "x" + std::to_string(image.height);
    const SegmentCell g(image.height);
    const int cells = (image.width + g.Pitch() - 1) / g.Pitch();

    // Decode each cell, then redraw what was read and require the capture to match it pixel for
    // pixel: background, segment bevels and the gaps between cells included.
    std::string text(std::size_t(cells), ' ');
    std::vector<std::uint32_t> expected(image.pixels.size(), DarkPixel);
    for (int cell = 0; cell < cells; ++cell) {
        const auto features = CellFeatures(g, cell * g.Pitch());
        unsigned lit = 0;
        bool unclear = false;
        for (int f = 0; f < FeatureCount; ++f) {
            const int state = FeatureState(features, f, image);
            if (state < 0) unclear = true;
            if (state > 0) lit |= 1u << f;
        }
        text[cell] = unclear ? '?' : GlyphOf(lit);
        for (int f = 0; f < FeatureCount; ++f) {
            if (!(lit & (1u << f))) continue;
            for (const Pixel& p : features[f])
                if (p.first >= 0 && p.first < image.width && p.second >= 0 &&
                    p.second < image.height)
                    expected[std::size_t(p.second) * image.width + p.first] = LitPixel;
        }
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = std::size_t(y) * image.width + x;
            if (image.pixels[i] != expected[i]) text[std::size_t(x / g.Pitch())] = '?';
        }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace vl::e2e
