// The window-system seam: everything the visual components need of windows, and nothing more.
// Texts cross it as UTF-8, so a window keeps every character the user typed; components convert
// their Windows-1251 texts at their own boundary. Two implementations: Win32 and in-memory.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

using WindowHandle = std::uint32_t;
inline constexpr WindowHandle NoWindow = 0;

enum class WindowKind : std::uint8_t {
    Main,     // top-level form: caption, system menu, close box; no sizing border, no min/max box
    Label,    // static text, left-aligned, "&" shown literally, no border
    Edit,     // single-line edit field, scrolls sideways, takes the focus
    Memo,     // multi-line edit box, wraps long lines, no scroll bars, takes the focus
    Display,  // a window that only shows a component's image
};

// Colour values: top byte 0xFF names a system colour (low byte = its index), else RGB as
// 0x00BBGGRR.
using ColorValue = std::uint32_t;
constexpr ColorValue SystemColor(std::uint8_t index) noexcept {
    return 0xFF000000u | index;
}
constexpr ColorValue Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept {
    return ColorValue(red) | ColorValue(green) << 8 | ColorValue(blue) << 16;
}
constexpr bool IsSystemColor(ColorValue c) noexcept {
    return (c >> 24) == 0xFF;
}

// The system colours the components name, by their index.
namespace SysColor {
// COLOR_WINDOW: the background of text fields
inline constexpr ColorValue Window = SystemColor(5);
// COLOR_BTNFACE: the face of buttons and dialogs
inline constexpr ColorValue BtnFace = SystemColor(15);
}  // namespace SysColor

// Font style bits; 0 is regular.
namespace FontStyle {
inline constexpr std::uint8_t Regular = 0;
inline constexpr std::uint8_t Bold = 1;
inline constexpr std::uint8_t Italic = 2;
inline constexpr std::uint8_t Underline = 4;
inline constexpr std::uint8_t StrikeOut = 8;
}  // namespace FontStyle

// A font's character set, by the window system's own numbers.
enum class Charset : std::uint8_t { Ansi = 0, Default = 1, Russian = 204 };

// A font as the components describe it; the face is plain ASCII.
struct FontSpec {
    std::string face;
    std::uint8_t size = 0;  // points
    std::uint8_t style = FontStyle::Regular;
    ColorValue color = 0;
    Charset charset = Charset::Default;
};

// Font height in pixels as the window system wants it: negative, meaning the character height
// without the internal leading; -((size * dpi) + 36) div 72, truncating. 8 pt at 96 dpi -> -11.
constexpr int FontPixelHeight(int sizePt, int dpi) noexcept {
    return -((sizePt * dpi + 36) / 72);
}

// The edge of a window; the numbers are the setting's own.
enum class EdgeStyle : std::uint8_t {
    // a sunken three-dimensional edge
    Sunken = 0,
    // no sunken edge: a window created with one gets a plain one-pixel border instead
    Flat = 1,
    // the edge the window was created with
    AsCreated = 2,
};

// The outer rectangle; a child's is in its parent's client coordinates.
struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

struct Extent {
    int width = 0, height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// A top-down picture, one 0x00RRGGBB word per pixel (the layout of a 32-bit Windows DIB).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const noexcept {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// What a window reports back to its component. Every call is synchronous, on the GUI thread.
class WindowEvents {
  public:
    // An edit's text changed: by the user or by SetText, reported while SetText is still running
    // (so it re-enters the component that is setting the text).
    virtual void TextChanged() {}
    // Enter was pressed in a single-line edit.
    virtual void EnterPressed() {}
    // The main window is asked to close; false keeps it open.
    virtual bool CloseQuery() { return true; }
    // A display window's client area changed size.
    virtual void Resized(Extent /*client*/) {}

  protected:
    ~WindowEvents() = default;
};

struct WindowSpec {
    WindowKind kind = WindowKind::Label;
    WindowHandle parent = NoWindow;
    Bounds bounds;
    std::string text;  // UTF-8: the caption, a label's text, an edit's initial text
    FontSpec font;
    ColorValue color = SysColor::BtnFace;
    EdgeStyle edge = EdgeStyle::Sunken;
    WindowEvents* events = nullptr;
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    // Creates the window at once. A Main window starts hidden; children appear with their parent.
    // An edit reports the setting of its initial text as a change, like any other.
    virtual WindowHandle Create(const WindowSpec& spec) = 0;
    virtual void Destroy(WindowHandle window) = 0;

    // UTF-8 texts; a memo's lines are separated by "\r\n". SetText on an edit reports TextChanged.
    virtual void SetText(WindowHandle window, std::string_view text) = 0;
    virtual std::string GetText(WindowHandle window) const = 0;

    // Start of the selection and setting the caret (an empty selection), in characters.
    virtual int SelectionStart(WindowHandle window) const = 0;
    virtual void SetCaret(WindowHandle window, int position) = 0;

    virtual void SetBounds(WindowHandle window, Bounds bounds) = 0;
    virtual Bounds GetBounds(WindowHandle window) const = 0;
    virtual Extent ClientSize(WindowHandle window) const = 0;

    // Size in pixels of one line of text in the given font.
    virtual Extent MeasureText(const FontSpec& font, std::string_view text) = 0;

    // A display window shows `image` (owned by its component, which keeps it alive while the
    // window exists); Repaint says the image changed. Painting only copies the image.
    virtual void SetImage(WindowHandle window, const Image* image) = 0;
    virtual void Repaint(WindowHandle window) = 0;

    // The primary screen as a whole, and its vertical pixels per logical inch.
    virtual Extent ScreenSize() const = 0;
    virtual int ScreenDpi() const = 0;

    // Shows the main window; it passes the focus to the control that had it last (the first
    // focusable control at first).
    virtual void ShowMain(WindowHandle window) = 0;
};

// The window system the components use. Set it through a WindowSystemScope; Windows() ends the
// program with a message when none is set, in release builds too.
void SetWindowSystem(WindowSystem* system) noexcept;
WindowSystem& Windows() noexcept;

// Makes a window system the one in use for a scope and puts the previous one back at its end.
// Declare it before the components, so that they are gone before it is.
class WindowSystemScope {
  public:
    explicit WindowSystemScope(WindowSystem& system) noexcept;
    ~WindowSystemScope();
    WindowSystemScope(const WindowSystemScope&) = delete;
    WindowSystemScope& operator=(const WindowSystemScope&) = delete;

  private:
    WindowSystem* saved_;
};

}  // namespace vl
