/*
 * Keeps each window as a heap record in a vector indexed by handle minus one; a destroyed slot
 * becomes null and is never refilled, so a handle is never reused. Program calls such as SetText
 * and SetBounds change a record directly, while the user actions go through ReplaceSelection,
 * which rewrites the UTF-8 bytes between the selection's character positions and records
 * LastUserEdit, and then through ReportChange, which counts the change and calls TextChanged.
 * Character positions become byte offsets only inside ByteOffset. Public lookups answer zero or
 * empty for an unknown handle, while internal paths use Get, which asserts the handle is live.
 */
#include "platform/memory/memory_windows.h"

#include <algorithm>
#include <cassert>

#include "platform/seam/window_frame.h"

namespace vl {

// Selection ends are in characters, not bytes; image is only borrowed, and repaints and
// changeReports are counters that tests read back.
struct MemoryWindows::Window {
    WindowSpec spec;
    Bounds bounds;
    std::string text;
    int selStart = 0;  // characters; selStart <= selEnd
    int selEnd = 0;
    bool shown = false;  // main windows only: children show with their parent
    const Image* image = nullptr;
    int repaints = 0;
    int changeReports = 0;
};

namespace {

// UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 leaves 0x80: in "é" (C3 A9),
// A9 is a continuation and C3 is not.
bool IsContinuation(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts lead bytes only, so the two-byte "é" counts once; the bytes are not checked for valid
// UTF-8.
int CharCount(std::string_view text) noexcept {
    return int(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// Byte offset of character `n` (clamped to the end).
std::size_t ByteOffset(std::string_view text, int n) noexcept {
    // n is decremented only at lead bytes, so the loop stops at the n-th one: for "aéb" (bytes a
    // C3 A9 b) and n = 2, it returns 3; n past the last character returns the size.
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (!IsContinuation(text[i]) && n-- == 0) return i;
    }
    return i;
}

// Deleting next to a memo line break takes the whole "\r\n", as a real multi-line edit does.
bool LineBreakAt(std::string_view text, int n) noexcept {
    // Backspace passes the caret minus two: in "ab\r\ncd" with the caret at 4, character 2 starts
    // "\r\n", so both go; a negative n answers false.
    return n >= 0 && text.substr(ByteOffset(text, n)).starts_with("\r\n");
}

}  // namespace

MemoryWindows::MemoryWindows(Extent screen, int dpi) : screen_(screen), dpi_(dpi) {}
// Defined here because destroying the unique_ptr members needs Window to be a complete type.
MemoryWindows::~MemoryWindows() = default;

MemoryWindows::Window* MemoryWindows::Find(WindowHandle window) const noexcept {
    // Handle 0, a handle never given out, and a destroyed slot (null) all give nullptr.
    if (window == NoWindow || window > windows_.size()) return nullptr;
    return windows_[window - 1].get();
}

MemoryWindows::Window& MemoryWindows::Get(WindowHandle window) const {
    Window* w = Find(window);
    assert(w &&
           "no such window: ask only for handles the window system gave out and did not destroy");
    return *w;
}

bool MemoryWindows::Editable(WindowHandle window) const noexcept {
    const Window* w = Find(window);
    // Only edits and memos accept the user's text actions; an unknown handle is not editable.
    return w && (w->spec.kind == WindowKind::Edit || w->spec.kind == WindowKind::Memo);
}

WindowHandle MemoryWindows::Create(const WindowSpec& spec) {
    auto w = std::make_unique<Window>();
    w->spec = spec;
    w->bounds = spec.bounds;
    w->text = spec.text;
    windows_.push_back(std::move(w));
    // The handle is the new vector size, so the first window is 1; the record is stored before
    // ReportChange so the callback can already query it.
    const auto handle = WindowHandle(windows_.size());
    // A single-line edit reports its initial text.
    if (spec.kind == WindowKind::Edit) ReportChange(handle);
    return handle;
}

void MemoryWindows::Destroy(WindowHandle window) {
    if (!Find(window)) return;
    // Children go with their parent, as real windows do.
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        // Recursion runs before this window is reset, so grandchildren go first; slots already
        // destroyed are null and skipped.
        if (windows_[i] && windows_[i]->spec.parent == window) Destroy(WindowHandle(i + 1));
    }
    if (focus_ == window) focus_ = NoWindow;
    // A real window may paint until it is gone, so look at its image once more: a component that
    // frees its image before its window is caught here (by the sanitizers).
    if (const Image* image = windows_[window - 1]->image; image && !image->pixels.empty()) {
        [[maybe_unused]] volatile std::uint32_t lastLook = image->pixels.front();
    }
    // Reset rather than erase, so every other handle keeps its index.
    windows_[window - 1].reset();
}

void MemoryWindows::SetText(WindowHandle window, std::string_view text) {
    Window* w = Find(window);
    if (!w) return;
    w->text = text;
    // The caret goes to 0 on every set, whether or not the text changed.
    w->selStart = w->selEnd = 0;
    if (w->spec.kind == WindowKind::Edit) ReportChange(window);
}

std::string MemoryWindows::GetText(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->text : std::string();
}

int MemoryWindows::SelectionStart(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->selStart : 0;
}

void MemoryWindows::SetCaret(WindowHandle window, int position) {
    Select(window, position, position);
}

void MemoryWindows::SetBounds(WindowHandle window, Bounds bounds) {
    Window* w = Find(window);
    if (!w) return;
    const Extent before = ClientSize(window);
    w->bounds = bounds;
    const Extent after = ClientSize(window);
    // Only a display with events hears about it, and only when the client size changed: moving a
    // 100 x 50 display does nothing, widening it to 120 reports {120, 50}.
    if (w->spec.kind == WindowKind::Display && after != before && w->spec.events)
        w->spec.events->Resized(after);
}

Bounds MemoryWindows::GetBounds(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->bounds : Bounds{};
}

Extent MemoryWindows::ClientSize(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? ClientExtent(w->spec.kind, w->spec.edge, w->bounds) : Extent{};
}

Extent MemoryWindows::MeasureText(const FontSpec& font, std::string_view text) {
    // Style, face and charset are ignored; a 10-point font gives (33 / 4) = 8 by 16, so "ab"
    // measures 16 x 16.
    const int cellWidth = (3 * font.size + 3) / 4;
    const int cellHeight = font.size + font.size / 2 + 1;
    return {cellWidth * CharCount(text), cellHeight};
}

void MemoryWindows::SetImage(WindowHandle window, const Image* image) {
    if (Window* w = Find(window)) w->image = image;
}

void MemoryWindows::Repaint(WindowHandle window) {
    if (Window* w = Find(window)) ++w->repaints;
}

void MemoryWindows::ShowMain(WindowHandle window) {
    Window* w = Find(window);
    if (!w) return;
    w->shown = true;
    const Window* focused = Find(focus_);
    // Only direct children count; otherwise the first editable direct child in creation order gets
    // the focus, and failing that the main window itself.
    if (focused && focused->spec.parent == window) return;  // the control that had it last
    for (WindowHandle h : Handles()) {
        if (Editable(h) && Get(h).spec.parent == window) {
            focus_ = h;
            return;
        }
    }
    focus_ = window;
}

bool MemoryWindows::ReplaceSelection(WindowHandle window, std::string_view insert) {
    Window& w = Get(window);
    // Nothing to delete and nothing to insert is the one case with no change.
    if (w.selStart == w.selEnd && insert.empty()) return false;
    const std::size_t from = ByteOffset(w.text, w.selStart);
    const std::size_t to = ByteOffset(w.text, w.selEnd);
    w.text.replace(from, to - from, insert);
    // The caret lands after the insert: in "abc" with 1..2 selected, inserting "xé" gives "axéc"
    // and caret 3.
    w.selStart = w.selEnd = w.selStart + CharCount(insert);
    // Recorded before ReportChange, so LastUserEdit shows the text before the program reacted.
    lastEdit_ = {window, w.text, w.selStart};
    return true;
}

void MemoryWindows::ReportChange(WindowHandle window) {
    Window& w = Get(window);
    // Counts program SetText reports on edits as well as user actions.
    ++w.changeReports;
    // May re-enter SetText: hold no reference after.
    if (w.spec.events) w.spec.events->TextChanged();
}

bool MemoryWindows::TypeChar(WindowHandle window, std::string_view character) {
    assert(CharCount(character) == 1 &&
           "TypeChar takes exactly one UTF-8 character: use Type for more");
    // Each of "\r" and "\n" counts as an Enter press on its own.
    if (character == "\r" || character == "\n") return PressEnter(window);
    // Editable is checked first because ReplaceSelection asserts on an unknown handle.
    if (!Editable(window) || !ReplaceSelection(window, character)) return false;
    ReportChange(window);
    return true;
}

bool MemoryWindows::Type(WindowHandle window, std::string_view text) {
    bool changed = false;
    for (std::size_t i = 0; i < text.size();) {
        // A character is its lead byte plus the continuation bytes after it, and each goes through
        // TypeChar, so each reports separately.
        std::size_t end = i + 1;
        while (end < text.size() && IsContinuation(text[end])) ++end;
        changed |= TypeChar(window, text.substr(i, end - i));
        i = end;
    }
    return changed;
}

bool MemoryWindows::Paste(WindowHandle window, std::string_view text) {
    if (!Editable(window)) return false;
    if (Get(window).spec.kind == WindowKind::Edit)
        text = text.substr(0, text.find_first_of("\r\n"));
    if (text.empty() || !ReplaceSelection(window, text)) return false;
    ReportChange(window);
    return true;
}

bool MemoryWindows::Backspace(WindowHandle window) {
    if (!Editable(window)) return false;
    Window& w = Get(window);
    if (w.selStart == w.selEnd) {
        if (w.selStart == 0) return false;
        // With a selection, only the selection is deleted; at position 1 the check gets -1 and
        // steps back one.
        w.selStart -= LineBreakAt(w.text, w.selStart - 2) ? 2 : 1;
    }
    // The selection is non-empty here, so ReplaceSelection always changes the text.
    ReplaceSelection(window, {});
    ReportChange(window);
    return true;
}

bool MemoryWindows::DeleteForward(WindowHandle window) {
    if (!Editable(window)) return false;
    Window& w = Get(window);
    if (w.selStart == w.selEnd) {
        if (w.selEnd == CharCount(w.text)) return false;
        // Stops at the character count, not the byte size; before "\r\n" both characters are
        // taken.
        w.selEnd += LineBreakAt(w.text, w.selEnd) ? 2 : 1;
    }
    ReplaceSelection(window, {});
    ReportChange(window);
    return true;
}

bool MemoryWindows::PressEnter(WindowHandle window) {
    if (!Editable(window)) return false;
    if (Get(window).spec.kind == WindowKind::Edit) {
        if (WindowEvents* events = Get(window).spec.events) events->EnterPressed();
        // An edit's text is unchanged by Enter, so nothing is reported and the answer is false.
        return false;
    }
    ReplaceSelection(window, "\r\n");
    ReportChange(window);
    return true;
}

void MemoryWindows::Select(WindowHandle window, int start, int end) {
    Window* w = Find(window);
    if (!w) return;
    const int length = CharCount(w->text);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // Both ends are clamped and then ordered: Select(w, 5, 2) on a three-character text gives
    // 2..3.
    w->selStart = std::min(start, end);
    w->selEnd = std::max(start, end);
}

void MemoryWindows::SelectAll(WindowHandle window) {
    Select(window, 0, CharCount(GetText(window)));
}

bool MemoryWindows::Close(WindowHandle window) {
    Window* w = Find(window);
    if (!w || w->spec.kind != WindowKind::Main) return false;
    // Without events the window always agrees; the window is not destroyed, only the quit flag is
    // set.
    if (w->spec.events && !w->spec.events->CloseQuery()) return false;
    quitPosted_ = true;
    return true;
}

std::vector<WindowHandle> MemoryWindows::Handles() const {
    std::vector<WindowHandle> live;
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        // Null slots are destroyed windows, so the order is that of creation.
        if (windows_[i]) live.push_back(WindowHandle(i + 1));
    }
    return live;
}

const WindowSpec& MemoryWindows::CreatedAs(WindowHandle window) const {
    // The spec as created, not the current text or bounds; the reference lives in the record and
    // lasts only until Destroy.
    return Get(window).spec;
}

bool MemoryWindows::IsVisible(WindowHandle window) const noexcept {
    // Walks up to the top-level ancestor and answers its shown flag; a child's own flag is never
    // read, and a missing ancestor gives false.
    for (const Window* w = Find(window); w; w = Find(w->spec.parent)) {
        if (w->spec.parent == NoWindow) return w->shown;
    }
    return false;
}

const Image* MemoryWindows::ImageOf(WindowHandle window) const noexcept {
    const Window* w = Find(window);
    return w ? w->image : nullptr;
}

int MemoryWindows::RepaintCount(WindowHandle window) const noexcept {
    const Window* w = Find(window);
    return w ? w->repaints : 0;
}

int MemoryWindows::ChangeReports(WindowHandle window) const noexcept {
    const Window* w = Find(window);
    return w ? w->changeReports : 0;
}

}  // namespace vl
