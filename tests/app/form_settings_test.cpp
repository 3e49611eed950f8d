/*
 * Checks what building ConverterForm creates. The six windows must appear in creation order with
 * their kind, parent, bounds, text, colour, edge and font, and all must stay hidden until
 * RunStartup. It also checks the form's initial state, what start-up shows, and the links the flow
 * leaves unconnected. The static_asserts pin the enum values a window system receives from these
 * settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/startup.h"
#include "tests/app/converter_fixture.h"

namespace vl {
namespace {

// The settings' numbers, as a window system receives them.
static_assert(SysColor::BtnFace == 0xFF00000F && SysColor::Window == 0xFF000005);
static_assert(EdgeStyle::Sunken == EdgeStyle{0} && EdgeStyle::Flat == EdgeStyle{1});
static_assert(Charset::Default == Charset{1});

TEST(ConverterForm, CreatesTheWindowsInOrderWithTheirSettingsAndKeepsThemHidden) {
    // The expected main position follows from this screen size: (1024 − 198) / 2 = 413 and (768 −
    // 210) / 2 = 279.
    MemoryWindows windows({1024, 768});
    WindowSystemScope scope(windows);
    ConverterForm form;
    struct Expected {
        WindowKind kind;
        Bounds bounds;  // labels fitted: 6 x 13 cells per 8-point character, plus one pixel
        std::string text;
        ColorValue colour;
        EdgeStyle edge;
        std::uint8_t fontSize;
    } expected[] = {
        // clang-format off
        {WindowKind::Main, {413, 279, 198, 210}, "перевод виброскорости  в дБ", SysColor::BtnFace, EdgeStyle::Flat, 8},
        {WindowKind::Edit, {20, 40, 50, 20}, "", SysColor::Window, EdgeStyle::Sunken, 8},
        {WindowKind::Label, {25, 15, 27 * 6 + 1, 14}, "Введите виброскорость в м/с", SysColor::BtnFace, EdgeStyle::Flat, 8},
        {WindowKind::Label, {20, 70, 27 * 6 + 1, 14}, "Значение виброскорости в дБ", SysColor::BtnFace, EdgeStyle::Flat, 8},
        // The display's window text is its DisplayText, for WM_GETTEXT and the copy menu.
        {WindowKind::Display, {20, 90, 120, 20}, "--------", SysColor::BtnFace, EdgeStyle::Flat, 24},
        {WindowKind::Memo, {15, 125, 125, 40}, "", SysColor::Window, EdgeStyle::Sunken, 8},
        // clang-format on
    };
    // Handles lists the windows in creation order, so index 0 is the main form and every later
    // window must name it as parent.
    const std::vector<WindowHandle> handles = windows.Handles();
    ASSERT_EQ(handles.size(), std::size(expected));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE("window " + std::to_string(i + 1));
        const Expected& e = expected[i];
        const WindowSpec& spec = windows.CreatedAs(handles[i]);
        EXPECT_EQ(spec.kind, e.kind);
        EXPECT_EQ(spec.parent, i == 0 ? NoWindow : handles[0]);
        // Each label text has 27 characters, which gives a width of 27 × 6 + 1 = 163 and a height
        // of 13 + 1 = 14.
        EXPECT_EQ(windows.GetBounds(handles[i]), e.bounds);
        EXPECT_EQ(windows.GetText(handles[i]), e.text);
        EXPECT_EQ(spec.color, e.colour);
        EXPECT_EQ(spec.edge, e.edge);
        EXPECT_EQ(spec.font.face, "MS Sans Serif");
        EXPECT_EQ(spec.font.size, e.fontSize);
        EXPECT_EQ(spec.font.style, FontStyle::Regular);
        EXPECT_EQ(spec.font.color, Rgb(0, 0, 0));
        EXPECT_EQ(spec.font.charset, Charset::Default);
        EXPECT_FALSE(windows.IsVisible(handles[i])) << "nothing is seen before the start-up step";
    }
    EXPECT_EQ(form.DecibelDisplay.DisplayText(), "--------");
    EXPECT_TRUE(form.VelocityEdit.ChangeArmed);
    EXPECT_EQ(form.VelocityEdit.LastValidText, "");
    EXPECT_EQ(form.VelocityEdit.LastCaret, 0);
    // Start-up runs only after the hidden state has been checked; the next test shows that
    // start-up is what makes the windows visible.
    RunStartup();
}

// The fixture has already run start-up, so the main window and the field are visible and the field
// holds the focus.
TEST_F(ConverterTest, StartUpShowsTheWindowWithTheFocusInTheField) {
    EXPECT_TRUE(windows.IsVisible(form.MainForm.Handle()));
    EXPECT_TRUE(windows.IsVisible(FieldWindow()));
    EXPECT_EQ(windows.Focus(), FieldWindow());
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(Memo(), "");
}

// Pins the wiring the flow leaves off: the field's OnEnter, ThresholdCheck's Op2 source,
// DecibelCalc's OnError and second argument link, and the memo's OnChange. AcceptHub must have
// exactly two outputs.
TEST_F(ConverterTest, LeavesUnconnectedWhatTheFlowDoesNotUse) {
    EXPECT_FALSE(form.VelocityEdit.OnEnter.Connected());
    EXPECT_FALSE(form.ThresholdCheck.Op2.Source.Connected());
    EXPECT_FALSE(form.DecibelCalc.OnError.Connected());
    ASSERT_EQ(form.DecibelCalc.ArgLinks.size(), 2u);
    EXPECT_FALSE(form.DecibelCalc.ArgLinks[1].Connected());
    EXPECT_FALSE(form.MessageMemo.OnChange.Connected());
    EXPECT_EQ(form.AcceptHub.Outs.size(), 2u);
}

}  // namespace
}  // namespace vl
