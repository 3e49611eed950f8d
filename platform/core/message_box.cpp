/*
 * Keeps one process-wide pointer to the message-box service. Scopes swap it in and restore it, and
 * ShowMessageBox forwards each box to it.
 */
#include "platform/core/message_box.h"

namespace vl {

namespace {
MessageBoxes* current = nullptr;
}

void SetMessageBoxes(MessageBoxes* service) noexcept {
    current = service;
}

// Nested scopes must end in reverse order, since each restores whatever it found.
MessageBoxesScope::MessageBoxesScope(MessageBoxes& service) noexcept : saved_(current) {
    current = &service;
}

MessageBoxesScope::~MessageBoxesScope() {
    current = saved_;
}

void ShowMessageBox(std::string_view text, std::string_view caption, BoxOwner owner) {
    if (current) current->Show(text, caption, owner);
}

}  // namespace vl
