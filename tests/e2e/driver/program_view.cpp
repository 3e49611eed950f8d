/*
 * Reads what the program shows from outside its process and turns it into a Snapshot of name and
 * value strings. FindProgram finds the visible main window by class, then sorts its descendants
 * into field, memo and display; Observe takes that ProgramView and records the rectangles, frame
 * styles, focus, capture, tooltip, labels, texts and the display decoded from screen pixels. Every
 * text goes through ReadText, whose sends have a time limit, so a hung program yields "<no
 * answer>" instead of blocking the driver. AnswerMessageBox polls for a dialog by caption,
 * describes its visible children, posts an OK click and waits for the dialog to go.
 */
#include "tests/e2e/driver/program_view.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/handles.h"
#include "tests/e2e/driver/pixel_checks.h"
#include "tests/e2e/driver/screen_capture.h"
#include "tests/e2e/driver/wide_text.h"
#include "tests/e2e/seven_segment.h"

namespace vl::e2e {
namespace {

// Each cross-process send waits at most this long; SMTO_ABORTIFHUNG also returns at once when the
// target is already hung.
constexpr UINT MessageTimeoutMs = 2000;

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    // Longer class names are cut to 255 characters; if the call fails, the zero-filled buffer
    // gives an empty name.
    GetClassNameW(window, name, 256);
    return name;
}

bool IsEdit(HWND window) {
    // Compared without regard to case, so "EDIT" and "Edit" both count.
    return lstrcmpiW(ClassOf(window).c_str(), L"Edit") == 0;
}

LONG_PTR Style(HWND window) {
    return GetWindowLongPtrW(window, GWL_STYLE);
}

// EnumChildWindows visits every descendant, not only direct children. The lambda captures nothing,
// so it converts to the callback type, and the vector reaches it through the LPARAM.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// Joins the values with single spaces: {20, 40, 50, 20} gives "20 40 50 20"; an empty list gives
// "".
std::string Numbers(std::initializer_list<long> values) {
    std::string out;
    for (long v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

// A child's rectangle in its parent's client coordinates: "left top width height".
std::string PlaceInParent(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // The RECT is treated as two POINTs, so both corners are mapped from screen coordinates to the
    // parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return Numbers({r.left, r.top, r.right - r.left, r.bottom - r.top});
}

// The frame styles that matter to the user, as words.
std::string FrameWords(HWND window) {
    // WS_CAPTION is two bits (WS_BORDER | WS_DLGFRAME), so "caption" needs both of them. The
    // array's order fixes the order of the words, for example "caption sysmenu windowedge".
    const LONG_PTR style = Style(window), ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const std::pair<LONG_PTR, const char*> words[] = {
        {(style & WS_CAPTION) == WS_CAPTION, "caption"},
        {style & WS_SYSMENU, "sysmenu"},
        {style & WS_THICKFRAME, "thickframe"},
        {style & WS_MINIMIZEBOX, "minimizebox"},
        {style & WS_MAXIMIZEBOX, "maximizebox"},
        {ex & WS_EX_WINDOWEDGE, "windowedge"},
        {ex & WS_EX_LAYERED, "layered"},
    };
    std::string out;
    for (const auto& [present, word] : words)
        if (present) out += (out.empty() ? "" : " ") + std::string(word);
    return out;
}

std::string FocusName(const ProgramView& view) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The focus is read from the GUI thread that owns the main window; "unknown" when that
    // thread's information cannot be read.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(view.main, nullptr), &info)) return "unknown";
    const HWND focus = info.hwndFocus;
    if (!focus) return "none";
    if (focus == view.display) return "display";
    if (focus == view.field) return "field";
    if (focus == view.memo) return "memo";
    if (focus == view.main) return "main";
    // A focused window that is none of the known ones is named by its class.
    return "other:" + WideToUtf8(ClassOf(focus));
}

// Which window of the program holds the mouse capture: "none" or its class.
std::string CaptureName(const ProgramView& view) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(view.main, nullptr), &info)) return "unknown";
    return info.hwndCapture ? WideToUtf8(ClassOf(info.hwndCapture)) : "none";
}

// Whether a tooltip of the program's process is on the screen: "none" or "shown".
std::string TooltipState(const ProgramView& view) {
    DWORD program = 0;
    GetWindowThreadProcessId(view.main, &program);
    // Walks every top-level tooltip window on the desktop, whichever process owns it, passing the
    // previous one as the child-after argument, and counts only the visible ones of the program's
    // process.
    for (HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr); tip;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tip, &owner);
        if (owner == program && IsWindowVisible(tip)) return "shown";
    }
    return "none";
}

