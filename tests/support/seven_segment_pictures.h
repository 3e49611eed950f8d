// Reference pictures of the seven-segment display, one string per row: '.' background, '#' lit,
// 'o' unlit. Drawn by hand from the drawing rules; the display's drawing and the end-to-end tests'
// reading of the screen are both checked against them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vl::test {

using Picture = std::vector<std::string>;

extern const Picture EightDot;
extern const Picture Minus;
extern const Picture OneFourZero;
extern const Picture EightMinus;
extern const Picture Digits;
extern const Picture OneBlankUnlit;
extern const Picture NineCentred;
extern const Picture EightDotTall;

// The pictures of a text drawn from the left edge with lit segments only, and that text: what a
// reader of the screen must read from each.
struct ReadablePicture {
    std::string_view text;
    const Picture* picture;
};
const std::vector<ReadablePicture>& ReadablePictures();

}  // namespace vl::test
