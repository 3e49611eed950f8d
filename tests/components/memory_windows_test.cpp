/*
 * Checks MemoryWindows, the in-memory window system the component tests run on. One Listener
 * receives every window's reports, and Make points it at the window just created, so it reads that
 * window's text when a report arrives. The tests cover these cases. Edits report changes even from
 * inside a report. User actions done through test::Perform change the text and report once. Memos
 * do not report text the program sets. Displays report only a new client size. A parent's
 * destruction takes its children with it.
 */
#include "platform/memory/memory_windows.h"
#include "tests/support/user_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vl {
namespace {

// Records every report with the text the window held at that moment; optionally replaces the
// text once from inside the report, as a refusing field does.
struct Listener : WindowEvents {
    MemoryWindows* windows = nullptr;
    WindowHandle window = NoWindow;
    std::vector<std::string> seen;
    // When this is not empty, the text is set once from inside the next report.
    std::string replaceWith;
    std::vector<Extent> sizes;

    void TextChanged() override {
        seen.push_back(windows->GetText(window));
        if (replaceWith.empty()) return;
        // It is emptied before SetText, because SetText on an edit reports again from inside this
        // call, and a second replacement would recurse without end.
        const std::string text = std::exchange(replaceWith, {});
        windows->SetText(window, text);
        seen.push_back("after " + text);
    }
    void Resized(Extent client) override { sizes.push_back(client); }
};

class MemoryWindowsTest : public ::testing::Test {
  protected:
    // Every window shares the one listener, which follows the last window made.
    WindowHandle Make(WindowKind kind, std::string text = "", WindowHandle parent = NoWindow) {
        WindowSpec spec;
        spec.kind = kind;
        spec.parent = parent;
        spec.text = std::move(text);
        spec.bounds = {0, 0, 100, 30};
        spec.events = &listener;
        listener.windows = &windows;
        listener.window = windows.Create(spec);
        return listener.window;
    }

    MemoryWindows windows;
    Listener listener;
};

TEST_F(MemoryWindowsTest, SetTextOnAnEditReportsWhileStillRunning) {
    const WindowHandle edit = Make(WindowKind::Edit, "1");
    // The caret goes after "1", so the typed "x" gives "1x".
    windows.SetCaret(edit, 1);
    listener.seen.clear();
    listener.replaceWith = "0";
    windows.Type(edit, "x");
    // The replacement's report arrives inside the first report, before it returns.
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"1x", "0", "after 0"}));
    // The last user edit still holds what typing produced, even though the report replaced the
    // text.
    EXPECT_EQ(windows.LastUserEdit().text, "1x") << "what the user's action produced";
    EXPECT_EQ(windows.SelectionStart(edit), 0) << "setting a text puts the caret at the start";
}

TEST_F(MemoryWindowsTest, UserActionsChangeTheTextOnceEach) {
    using A = test::UserAction;
    // Carets count "\r\n" as two characters: "12\r\n34" ends at 6. Backspace or Delete next to a
    // line break removes both characters, and positions count characters, not UTF-8 bytes, so
    // inserting after "д" puts the caret at 2.
    struct Case {
        const char* name;
        WindowKind kind;
        std::string before;
        int selStart, selEnd;
        test::UserAction::Act act;
        std::string input;
        std::string after;
        int caret;
        int reports;
    } cases[] = {
        {"type at the caret", WindowKind::Edit, "15", 1, 1, A::Type, "2", "125", 2, 1},
        {"type over a selection", WindowKind::Edit, "125", 0, 3, A::Type, "7", "7", 1, 1},
        {"paste a whole text once", WindowKind::Edit, "", 0, 0, A::Paste, "0.001", "0.001", 5, 1},
        {"an edit pastes the first line", WindowKind::Edit, "", 0, 0, A::Paste, "12\r\n34", "12", 2,
         1},
        {"a memo pastes every line", WindowKind::Memo, "", 0, 0, A::Paste, "12\r\n34", "12\r\n34",
         6, 1},
        {"backspace at the start changes nothing", WindowKind::Edit, "5", 0, 0, A::Backspace, "",
         "5", 0, 0},
        {"backspace takes a whole line break", WindowKind::Memo, "a\r\n", 3, 3, A::Backspace, "",
         "a", 1, 1},
        {"delete takes a whole line break", WindowKind::Memo, "a\r\nb", 1, 1, A::Delete, "", "ab",
         1, 1},
        {"delete at the end changes nothing", WindowKind::Memo, "ab", 2, 2, A::Delete, "", "ab", 2,
         0},
        {"positions count characters", WindowKind::Memo, "дБ", 1, 1, A::Type, "ж", "джБ", 2, 1},
        {"Enter in a memo breaks the line", WindowKind::Memo, "ab", 1, 1, A::Enter, "", "a\r\nb", 3,
         1},
        {"Enter in an edit changes nothing", WindowKind::Edit, "ab", 1, 1, A::Enter, "", "ab", 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, and the report count is read after Make so that only the
        // user action is counted.
        const WindowHandle h = Make(c.kind, c.before);
        windows.Select(h, c.selStart, c.selEnd);
        const int reports = windows.ChangeReports(h);
        test::Perform(windows, h, {c.act, c.input});
        EXPECT_EQ(windows.GetText(h), c.after);
        EXPECT_EQ(windows.SelectionStart(h), c.caret);
        EXPECT_EQ(windows.ChangeReports(h) - reports, c.reports);
    }
}

// Unlike an edit, whose program-set text reported from inside the listener, a memo stays silent
// when the program sets its text.
TEST_F(MemoryWindowsTest, MemoDoesNotReportTextsTheProgramSets) {
    const WindowHandle memo = Make(WindowKind::Memo);
    windows.SetText(memo, "line");
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(windows.GetText(memo), "line");
}

TEST_F(MemoryWindowsTest, DisplayReportsANewClientSize) {
    const WindowHandle display = Make(WindowKind::Display);
    // Same size, new position: no report, so the only report is for the size change to 60 x 10.
    windows.SetBounds(display, {5, 5, 100, 30});  // moved only
    windows.SetBounds(display, {5, 5, 60, 10});
    EXPECT_EQ(listener.sizes, (std::vector<Extent>{{60, 10}}));
}

TEST_F(MemoryWindowsTest, ChildrenGoWithTheirParentAndShowWithIt) {
    const WindowHandle main = Make(WindowKind::Main);
    const WindowHandle label = Make(WindowKind::Label, "", main);
    const WindowHandle memo = Make(WindowKind::Memo, "", main);
    EXPECT_FALSE(windows.IsVisible(memo));
    windows.ShowMain(main);
    EXPECT_TRUE(windows.IsVisible(memo));
    // The label, although made first, does not take the focus, so it goes to the memo.
    EXPECT_EQ(windows.Focus(), memo) << "the first control that takes the focus";
    windows.Destroy(main);
    EXPECT_FALSE(windows.Exists(label));
    EXPECT_FALSE(windows.Exists(memo));
    windows.Destroy(memo);  // a handle that has gone is ignored
}

}  // namespace
}  // namespace vl
