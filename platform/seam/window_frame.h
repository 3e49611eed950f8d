// The frame around a window's client area, in the classic Windows metrics that the program's
// layout was made for: a main window's 3-pixel border and 22-pixel caption row, an edit's 2-pixel
// sunken edge or 1-pixel plain border. The window systems that draw their own frames use it.
#pragma once
#include <algorithm>

#include "platform/seam/window_system.h"

namespace vl {

inline constexpr int MainBorder = 3;
inline constexpr int MainCaption = 22;
inline constexpr int SunkenEdgeWidth = 2;
inline constexpr int PlainBorderWidth = 1;

// The client area of a window of `kind` with outer `bounds`; never negative.
constexpr Extent ClientExtent(WindowKind kind, EdgeStyle edge, Bounds bounds) noexcept {
    int side = 0, top = 0, bottom = 0;
    switch (kind) {
        case WindowKind::Main:
            side = bottom = MainBorder;
            top = MainCaption;
            break;
        case WindowKind::Edit:
        case WindowKind::Memo:
            side = top = bottom = edge == EdgeStyle::Flat ? PlainBorderWidth : SunkenEdgeWidth;
            break;
        case WindowKind::Label:
        case WindowKind::Display:
            break;
    }
    return {std::max(bounds.width - 2 * side, 0), std::max(bounds.height - top - bottom, 0)};
}

}  // namespace vl
