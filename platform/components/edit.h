// Edit: the single-line field that keeps only number texts and delivers the number as a real.
#pragma once
#include <cstdint>
#include <string>

#include "platform/components/control.h"
#include "platform/core/link.h"

namespace vl {

class Edit final : public Control {
  public:
    std::string InitialText;    // Windows-1251
    std::string LastValidText;  // the last text that read as a complete number
    int LastCaret = 0;          // selection start saved with LastValidText
    bool ChangeArmed = false;   // a change report is acted on only while set

    Link OnChange;  // a complete number after a change of the text, as a real (fired directly)
    // The Enter key, with the number when the text is a complete number; the field stays as it is.
    Link OnEnter;

    void Create(WindowHandle parent);

    // Data point: the field's number as a real, or an empty answer. Every read checks the text
    // and may put it back (refused) or replace it by "0" (emptied).
    void Value(Data& answer, std::uint16_t index);

    void TextChanged() override;
    void EnterPressed() override;

  private:
    Data ReadNumber();
    void ReplaceText(std::string_view text);
};

}  // namespace vl
