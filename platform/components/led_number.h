// LedNumber: a seven-segment display. It draws into its own image once per change of its text or
// size; painting the window only copies that image.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/components/control.h"
#include "platform/components/seven_segment.h"
#include "platform/core/data.h"

namespace vl {

class LedNumber final : public Control {
  public:
    ColorValue BackColor = 0;   // fills the display
    ColorValue LitColor = 0;    // lit segments and dots
    ColorValue UnlitColor = 0;  // all seven segments under the lit ones, when ShowUnlit
    bool ShowUnlit = false;
    DigitAlignValue DigitAlign = DigitAlignValue::Left;

    ~LedNumber();

    void Create(WindowHandle parent);

    // Input point: shows the text of the value (a real by RealToText, an integer in decimal, a
    // string as it is, anything else nothing). Fires nothing.
    void SetValue(Data& value, std::uint16_t index);

    // Also the window's text (as UTF-8), whole, while the cells show what fits.
    void SetDisplayText(std::string_view text);
    std::string_view DisplayText() const noexcept { return displayText_; }
    const Image& Picture() const noexcept { return image_; }

    void Resized(Extent client) override;

  private:
    void Redraw();

    std::string displayText_;
    Image image_;
};

}  // namespace vl
