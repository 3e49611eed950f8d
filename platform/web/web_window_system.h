// The window-system seam over the page's DOM: the main window is a region of the page, labels are
// text elements, the edit an <input>, the memo a <textarea>, a display a <canvas> showing its
// component's image at a whole scale factor. The DOM half lives in dom_library.js; this half
// keeps the windows' records and answers the components.
#pragma once
#include <string>
#include <vector>

#include "platform/seam/window_system.h"

namespace vl {

class WebWindowSystem final : public WindowSystem {
  public:
    WebWindowSystem();
    ~WebWindowSystem() override;
    WebWindowSystem(const WebWindowSystem&) = delete;
    WebWindowSystem& operator=(const WebWindowSystem&) = delete;

    WindowHandle Create(const WindowSpec& spec) override;
    void Destroy(WindowHandle window) override;
    void SetText(WindowHandle window, std::string_view text) override;
    std::string GetText(WindowHandle window) const override;
    int SelectionStart(WindowHandle window) const override;
    void SetCaret(WindowHandle window, int position) override;
    void SetBounds(WindowHandle window, Bounds bounds) override;
    Bounds GetBounds(WindowHandle window) const override;
    Extent ClientSize(WindowHandle window) const override;
    Extent MeasureText(const FontSpec& font, std::string_view text) override;
    void SetImage(WindowHandle window, const Image* image) override;
    void Repaint(WindowHandle window) override;
    Extent ScreenSize() const override;
    int ScreenDpi() const override;
    void ShowMain(WindowHandle window) override;

    // From the page: the user changed an edit's text; Enter was pressed in an edit.
    void UserChangedText(WindowHandle window);
    void UserPressedEnter(WindowHandle window);

  private:
    struct Window {
        WindowSpec spec;
        Bounds bounds;
        const Image* image = nullptr;
        std::string text;  // a display's text, and the caption of the main window
        bool alive = false;
    };
    Window* Find(WindowHandle window) noexcept;
    const Window* Find(WindowHandle window) const noexcept;
    void Place(WindowHandle window);
    void ReportChange(WindowHandle window);

    std::vector<Window> windows_;  // handle = index + 1
};

// The window system the page's events are delivered to (set by the program).
void SetPageWindows(WebWindowSystem* windows) noexcept;

}  // namespace vl
