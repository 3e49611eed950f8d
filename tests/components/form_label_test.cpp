/*
 * Checks three things against an in-memory window system that a WindowSystemScope installs: how a
 * point size becomes a pixel height, how an auto-sized label fits each caption, and how a form
 * places itself, shows itself and closes. FormTest rebuilds the windows, the scope and the form
 * for each screen size. It resets the form before the scope, and the scope before the windows it
 * points at, so no form outlives the system it was made in. Delivery starts switched off, and a
 * test turns it on with SetDelivery before RunStartup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/components/control.h"
#include "platform/components/form.h"
#include "platform/components/label.h"
#include "platform/core/codepage.h"
#include "platform/core/startup.h"
#include "platform/memory/memory_windows.h"
#include "tests/support/points.h"

namespace vl {
namespace {

TEST(FontPixelHeight, RoundsThePointSizeAtTheScreenResolution) {
    struct Case {
        int size, dpi, pixels;
    } cases[] = {{8, 96, -11}, {8, 120, -13}, {24, 96, -32}, {10, 72, -10}, {0, 96, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " pt at " + std::to_string(c.dpi) + " dpi");
        EXPECT_EQ(FontPixelHeight(c.size, c.dpi), c.pixels);
    }
}

TEST(Label, FitsItselfToEveryCaptionSetWhileItsWindowExists) {
    MemoryWindows windows;  // 8-point cells are 6 x 13
    WindowSystemScope scope(windows);
    Label label;
    label.Left = 25;
    label.Top = 15;
    label.Width = 157;
    label.Height = 17;
    label.Font.size = 8;
    // AutoSize is set before Create, yet the first check shows that creating alone keeps the
    // bounds as given.
    label.AutoSize = true;
    label.Create(NoWindow);
    EXPECT_EQ(windows.GetBounds(label.Handle()), (Bounds{25, 15, 157, 17}))
        << "no caption yet: as given";
    // Widths are the character count times the 6-pixel cell plus 1, and the height is 14: 27
    // characters give 163, "a&b" counts the ampersand for 19, and an empty caption still gives 1.
    struct Case {
        std::string caption;  // UTF-8
        Bounds bounds;
    } cases[] = {
        {"Введите виброскорость в м/с", {25, 15, 27 * 6 + 1, 14}},
        {"a&b", {25, 15, 3 * 6 + 1, 14}},
        {"", {25, 15, 1, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // SetCaption takes Windows-1251 bytes, while the window reports its text back in UTF-8, so
        // the conversion is checked both ways.
        label.SetCaption(Utf8ToCp1251(c.caption));
        EXPECT_EQ(windows.GetText(label.Handle()), c.caption);
        EXPECT_EQ(windows.GetBounds(label.Handle()), c.bounds);
        // The component's own Width must follow the resized window, not just the window's bounds.
        EXPECT_EQ(label.Width, c.bounds.width);
    }
}

using test::Answer;
using test::Recorder;

class FormTest : public ::testing::Test {
  protected:
    // Form, then scope, are reset before the windows are replaced, because each points into the
    // one made before it.
    void Create(Extent screen) {
        form.reset();
        scope.reset();
        windows.emplace(screen);
        scope.emplace(*windows);
        form.emplace();
        form->Width = 198;
        form->Height = 210;
        form->Caption = Utf8ToCp1251("перевод виброскорости  в дБ");
        // Both links point at recorders the fixture owns, so the counts stay readable after the
        // form is replaced.
        form->OnCreate = LinkTo<&Recorder::Put>(created);
        form->OnClose = LinkTo<&Recorder::Put>(closed);
        form->Create();
    }
    ~FormTest() override {
        RunStartup();  // never leave a registered procedure behind for a form that is gone
    }

    DeliveryScope delivery{false};  // a test switches it on; off again at its end
    // Kept optional so that Create can build a fresh system for each screen size.
    std::optional<MemoryWindows> windows;
    std::optional<WindowSystemScope> scope;
    std::optional<Form> form;
    Recorder created, closed;
};

TEST_F(FormTest, CentresOnTheScreenTruncating) {
    // Positions are (screen - size) / 2 in integer division: (1024 - 198) / 2 = 413, (1023 - 198)
    // / 2 = 412, and (101 - 198) / 2 = -48 where a floor would give -49.
    struct Case {
        Extent screen;
        Bounds bounds;
    } cases[] = {
        {{1024, 768}, {413, 279, 198, 210}},
        {{1023, 767}, {412, 278, 198, 210}},
        {{101, 11}, {-48, -99, 198, 210}},  // toward zero, not down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
        Create(c.screen);
        EXPECT_EQ(windows->GetBounds(form->Handle()), c.bounds);
        EXPECT_EQ(windows->GetText(form->Handle()), "перевод виброскорости  в дБ");
        // Runs this case's registered procedure before the next Create replaces the form.
        RunStartup();
    }
}

// Neither the form nor its child is visible until RunStartup runs with delivery on, and OnCreate
// fires exactly once by then.
TEST_F(FormTest, StaysHiddenUntilTheStartUpStep) {
    Create({1024, 768});
    Label child;
    child.Create(form->Handle());
    EXPECT_FALSE(windows->IsVisible(form->Handle()));
    EXPECT_FALSE(windows->IsVisible(child.Handle()));
    SetDelivery(true);
    RunStartup();
    EXPECT_TRUE(windows->IsVisible(form->Handle()));
    EXPECT_TRUE(windows->IsVisible(child.Handle()));
    EXPECT_EQ(created.Count(), 1);
}

TEST_F(FormTest, CloseQueryDecidesAndAClosingFormStopsDelivery) {
    Create({1024, 768});
    SetDelivery(true);
    RunStartup();
    // An answer of integer 1 keeps the form open: Close reports false, delivery goes on and
    // OnClose stays silent.
    Answer keepOpen{Data::Integer(1)};
    form->CloseQueryLink = LinkTo<&Answer::Get>(keepOpen);
    EXPECT_FALSE(windows->Close(form->Handle()));
    EXPECT_TRUE(Delivering());
    EXPECT_EQ(closed.Count(), 0);

    // The link still points at the same Answer, so changing its value is enough to make the next
    // close go through.
    keepOpen.value = Data::Integer(0);
    EXPECT_TRUE(windows->Close(form->Handle()));
    EXPECT_TRUE(windows->QuitPosted());
    EXPECT_EQ(closed.Count(), 1);
    EXPECT_FALSE(Delivering()) << "nothing may be delivered once the close has begun";
}

// With no CloseQueryLink the close proceeds, and delivery stops just as when an answer of 0 allows
// it.
TEST_F(FormTest, UnconnectedCloseQueryLetsTheCloseGoOn) {
    Create({1024, 768});
    SetDelivery(true);
    RunStartup();
    EXPECT_TRUE(windows->Close(form->Handle()));
    EXPECT_FALSE(Delivering());
}

}  // namespace
}  // namespace vl
