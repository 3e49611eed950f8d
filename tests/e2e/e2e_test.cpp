// End-to-end tests: the real vibrolevel.exe under Wine on a private X server, driven with real
// keystrokes and read back the way a user sees it - the texts of the field and the memo, the
// focus, the window's rectangles, the display decoded from its pixels and the message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/report_text.h"
#include "tests/e2e/wine_session.h"

namespace vl::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The program's own texts, UTF-8 here (it keeps them in Windows-1251 and shows them as UTF-16).
const std::string Caption = "перевод виброскорости  в дБ";  // two blanks before "в"
const std::string Labels = "Введите виброскорость в м/с | Значение виброскорости в дБ";
const std::string Rejection = "Введите число большее нуля!!!";
const std::string CalcError = "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 28";
const std::string InfoText = "Сделано в Vibrolevel.";
const std::string BitmapFace = "MS Sans Serif bitmap";
const std::string CopyItem = "Копировать";

constexpr int OuterWidth = 198, OuterHeight = 210;
constexpr auto StepWait = "wait 8000";  // how long one step may take to show its outcome
constexpr auto ProgramEnds = 20s;       // closing a Wine program takes about two seconds

using Expected = std::map<std::string, std::string>;

// One step of a scenario: the keys typed, the message box they bring up (answered with OK),
// further driver commands, then what the window must show.
struct Step {
    std::string keys;
    Expected then;
    std::string box = "";                    // caption; empty when the step brings up no box
    std::vector<std::string> commands = {};  // played after the keys and the box
};

// Every expected item of a driver report block, compared one by one.
void ExpectItems(const ReportBlock& block, const Expected& expected) {
    for (const auto& [name, value] : expected) EXPECT_EQ(block.Get(name), value) << "item " << name;
}

// The Windows build's programs: at their usual place, else found anywhere under the folder.
std::string FindProgram(const std::string& windowsDir, const std::string& usual) {
    const fs::path path = fs::path(windowsDir) / usual;
    if (fs::exists(path)) return path.string();
    std::error_code error;
    if (windowsDir.empty() || !fs::is_directory(windowsDir, error)) return {};
    for (const auto& entry : fs::recursive_directory_iterator(windowsDir, error))
        if (entry.path().filename() == path.filename()) return entry.path().string();
    return {};
}

