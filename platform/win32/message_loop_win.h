// The program's message loop on Win32.
#pragma once

namespace vl {

// Runs until WM_QUIT: waits for messages, then translates and dispatches every queued one.
void RunMessageLoop();

}  // namespace vl