std::string DisplayText(HWND display) {
    RECT client{};
    GetClientRect(display, &client);
    // The client rectangle goes to screen coordinates because the pixels come from the screen, so
    // the display must not be covered when this runs.
    MapWindowPoints(display, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return ReadDisplay(CaptureScreen(client));
}

// How much larger a label is than its text measured in the labels' font, "MS Sans Serif" at 8
// points with the pixel height the screen's DPI gives: "dx dy".
std::string MarginAroundText(HWND label, const std::wstring& text) {
    const HDC screen = GetDC(nullptr);
    // Points to pixels, rounded: at 96 DPI, -(8*96+36)/72 = -804/72 = -11, and the negative height
    // asks for a character height of 11 pixels.
    const int height = -((8 * GetDeviceCaps(screen, LOGPIXELSY)) + 36) / 72;
    const HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   0, 0, 0, 0, L"MS Sans Serif");
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent{};
    // Measures the text as one line; the label's outer size minus this extent is the margin, so "1
    // 1" means one pixel larger each way.
    GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &extent);
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    RECT r{};
    GetWindowRect(label, &r);
    return Numbers({(r.right - r.left) - extent.cx, (r.bottom - r.top) - extent.cy});
}

// The labels from top to bottom, each list joined by " | ".
struct LabelLists {
    std::string texts;
    std::string places;   // left and top in the main window's client area
    std::string margins;  // size beyond the text's
    std::string rights;   // right edge in the main window's client area
    std::string faces;    // the face the text is drawn in
};

// Collects the Static descendants (matched without regard to case) keyed by their top edge on the
// screen, so that sorting puts them top to bottom.
LabelLists Labels(HWND main) {
    std::vector<std::pair<long, HWND>> labels;
    for (HWND child : Children(main)) {
        if (lstrcmpiW(ClassOf(child).c_str(), L"Static") != 0) continue;
        RECT r{};
        GetWindowRect(child, &r);
        labels.push_back({r.top, child});
    }
    // Sorting the pairs orders by top first; labels with equal tops fall back to handle order.
    std::sort(labels.begin(), labels.end());
    LabelLists lists;
    auto append = [](std::string& list, const std::string& item) {
        list += (list.empty() ? "" : " | ") + item;
    };
    for (const auto& label : labels) {
        const std::wstring text = ReadText(label.second);
        const std::string place = PlaceInParent(label.second);
        append(lists.texts, WideToUtf8(text));
        // Keeps the first two numbers of "left top width height" by cutting at the second space:
        // "25 15 80 13" gives "25 15".
        append(lists.places, place.substr(0, place.find(' ', place.find(' ') + 1)));
        append(lists.margins, MarginAroundText(label.second, text));
        RECT r{};
        GetWindowRect(label.second, &r);
        // The right edge in the main window's client coordinates, which the test compares with the
        // client width.
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
        append(lists.rights, std::to_string(r.right));
        // LabelFace compares against the label's pixels on the screen, so the label must be
        // visible and uncovered.
        append(lists.faces, LabelFace(label.second, text));
    }
    return lists;
}

std::string OwnerName(HWND box) {
    const HWND owner = GetWindow(box, GW_OWNER);
    if (!owner) return "none";
    // "main" only when the owner is the first window of MainClass that FindWindowW finds.
    if (owner == FindWindowW(MainClass, nullptr)) return "main";
    return "other:" + WideToUtf8(ClassOf(owner));
}

// Icon handles are valid in every process, so the box's icon can be asked for from here.
bool HasIcon(HWND iconStatic) {
    DWORD_PTR icon = 0;
    // A timed-out or failed send returns zero, and this counts as no icon.
    return SendMessageTimeoutW(iconStatic, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, MessageTimeoutMs,
                               &icon) &&
           icon != 0;
}

HWND FindBox(const std::wstring& caption) {
    std::pair<const std::wstring*, HWND> search{&caption, nullptr};
    EnumWindows(
        [](HWND window, LPARAM state) {
            auto& [wanted, found] = *reinterpret_cast<std::pair<const std::wstring*, HWND>*>(state);
            // "#32770" is the dialog class. Only a visible dialog whose caption matches exactly is
            // taken; returning FALSE stops the enumeration at the first match, and the result
            // stays null when none matches.
            if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            if (ReadText(window) != *wanted) return TRUE;
            found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

}  // namespace

std::wstring ReadText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, MessageTimeoutMs,
                             &length))
        return L"<no answer>";
    // One extra character leaves room for WM_GETTEXT's terminating null, which it writes within
    // the given size.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, MessageTimeoutMs, &copied))
        return L"<no answer>";
    // Trims to the characters actually copied, never past the reported length; the trailing null
    // is dropped.
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

ProgramView FindProgram() {
    ProgramView view;
    const HWND main = FindWindowW(MainClass, nullptr);
    // With no visible main window, every handle of the view stays null.
    if (!main || !IsWindowVisible(main)) return view;
    view.main = main;
    for (HWND child : Children(main)) {
        if (IsEdit(child))
            (Style(child) & ES_MULTILINE ? view.memo : view.field) = child;
        else if (ClassOf(child) == DisplayClass)
            view.display = child;
    }
    return view;
}

