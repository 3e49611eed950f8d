// Time from process start to the program's window being shown, for comparing programs.
#pragma once
#include <string>

namespace vl::e2e {

// Starts `exe` (a Windows path), waits up to `timeoutMs` for a visible top-level window of
// `windowClass` in that process, then closes the window and waits for the process to end.
// Returns the milliseconds to the window, or a negative number when none appeared.
double TimeToWindow(const std::wstring& exe, const std::wstring& windowClass, unsigned timeoutMs);

}  // namespace vl::e2e
