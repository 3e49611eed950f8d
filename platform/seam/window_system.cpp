#include "platform/seam/window_system.h"

#include <cassert>

namespace vl {

namespace {
WindowSystem* current = nullptr;
}

void SetWindowSystem(WindowSystem* system) noexcept {
    current = system;
}

WindowSystem& Windows() noexcept {
    assert(current && "no window system: call SetWindowSystem() before creating visual components");
    return *current;
}

}  // namespace vl
