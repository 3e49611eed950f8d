// Message boxes on Win32: Windows-1251 texts shown through the wide API on every system locale.
#pragma once
#include "platform/core/message_box.h"

namespace vl {

class Win32WindowSystem;

class Win32MessageBoxes final : public MessageBoxes {
  public:
    // `windows` supplies the main window for boxes it owns; null when no window is ever created.
    explicit Win32MessageBoxes(const Win32WindowSystem* windows) noexcept : windows_(windows) {}
    void Show(std::string_view text, std::string_view caption, BoxOwner owner) override;

  private:
    const Win32WindowSystem* windows_;
};

}  // namespace vl
