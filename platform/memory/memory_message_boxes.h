// A message-box service that records every box instead of showing it; the "user" closes each
// box at once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/message_box.h"

namespace vl {

class MemoryMessageBoxes final : public MessageBoxes {
  public:
    struct Box {
        std::string text;     // Windows-1251, as shown
        std::string caption;  // Windows-1251
        BoxOwner owner;
    };

    void Show(std::string_view text, std::string_view caption, BoxOwner owner) override {
        shown.push_back({std::string(text), std::string(caption), owner});
    }

    std::vector<Box> shown;
};

}  // namespace vl