class Vibrolevel : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string windowsDir = VL_WINDOWS_DIR;
        const std::string missing = WineSession::MissingTools();
        driver_ = FindProgram(windowsDir, "e2e-driver/vl_e2e_driver.exe");
        program_ = FindProgram(windowsDir, "app/main/vibrolevel.exe");
        faultDemo_ = FindProgram(windowsDir, "tests/win32/vl_fault_demo.exe");
        minimal_ = FindProgram(windowsDir, "e2e-driver/vl_minimal_window.exe");
        if (!missing.empty())
            skip_ = missing;
        else if (windowsDir.empty())
            skip_ = "VL_WINDOWS_DIR is not set (the native preset sets it to build/windows)";
        else if (driver_.empty())
            skip_ = windowsDir + " has no e2e-driver/vl_e2e_driver.exe: build the windows preset";
        if (!skip_.empty()) return;
        session_ =
            std::make_unique<WineSession>(std::string(VL_E2E_WORK_DIR) + "/work", driver_,
                                          std::string(VL_SOURCE_DIR) + "/scripts/wine-prefix.sh");
        startFailure_ = session_->Start();
    }

    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << "End-to-end tests skipped: " << skip_;
        ASSERT_EQ(startFailure_, "") << "Wine or the X server could not be started";
    }

    void NeedProgram() {
        if (program_.empty())
            GTEST_SKIP() << "no vibrolevel.exe in " << VL_WINDOWS_DIR
                         << ": build the windows preset";
    }

    // Starts vibrolevel.exe and waits for its window (or its first message box).
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments = {}) {
        auto process = session_->Launch(program_, arguments, "vibrolevel");
        EXPECT_TRUE(session_->WaitForWindowOf(*process, 30s)) << "vibrolevel.exe showed no window";
        return process;
    }

    // Plays the steps and checks each one's outcome, then the driver commands `ending`, which
    // close the window; that must end the program with exit code 0.
    DriverReport Play(ChildProcess& process, const std::vector<Step>& steps,
                      const std::vector<std::string>& ending = {"keys {A-F4}"}) {
        std::vector<std::string> script{"attach 20000"};
        for (const Step& step : steps) {
            if (!step.keys.empty()) script.push_back("keys " + step.keys);
            if (!step.box.empty()) script.push_back("box 10000 " + step.box);
            script.insert(script.end(), step.commands.begin(), step.commands.end());
            for (const auto& [name, value] : step.then)
                script.push_back("expect " + name + " " + EscapeLine(value));
            script.push_back(StepWait);
        }
        script.insert(script.end(), ending.begin(), ending.end());
        const DriverReport report = session_->Drive(script, 120s);

        const auto attach = report.Of("attach");
        EXPECT_TRUE(attach.size() == 1 && attach[0].Get("attached") == "1")
            << "no main window to attach to:\n"
            << report.raw;
        const auto states = report.Of("wait");
        EXPECT_EQ(states.size(), steps.size()) << report.raw;
        for (std::size_t i = 0; i < std::min(states.size(), steps.size()); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1) + ", keys \"" + steps[i].keys + "\"");
            ExpectItems(states[i], steps[i].then);
        }
        EXPECT_EQ(process.WaitFor(ProgramEnds), 0)
            << "closing the window must end the program with 0";
        return report;
    }

    static inline std::unique_ptr<WineSession> session_;
    static inline std::string skip_, startFailure_, driver_, program_, faultDemo_, minimal_;
};

TEST_F(Vibrolevel, StartsCentredWithFocusInTheField) {
    NeedProgram();
    auto process = Start();
    const auto report =
        Play(*process, {{"",
                         {{"main", "visible"},
                          {"caption", Caption},
                          {"frame", "caption sysmenu windowedge"},  // no sizing, no min/max box
                          {"labels", Labels},
                          {"label_places", "25 15 | 20 70"},
                          {"label_margins", "1 1 | 1 1"},  // fitted to their texts
                          // Drawn in the bitmap face the prefix provides, not a stand-in.
                          {"label_faces", BitmapFace + " | " + BitmapFace},
                          {"application", Caption},  // the window of the taskbar entry
                          {"field", ""},
                          {"memo", ""},
                          {"memo_pixels", "clean"},
                          {"display", "--------"},  // eight middle bars
                          {"focus", "field"},
                          {"field_at", "20 40 50 20"},
                          {"display_at", "20 90 120 20"},
                          {"display_client", "120 20"},  // no border
                          {"memo_at", "15 125 125 40"}}}});
    const auto states = report.Of("wait");
    ASSERT_FALSE(states.empty());
    const ReportBlock& state = states.front();
    // Centred on the whole primary screen, outer size 198 x 210, client area what a fixed
    // frame with a caption leaves of it.
    int screenWidth = 0, screenHeight = 0;
    std::istringstream(state.Get("screen")) >> screenWidth >> screenHeight;
    EXPECT_EQ(state.Get("window"), std::to_string((screenWidth - OuterWidth) / 2) + " " +
                                       std::to_string((screenHeight - OuterHeight) / 2) + " " +
                                       std::to_string(OuterWidth) + " " +
                                       std::to_string(OuterHeight));
    EXPECT_EQ(state.Get("client"), state.Get("fixed_frame_client"));
    // Each label ends inside the client area.
    int clientWidth = 0;
    std::istringstream(state.Get("client")) >> clientWidth;
    std::istringstream rights(state.Get("label_rights"));
    int labels = 0;
    for (int right = 0; rights >> right; rights.ignore(3, '|')) {
        ++labels;
        EXPECT_LE(right, clientWidth) << "label_rights " << state.Get("label_rights");
    }
    EXPECT_EQ(labels, 2) << "label_rights " << state.Get("label_rights");
    std::cout << "label right edges: " << state.Get("label_rights") << " in a client area "
              << clientWidth << " wide\n";
    // The texts above came back exactly although Wine's ANSI code page here is not 1251.
    EXPECT_NE(state.Get("acp"), "1251");
}

