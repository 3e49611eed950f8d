// An in-memory window system: windows with state that behave like the real controls in
// everything the components rely on, plus the user's actions for tests and benchmarks.
//
// - Edit and memo texts are UTF-8; positions count characters (code points). A memo's lines are
//   separated by "\r\n".
// - SetText on a single-line edit reports TextChanged synchronously, while SetText is still
//   running, also when the text is the same; a memo, like a real multi-line edit, does not report
//   texts the program sets. Setting a text puts the caret at 0.
// - Each user action changes the text at most once and then reports exactly one change.
// - Text is measured in fixed cells: (3 * size + 3) / 4 pixels wide per character and
//   size + size / 2 + 1 high, so an 8-point font has 6 x 13 cells.
// - Frames: a main window's client area is 6 narrower and 25 lower than the window; an edit or
//   memo loses 2 pixels per side with a sunken edge (0, 2) and 1 with a flat one; labels and
//   displays have no border.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/window_system.h"

namespace vl {

class MemoryWindows final : public WindowSystem {
  public:
    explicit MemoryWindows(Extent screen = {1024, 768}, int dpi = 96);
    ~MemoryWindows() override;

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
    Extent ScreenSize() const override { return screen_; }
    int ScreenDpi() const override { return dpi_; }
    void ShowMain(WindowHandle window) override;

    // The user's actions on an edit or a memo. Each answers whether it changed the text (and so
    // reported one change); the program's reaction has run when it returns.
    bool TypeChar(WindowHandle window, std::string_view character);  // one UTF-8 character
    bool Type(WindowHandle window, std::string_view text);           // one action per character
    bool Paste(WindowHandle window, std::string_view text);          // an edit takes the first line
    bool Backspace(WindowHandle window);
    bool DeleteForward(WindowHandle window);
    bool PressEnter(WindowHandle window);  // an edit reports EnterPressed, a memo breaks the line
    void Select(WindowHandle window, int start, int end);
    void SelectAll(WindowHandle window);
    // The close box of a main window: true when the window agreed and the quit message was posted.
    bool Close(WindowHandle window);

    // What the last user action left in the window it changed, before the program reacted.
    struct UserEdit {
        WindowHandle window = NoWindow;
        std::string text;
        int caret = 0;
    };
    const UserEdit& LastUserEdit() const noexcept { return lastEdit_; }

    // Inspection.
    std::vector<WindowHandle> Handles() const;  // live windows in order of creation
    bool Exists(WindowHandle window) const noexcept { return Find(window) != nullptr; }
    const WindowSpec& CreatedAs(WindowHandle window) const;
    bool IsVisible(WindowHandle window) const noexcept;
    WindowHandle Focus() const noexcept { return focus_; }
    const Image* ImageOf(WindowHandle window) const noexcept;
    int RepaintCount(WindowHandle window) const noexcept;
    int ChangeReports(WindowHandle window) const noexcept;
    bool QuitPosted() const noexcept { return quitPosted_; }

  private:
    struct Window;

    Window* Find(WindowHandle window) const noexcept;
    Window& Get(WindowHandle window) const;
    bool Editable(WindowHandle window) const noexcept;
    bool ReplaceSelection(WindowHandle window, std::string_view insert);
    void ReportChange(WindowHandle window);

    std::vector<std::unique_ptr<Window>> windows_;  // handle = index + 1; destroyed ones are null
    Extent screen_;
    int dpi_;
    WindowHandle focus_ = NoWindow;
    bool quitPosted_ = false;
    UserEdit lastEdit_;
};

}  // namespace vl
