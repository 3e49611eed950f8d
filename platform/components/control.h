// Control: the settings every visual component shares, and the window it owns.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/seam/window_system.h"

namespace vl {

class Control : public WindowEvents {
  public:
    // Outer rectangle in pixels: of a main window on the screen, of a control in its parent's
    // client area.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    ColorValue Color = 0;
    FontSpec Font;
    EdgeStyle Edge = EdgeStyle::Sunken;

    WindowHandle Handle() const noexcept { return window_; }

    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

  protected:
    // The window goes with its component.
    ~Control();

    // Destroys the window now. A component whose window shows one of its own members calls it
    // from its destructor, so that the window is gone before that member is.
    void DestroyWindow() noexcept;

    // Creates the component's window at once through the window system in use; `text` is
    // Windows-1251 and crosses the seam as UTF-8. The window reports back to this component.
    void MakeWindow(WindowKind kind, WindowHandle parent, std::string_view text);
    Bounds GetBoundsSetting() const noexcept { return {Left, Top, Width, Height}; }

    WindowHandle window_ = NoWindow;
};

}  // namespace vl
