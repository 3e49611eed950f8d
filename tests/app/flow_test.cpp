/*
 * Drives the real converter form, started as the program starts it, through scripted user actions
 * and checks what the field, memo, display and message boxes hold afterwards. Each table row runs
 * on its own freshly built fixture, so no row sees another's state. The memo is compared against
 * Lines, which expands each M into the rejection line. A second test paints a separate
 * eight-character LedNumber to show that the form's display cuts the level's text off. A third
 * checks that nothing reaches the display or memo once the main window has been closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/led_number.h"
#include "platform/core/codepage.h"
#include "tests/app/converter_fixture.h"
#include "tests/support/user_action.h"

namespace vl {
namespace {

// One user action: on the velocity field unless it says memo.
struct Step {
    test::UserAction::Act act;
    // Typed or pasted text; it stays empty for actions such as Enter, SelectAll or Backspace.
    std::string text = {};
    bool onMemo = false;
};
// Names the third initializer in the rows, so {S::Type, "x", OnMemo} reads as typing into the
// memo.
constexpr bool OnMemo = true;

// The memo as expected: "M" stands for one rejection line.
std::string Lines(std::string_view pattern) {
    std::string out;
    // Every other character, including the \r and \n of a break, is copied as it stands:
    // Lines("M\r\nM") gives two rejection lines joined by one CRLF.
    for (char c : pattern) {
        if (c == 'M')
            out += RejectionLine;
        else
            out += c;
    }
    return out;
}

// Adds only the routing of a Step to the field or the memo on top of the fixture.
class Flow : public ConverterTest {
  public:
    void Do(const Step& s) {
        test::Perform(windows, s.onMemo ? MemoWindow() : FieldWindow(), {s.act, s.text});
    }
};

// Each row starts from a fresh program: empty field, empty memo, the display's dashes.
struct Row {
    const char* name;
    std::vector<Step> steps;
    std::string field;
    std::string memo;   // "M" is one rejection line, "\r\n" a line break
    std::string shown;  // the first eight characters of the display's text
    int redraws;        // accepted passes, each redrawing the display once
    int boxes = 0;      // calculation-error message boxes
};

// Built once, on first use, and shared by every run of EdgeCases. For example, "0,5" leaves "05"
// because the comma is refused and the 5 then lands after the 0. "1.2." counts three accepted
// passes, for 1, 1. and 1.2, before the second point is refused. "9e300" times 20000000 passes the
// largest double, so the evaluator's box appears and the dashes stay.
const std::vector<Row>& Rows() {
    using S = test::UserAction;
    // clang-format off
    static const std::vector<Row> rows = {
        {"types 0", {{S::Type, "0"}}, "0", "M", "--------", 0},
        {"then a point", {{S::Type, "0."}}, "0.", "M\r\nM", "--------", 0},
        {"then 5", {{S::Type, "0.5"}}, "0.5", "", "140", 1},
        {"types 1", {{S::Type, "1"}}, "1", "", "146.0205", 1},
        {"pastes 0.001", {{S::Paste, "0.001"}}, "0.001", "", "86.02059", 1},
        {"types a minus sign", {{S::Type, "-"}}, "-", "", "--------", 0},
        {"then 1", {{S::Type, "-1"}}, "-1", "M", "--------", 0},
        {"types 1e-8: 1e and 1e- are unfinished", {{S::Type, "1e-"}}, "1e-", "", "146.0205", 1},
        {"types 1e-8", {{S::Type, "1e-8"}}, "1e-8", "M", "146.0205", 1},
        {"pastes 0.0000001, read slightly above 1e-7", {{S::Paste, "0.0000001"}}, "0.0000001", "", "6.020599", 1},
        {"types 0.000000: eight rejections", {{S::Type, "0.000000"}}, "0.000000", "M\r\nM\r\nM\r\nM\r\nM\r\nM\r\nM\r\nM", "--------", 0},
        {"types 0.0000001", {{S::Type, "0.0000001"}}, "0.0000001", "", "6.020599", 1},
        {"pastes 1e-7", {{S::Paste, "1e-7"}}, "1e-7", "", "6.020599", 1},
        {"pastes 0.00000009", {{S::Paste, "0.00000009"}}, "0.00000009", "M", "--------", 0},
        {"pastes 1e-8", {{S::Paste, "1e-8"}}, "1e-8", "M", "--------", 0},
        {"types 0 and a comma", {{S::Type, "0,"}}, "0", "M", "--------", 0},
        {"types 0, a comma, 5: reads 05", {{S::Type, "0,5"}}, "05", "", "160", 1},
        {"types letters into an empty field", {{S::Type, "abc"}}, "", "", "--------", 0},
        {"types 5 and a blank", {{S::Type, "5 "}}, "5 ", "", "160", 2},
        {"types a blank first", {{S::Type, " "}}, "", "", "--------", 0},
        {"types 5, a blank, 5", {{S::Type, "5 5"}}, "5 ", "", "160", 2},
        {"pastes +5", {{S::Paste, "+5"}}, "+5", "", "160", 1},
        {"pastes 5E2", {{S::Paste, "5E2"}}, "5E2", "", "200", 1},
        {"types 1.2 and a second point", {{S::Type, "1.2."}}, "1.2", "", "147.6042", 3},
        {"pastes a lone point", {{S::Paste, "."}}, ".", "", "--------", 0},
        {"pastes 1e", {{S::Paste, "1e"}}, "1e", "", "--------", 0},
        {"after 1 types e, then x", {{S::Type, "1ex"}}, "1", "", "146.0205", 1},
        {"deletes the whole text", {{S::Type, "5"}, {S::SelectAll}, {S::Backspace}}, "0", "", "160", 1},
        {"deletes the last character", {{S::Type, "0"}, {S::Backspace}}, "0", "M", "--------", 0},
        {"two rejections then an acceptance", {{S::Type, "00"}}, "00", "M\r\nM", "--------", 0},
        {"... and the acceptance", {{S::Type, "001"}}, "001", "", "146.0205", 1},
        {"typed memo text, then a rejection", {{S::Type, "Привет 日本", OnMemo}, {S::Type, "0"}}, "0", "Привет 日本\r\nM", "--------", 0},
        {"memo text ending in a line break", {{S::Type, "x", OnMemo}, {S::Enter, {}, OnMemo}, {S::Type, "0"}}, "0", "x\r\nM", "--------", 0},
        {"presses Enter", {{S::Type, "5"}, {S::Enter}}, "5", "", "160", 1},
        {"presses Enter in the empty field", {{S::Enter}}, "", "", "--------", 0},
        {"presses Enter, then types 5", {{S::Enter}, {S::Type, "5"}}, "5", "", "160", 1},
        {"presses Enter after a minus sign", {{S::Type, "-"}, {S::Enter}}, "-", "", "--------", 0},
        {"a blank inside the exponent counts", {{S::Paste, "1e 5"}}, "1e 5", "", "246.0205", 1},
        {"a blank after the exponent sign counts", {{S::Paste, "1e- 5"}}, "1e- 5", "", "46.02059", 1},
        {"an infinite number is refused", {{S::Type, "5"}, {S::SelectAll}, {S::Paste, "1e400"}}, "5", "", "160", 1},
        {"a 400-digit number is refused", {{S::Paste, std::string(400, '7')}}, "", "", "--------", 0},
        {"a number whose level overflows: the evaluator's box", {{S::Type, "0"}, {S::SelectAll}, {S::Paste, "9e300"}}, "9e300", "", "--------", 0, 1},
    };
    // clang-format on
    return rows;
}

TEST(ConverterFlow, EdgeCases) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // testing::Test leaves TestBody pure virtual, so an empty override is needed to build the
        // fixture by hand. Its constructor runs start-up, and leaving the loop body destroys the
        // form before the next row.
        struct Run : Flow {
            void TestBody() override {}
        } run;
        // Steps run in order on the same fixture, so each step sees the text and caret the earlier
        // ones left.
        for (const Step& s : row.steps) run.Do(s);
        EXPECT_EQ(run.Field(), row.field);
        EXPECT_EQ(run.Memo(), Lines(row.memo));
        // Shorter texts such as "140" compare whole, because substr stops at the end of the
        // string.
        EXPECT_EQ(run.Display().substr(0, 8), row.shown);
        EXPECT_EQ(run.Redraws() - 1, row.redraws)
            << "one redraw at creation, then one per accepted pass";
        // A wrong count ends the whole test here and skips any later rows, because ASSERT returns
        // from the test function.
        ASSERT_EQ(int(run.boxes.shown.size()), row.boxes);
        for (const MemoryMessageBoxes::Box& box : run.boxes.shown) {
            EXPECT_EQ(box.caption, "String-Debug");
            // The box text is held in Windows-1251 and is converted before it is compared with the
            // UTF-8 literal.
            EXPECT_TRUE(
                Cp1251ToUtf8(box.text).starts_with("Ошибка вычисления в элементе MathParser\r\n"))
                << box.text;
        }
    }
}

TEST_F(Flow, DisplayShowsTheLevelsFirstEightCharacters) {
    struct Case {
        const char* velocity;
        std::string text;
    } cases[] = {
        {"1", "146.02059991328"},  {"0.001", "86.0205999132796"}, {"0.5", "140"},
        {"10", "166.02059991328"}, {"1e-7", "6.02059991327962"},
    };
    // The same display showing only the first eight characters: the rest is cut off, not rounded.
    LedNumber eight;
    eight.Width = 120;
    eight.Height = 20;
    eight.Edge = EdgeStyle::Flat;
    eight.BackColor = Rgb(0, 0, 0);
    eight.LitColor = Rgb(0, 0xFF, 0);
    // Created without a parent window; only its picture is compared.
    eight.Create(NoWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        // Selecting all before pasting replaces the previous case's text, so each velocity is read
        // on its own.
        windows.SelectAll(FieldWindow());
        windows.Paste(FieldWindow(), c.velocity);
        // The display text keeps the full formatted level. For example, 1 m/s gives 20 ×
        // log10(20000000), shown as 146.02059991328.
        EXPECT_EQ(Display(), c.text);
        eight.SetDisplayText(c.text.substr(0, 8));
        // Equal pixel buffers show that the form's display paints only the first eight characters
        // of that text.
        EXPECT_EQ(form.DecibelDisplay.Picture().pixels, eight.Picture().pixels);
    }
}

TEST_F(Flow, NothingIsDeliveredOnceTheWindowIsClosing) {
    windows.Type(FieldWindow(), "1");
    // Close answers whether the window accepted closing; the checks below depend on it having done
    // so.
    ASSERT_TRUE(windows.Close(form.MainForm.Handle()));
    // After the close, neither the typed 0 nor the pasted -1 gets through. The display keeps the
    // level of 1, and no rejection line appears.
    windows.Type(FieldWindow(), "0");
    EXPECT_EQ(Display(), "146.02059991328");
    windows.SelectAll(FieldWindow());
    windows.Paste(FieldWindow(), "-1");
    EXPECT_EQ(Memo(), "");
}

}  // namespace
}  // namespace vl
