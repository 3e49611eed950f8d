/*
 * Checks LedNumber's drawing against the reference pictures, the text it makes from a value, its
 * window text, and redrawing on resize. Each pixel is mapped to a symbol ('.', '#', 'o' or '?'),
 * and ExpectPicture compares rows of symbols with the picture shifted right by `left`. The fixture
 * creates one 120 x 20 flat-edged display, and every case redraws it by setting its text or value.
 * The colour constants differ once their channels are swapped, so any slip in the BBGGRR to RRGGBB
 * conversion shows up as '?' or as a wrong symbol.
 */
#include "platform/components/led_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/memory/memory_windows.h"
#include "tests/support/seven_segment_pictures.h"

namespace vl {
namespace {

using namespace test;  // the reference pictures

// Component colours are 0x00BBGGRR, image pixels 0x00RRGGBB: three colours that differ under the
// swap, so a picture only matches when the conversion is right.
constexpr ColorValue Back = 0x00332211, Lit = 0x000000FF, Unlit = 0x00FF0000;
// Each pixel is its colour with the red and blue bytes exchanged: Back 0x00332211 has red 0x11,
// green 0x22 and blue 0x33, so it becomes 0x00112233.
constexpr std::uint32_t BackPixel = 0x00112233, LitPixel = 0x00FF0000, UnlitPixel = 0x000000FF;

char Symbol(std::uint32_t pixel) {
    if (pixel == BackPixel) return '.';
    if (pixel == LitPixel) return '#';
    if (pixel == UnlitPixel) return 'o';
    // Any other colour, such as a blended edge or a wrong conversion, gives '?', which no picture
    // contains.
    return '?';
}

// Draws the image as one text line per row for the failure message.
std::string Dump(const Image& image) {
    std::string out;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) out += Symbol(image.At(x, y));
        out += '\n';
    }
    return out;
}

// The picture stands at column `left`; every pixel outside it must be background.
void ExpectPicture(const Image& image, const Picture& picture, int left = 0) {
    // A height mismatch returns at once, because the loop below indexes the picture by image row.
    ASSERT_EQ(std::size_t(image.height), picture.size());
    for (int y = 0; y < image.height; ++y) {
        const std::string& row = picture[std::size_t(y)];
        for (int x = 0; x < image.width; ++x) {
            const int p = x - left;
            // Columns left of `left` or past the end of the row must be background, so stray
            // pixels anywhere in the image are caught.
            const char want = p >= 0 && p < int(row.size()) ? row[std::size_t(p)] : '.';
            if (Symbol(image.At(x, y)) != want) {
                ADD_FAILURE() << "first difference at x " << x << ", y " << y << "; the image:\n"
                              << Dump(image);
                // Stops at the first difference so that a broken case reports one failure with one
                // dump.
                return;
            }
        }
    }
}

class LedNumberTest : public ::testing::Test {
  protected:
    LedNumberTest() {
        led.Width = 120;
        led.Height = 20;
        led.Edge = EdgeStyle::Flat;
        led.BackColor = Back;
        led.LitColor = Lit;
        led.UnlitColor = Unlit;
        // All the colours and the size are set before the window is made.
        led.Create(NoWindow);
    }

    MemoryWindows windows;
    WindowSystemScope scope{windows};
    LedNumber led;
};

TEST_F(LedNumberTest, DrawsTheSegmentTable) {
    using A = DigitAlignValue;
    // Right alignment puts three 15-pixel cells at 120 - 45 = 75; centring uses 75 / 2 = 37 in
    // integer division; and nine centred digits are compared as one whole-width picture from
    // column 0.
    struct Case {
        std::string text;
        DigitAlignValue align;
        bool showUnlit;
        const Picture* picture;
        int left;
    } cases[] = {
        {"8.", A::Left, false, &EightDot, 0},
        {"-", A::Left, false, &Minus, 0},
        {"140", A::Left, false, &OneFourZero, 0},
        {"--------", A::Left, false, &EightMinus, 0},
        {"0123456789", A::Left, false, &Digits, 0},
        {"140", A::Right, false, &OneFourZero, 120 - 3 * 15},
        {"140", A::Centre, false, &OneFourZero, (120 - 3 * 15) / 2},
        {"123456789", A::Centre, false, &NineCentred, 0},
        {"1 ", A::Left, true, &OneBlankUnlit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\", align " + std::to_string(int(c.align)) +
                     (c.showUnlit ? ", unlit shown" : ""));
        led.DigitAlign = c.align;
        led.ShowUnlit = c.showUnlit;
        led.SetDisplayText(c.text);
        // Compares addresses: the window shows the component's own image object, not a copy of it.
        ASSERT_EQ(windows.ImageOf(led.Handle()), &led.Picture())
            << "the window shows the component's image";
        ExpectPicture(led.Picture(), *c.picture, c.left);
    }
}

TEST_F(LedNumberTest, ValueBecomesItsText) {
    // A real is written with 15 significant digits, so 146.02059991327963 becomes 146.02059991328.
    // DisplayText keeps Windows-1251 bytes while the window text is UTF-8, and empty and NoAnswer
    // both give "".
    struct Case {
        const char* name;
        Data value;
        std::string text;
        std::string windowText;  // UTF-8: the whole text, also beyond the eight cells
    } cases[] = {
        {"real, 15 significant digits", Data::Real(146.02059991327963), "146.02059991328",
         "146.02059991328"},
        {"real zero", Data::Real(0), "0", "0"},
        {"negative integer", Data::Integer(-42), "-42", "-42"},
        {"lowest integer", Data::Integer(INT_MIN), "-2147483648", "-2147483648"},
        {"string as it is", Data::String("12:30"), "12:30", "12:30"},
        {"Windows-1251 string", Data::String("\xE4\xC1 5"), "\xE4\xC1 5", "дБ 5"},
        {"empty", Data(), "", ""},
        {"no answer", Data::Of(Kind::NoAnswer), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data record = c.value;
        // The repaint count is taken afresh per case, so even the last case, whose text "" does
        // not change, must still redraw once.
        const int repaints = windows.RepaintCount(led.Handle());
        // A copy is passed, so the case table itself is left unchanged whatever SetValue does to
        // its record.
        led.SetValue(record, 0);
        EXPECT_EQ(led.DisplayText(), c.text);
        EXPECT_EQ(windows.GetText(led.Handle()), c.windowText);
        EXPECT_EQ(windows.RepaintCount(led.Handle()), repaints + 1) << "one redraw per value";
    }
    // After the last case the text is empty, and 20 empty rows make every pixel compare as
    // background.
    ExpectPicture(led.Picture(), Picture(20, ""));  // no text: background only
}

// Text given before Create becomes the window's text once the window exists.
TEST(LedNumberWindowText, IsTheTextGivenBeforeTheWindowExists) {
    MemoryWindows windows;
    WindowSystemScope scope{windows};
    LedNumber led;
    led.SetDisplayText("--------");
    led.Create(NoWindow);
    EXPECT_EQ(windows.GetText(led.Handle()), "--------");
}

TEST_F(LedNumberTest, ResizingRedrawsAtTheNewSize) {
    led.SetDisplayText("8.");
    const int repaints = windows.RepaintCount(led.Handle());
    // A resize made through the window system, not through the component, must widen the image to
    // 40 and repaint exactly once.
    windows.SetBounds(led.Handle(), {0, 0, 40, 30});
    EXPECT_EQ(led.Picture().width, 40);
    EXPECT_EQ(windows.RepaintCount(led.Handle()), repaints + 1);
    ExpectPicture(led.Picture(), EightDotTall);
}

}  // namespace
}  // namespace vl
