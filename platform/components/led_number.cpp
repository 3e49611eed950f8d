#include "platform/components/led_number.h"

#include <algorithm>
#include <charconv>

#include "platform/components/seven_segment.h"
#include "platform/core/codepage.h"
#include "platform/core/convert.h"

namespace vl {

// The window's text is the DisplayText, so that screen readers, automation and the window's copy
// command read the whole value, not only the cells that fit.
void LedNumber::Create(WindowHandle parent) {
    MakeWindow(WindowKind::Display, parent, displayText_);
    Windows().SetImage(window_, &image_);
    Resized(Windows().ClientSize(window_));
}

// The window shows image_, so it goes first.
LedNumber::~LedNumber() {
    DestroyWindow();
}

void LedNumber::SetValue(Data& value, std::uint16_t /*index*/) {
    switch (value.GetKind()) {
        case Kind::Real:
            SetDisplayText(RealToText(value.real).View());
            return;
        case Kind::Integer: {
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, value.integer).ptr;
            SetDisplayText(std::string_view(digits, std::size_t(end - digits)));
            return;
        }
        case Kind::String:
            SetDisplayText(value.text.View());
            return;
        default:
            SetDisplayText({});
    }
}

void LedNumber::SetDisplayText(std::string_view text) {
    displayText_.assign(text);  // keeps its buffer: no allocation once the text has been this long
    if (window_ == NoWindow) return;
    Windows().SetText(window_, Cp1251ToUtf8(displayText_));
    Redraw();
}

void LedNumber::Resized(Extent client) {
    image_.width = std::max(client.width, 0);
    image_.height = std::max(client.height, 0);
    image_.pixels.resize(std::size_t(image_.width) * std::size_t(image_.height));
    Redraw();
}

void LedNumber::Redraw() {
    const SegmentStyle style{ToImageColor(BackColor), ToImageColor(LitColor),
                             ToImageColor(UnlitColor), ShowUnlit, DigitAlign};
    DrawSevenSegment(image_, displayText_, style);
    Windows().Repaint(window_);
}

}  // namespace vl
