// Memo: a multi-line text box the flow appends message lines to; the user may type into it too.
#pragma once
#include <cstdint>
#include <string>

#include "platform/components/control.h"
#include "platform/core/link.h"

namespace vl {

class Memo final : public Control {
  public:
    std::string InitialText;  // Windows-1251; lines separated by "\r\n"
    Link Line;                // data: the text Add appends
    Link OnChange;            // fired with an empty value after Add and Clear

    void Create(WindowHandle parent);

    // Appends the text read through Line as a new line at the end: a line break first unless the
    // text is empty or already ends with one. Whatever is in the box stays as it is.
    void Add(Data& data, std::uint16_t index);
    void Clear(Data& data, std::uint16_t index);
};

}  // namespace vl
