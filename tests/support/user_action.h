// One thing a user does to an edit window of the in-memory window system, so that step tables of
// the field, the memo and the whole flow share one list of actions.
#pragma once
#include <cstdint>
#include <string>

#include "platform/memory/memory_windows.h"

namespace vl::test {

struct UserAction {
    enum Act : std::uint8_t { Type, Paste, Backspace, Delete, SelectAll, Caret, Enter } act;
    std::string text = {};  // typed character by character, or pasted
    int position = 0;       // for Caret
};

void Perform(MemoryWindows& windows, WindowHandle window, const UserAction& action);

}  // namespace vl::test