TEST_F(Vibrolevel, TypedVelocityShowsItsLevel) {
    NeedProgram();
    const std::string bmp = std::string(VL_E2E_WORK_DIR) + "/work/vibrolevel-0.001.bmp";
    const std::string png = std::string(VL_E2E_WORK_DIR) + "/vibrolevel-0.001.png";
    fs::remove(bmp);
    auto process = Start();
    // 0, 0., 0.0 and 0.00 are rejected first: four lines, more than the memo shows, then the
    // accepted 0.001 empties it, and nothing of the lines may stay behind in its pixels.
    Play(*process,
         {{"0.001",
           {{"field", "0.001"}, {"display", "86.02059"}, {"memo", ""}, {"memo_pixels", "clean"}}}},
         {"capture " + WindowsPath(bmp), "keys {A-F4}"});

    // The screenshot for the documentation.
    ASSERT_TRUE(fs::exists(bmp)) << "the driver saved no capture";
    const std::string convert = FindOnPath("convert");
    if (convert.empty()) {
        std::cout << "ImageMagick's convert is not installed; the capture stays at " << bmp << "\n";
        return;
    }
    EXPECT_EQ(RunToEnd({convert, bmp, png}, CurrentEnvironment(), {}, 60s), 0);
    std::cout << "screenshot: " << png << "\n";
}

TEST_F(Vibrolevel, RejectedNumbersAddLinesUntilAnAcceptedOne) {
    NeedProgram();
    auto process = Start();
    const std::string twoLines = Rejection + "\r\n" + Rejection;
    Play(*process, {
                       // 0 is below 1e-07: one message line, the display keeps its dashes.
                       {"0", {{"field", "0"}, {"memo", Rejection}, {"display", "--------"}}},
                       // 0. is the same number again: a second line.
                       {".", {{"field", "0."}, {"memo", twoLines}, {"display", "--------"}}},
                       // 0.5 is accepted: the memo is emptied, the display shows the level.
                       {"5", {{"field", "0.5"}, {"memo", ""}, {"display", "140"}}},
                   });
}

TEST_F(Vibrolevel, RejectionGoesBelowTextTypedIntoTheMemo) {
    NeedProgram();
    auto process = Start();
    Play(*process, {
                       // The memo takes the user's typing.
                       {"{TAB}ab{TAB}", {{"memo", "ab"}, {"focus", "field"}}},
                       // A rejected number keeps that text and adds its line below it.
                       {"-1", {{"field", "-1"}, {"memo", "ab\r\n" + Rejection}}},
                   });
}

TEST_F(Vibrolevel, FieldKeepsOnlyNumbers) {
    NeedProgram();
    auto process = Start();
    Play(*process, {
                       // Letters are refused one by one; the 5 is taken.
                       {"abc5", {{"field", "5"}, {"display", "160"}}},
                       // An unfinished number stays as typed and fires nothing.
                       {"e", {{"field", "5e"}, {"display", "160"}}},
                       // x puts back the last complete text "5", not "5e", caret at its end.
                       {"x0", {{"field", "50"}, {"display", "180"}}},
                       // Enter has no special effect.
                       {"{ENTER}0", {{"field", "500"}, {"display", "200"}}},
                       // Emptied, the field shows "0" and nothing runs: no line, same level.
                       {"{END}{S-HOME}{DEL}", {{"field", "0"}, {"memo", ""}, {"display", "200"}}},
                   });
}

