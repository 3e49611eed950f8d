// Message boxes as a platform service: the Windows program shows real boxes, the command line
// tool prints, tests record. Texts are Windows-1251 bytes; each service converts for its output.
#pragma once
#include <string_view>

namespace vl {

enum class BoxOwner : unsigned char { MainWindow, None };

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Modal: returns when the user has closed the box. Only an OK button, no icon.
    virtual void Show(std::string_view text, std::string_view caption, BoxOwner owner) = 0;
};

// The service in use; with none set, a box is silently skipped. Set it through a MessageBoxesScope.
void SetMessageBoxes(MessageBoxes* service) noexcept;
void ShowMessageBox(std::string_view text, std::string_view caption, BoxOwner owner);

// Makes a message-box service the one in use for a scope and puts the previous one back at its end.
class MessageBoxesScope {
  public:
    explicit MessageBoxesScope(MessageBoxes& service) noexcept;
    ~MessageBoxesScope();
    MessageBoxesScope(const MessageBoxesScope&) = delete;
    MessageBoxesScope& operator=(const MessageBoxesScope&) = delete;

  private:
    MessageBoxes* saved_;
};

}  // namespace vl
