// The window-system seam on Win32: real windows through the wide API.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/seam/window_system.h"
#include "platform/win32/handles_win.h"

namespace vl {

// Window class names, fixed so that tools and tests can find the windows.
inline constexpr wchar_t ApplicationClass[] = L"VlApplication";
inline constexpr wchar_t MainFormClass[] = L"VlMainForm";
inline constexpr wchar_t DisplayClass[] = L"VlLedNumber";

// The hidden application window owns every main window, so freeing it frees all. Each window
// finds its own record from its handle (GWLP_USERDATA for the classes registered here, the
// subclass data for the edits, the control ID for messages about a child), never by a search.
class Win32WindowSystem final : public WindowSystem {
  public:
    // Registers the window classes; throws std::system_error when Windows refuses one.
    explicit Win32WindowSystem(HINSTANCE instance);
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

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

    // The first main window, or null: the owner of boxes that belong to the program's window.
    HWND MainWindow() const noexcept { return main_; }
    // Frees the application window and with it the main window and every control.
    void DestroyApplication() noexcept { application_.reset(); }

  private:
    // What Windows keeps a pointer to: one per window, alive as long as the system.
    struct Window {
        Win32WindowSystem* system = nullptr;
        HWND hwnd = nullptr;  // null once Windows has destroyed it
        WindowKind kind = WindowKind::Label;
        WindowEvents* events = nullptr;  // set once the window is ready to report
        const Image* image = nullptr;
        HFONT font = nullptr;  // owned by the font cache
        COLORREF textColor = 0;
        COLORREF backColor = 0;
        OwnedBrush background;
    };
    struct CachedFont {
        FontSpec spec;
        OwnedFont font;
    };

    // The one subclass this layer puts on the edits.
    static constexpr UINT_PTR EditSubclass = 1;
    static constexpr bool IsTextControl(WindowKind kind) noexcept {
        return kind == WindowKind::Edit || kind == WindowKind::Memo;
    }

    static LRESULT CALLBACK ApplicationProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK MainProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK DisplayProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    void RegisterClasses();
    void CreateApplication(const std::wstring& caption);
    HFONT FontFor(const FontSpec& spec);
    Window* Find(WindowHandle window) const noexcept;
    Window* ChildOf(HWND child) const noexcept;
    HWND FocusTarget() const noexcept;
    void MoveFocus(HWND from, int step);
    [[noreturn]] void EndSession() noexcept;

    LRESULT OnMain(Window& self, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT OnDisplay(Window& self, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT OnEdit(Window& self, UINT message, WPARAM wparam, LPARAM lparam);
    void PaintImage(const Window& self, HDC dc) const noexcept;

    HINSTANCE instance_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::vector<CachedFont> fonts_;
    std::vector<std::unique_ptr<Window>> windows_;  // index + 1 is the WindowHandle
    HWND main_ = nullptr;
    HWND lastFocus_ = nullptr;
    OwnedWindow application_;  // last member: freed first, while everything above still lives
};

}  // namespace vl
