#include "platform/components/memo.h"

#include "platform/core/codepage.h"
#include "platform/core/convert.h"

namespace vl {

void Memo::Create(WindowHandle parent) {
    MakeWindow(WindowKind::Memo, parent, InitialText);
}

void Memo::Add(Data& data, std::uint16_t /*index*/) {
    const Data line = ReadPoint(Line, Data(), data);
    // The box's own UTF-8 text is extended, never rebuilt from Windows-1251, so every character
    // the user typed survives, also those Windows-1251 has no byte for.
    std::string text = Windows().GetText(window_);
    if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
    text += Cp1251ToUtf8(ToText(line));
    Windows().SetText(window_, text);
    FireLater(data, OnChange, Data());
}

void Memo::Clear(Data& data, std::uint16_t /*index*/) {
    Windows().SetText(window_, "");
    FireLater(data, OnChange, Data());
}

}  // namespace vl
