#include "platform/win32/message_loop_win.h"

#include <windows.h>

namespace vl {

namespace {

// Takes every queued message; false once WM_QUIT came, which is not dispatched.
bool DispatchQueued() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

}  // namespace

void RunMessageLoop() {
    // The queue is emptied before the first wait: messages posted while the windows were built
    // count as seen once peeked, and WaitMessage would not wake for them.
    while (DispatchQueued()) WaitMessage();
}

}  // namespace vl
