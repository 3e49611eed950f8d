// Label: a static caption that can fit its size to the caption.
#pragma once
#include <string>
#include <string_view>

#include "platform/components/control.h"

namespace vl {

class Label final : public Control {
  public:
    // Fit to the caption whenever it is set while the window exists: its width + 1 by its
    // height + 1 in the label's font; left and top stay.
    bool AutoSize = false;

    void Create(WindowHandle parent);
    void SetCaption(std::string_view caption);  // Windows-1251

  private:
    void Fit();

    std::string caption_;
};

}  // namespace vl
