// The seven-segment cell: its proportions and the segments of each character. The display draws
// from these numbers, the icon is drawn by the display, and the end-to-end tests read the screen
// back with them.
#pragma once
#include <array>
#include <cstdint>

namespace vl {

// Proportions, all from the display height H in pixels, integer division throughout: a cell is
// W = H * 6 / 10 wide; vertical strokes are W / 7 + 1 columns thick, horizontal ones W / 10 + 1
// rows; cells stand W + 3 apart.
inline constexpr int CellWidthTenths = 6;
inline constexpr int StrokeDivisor = 7;
inline constexpr int BevelDivisor = 10;
inline constexpr int CellGap = 3;

struct SegmentCell {
    int H, W, t, u, h;
    explicit constexpr SegmentCell(int height) noexcept
        : H(height),
          W(height * CellWidthTenths / 10),
          t(W / StrokeDivisor),
          u(W / BevelDivisor),
          h(height / 2) {}
    constexpr int Pitch() const noexcept { return W + CellGap; }
};

// Segments as bits of a glyph mask:
//
//      111
//     2   6
//     2   6
//      777
//     3   5
//     3   5
//      444   D    (D: the dot, C: the colon, drawn as marks)
//
namespace segment {
inline constexpr std::uint16_t S1 = 1 << 0, S2 = 1 << 1, S3 = 1 << 2, S4 = 1 << 3, S5 = 1 << 4,
                               S6 = 1 << 5, S7 = 1 << 6, Dot = 1 << 7, Colon = 1 << 8;
inline constexpr std::uint16_t All = S1 | S2 | S3 | S4 | S5 | S6 | S7;

constexpr std::array<std::uint16_t, 256> MakeGlyphs() noexcept {
    std::array<std::uint16_t, 256> g{};  // every other character: an empty cell
    g['0'] = S1 | S2 | S3 | S4 | S5 | S6;
    g['1'] = S5 | S6;
    g['2'] = S1 | S3 | S4 | S6 | S7;
    g['3'] = S1 | S4 | S5 | S6 | S7;
    g['4'] = S2 | S5 | S6 | S7;
    g['5'] = S1 | S2 | S4 | S5 | S7;
    g['6'] = S1 | S2 | S3 | S4 | S5 | S7;
    g['7'] = S1 | S5 | S6;
    g['8'] = All;
    g['9'] = S1 | S2 | S4 | S5 | S6 | S7;
    g['-'] = S7;
    g['_'] = S4;
    g['.'] = Dot;
    g[','] = Dot;
    g[':'] = Colon;
    return g;
}
// The mask of each character, indexed by its byte.
inline constexpr std::array<std::uint16_t, 256> Glyphs = MakeGlyphs();
}  // namespace segment

}  // namespace vl
