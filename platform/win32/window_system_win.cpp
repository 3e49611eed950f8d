#include "platform/win32/window_system_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>
#include <system_error>

#include "platform/win32/wide_text_win.h"

namespace vl {

namespace {

COLORREF ToColorRef(ColorValue color) noexcept {
    if (IsSystemColor(color)) return GetSysColor(int(color & 0xFF));
    return COLORREF(color & 0x00FFFFFF);  // 0x00BBGGRR is COLORREF's own layout
}

struct Styles {
    DWORD style = 0;
    DWORD extended = 0;
};

// Window styles of each kind. Edge 0 gives a sunken client edge, edge 1 a plain border where the
// kind has one, edge 2 keeps the edge the control is created with (a client edge for edits).
Styles StylesOf(WindowKind kind, EdgeStyle edge) noexcept {
    switch (kind) {
        case WindowKind::Main:
            // WS_CLIPCHILDREN: the form's background never paints over the display, so no flicker.
            return {WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_WINDOWEDGE | WS_EX_APPWINDOW};
        case WindowKind::Label:
            return {WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_NOTIFY,
                    edge == EdgeStyle::Sunken ? DWORD(WS_EX_CLIENTEDGE) : 0};
        case WindowKind::Display:
            return {WS_CHILD | WS_VISIBLE, edge == EdgeStyle::Sunken ? DWORD(WS_EX_CLIENTEDGE) : 0};
        case WindowKind::Edit:
        case WindowKind::Memo: {
            const DWORD text = kind == WindowKind::Edit
                                   ? DWORD(ES_LEFT | ES_AUTOHSCROLL | ES_AUTOVSCROLL)
                                   : DWORD(ES_LEFT | ES_MULTILINE | ES_NOHIDESEL);
            const DWORD base = WS_CHILD | WS_VISIBLE | WS_TABSTOP | text;
            if (edge == EdgeStyle::Flat) return {base | WS_BORDER, 0};
            return {base, WS_EX_CLIENTEDGE};
        }
    }
    return {};
}

const wchar_t* ClassOf(WindowKind kind) noexcept {
    switch (kind) {
        case WindowKind::Main:
            return MainFormClass;
        case WindowKind::Label:
            return L"STATIC";
        case WindowKind::Edit:
        case WindowKind::Memo:
            return L"EDIT";
        case WindowKind::Display:
            return DisplayClass;
    }
    return L"STATIC";
}

// A class registered by an earlier instance in this process is as good as a new one.
void Register(const WNDCLASSEXW& windowClass) {
    if (RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return;
    throw std::system_error(int(GetLastError()), std::system_category(),
                            "RegisterClassExW refused a window class of the program");
}

}  // namespace

Win32WindowSystem::Win32WindowSystem(HINSTANCE instance) : instance_(instance) {
    icon_ = LoadIconW(instance_, L"MAINICON");
    smallIcon_ = HICON(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                  GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    RegisterClasses();
}

Win32WindowSystem::~Win32WindowSystem() {
    application_.reset();  // the procedures still find their records while the windows go
}

void Win32WindowSystem::RegisterClasses() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = icon_;
    wc.hIconSm = smallIcon_;

    wc.lpfnWndProc = ApplicationProc;
    wc.lpszClassName = ApplicationClass;
    Register(wc);

    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = MainFormClass;
    Register(wc);

    wc.hIcon = nullptr;
    wc.hIconSm = nullptr;
    wc.lpfnWndProc = DisplayProc;
    wc.lpszClassName = DisplayClass;
    Register(wc);
}

// The application window carries no picture of its own; it stays hidden, owns the main windows
// and answers the session's end. The main window carries the taskbar entry itself.
void Win32WindowSystem::CreateApplication(const std::wstring& caption) {
    application_.reset(CreateWindowExW(0, ApplicationClass, caption.c_str(),
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0,
                                       0, nullptr, nullptr, instance_, this));
}

HFONT Win32WindowSystem::FontFor(const FontSpec& spec) {
    for (const CachedFont& cached : fonts_) {
        const FontSpec& f = cached.spec;
        if (f.face == spec.face && f.size == spec.size && f.style == spec.style &&
            f.charset == spec.charset)
            return cached.font.get();
    }
    // A face name reaches the platform with at most 31 characters.
    std::wstring face = Utf8ToWide(spec.face);
    if (face.size() > LF_FACESIZE - 1) face.resize(LF_FACESIZE - 1);
    HFONT font = CreateFontW(FontPixelHeight(spec.size, ScreenDpi()), 0, 0, 0,
                             (spec.style & 1) ? FW_BOLD : FW_NORMAL, (spec.style & 2) != 0,
                             (spec.style & 4) != 0, (spec.style & 8) != 0, DWORD(spec.charset),
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    // Out of GDI objects: the system's dialog font keeps the texts readable. Not cached, so a
    // later window tries again.
    if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.push_back({spec, OwnedFont(font)});
    return font;
}

WindowHandle Win32WindowSystem::Create(const WindowSpec& spec) {
    const Window* parent = Find(spec.parent);
    const bool isMain = spec.kind == WindowKind::Main;
    assert((isMain || (parent && parent->hwnd)) && "a control needs a live parent window");
    if (!isMain && !(parent && parent->hwnd)) return NoWindow;

    const std::wstring text = Utf8ToWide(spec.text);
    if (isMain && !application_) CreateApplication(text);

    // The record exists before the window, so that the window's first messages find it.
    auto record = std::make_unique<Window>();
    Window& window = *record;
    window.system = this;
    window.kind = spec.kind;
    window.font = FontFor(spec.font);
    window.textColor = ToColorRef(spec.font.color);
    window.backColor = ToColorRef(spec.color);
    window.background.reset(CreateSolidBrush(window.backColor));
    windows_.push_back(std::move(record));
    const WindowHandle handle = WindowHandle(windows_.size());

    const Styles styles = StylesOf(spec.kind, spec.edge);
    const bool initialText = !IsTextControl(spec.kind);  // edits get theirs below, reported
    // A child's control ID is its WindowHandle: messages about it find its record at once.
    HWND hwnd = CreateWindowExW(
        styles.extended, ClassOf(spec.kind), initialText ? text.c_str() : L"", styles.style,
        spec.bounds.left, spec.bounds.top, std::max(spec.bounds.width, 0),
        std::max(spec.bounds.height, 0), isMain ? application_.get() : parent->hwnd,
        reinterpret_cast<HMENU>(UINT_PTR(isMain ? 0 : handle)), instance_, &window);
    if (hwnd && IsTextControl(spec.kind) &&
        !SetWindowSubclass(hwnd, EditProc, EditSubclass, reinterpret_cast<DWORD_PTR>(&window))) {
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
    if (!hwnd) {
        windows_.pop_back();
        return NoWindow;
    }
    window.hwnd = hwnd;

    SendMessageW(hwnd, WM_SETFONT, WPARAM(window.font), FALSE);
    if (IsTextControl(spec.kind))
        SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);  // no limit of its own: the system's maximum
    window.events = spec.events;

    if (isMain) {
        // Also as the window's own icons, where the shell and other programs ask for them.
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
        if (!main_) main_ = hwnd;
    }
    // Like any setting of an edit's text, the initial one is reported as a change.
    if (IsTextControl(spec.kind)) SetWindowTextW(hwnd, text.c_str());
    return handle;
}

void Win32WindowSystem::Destroy(WindowHandle window) {
    Window* self = Find(window);
    if (!self || !self->hwnd) return;
    if (self->hwnd == main_) main_ = nullptr;
    DestroyWindow(self->hwnd);
}

Win32WindowSystem::Window* Win32WindowSystem::Find(WindowHandle window) const noexcept {
    if (window == NoWindow || window > windows_.size()) return nullptr;
    return windows_[window - 1].get();
}

Win32WindowSystem::Window* Win32WindowSystem::ChildOf(HWND child) const noexcept {
    if (!child) return nullptr;
    Window* window = Find(WindowHandle(GetDlgCtrlID(child)));
    return window && window->hwnd == child ? window : nullptr;
}

void Win32WindowSystem::SetText(WindowHandle window, std::string_view text) {
    const Window* self = Find(window);
    if (!self || !self->hwnd) return;
    const std::wstring wide = Utf8ToWide(text);
    if (self->kind == WindowKind::Memo) {
        // A multi-line edit scrolls its caret to the end of a new text and back to the start,
        // copying its pixels each time; with more lines than it shows, Wine's copy brings a
        // row of the parent's background into the edit above its text, which it never
        // repaints. So the text is set unseen and the whole box drawn once afterwards.
        SendMessageW(self->hwnd, WM_SETREDRAW, FALSE, 0);
        SetWindowTextW(self->hwnd, wide.c_str());
        SendMessageW(self->hwnd, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(self->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    } else {
        SetWindowTextW(self->hwnd, wide.c_str());
    }
    if (self->hwnd == main_ && application_) SetWindowTextW(application_.get(), wide.c_str());
}

std::string Win32WindowSystem::GetText(WindowHandle window) const {
    const Window* self = Find(window);
    if (!self || !self->hwnd) return {};
    const int length = GetWindowTextLengthW(self->hwnd);
    if (length <= 0) return {};
    std::wstring wide(std::size_t(length) + 1, L'\0');
    const int copied = GetWindowTextW(self->hwnd, wide.data(), length + 1);
    wide.resize(std::size_t(std::max(copied, 0)));
    return WideToUtf8(wide);
}

int Win32WindowSystem::SelectionStart(WindowHandle window) const {
    const Window* self = Find(window);
    if (!self || !self->hwnd || !IsTextControl(self->kind)) return 0;
    DWORD start = 0;
    SendMessageW(self->hwnd, EM_GETSEL, WPARAM(&start), 0);
    return int(start);
}

void Win32WindowSystem::SetCaret(WindowHandle window, int position) {
    const Window* self = Find(window);
    if (!self || !self->hwnd || !IsTextControl(self->kind)) return;
    SendMessageW(self->hwnd, EM_SETSEL, WPARAM(position), LPARAM(position));
}

void Win32WindowSystem::SetBounds(WindowHandle window, Bounds bounds) {
    const Window* self = Find(window);
    if (!self || !self->hwnd) return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (bounds.width <= 0 || bounds.height <= 0) flags |= SWP_NOSIZE;  // keeps the size
    SetWindowPos(self->hwnd, nullptr, bounds.left, bounds.top, bounds.width, bounds.height, flags);
}

Bounds Win32WindowSystem::GetBounds(WindowHandle window) const {
    const Window* self = Find(window);
    if (!self || !self->hwnd) return {};
    RECT r{};
    GetWindowRect(self->hwnd, &r);
    if (GetWindowLongPtrW(self->hwnd, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(self->hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Extent Win32WindowSystem::ClientSize(WindowHandle window) const {
    const Window* self = Find(window);
    if (!self || !self->hwnd) return {};
    RECT r{};
    GetClientRect(self->hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

Extent Win32WindowSystem::MeasureText(const FontSpec& font, std::string_view text) {
    const std::wstring wide = Utf8ToWide(text);
    ScreenDc screen;
    SelectedObject selected(screen.Get(), FontFor(font));
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), int(wide.size()), &size);
    return {size.cx, size.cy};
}

void Win32WindowSystem::SetImage(WindowHandle window, const Image* image) {
    Window* self = Find(window);
    if (!self) return;
    self->image = image;
    Repaint(window);
}

void Win32WindowSystem::Repaint(WindowHandle window) {
    const Window* self = Find(window);
    if (self && self->hwnd) InvalidateRect(self->hwnd, nullptr, FALSE);
}

Extent Win32WindowSystem::ScreenSize() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32WindowSystem::ScreenDpi() const {
    ScreenDc screen;
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

void Win32WindowSystem::ShowMain(WindowHandle window) {
    const Window* self = Find(window);
    if (!self || !self->hwnd) return;
    ShowWindow(self->hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(self->hwnd);
    UpdateWindow(self->hwnd);
    if (HWND target = FocusTarget()) SetFocus(target);
}

}  // namespace vl
