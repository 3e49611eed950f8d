// VisualStrings: holds a text and answers it on its data point.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/data.h"

namespace vl {

class VisualStrings {
  public:
    void SetText(std::string_view text) { text_ = vl::Text(text); }  // Windows-1251

    // Data point: the stored text as a string.
    void Text(Data& answer, std::uint16_t index) const;

  private:
    vl::Text text_;
};

}  // namespace vl
