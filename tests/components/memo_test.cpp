/*
 * Checks Memo. Add puts the text from its Line link on a new line of the box, Clear empties the
 * box, and each change fires OnChange with an empty value. The fixture's VisualStrings holds the
 * message in Windows-1251, while the box is read and set in UTF-8 through MemoryWindows. When Line
 * is unconnected, Add writes the request's own value as text.
 */
#include "platform/components/memo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/components/visual_strings.h"
#include "platform/core/codepage.h"
#include "platform/memory/memory_windows.h"
#include "tests/support/points.h"

namespace vl {
namespace {

using test::Recorder;

class MemoTest : public ::testing::Test {
  protected:
    MemoTest() {
        message.SetText(Utf8ToCp1251("Введите число большее нуля!!!"));
        memo.Line = LinkTo<&VisualStrings::Text>(message);
        memo.OnChange = LinkTo<&Recorder::Put>(changes);
        memo.Create(NoWindow);
    }

    void Add(Data request = Data::Real(0)) { Fire(LinkTo<&Memo::Add>(memo), request); }
    std::string Text() const { return windows.GetText(memo.Handle()); }

    DeliveryScope delivery;
    MemoryWindows windows;
    WindowSystemScope scope{windows};
    VisualStrings message;
    Recorder changes;
    Memo memo;
};

// A line break goes in only when the box is neither empty nor already ends in one, so "abc\r\n"
// gets none and an empty last line is kept. Text the user left behind, even text in characters
// outside Windows-1251, survives as it was.
TEST_F(MemoTest, AddStartsANewLineBelowWhateverTheBoxHolds) {
    const std::string m = "Введите число большее нуля!!!";
    struct Case {
        const char* name;
        std::string before;  // UTF-8, as the user left it
        std::string after;
    } cases[] = {
        {"empty box", "", m},
        {"a message line", m, m + "\r\n" + m},
        {"typed text", "abc", "abc\r\n" + m},
        {"typed text ending in a line break", "abc\r\n", "abc\r\n" + m},
        {"an empty last line after text", "abc\r\n\r\n", "abc\r\n\r\n" + m},
        {"characters Windows-1251 lacks", "日本 € 😀", "日本 € 😀\r\n" + m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.SetText(memo.Handle(), c.before);
        Add();
        EXPECT_EQ(Text(), c.after);
    }
    // One change per case: each Add reports once, six cases give six reports.
    EXPECT_EQ(changes.Count(), 6);
    EXPECT_TRUE(changes.AllEmpty()) << "OnChange carries an empty value";
}

TEST_F(MemoTest, ClearEmptiesTheBoxAndReportsIt) {
    windows.Type(memo.Handle(), "typed\nlines");
    Data request = Data::Real(1);
    Fire(LinkTo<&Memo::Clear>(memo), request);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_TRUE(changes.AllEmpty());
}

// The request is written as text: 1e-8 comes out as "0.00000001", not in exponent form, and
// successive Adds are joined by "\r\n".
TEST_F(MemoTest, UnconnectedLineTakesTheRequestAsText) {
    memo.Line = Link();
    Add(Data::Real(1e-8));
    Add(Data::Integer(-3));
    EXPECT_EQ(Text(), "0.00000001\r\n-3");
}

}  // namespace
}  // namespace vl
