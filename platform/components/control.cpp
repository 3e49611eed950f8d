/*
 * Creates and destroys a component's window through the window system: MakeWindow builds it once
 * from the bounds, font, color and edge settings, and DestroyWindow, also run by the destructor,
 * removes it.
 */
#include "platform/components/control.h"

#include <cassert>

#include "platform/core/codepage.h"

namespace vl {

static_assert(FontPixelHeight(8, 96) == -11);

Control::~Control() {
    DestroyWindow();
}

void Control::DestroyWindow() noexcept {
    if (window_ == NoWindow) return;
    Windows().Destroy(window_);
    // Resetting the handle makes a later call return at once, as ~Control does after a derived
    // destructor already destroyed the window.
    window_ = NoWindow;
}

void Control::MakeWindow(WindowKind kind, WindowHandle parent, std::string_view text) {
    assert(window_ == NoWindow &&
           "a component creates its window once: create a new component instead");
    WindowSpec spec;
    spec.kind = kind;
    spec.parent = parent;
    spec.bounds = GetBoundsSetting();
    spec.text = Cp1251ToUtf8(text);
    spec.font = Font;
    spec.color = Color;
    spec.edge = Edge;
    spec.events = this;
    window_ = Windows().Create(spec);
}

}  // namespace vl
