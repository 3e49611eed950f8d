/*
 * Tests the Edit component alone on in-memory windows. It checks which texts the field keeps,
 * which it refuses and puts back, where the caret ends, and which values it fires. Two Sinks
 * record every Real value fired on a change or on Enter. In the table test each case builds its
 * own field so no state carries over. The last tests check that Enter fires only a complete number
 * and that reading Value leaves the text untouched.
 */
#include "platform/components/edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/memory/memory_windows.h"
#include "tests/support/user_action.h"

namespace vl {
namespace {

struct Sink {
    std::vector<double> got;
    // The 16-bit argument is ignored; the ASSERT keeps any non-Real datum from being recorded.
    void Put(Data& d, std::uint16_t) {
        ASSERT_TRUE(d.Is(Kind::Real));
        got.push_back(d.real);
    }
};

// One user action on the field.
using Step = test::UserAction;

class EditTest : public ::testing::Test {
  protected:
    EditTest() {
        // Connected before Create, so the first test shows that the creation report fires nothing
        // even with a sink attached.
        edit.OnChange = LinkTo<&Sink::Put>(changes);
        edit.OnEnter = LinkTo<&Sink::Put>(enters);
        edit.Create(NoWindow);
    }

    void Do(WindowHandle h, const Step& s) { test::Perform(windows, h, s); }

    // Members are built in declaration order, so the window system is in scope before the edit is
    // created; they are destroyed in reverse, so the edit goes first.
    DeliveryScope delivery;
    MemoryWindows windows;
    WindowSystemScope scope{windows};
    Sink changes, enters;
    Edit edit;
};

TEST_F(EditTest, CreationArmsTheFieldWithoutFiring) {
    EXPECT_TRUE(edit.ChangeArmed);
    EXPECT_EQ(windows.ChangeReports(edit.Handle()), 1)
        << "the initial text is reported like any change";
    EXPECT_TRUE(changes.got.empty());
}

TEST_F(EditTest, KeepsNumberTextsAndFiresCompleteNumbers) {
    const std::string digits400(400, '9');
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string text;  // the field afterwards
        int caret;
        std::vector<double> fired;
    } cases[] = {
        // clang-format off
        {"each keystroke of a number fires", {{Step::Type, "12"}}, "12", 2, {1, 12}},
        {"unfinished texts fire nothing", {{Step::Type, "-1e-"}}, "-1e-", 4, {-1}},
        {"a letter is refused", {{Step::Type, "1x"}}, "1", 1, {1}},
        {"refusal restores the caret saved with the text", {{Step::Type, "12"}, {Step::Caret, "", 1}, {Step::Type, "x"}}, "12", 2, {1, 12}},
        {"refusal after an unfinished text goes back to the complete one", {{Step::Type, "1ex"}}, "1", 1, {1}},
        {"letters into an empty field leave it empty", {{Step::Type, "abc"}}, "", 0, {}},
        {"emptied field shows 0 and fires nothing", {{Step::Type, "5"}, {Step::Backspace}}, "0", 0, {5}},
        {"blank exponent is worth its digits", {{Step::Paste, "1e 5"}}, "1e 5", 4, {100000}},
        {"blank after the exponent sign", {{Step::Paste, "1e- 5"}}, "1e- 5", 5, {0.00001}},
        {"overflowing exponent is refused", {{Step::Type, "5"}, {Step::SelectAll}, {Step::Paste, "1e400"}}, "5", 1, {5}},
        {"400 digits are refused", {{Step::Paste, digits400}}, "", 0, {}},
        {"an unfinished text that cannot end finite is refused", {{Step::Paste, digits400 + "e"}}, "", 0, {}},
        {"the largest finite numbers pass", {{Step::Paste, "1.7e308"}}, "1.7e308", 7, {1.7e308}},
        {"underflow reads as zero", {{Step::Paste, "1e-400"}}, "1e-400", 6, {0}},
        {"Enter changes nothing", {{Step::Type, "5"}, {Step::Enter}}, "5", 1, {5}},
        {"Enter in an empty field leaves it empty", {{Step::Enter}}, "", 0, {}},
        {"Enter after an unfinished text keeps it", {{Step::Type, "-"}, {Step::Enter}}, "-", 1, {}},
        {"Enter on an emptied field's 0", {{Step::Type, "5"}, {Step::Backspace}, {Step::Enter}}, "0", 0, {5}},
        // clang-format on
    };
    // For example, "12" fires 1, then 12. Typing "12", moving the caret to 1 and then typing x
    // puts back "12" with the caret at 2, as saved with that text. "1e 5" reads as 1e5, and
    // "1e-400" underflows to 0 and is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit field;  // a fresh field per case
        Sink fired;
        field.OnChange = LinkTo<&Sink::Put>(fired);
        field.Create(NoWindow);
        for (const Step& s : c.steps) Do(field.Handle(), s);
        EXPECT_EQ(windows.GetText(field.Handle()), c.text);
        EXPECT_EQ(windows.SelectionStart(field.Handle()), c.caret);
        // A wrong count ends the whole test here, before the loop below indexes past the end of
        // got.
        ASSERT_EQ(fired.got.size(), c.fired.size());
        // Digit-by-digit reading: not always the nearest double.
        for (std::size_t i = 0; i < c.fired.size(); ++i)
            EXPECT_NEAR(fired.got[i], c.fired[i], std::abs(c.fired[i]) * 1e-14);
        // The field is armed again after every case, including those that ended in a refusal.
        EXPECT_TRUE(field.ChangeArmed);
    }
}

TEST_F(EditTest, EnterFiresTheCompleteNumberOnly) {
    windows.PressEnter(edit.Handle());
    EXPECT_TRUE(enters.got.empty()) << "an empty field";
    EXPECT_EQ(windows.ChangeReports(edit.Handle()), 1) << "Enter set no text";
    windows.Type(edit.Handle(), "-");
    windows.PressEnter(edit.Handle());
    EXPECT_TRUE(enters.got.empty()) << "an unfinished number";
    // The text is appended to the "-" already there, so the field reads -2.5 and Enter fires that
    // value.
    windows.Type(edit.Handle(), "2.5");
    windows.PressEnter(edit.Handle());
    EXPECT_EQ(enters.got, std::vector<double>{-2.5});
}

TEST_F(EditTest, ValueAnswersWithoutTouchingAFieldThatHoldsANumber) {
    windows.Type(edit.Handle(), "0.5");
    const int reports = windows.ChangeReports(edit.Handle());
    Data answer;
    // Reading pulls the value through a link to Value rather than waiting for a change to fire.
    Read(LinkTo<&Edit::Value>(edit), answer);
    EXPECT_TRUE(answer.Is(Kind::Real));
    EXPECT_EQ(answer.real, 0.5);
    // An unchanged report count shows the read wrote no text into the field.
    EXPECT_EQ(windows.ChangeReports(edit.Handle()), reports);
}

}  // namespace
}  // namespace vl
