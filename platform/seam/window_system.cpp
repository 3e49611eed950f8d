/*
 * Holds the window system in use in one file-level pointer; each WindowSystemScope saves the
 * previous pointer and restores it, so nested scopes unwind in reverse order.
 */
#include "platform/seam/window_system.h"

#include "platform/core/check.h"

namespace vl {

namespace {
WindowSystem* current = nullptr;
}

void SetWindowSystem(WindowSystem* system) noexcept {
    current = system;
}

WindowSystem& Windows() noexcept {
    VL_CHECK(current, "no window system: declare a WindowSystemScope before the visual components");
    return *current;
}

WindowSystemScope::WindowSystemScope(WindowSystem& system) noexcept : saved_(current) {
    current = &system;
}

WindowSystemScope::~WindowSystemScope() {
    current = saved_;
}

}  // namespace vl
