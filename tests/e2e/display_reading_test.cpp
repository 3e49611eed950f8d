// The end-to-end tests' reading of the display, checked natively: it reads the reference pictures
// and everything the display draws, and reads any fault in a drawing as '?'.
#include <gtest/gtest.h>

#include <string>

#include "platform/components/segment_cell.h"
#include "platform/components/seven_segment.h"
#include "tests/e2e/seven_segment.h"
#include "tests/support/seven_segment_pictures.h"

namespace vl::e2e {
namespace {

Capture FromPicture(const test::Picture& picture) {
    Capture capture;
    capture.height = int(picture.size());
    capture.width = int(picture.at(0).size());
    for (const std::string& row : picture)
        for (char symbol : row) capture.pixels.push_back(symbol == '#' ? LitPixel : DarkPixel);
    return capture;
}

// The display's own drawing of `text`, green on black as the program shows it.
Capture Drawn(std::string_view text, int width, int height) {
    Image image{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    DrawSevenSegment(image, text, SegmentStyle{DarkPixel, LitPixel, 0, false, DigitAlignValue::Left});
    return Capture{image.width, image.height, image.pixels};
}

TEST(DisplayReading, ReadsEveryReferencePicture) {
    for (const test::ReadablePicture& p : test::ReadablePictures()) {
        SCOPED_TRACE(std::string(p.text));
        EXPECT_EQ(ReadDisplay(FromPicture(*p.picture)), p.text);
    }
}

// From 17 pixels up: below that a cell is under 10 wide, so the dot, 2u rows high, has no rows
// at all (the program's display is 20 high).
TEST(DisplayReading, ReadsWhatTheDisplayDrawsAtEveryHeight) {
    const std::string texts[] = {"0123456789", "-_.", "8.8.", "86.0205999"};
    for (int height = 17; height <= 48; ++height)
        for (const std::string& text : texts) {
            SCOPED_TRACE(text + " at height " + std::to_string(height));
            const int width = SegmentCell(height).Pitch() * int(text.size());
            EXPECT_EQ(ReadDisplay(Drawn(text, width, height)), text);
        }
}

TEST(DisplayReading, AFaultyDrawingReadsAsUnclear) {
    struct Case {
        const char* fault;
        int x, y;
        std::uint32_t pixel;
        std::string read;
    } cases[] = {
        {"one pixel of the top segment dark", 5, 0, DarkPixel, "?."},
        {"a bevel pixel lit", 0, 0, LitPixel, "?."},
        {"a stray pixel in the gap between cells", 13, 5, LitPixel, "?."},
        {"the dot's cell with a stray pixel", 20, 2, LitPixel, "8?"},
        {"an off-colour lit pixel", 1, 3, 0x0000FE00, "?."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Capture capture = FromPicture(test::EightDot);
        capture.pixels[std::size_t(c.y) * capture.width + c.x] = c.pixel;
        EXPECT_EQ(ReadDisplay(capture), c.read);
    }
    EXPECT_EQ(ReadDisplay(Capture{}), "?size 0x0");
}

}  // namespace
}  // namespace vl::e2e