TEST_F(Vibrolevel, FocusMovesBetweenFieldAndMemo) {
    NeedProgram();
    auto process = Start();
    Play(*process,
         {
             {"", {{"focus", "field"}}},
             {"{TAB}", {{"focus", "memo"}}},
             {"{TAB}", {{"focus", "field"}}},        // wraps around
             {"{DOWN}", {{"focus", "memo"}}},        // Down in the field: next control
             {"{DOWN}{TAB}", {{"focus", "field"}}},  // Down stays in the memo, Tab leaves it
             {"{S-TAB}", {{"focus", "memo"}}},       // Shift+Tab back, wrapping
             {"{S-TAB}", {{"focus", "field"}}},
             {"{UP}", {{"focus", "memo"}}},         // Up in the field: previous control
             {"{TAB}{PGDN}", {{"focus", "memo"}}},  // Page Down as Down
             {"{TAB}{LEFT}{RIGHT}",
              {{"focus", "field"}, {"field", ""}}},  // Left, Right stay in the field
         });
}

TEST_F(Vibrolevel, CalculationErrorShowsItsMessageBox) {
    NeedProgram();
    auto process = Start();
    const auto report =
        Play(*process,
             {
                 {"1e30", {{"field", "1e30"}, {"display", "746.0205"}}},
                 // 1e301 * 20000000.0 leaves the range of a double: the evaluator's box; after OK
                 // the memo (cleared before the calculation) stays empty, the display keeps its
                 // level and the focus is back in the field.
                 {"1",
                  {{"field", "1e301"}, {"memo", ""}, {"display", "746.0205"}, {"focus", "field"}},
                  "String-Debug"},
             });
    const auto boxes = report.Of("box");
    ASSERT_EQ(boxes.size(), 1u) << report.raw;
    // Owned by the main window, OK only, no icon; answered (closed) by the driver.
    ExpectItems(boxes[0], {{"found", "1"},
                           {"text", CalcError},
                           {"owner", "main"},
                           {"buttons", "OK"},
                           {"icon", "no"},
                           {"closed", "1"}});
}

TEST_F(Vibrolevel, DisplayReadsAsTextAndCopiesItsWholeLevel) {
    NeedProgram();
    auto process = Start();
    const auto report =
        Play(*process,
             {
                 // WM_GETTEXT answers the display's whole text, not only the eight cells shown.
                 {"", {{"display", "--------"}, {"display_text", "--------"}}},
                 {"0.001", {{"display", "86.02059"}, {"display_text", "86.0205999132796"}}},
                 // Right click, "Копировать": the whole text on the clipboard; the display took
                 // neither the focus nor the mouse, and no tooltip came up.
                 {"",
                  {{"focus", "field"}, {"capture", "none"}, {"tooltip", "none"}},
                  "",
                  {"clipboard clear", "rightclick display 10000 " + CopyItem, "clipboard"}},
             });
    const auto menus = report.Of("rightclick");
    ASSERT_EQ(menus.size(), 1u) << report.raw;
    // The menu's items cannot be read from another process under Wine; its pixels show the one.
    ExpectItems(menus[0], {{"found", "1"}, {"shows", "1"}, {"closed", "1"}});
    EXPECT_TRUE(menus[0].Get("items") == CopyItem || menus[0].Get("items") == "<unreadable>")
        << menus[0].Get("items");
    const auto clipboard = report.Of("clipboard");
    ASSERT_EQ(clipboard.size(), 2u) << report.raw;
    EXPECT_EQ(clipboard[0].Get("cleared"), "1");
    EXPECT_EQ(clipboard[1].Get("text"), "86.0205999132796");
}

TEST_F(Vibrolevel, TaskbarCloseEndsTheProgramLikeTheCloseBox) {
    NeedProgram();
    auto process = Start();
    const auto report = Play(*process, {{"1", {{"display", "146.0205"}}}}, {"close application"});
    const auto close = report.Of("close");
    ASSERT_EQ(close.size(), 1u) << report.raw;
    EXPECT_EQ(close[0].Get("sent"), "1") << "no taskbar window of class VlApplication";
}

