#include "tests/e2e/seven_segment.h"

#include <array>
#include <utility>

namespace vl::e2e {
namespace {

using Pixel = std::pair<int, int>;  // x, y
using PixelList = std::vector<Pixel>;

// Features of a cell: bit 0..6 are the segments 1..7 (top, upper left, lower left, bottom, lower
// right, upper right, middle), bit 7 the dot.
//
//    -1-
//   2   6
//    -7-
//   3   5
//    -4-  .8
constexpr int FeatureCount = 8;

struct Glyph {
    char character;
    unsigned features;
};

constexpr unsigned Seg(int segment) {
    return 1u << (segment - 1);
}
constexpr unsigned Dot = 1u << 7;

constexpr std::array<Glyph, 13> Glyphs{{
    {'0', Seg(1) | Seg(2) | Seg(3) | Seg(4) | Seg(5) | Seg(6)},
    {'1', Seg(5) | Seg(6)},
    {'2', Seg(1) | Seg(3) | Seg(4) | Seg(6) | Seg(7)},
    {'3', Seg(1) | Seg(4) | Seg(5) | Seg(6) | Seg(7)},
    {'4', Seg(2) | Seg(5) | Seg(6) | Seg(7)},
    {'5', Seg(1) | Seg(2) | Seg(4) | Seg(5) | Seg(7)},
    {'6', Seg(1) | Seg(2) | Seg(3) | Seg(4) | Seg(5) | Seg(7)},
    {'7', Seg(1) | Seg(5) | Seg(6)},
    {'8', Seg(1) | Seg(2) | Seg(3) | Seg(4) | Seg(5) | Seg(6) | Seg(7)},
    {'9', Seg(1) | Seg(2) | Seg(4) | Seg(5) | Seg(6) | Seg(7)},
    {'-', Seg(7)},
    {'_', Seg(4)},
    {'.', Dot},
}};

// Cell geometry for a display H pixels high: each segment is a stack of one-pixel lines, every
// further line one pixel shorter at both ends; line ends are excluded, as a pen draws them.
struct Geometry {
    int H, W, t, u, h, pitch;
    explicit Geometry(int height)
        : H(height), W(height * 6 / 10), t(W / 7), u(W / 10), h(height / 2), pitch(W + 3) {}
};

void HorizontalLine(PixelList& out, int x0, int x1, int y) {
    for (int x = x0; x < x1; ++x) out.push_back({x, y});
}

void VerticalLine(PixelList& out, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) out.push_back({x, y});
}

std::array<PixelList, FeatureCount> CellFeatures(const Geometry& g, int x) {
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
    for (const Glyph& glyph : Glyphs)
        if (glyph.features == features) return glyph.character;
    return '?';
}

}  // namespace

std::string ReadDisplay(const Capture& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height)
        return "?size " + std::to_string(image.width) + "x" + std::to_string(image.height);
    const Geometry g(image.height);
    const int cells = (image.width + g.pitch - 1) / g.pitch;

    // Decode each cell, then redraw what was read and require the capture to match it pixel for
    // pixel: background, segment bevels and the gaps between cells included.
    std::string text(std::size_t(cells), ' ');
    std::vector<std::uint32_t> expected(image.pixels.size(), DarkPixel);
    for (int cell = 0; cell < cells; ++cell) {
        const auto features = CellFeatures(g, cell * g.pitch);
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
            if (image.pixels[i] != expected[i]) text[std::size_t(x / g.pitch)] = '?';
        }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace vl::e2e
