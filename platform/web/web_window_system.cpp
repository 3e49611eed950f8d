/*
 * Mirrors each window as a page element through the vl_dom_ functions and keeps a record per
 * handle (spec, bounds, borrowed image, text, alive flag) in a vector indexed by handle minus one
 * that never shrinks. Edit and memo texts and the caret live in the page and are read back from
 * it; other texts are answered from the record. The page's own events enter through the exported C
 * functions, which forward to the instance given to SetPageWindows and become TextChanged or
 * EnterPressed for single-line edits only.
 */
#include "platform/web/web_window_system.h"

#include <cassert>

#include "platform/seam/window_frame.h"
#include "platform/web/dom.h"

namespace vl {

namespace {

// Null until SetPageWindows; page events arriving before then are dropped.
WebWindowSystem* pageWindows = nullptr;

// The page's logical inch, as on a screen at 100 %.
constexpr int PageDpi = 96;

int FontPixels(const FontSpec& font) noexcept {
    // Negates the negative window-system height: 8 points gives (768 + 36) / 72 = 11 pixels.
    return -FontPixelHeight(font.size, PageDpi);
}

int Length(std::string_view text) noexcept {
    return int(text.size());
}

}  // namespace

void SetPageWindows(WebWindowSystem* windows) noexcept {
    pageWindows = windows;
}

WebWindowSystem::WebWindowSystem() = default;

WebWindowSystem::~WebWindowSystem() {
    // Walks from the newest handle down; Destroy ignores handles already dead, such as children
    // removed with their parent.
    for (std::size_t i = windows_.size(); i > 0; --i) Destroy(WindowHandle(i));
}

WebWindowSystem::Window* WebWindowSystem::Find(WindowHandle window) noexcept {
    if (window == NoWindow || window > windows_.size()) return nullptr;
    Window& w = windows_[window - 1];
    // Destroyed windows keep their slot with alive false, so handles stay stable.
    return w.alive ? &w : nullptr;
}

const WebWindowSystem::Window* WebWindowSystem::Find(WindowHandle window) const noexcept {
    return const_cast<WebWindowSystem*>(this)->Find(window);
}

WindowHandle WebWindowSystem::Create(const WindowSpec& spec) {
    windows_.push_back({spec, spec.bounds, nullptr, spec.text, true});
    const auto handle = WindowHandle(windows_.size());
    vl_dom_create(handle, int(spec.kind), spec.parent, spec.text.data(), Length(spec.text),
                  FontPixels(spec.font), int(spec.edge));
    Place(handle);
    // The record is pushed and placed before the report, so the callback can query this handle.
    if (spec.kind == WindowKind::Edit) ReportChange(handle);  // an edit reports its initial text
    return handle;
}

void WebWindowSystem::Destroy(WindowHandle window) {
    if (!Find(window)) return;
    // Children go with their parent, as real windows do.
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i].alive && windows_[i].spec.parent == window) Destroy(WindowHandle(i + 1));
    }
    // Marked dead rather than removed, so no later handle shifts.
    windows_[window - 1].alive = false;
    vl_dom_destroy(window);
}

void WebWindowSystem::SetText(WindowHandle window, std::string_view text) {
    Window* w = Find(window);
    if (!w) return;
    // A display keeps its text for screen readers (the canvas's label); the main window's text
    // is the page's title and heading.
    w->text = text;
    vl_dom_set_text(window, text.data(), Length(text));
    if (w->spec.kind == WindowKind::Edit) ReportChange(window);
}

std::string WebWindowSystem::GetText(WindowHandle window) const {
    const Window* w = Find(window);
    if (!w) return {};
    if (w->spec.kind != WindowKind::Edit && w->spec.kind != WindowKind::Memo) return w->text;
    // The user may have typed in the page, so the text is read from there: its byte size first,
    // then a copy into a buffer of that size.
    std::string text(std::size_t(vl_dom_text_size(window)), '\0');
    vl_dom_copy_text(window, text.data(), int(text.size()));
    return text;
}

