#include "platform/components/edit.h"

#include <cmath>

#include "platform/components/number_text.h"
#include "platform/core/codepage.h"

namespace vl {

namespace {

// A complete number the flow can carry: one that overflows to infinity is refused like any
// other unreadable text, so no infinity ever reaches the comparison or the display.
bool FiniteNumber(std::string_view text, double& value) {
    if (!NumberText(text)) return false;
    value = NumberValue(text);
    return std::isfinite(value);
}

}  // namespace

void Edit::Create(WindowHandle parent) {
    MakeWindow(WindowKind::Edit, parent, InitialText);
    LastValidText = InitialText;
}

void Edit::Value(Data& answer, std::uint16_t /*index*/) {
    answer = ReadNumber();
}

Data Edit::ReadNumber() {
    const std::string text = Utf8ToCp1251(Windows().GetText(window_));
    const int caret = Windows().SelectionStart(window_);
    double value = 0;
    if (FiniteNumber(text, value)) {
        LastValidText = text;
        LastCaret = caret;
        return Data::Real(value);
    }
    if (!FiniteNumber(text + '0', value)) {
        ReplaceText(LastValidText);
        Windows().SetCaret(window_, LastCaret);
        return Data();
    }
    // An unfinished number ("-", "5e-") stays as typed; an emptied field becomes "0".
    if (text.empty()) {
        LastValidText.assign(1, '0');
        ReplaceText(LastValidText);
    }
    return Data();
}

void Edit::ReplaceText(std::string_view text) {
    ChangeArmed = false;  // the report this replacement causes comes back at once: ignore it
    Windows().SetText(window_, Cp1251ToUtf8(text));
}

void Edit::TextChanged() {
    if (ChangeArmed) {
        Data record = ReadNumber();
        if (record.Is(Kind::Real)) Fire(OnChange, record);
    }
    ChangeArmed = true;
}

// Enter only looks at the text: it neither puts a refused text back nor turns an empty field into
// "0", so a key that is meant to change nothing changes nothing.
void Edit::EnterPressed() {
    double value = 0;
    if (!FiniteNumber(Utf8ToCp1251(Windows().GetText(window_)), value)) return;
    Data record = Data::Real(value);
    Fire(OnEnter, record);
}

}  // namespace vl
