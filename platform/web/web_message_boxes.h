// Message boxes in the page: a modal in-page dialog with the box's title, its text and an OK
// button. Show returns at once; nothing in a pass follows a box, and the dialog keeps the rest of
// the page from input until the user closes it, so the effect is that of a blocking box.
#pragma once
#include "platform/core/message_box.h"

namespace vl {

class WebMessageBoxes final : public MessageBoxes {
  public:
    void Show(std::string_view text, std::string_view caption, BoxOwner owner) override;
};

}  // namespace vl