int WebWindowSystem::SelectionStart(WindowHandle window) const {
    return Find(window) ? vl_dom_selection_start(window) : 0;
}

void WebWindowSystem::SetCaret(WindowHandle window, int position) {
    if (Find(window)) vl_dom_set_caret(window, position);
}

void WebWindowSystem::SetBounds(WindowHandle window, Bounds bounds) {
    Window* w = Find(window);
    if (!w) return;
    const Extent before = ClientSize(window);
    w->bounds = bounds;
    // The page element must follow the new bounds before Resized runs, so the component sees a
    // placed window.
    Place(window);
    const Extent after = ClientSize(window);
    if (w->spec.kind == WindowKind::Display && after != before && w->spec.events)
        w->spec.events->Resized(after);
}

Bounds WebWindowSystem::GetBounds(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->bounds : Bounds{};
}

Extent WebWindowSystem::ClientSize(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? ClientExtent(w->spec.kind, w->spec.edge, w->bounds) : Extent{};
}

Extent WebWindowSystem::MeasureText(const FontSpec& font, std::string_view text) {
    // The page measures in its own pixels and receives the style bits; face and charset are not
    // passed.
    Extent size;
    vl_dom_measure(text.data(), Length(text), FontPixels(font), font.style, &size.width,
                   &size.height);
    return size;
}

void WebWindowSystem::SetImage(WindowHandle window, const Image* image) {
    if (Window* w = Find(window)) w->image = image;
}

void WebWindowSystem::Repaint(WindowHandle window) {
    const Window* w = Find(window);
    // A window with no image paints nothing; the page copies the pixels it is given.
    if (!w || !w->image) return;
    const Image& image = *w->image;
    assert(image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) &&
           "an image's pixel count must match its size: resize both together");
    vl_dom_paint(window, image.pixels.data(), image.width, image.height);
}

Extent WebWindowSystem::ScreenSize() const {
    return {vl_dom_screen_width(), vl_dom_screen_height()};
}

int WebWindowSystem::ScreenDpi() const {
    return PageDpi;
}

void WebWindowSystem::ShowMain(WindowHandle window) {
    if (Find(window)) vl_dom_show(window);
}

void WebWindowSystem::UserChangedText(WindowHandle window) {
    const Window* w = Find(window);
    // Memos take user typing without any report; dead or unknown handles are ignored.
    if (w && w->spec.kind == WindowKind::Edit) ReportChange(window);
}

void WebWindowSystem::UserPressedEnter(WindowHandle window) {
    const Window* w = Find(window);
    if (w && w->spec.kind == WindowKind::Edit && w->spec.events) w->spec.events->EnterPressed();
}

// The page places the main window's region itself and sizes it to the client area.
void WebWindowSystem::Place(WindowHandle window) {
    // A 400 x 300 main window becomes a 394 x 275 element at 0, 0; other windows keep their outer
    // bounds in the parent's client coordinates.
    const Window& w = windows_[window - 1];
    if (w.spec.kind == WindowKind::Main) {
        const Extent client = ClientSize(window);
        vl_dom_set_bounds(window, 0, 0, client.width, client.height);
    } else {
        vl_dom_set_bounds(window, w.bounds.left, w.bounds.top, w.bounds.width, w.bounds.height);
    }
}

void WebWindowSystem::ReportChange(WindowHandle window) {
    // Indexes directly, so the caller must pass a live handle; the events pointer is read before
    // the call, and nothing in the record is touched after it.
    WindowEvents* events = windows_[window - 1].spec.events;
    if (events) events->TextChanged();  // may re-enter SetText, which may grow windows_
}

}  // namespace vl

// The page's events, called from dom_library.js.
extern "C" {

// The used attribute keeps the exported function from being discarded, though no C++ code calls
// it.
[[gnu::used]] void vl_web_text_changed(std::uint32_t handle) {
    if (vl::pageWindows) vl::pageWindows->UserChangedText(handle);
}

[[gnu::used]] void vl_web_enter(std::uint32_t handle) {
    if (vl::pageWindows) vl::pageWindows->UserPressedEnter(handle);
}
}
