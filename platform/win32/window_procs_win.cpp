// Message handling of the Win32 windows: translation into the seam's events, painting of the
// display's image, keyboard navigation between the focusable controls, closing and session end.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

#include "platform/win32/display_menu_win.h"
#include "platform/win32/window_system_win.h"

namespace vl {

namespace {

bool ShiftDown() noexcept {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The record a window of a class registered here was created with: kept in GWLP_USERDATA from
// WM_NCCREATE on. Null for the few messages that come before it.
template <class Record>
Record* RecordOf(HWND hwnd, UINT message, LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* record =
            static_cast<Record*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
        return record;
    }
    return reinterpret_cast<Record*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace

// Not shown: the main window carries the taskbar entry. Should the shell close it anyway, that
// takes the main window's own close path.
LRESULT CALLBACK Win32WindowSystem::ApplicationProc(HWND hwnd, UINT message, WPARAM wparam,
                                                    LPARAM lparam) {
    if (Win32WindowSystem* system = RecordOf<Win32WindowSystem>(hwnd, message, lparam)) {
        if (message == WM_CLOSE) {
            if (system->main_) PostMessageW(system->main_, WM_CLOSE, 0, 0);
            return 0;
        }
        if (message == WM_ENDSESSION && wparam) system->EndSession();
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK Win32WindowSystem::MainProc(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
    Window* self = RecordOf<Window>(hwnd, message, lparam);
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCCREATE) self->hwnd = hwnd;
    return self->system->OnMain(*self, message, wparam, lparam);
}

LRESULT CALLBACK Win32WindowSystem::DisplayProc(HWND hwnd, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
    Window* self = RecordOf<Window>(hwnd, message, lparam);
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCCREATE) self->hwnd = hwnd;
    return self->system->OnDisplay(*self, message, wparam, lparam);
}

LRESULT CALLBACK Win32WindowSystem::EditProc(HWND /*hwnd*/, UINT message, WPARAM wparam,
                                             LPARAM lparam, UINT_PTR /*subclass*/,
                                             DWORD_PTR record) {
    Window& self = *reinterpret_cast<Window*>(record);
    return self.system->OnEdit(self, message, wparam, lparam);
}

LRESULT Win32WindowSystem::OnMain(Window& self, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND hwnd = self.hwnd;
    switch (message) {
        case WM_CLOSE:
            // The component may keep the window open; otherwise the loop ends and the
            // program frees the windows after it.
            if (self.events && !self.events->CloseQuery()) return 0;
            if (hwnd == main_) {
                PostQuitMessage(0);
                return 0;
            }
            break;
        case WM_ENDSESSION:
            if (wparam) EndSession();
            return 0;
        case WM_SETFOCUS:
            if (HWND target = FocusTarget()) SetFocus(target);
            return 0;
        case WM_COMMAND:
            if (HIWORD(wparam) == EN_CHANGE) {
                const Window* control = ChildOf(reinterpret_cast<HWND>(lparam));
                if (control && control->events) control->events->TextChanged();
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            const Window* control = ChildOf(reinterpret_cast<HWND>(lparam));
            if (!control) break;
            HDC dc = reinterpret_cast<HDC>(wparam);
            SetTextColor(dc, control->textColor);
            SetBkColor(dc, control->backColor);
            return reinterpret_cast<LRESULT>(control->background.get());
        }
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(hwnd, &client);
            FillRect(reinterpret_cast<HDC>(wparam), &client, self.background.get());
            return 1;
        }
        case WM_NCDESTROY:
            if (hwnd == main_) main_ = nullptr;
            self.hwnd = nullptr;
            self.events = nullptr;
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The display's text is its window text (kept by the default procedure); it takes no focus and
// no capture, and offers a menu that copies that text.
LRESULT Win32WindowSystem::OnDisplay(Window& self, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND hwnd = self.hwnd;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole client area: erasing first would flicker
        case WM_PAINT: {
            PaintScope paint(hwnd);
            PaintImage(self, paint.Dc());
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintImage(self, reinterpret_cast<HDC>(wparam));
            return 0;
        case WM_SIZE:
            if (self.events) self.events->Resized({LOWORD(lparam), HIWORD(lparam)});
            return 0;
        case WM_CONTEXTMENU:
            ShowDisplayMenu(hwnd, lparam);
            return 0;
        case WM_NCDESTROY:
            self.hwnd = nullptr;
            self.events = nullptr;
            self.image = nullptr;
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Copies the component's image; where there is none (or it does not fit), the colour shows.
void Win32WindowSystem::PaintImage(const Window& self, HDC dc) const noexcept {
    RECT client{};
    GetClientRect(self.hwnd, &client);
    const Image* image = self.image;
    const bool whole =
        image && image->width > 0 && image->height > 0 &&
        image->pixels.size() >= std::size_t(image->width) * std::size_t(image->height);
    if (!whole || image->width < client.right || image->height < client.bottom)
        FillRect(dc, &client, self.background.get());
    if (!whole) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image->width;
    info.bmiHeader.biHeight = -image->height;  // top-down, like the image
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, DWORD(image->width), DWORD(image->height), 0, 0, 0,
                      UINT(image->height), image->pixels.data(), &info, DIB_RGB_COLORS);
}

// The edits under the subclass: Tab and Shift+Tab cycle the focus, the field also moves it with
// Down/Page Down and Up/Page Up; the memo keeps its arrow and page keys.
LRESULT Win32WindowSystem::OnEdit(Window& self, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND hwnd = self.hwnd;
    const bool field = self.kind == WindowKind::Edit;
    switch (message) {
        case WM_KEYDOWN:
            if (wparam == VK_TAB) {
                MoveFocus(hwnd, ShiftDown() ? -1 : 1);
                return 0;
            }
            if (field && (wparam == VK_DOWN || wparam == VK_NEXT)) {
                MoveFocus(hwnd, 1);
                return 0;
            }
            if (field && (wparam == VK_UP || wparam == VK_PRIOR)) {
                MoveFocus(hwnd, -1);
                return 0;
            }
            if (field && wparam == VK_RETURN) {
                if (self.events) self.events->EnterPressed();
                return 0;
            }
            break;
        case WM_CHAR:
            // The characters of keys handled above: a tab would land in the memo, and a
            // single-line edit answers Enter with a beep.
            if (wparam == L'\t') return 0;
            if (field && (wparam == L'\r' || wparam == L'\n')) return 0;
            break;
        case WM_SETFOCUS:
            lastFocus_ = hwnd;
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, EditProc, EditSubclass);
            if (lastFocus_ == hwnd) lastFocus_ = nullptr;
            self.hwnd = nullptr;
            self.events = nullptr;
            break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

// The control that had the focus last, or the first focusable one.
HWND Win32WindowSystem::FocusTarget() const noexcept {
    if (lastFocus_ && IsWindow(lastFocus_)) return lastFocus_;
    for (const auto& window : windows_)
        if (window->hwnd && IsTextControl(window->kind) && IsWindowEnabled(window->hwnd))
            return window->hwnd;
    return nullptr;
}

// Steps through the focusable controls beside `from` in the order of creation, wrapping around.
void Win32WindowSystem::MoveFocus(HWND from, int step) {
    HWND parent = GetParent(from);
    std::vector<HWND> ring;
    for (const auto& window : windows_)
        if (window->hwnd && IsTextControl(window->kind) && GetParent(window->hwnd) == parent &&
            IsWindowVisible(window->hwnd) && IsWindowEnabled(window->hwnd))
            ring.push_back(window->hwnd);
    const int count = int(ring.size());
    for (int i = 0; i < count; ++i) {
        if (ring[std::size_t(i)] != from) continue;
        SetFocus(ring[std::size_t(((i + step) % count + count) % count)]);
        return;
    }
}

// Windows is ending the session: the windows go and the program ends at once with 0, without
// taking the components down (the finalisations registered with the runtime still run).
void Win32WindowSystem::EndSession() noexcept {
    application_.reset();
    std::exit(0);
}

}  // namespace vl
