/*
 * Builds the converter window. CreateComponents gives each component its geometry, colours,
 * captions and settings, and creates each window under the main form's handle. MakeLinks then
 * wires the components into one flow: editing the field makes ThresholdCheck compare its value. A
 * value below the threshold adds ErrorText's line to the memo; any other value triggers AcceptHub,
 * which clears the memo and runs DecibelCalc, and DecibelCalc's result goes to the LED display.
 * The constructor makes the links only after every component exists.
 */
#include "app/form/converter_form.h"

#include "platform/core/codepage.h"

namespace vl {

namespace {

constexpr ColorValue Black = Rgb(0, 0, 0);
constexpr ColorValue Green = Rgb(0, 0xFF, 0);
constexpr ColorValue DarkGreen = Rgb(0, 0x80, 0);

// The font of every window.
const FontSpec CommonFont{"MS Sans Serif", 8, FontStyle::Regular, Black, Charset::Default};

// Position, size, colour, edge and the common font of a control.
void Place(Control& c, Bounds b, ColorValue colour, EdgeStyle edge) {
    c.Left = b.left;
    c.Top = b.top;
    c.Width = b.width;
    c.Height = b.height;
    c.Color = colour;
    c.Edge = edge;
    c.Font = CommonFont;
}

}  // namespace

ConverterForm::ConverterForm() {
    CreateComponents();
    MakeLinks();
}

void ConverterForm::CreateComponents() {
    Place(MainForm, {0, 0, 198, 210}, SysColor::BtnFace, EdgeStyle::Flat);
    // Captions are converted from UTF-8 to code page 1251 before they are set.
    MainForm.Caption = Utf8ToCp1251("перевод виброскорости  в дБ");  // two blanks, as designed
    MainForm.Create();
    // Every control below is created as a child of this handle, so MainForm.Create must come
    // first.
    const WindowHandle main = MainForm.Handle();

    Place(VelocityEdit, {20, 40, 50, 20}, SysColor::Window, EdgeStyle::Sunken);
    VelocityEdit.Create(main);

    Place(InputLabel, {25, 15, 157, 17}, SysColor::BtnFace, EdgeStyle::Flat);
    InputLabel.AutoSize = true;
    InputLabel.Create(main);
    InputLabel.SetCaption(Utf8ToCp1251("Введите виброскорость в м/с"));

    Place(ResultLabel, {20, 70, 157, 17}, SysColor::BtnFace, EdgeStyle::Flat);
    ResultLabel.AutoSize = true;
    ResultLabel.Create(main);
    ResultLabel.SetCaption(Utf8ToCp1251("Значение виброскорости в дБ"));

    // Place sets the common font, so the display's font size and colours are changed after it.
    Place(DecibelDisplay, {20, 90, 120, 20}, SysColor::BtnFace, EdgeStyle::Flat);
    DecibelDisplay.Font.size = 24;  // never seen: the display draws its whole area
    DecibelDisplay.BackColor = Black;
    DecibelDisplay.LitColor = Green;
    DecibelDisplay.UnlitColor = DarkGreen;
    DecibelDisplay.ShowUnlit = false;
    DecibelDisplay.DigitAlign = DigitAlignValue::Left;
    DecibelDisplay.SetDisplayText("--------");
    DecibelDisplay.Create(main);

    DecibelCalc.SetArgCount(2);
    DecibelCalc.SetFormula("20.0 * lg( %1 * 20000000.0 )");
    DecibelCalc.ResultKind = ResultKindValue::Real;
    DecibelCalc.SetDefaultValue(0.0);
    DecibelCalc.SetDegrees(false);

    Place(MessageMemo, {15, 125, 125, 40}, SysColor::Window, EdgeStyle::Sunken);
    MessageMemo.Create(main);

    ThresholdCheck.CompareKind = CompareKindValue::Less;
    // Op1 is linked to the field's value in MakeLinks; with CompareKind Less, ThresholdCheck tests
    // that value against this Op2 value.
    ThresholdCheck.Op2.Default = Data::Real(1e-07);

    ErrorText.SetText(Utf8ToCp1251("Введите число большее нуля!!!"));

    AcceptHub.SetOutCount(2);
}

// Left unconnected: VelocityEdit.OnEnter, ThresholdCheck's Op2 link, DecibelCalc.OnError (a
// failed calculation shows the evaluator's message box), DecibelCalc's %2, MessageMemo.OnChange.
void ConverterForm::MakeLinks() {
    VelocityEdit.OnChange = LinkTo<&IfElse::Compare>(ThresholdCheck, 0);
    DecibelCalc.OnResult = LinkTo<&LedNumber::SetValue>(DecibelDisplay, 0);
    DecibelCalc.ArgLinks[0] = LinkTo<&Edit::Value>(VelocityEdit, 0);
    MessageMemo.Line = LinkTo<&VisualStrings::Text>(ErrorText, 0);
    ThresholdCheck.OnTrue = LinkTo<&Memo::Add>(MessageMemo, 0);
    ThresholdCheck.OnFalse = LinkTo<&Hub::Trigger>(AcceptHub, 0);
    ThresholdCheck.Op1.Source = LinkTo<&Edit::Value>(VelocityEdit, 0);
    AcceptHub.Outs[0] = LinkTo<&Memo::Clear>(MessageMemo, 1);
    AcceptHub.Outs[1] = LinkTo<&MathParse::Calculate>(DecibelCalc, 0);
}

}  // namespace vl