Snapshot Observe(const ProgramView& view) {
    Snapshot s;
    // The driver's own ANSI code page; the test uses it to show that the Cyrillic texts do not
    // depend on code page 1251.
    s["acp"] = std::to_string(GetACP());
    s["screen"] = Numbers({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    // IsWindow also catches a main window destroyed since FindProgram; such a snapshot holds only
    // acp, screen and main.
    if (!view.main || !IsWindow(view.main)) {
        s["main"] = "absent";
        return s;
    }
    s["main"] = IsWindowVisible(view.main) ? "visible" : "hidden";
    s["caption"] = WideToUtf8(ReadText(view.main));
    RECT outer{}, client{};
    GetWindowRect(view.main, &outer);
    GetClientRect(view.main, &client);
    s["window"] =
        Numbers({outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top});
    // A client rectangle always starts at 0,0, so right and bottom are its size.
    s["client"] = Numbers({client.right, client.bottom});
    // What is left inside this outer size by a title bar and a fixed (non-sizing) frame.
    RECT frame{0, 0, 0, 0};
    // Inflating an empty rectangle gives the non-client size of a fixed frame with a caption;
    // subtracting it from the outer size gives the client size that frame would leave, which the
    // test compares with "client".
    AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_WINDOWEDGE);
    s["fixed_frame_client"] = Numbers({(outer.right - outer.left) - (frame.right - frame.left),
                                       (outer.bottom - outer.top) - (frame.bottom - frame.top)});
    s["frame"] = FrameWords(view.main);
    s["focus"] = FocusName(view);
    s["capture"] = CaptureName(view);
    s["tooltip"] = TooltipState(view);
    const LabelLists labels = Labels(view.main);
    s["labels"] = labels.texts;
    s["label_places"] = labels.places;
    s["label_margins"] = labels.margins;
    s["label_rights"] = labels.rights;
    s["label_faces"] = labels.faces;
    // The window that carries the program's taskbar entry.
    const HWND application = FindWindowW(ApplicationClass, nullptr);
    s["application"] = application ? WideToUtf8(ReadText(application)) : "<absent>";
    if (view.field) {
        s["field"] = WideToUtf8(ReadText(view.field));
        s["field_at"] = PlaceInParent(view.field);
    }
    if (view.memo) {
        s["memo"] = WideToUtf8(ReadText(view.memo));
        // An empty memo shows nothing but its background.
        if (s["memo"].empty()) s["memo_pixels"] = BlankClientArea(view.memo);
        s["memo_at"] = PlaceInParent(view.memo);
    }
    if (view.display) {
        // The display is read twice: from its pixels (only the cells shown) and through WM_GETTEXT
        // (its whole text); the two can differ.
        s["display"] = DisplayText(view.display);
        s["display_text"] = WideToUtf8(ReadText(view.display));  // what WM_GETTEXT answers
        s["display_at"] = PlaceInParent(view.display);
        RECT inside{};
        GetClientRect(view.display, &inside);
        s["display_client"] = Numbers({inside.right, inside.bottom});
    }
    return s;
}

Snapshot AnswerMessageBox(const std::wstring& caption, DWORD timeoutMs) {
    Snapshot s;
    // One deadline bounds the search; the wait for closing may run until deadline plus timeoutMs,
    // so the whole call can take up to twice timeoutMs.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    HWND box = FindBox(caption);
    while (!box && GetTickCount64() < deadline) {
        Sleep(20);  // polling interval, bounded by the deadline above
        box = FindBox(caption);
    }
    s["found"] = box ? "1" : "0";
    if (!box) return s;
    s["caption"] = WideToUtf8(ReadText(box));
    s["owner"] = OwnerName(box);
    const HWND mainWindow = FindWindowW(MainClass, nullptr);
    s["mainwindow"] = !mainWindow ? "absent" : IsWindowVisible(mainWindow) ? "visible" : "hidden";
    // The message is the box's static text; the icon, when there is one, is a static too.
    std::string buttons;
    bool icon = false;
    // Only visible descendants count. Button texts are joined in enumeration order; statics with
    // the SS_ICON type count as an icon only if they answer with a handle; for the other statics,
    // the last one's text becomes "text".
    for (HWND child : Children(box)) {
        if (!IsWindowVisible(child)) continue;
        const std::wstring cls = ClassOf(child);
        if (lstrcmpiW(cls.c_str(), L"Button") == 0)
            buttons += (buttons.empty() ? "" : " ") + WideToUtf8(ReadText(child));
        else if (lstrcmpiW(cls.c_str(), L"Static") == 0 && (Style(child) & SS_TYPEMASK) == SS_ICON)
            icon = icon || HasIcon(child);
        else if (lstrcmpiW(cls.c_str(), L"Static") == 0)
            s["text"] = WideToUtf8(ReadText(child));
    }
    s["buttons"] = buttons;
    s["icon"] = icon ? "yes" : "no";

    // Answer the box the way its OK button does, and wait for it to go.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    while (IsWindow(box) && GetTickCount64() < deadline + timeoutMs) Sleep(20);
    // "0" when the box outlived the second wait.
    s["closed"] = IsWindow(box) ? "0" : "1";
    return s;
}

}  // namespace vl::e2e