TEST_F(Vibrolevel, InformationSwitchShowsOnlyItsBox) {
    NeedProgram();
    auto process = Start({"/ih"});
    const auto report = session_->Drive({"box 10000 Vibrolevel Info"}, 60s);
    const auto boxes = report.Of("box");
    ASSERT_EQ(boxes.size(), 1u) << report.raw;
    // No owner, OK only, no icon, and no main window ever created; exit code 0 after OK.
    ExpectItems(boxes[0], {{"found", "1"},
                           {"text", InfoText},
                           {"owner", "none"},
                           {"buttons", "OK"},
                           {"icon", "no"},
                           {"mainwindow", "absent"},
                           {"closed", "1"}});
    EXPECT_EQ(process->WaitFor(ProgramEnds), 0);
}

TEST_F(Vibrolevel, FatalErrorIsReportedWithItsNumber) {
    if (faultDemo_.empty()) GTEST_SKIP() << "no vl_fault_demo.exe in " << VL_WINDOWS_DIR;
    auto process = session_->Launch(faultDemo_, {}, "fault-demo");
    ASSERT_TRUE(session_->WaitForWindowOf(*process, 30s)) << "the fault demo showed no box";
    const auto report = session_->Drive({"box 10000 Error"}, 60s);
    const auto boxes = report.Of("box");
    ASSERT_EQ(boxes.size(), 1u) << report.raw;
    ExpectItems(boxes[0], {{"found", "1"}, {"owner", "none"}, {"buttons", "OK"}, {"closed", "1"}});
    // The report's first lines: the number and the address, then the same address again.
    EXPECT_TRUE(std::regex_search(
        boxes[0].Get("text"), std::regex(R"(^Runtime error 216 at \$([0-9A-F]{8})\r\n  \$\1\r\n)")))
        << boxes[0].Get("text");
    EXPECT_EQ(process->WaitFor(ProgramEnds), 216);
}

// Not a timed test: it prints the time from process start to the window being shown, for
// vibrolevel.exe beside a program that only opens a window, measured in the same run.
TEST_F(Vibrolevel, MeasureStartUpTimeBesideMinimalWindow) {
    NeedProgram();
    ASSERT_FALSE(minimal_.empty());
    constexpr int Runs = 5;
    const auto report =
        session_->Drive({"startup " + std::to_string(Runs) + " " + WindowsPath(program_) +
                         " VlMainForm " + WindowsPath(minimal_) + " VlMinimalWindow"},
                        300s);
    const auto blocks = report.Of("startup");
    ASSERT_EQ(blocks.size(), 1u) << report.raw;
    auto median = [](const std::string& list) {
        std::vector<double> times;
        std::istringstream in(list);
        for (double t; in >> t;) times.push_back(t);
        std::sort(times.begin(), times.end());
        return times.empty() ? -1.0 : times[times.size() / 2];
    };
    const double program = median(blocks[0].Get("program0"));
    const double minimal = median(blocks[0].Get("program1"));
    EXPECT_GE(program, 0) << "vibrolevel.exe showed no window: " << report.raw;
    EXPECT_GE(minimal, 0) << "the minimal window program showed no window: " << report.raw;
    std::cout << "start-up to window shown under Wine, median of " << Runs << " runs:\n"
              << "  vibrolevel.exe     " << program << " ms  (" << blocks[0].Get("program0")
              << ")\n"
              << "  minimal window     " << minimal << " ms  (" << blocks[0].Get("program1")
              << ")\n"
              << "  ratio              " << (minimal > 0 ? program / minimal : 0) << "\n";
    RecordProperty("startup_ms_vibrolevel", std::to_string(program));
    RecordProperty("startup_ms_minimal", std::to_string(minimal));
}

}  // namespace
}  // namespace vl::e2e
