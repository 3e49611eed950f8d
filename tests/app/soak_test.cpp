// A long random session through the real form, checking the flow's invariants after every action.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/components/number_text.h"
#include "platform/core/codepage.h"
#include "tests/app/converter_fixture.h"

namespace vl {
namespace {

// Enough actions for every path counted at the end to pass its minimum of 500.
constexpr int Actions = 100000;
// Keys that build, extend or break numbers, plus keys no number uses, which the field must refuse.
constexpr std::string_view FieldKeys = "0123456789+-.eE ,\tax";

class Soak : public ConverterTest {
  public:
    // A fixed seed repeats the same session on every run, so a failure can be replayed.
    std::mt19937 random{20261212};

    // Draws a value in [0, n); n must be positive.
    int Below(int n) { return int(random() % unsigned(n)); }
    std::string Key() {
        if (Below(40) == 0) return "ж";  // a character Windows-1251 has, but no number uses
        return std::string(1, FieldKeys[std::size_t(Below(int(FieldKeys.size())))]);
    }
    std::string ShortText() {
        std::string s;
        // Between one and six keys.
        for (int n = 1 + Below(6); n > 0; --n) s += Key();
        return s;
    }
    int Length(WindowHandle w) const { return int(windows.GetText(w).size()); }

    // One random action; answers whether it changed the field's text (and so ran the check).
    bool Act() {
        const WindowHandle f = FieldWindow();
        // Ten of the twenty buckets fall to the default and type one key, so half the actions grow
        // or break the field text one character at a time.
        switch (Below(20)) {
            case 0:
                return windows.Backspace(f);
            case 1:
                return windows.DeleteForward(f);
            case 2:
                // The caret may land one past the end of the text, which exercises out-of-range
                // positions.
                windows.SetCaret(f, Below(Length(f) + 2));
                return false;
            case 3:
                windows.Select(f, Below(Length(f) + 1), Below(Length(f) + 1));
                return false;
            case 4:
                windows.SelectAll(f);
                return false;
            case 5:
            case 6:
                return windows.Paste(f, ShortText());
            case 7:
                windows.PressEnter(f);
                return false;
            case 8:
                // Memo edits never touch the field. The loop checks that the memo keeps the user's
                // text and that rejection lines still follow it correctly.
                windows.Type(MemoWindow(), Below(4) == 0 ? "\n" : Below(2) ? "日" : "Ж");
                return false;
            case 9:
                windows.Backspace(MemoWindow());
                return false;
            default:
                return windows.TypeChar(f, Key());
        }
    }
};

// A text counts as unfinished when one more digit completes it: "1e-" plus "0" reads as 1e-0.
// Complete texts pass too, so callers also test NumberText.
bool Unfinished(const std::string& text) {
    return NumberText(text + '0');
}

TEST_F(Soak, RandomSessionKeepsTheFlowInvariants) {
    std::string lastValid;  // the field's last complete number, as the flow must remember it
    int accepts = 0, rejects = 0, overflows = 0, unfinished = 0, emptied = 0, refusals = 0;
    for (int i = 0; i < Actions; ++i) {
        const std::string memoBefore = Memo();
        const std::string displayBefore = Display();
        const std::size_t boxesBefore = boxes.shown.size();
        const bool fieldChanged = Act();
        // The field is compared in Windows-1251, the same form the typed text is given to
        // NumberText in.
        const std::string field = Utf8ToCp1251(Field());

        std::string memo = memoBefore;  // what the memo and the display must now hold
        std::string display = displayBefore;
        std::size_t boxCount = boxesBefore;
        double accepted = -1;
        // A user edit in the memo becomes the expected memo; otherwise the memo must still hold
        // what it held before the action.
        if (windows.LastUserEdit().window == MemoWindow()) memo = Memo();  // typed by the user
        if (fieldChanged) {
            // The text the user's action produced, before the form could refuse or replace it.
            const std::string typed = Utf8ToCp1251(windows.LastUserEdit().text);
            const double v = NumberText(typed) ? NumberValue(typed) : NAN;
            if (std::isfinite(v)) {
                ASSERT_EQ(field, typed) << "a complete number stays";
                lastValid = typed;
                // Zero and negative values are rejected too. A line break joins the new line only
                // to memo text that lacks one, so "x" becomes "x\r\n" followed by the line.
                if (v < 1e-07) {
                    ++rejects;
                    if (!memo.empty() && !memo.ends_with("\r\n")) memo += "\r\n";
                    memo += RejectionLine;
                } else {
                    memo.clear();
                    // 9e300 × 20000000 is about 1.8e308, past the largest double. This case counts
                    // one more box and leaves accepted at -1, so the display must keep its text.
                    if (std::isinf(v * 20000000.0)) {
                        ++boxCount;
                        ++overflows;
                    } else {
                        ++accepts;
                        accepted = v;
                    }
                }
            } else if (typed.empty()) {
                ASSERT_EQ(field, "0") << "an emptied field shows 0";
                ++emptied;
                lastValid = "0";
            } else if (Unfinished(typed) && !NumberText(typed)) {
                ASSERT_EQ(field, typed) << "an unfinished number stays";
                ++unfinished;
            } else {
                ASSERT_EQ(field, lastValid) << "\"" << typed << "\" is refused";
                ++refusals;
            }
        }
        SCOPED_TRACE("action " + std::to_string(i) + ", field \"" + field + "\"");
        // Holds after every action, whichever branch ran.
        ASSERT_TRUE(NumberText(field) || Unfinished(field)) << "the field holds only numbers to be";
        ASSERT_EQ(Memo(), memo);
        ASSERT_EQ(boxes.shown.size(), boxCount);
        if (accepted < 0) {
            ASSERT_EQ(Display(), display) << "the display changes only on an accepted number";
            continue;
        }
        // For example, 1 m/s gives 20 × log10(20000000) ≈ 146.0206; the relative tolerance allows
        // for the decimal digits the display keeps.
        const double level = 20 * std::log10(accepted * 20000000.0);
        ASSERT_NEAR(std::strtod(Display().c_str(), nullptr), level, std::abs(level) * 1e-12);
    }
    // The session must have walked every path, or it proves little.
    for (int count : {accepts, rejects, unfinished, emptied, refusals}) EXPECT_GT(count, 500);
    // Overflows are printed but not held to the 500 minimum.
    std::printf("accepted %d, rejected %d, overflowed %d, unfinished %d, emptied %d, refused %d\n",
                accepts, rejects, overflows, unfinished, emptied, refusals);
}

}  // namespace
}  // namespace vl
