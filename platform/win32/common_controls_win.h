// Start-up of the common controls library.
#pragma once

namespace vl {

// InitCommonControls, then InitCommonControlsEx for every classic class where comctl32 has it.
void InitCommonControlsLibrary() noexcept;

}  // namespace vl
