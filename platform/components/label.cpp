/*
 * Keeps the caption in Windows-1251 and hands the window UTF-8. With AutoSize, every caption
 * change after Create resizes the window to the measured text.
 */
#include "platform/components/label.h"

#include "platform/core/codepage.h"

namespace vl {

void Label::Create(WindowHandle parent) {
    MakeWindow(WindowKind::Label, parent, caption_);
}

void Label::SetCaption(std::string_view caption) {
    caption_ = caption;
    if (window_ == NoWindow) return;  // the window takes it when created, at its given size
    Windows().SetText(window_, Cp1251ToUtf8(caption_));
    Fit();
}

void Label::Fit() {
    // Fit is reached only from SetCaption once a window exists, so Create never resizes.
    if (!AutoSize) return;
    const Extent text = Windows().MeasureText(Font, Cp1251ToUtf8(caption_));
    Width = text.width + 1;
    Height = text.height + 1;
    Windows().SetBounds(window_, GetBoundsSetting());
}

}  // namespace vl
