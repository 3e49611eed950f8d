/*
 * Turns one UserAction into the single MemoryWindows call that carries it out on the given window,
 * so step tables can replay a user's actions one after another.
 */
#include "tests/support/user_action.h"

namespace vl::test {

void Perform(MemoryWindows& windows, WindowHandle window, const UserAction& action) {
    // Only Type and Paste read text, and only Caret reads position. An act with no matching case
    // does nothing.
    switch (action.act) {
        case UserAction::Type:
            windows.Type(window, action.text);
            return;
        case UserAction::Paste:
            windows.Paste(window, action.text);
            return;
        case UserAction::Backspace:
            windows.Backspace(window);
            return;
        case UserAction::Delete:
            windows.DeleteForward(window);
            return;
        case UserAction::SelectAll:
            windows.SelectAll(window);
            return;
        case UserAction::Caret:
            windows.SetCaret(window, action.position);
            return;
        case UserAction::Enter:
            windows.PressEnter(window);
            return;
    }
}

}  // namespace vl::test
