// The end-to-end driver: runs inside the program's Wine prefix and plays a script against the
// running program, one command a line, reading the script from standard input and writing what
// it saw to standard output as "name=value" lines (UTF-8; "\r", "\n" and "\\" escaped), in
// blocks that start with "--- <command>".
//
//   attach <ms>                  wait for the visible main window
//   keys <keys>                  type (see keyboard.h)
//   expect <name> <value>        a condition for the next wait (value escaped like the output)
//   wait <ms>                    poll until every expectation holds or the time is up, then
//                                report the window; "matched" says whether they held
//   capture <windows path.bmp>   save the main window as a BMP
//   box <ms> <caption>           describe the message box with that caption and answer it OK
//   close main|application       the Close command of the window's system menu or, for the
//                                application window, of the taskbar entry (WM_SYSCOMMAND)
//   rightclick display <ms> <item>  right-click the display, describe the popup menu that comes
//                                up (whether it shows <item>) and choose its first item
//   clipboard [clear]            report the clipboard's text, or empty it
//   startup <runs> <exe> <class> [<exe> <class> ...]   time each program to its window
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/driver/context_menu.h"
#include "tests/e2e/driver/keyboard.h"
#include "tests/e2e/driver/program_view.h"
#include "tests/e2e/driver/screen_capture.h"
#include "tests/e2e/driver/startup_timer.h"
#include "tests/e2e/driver/wide_text.h"
#include "tests/e2e/report_text.h"

namespace {

using vl::e2e::Snapshot;

// A count of milliseconds from a script; anything else counts as 0.
unsigned long Milliseconds(const std::string& text) {
    unsigned long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Report(const std::string& block, const Snapshot& snapshot) {
    std::string out = "--- " + block + "\n";
    for (const auto& [name, value] : snapshot)
        out += name + "=" + vl::e2e::EscapeLine(value) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

bool Holds(const Snapshot& seen, const Snapshot& expected) {
    for (const auto& [name, value] : expected) {
        const auto it = seen.find(name);
        if (it == seen.end() || it->second != value) return false;
    }
    return true;
}

// Waits for the program's window, then makes it the foreground window so keys reach it.
vl::e2e::ProgramView Attach(DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    vl::e2e::ProgramView view = vl::e2e::FindProgram();
    while (!view.main && GetTickCount64() < deadline) {
        Sleep(20);  // polling interval, bounded by the deadline
        view = vl::e2e::FindProgram();
    }
    return view;
}

void BringToFront(HWND window) {
    if (!window || GetForegroundWindow() == window) return;
    SetForegroundWindow(window);
    const ULONGLONG deadline = GetTickCount64() + 2000;
    while (GetForegroundWindow() != window && GetTickCount64() < deadline) Sleep(10);
}

class Player {
  public:
    void Run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (command == "attach") return AttachCommand(rest);
        if (command == "keys") return KeysCommand(rest);
        if (command == "expect") return ExpectCommand(rest);
        if (command == "wait") return WaitCommand(rest);
        if (command == "capture") return CaptureCommand(rest);
        if (command == "box") return BoxCommand(rest);
        if (command == "startup") return StartupCommand(rest);
        if (command == "close") return CloseCommand(rest);
        if (command == "rightclick") return RightClickCommand(rest);
        if (command == "clipboard") return ClipboardCommand(rest);
        Report("error", {{"unknown", line}});
    }

  private:
    void AttachCommand(const std::string& ms) {
        view_ = Attach(Milliseconds(ms));
        BringToFront(view_.main);
        Report("attach", {{"attached", view_.main ? "1" : "0"}});
    }

    void KeysCommand(const std::string& keys) {
        BringToFront(view_.main);
        const std::string refused = vl::e2e::TypeKeys(keys);
        if (!refused.empty()) Report("error", {{"untypeable", refused}});
    }

    void ExpectCommand(const std::string& rest) {
        const std::size_t blank = rest.find(' ');
        expected_[rest.substr(0, blank)] =
            blank == std::string::npos ? "" : vl::e2e::UnescapeLine(rest.substr(blank + 1));
    }

    void WaitCommand(const std::string& ms) {
        const ULONGLONG deadline = GetTickCount64() + Milliseconds(ms);
        Snapshot seen = vl::e2e::Observe(view_);
        while (!Holds(seen, expected_) && GetTickCount64() < deadline) {
            Sleep(20);  // polling interval, bounded by the deadline
            seen = vl::e2e::Observe(view_);
        }
        seen["matched"] = Holds(seen, expected_) ? "1" : "0";
        expected_.clear();
        Report("wait", seen);
    }

    void CaptureCommand(const std::string& path) {
        RECT outer{};
        GetWindowRect(view_.main, &outer);
        const bool saved = view_.main && vl::e2e::SaveBmp(vl::e2e::CaptureScreen(outer),
                                                          vl::e2e::Utf8ToWide(path));
        Report("capture", {{"saved", saved ? "1" : "0"}});
    }

    void BoxCommand(const std::string& rest) {
        const std::size_t blank = rest.find(' ');
        const std::string caption = blank == std::string::npos ? "" : rest.substr(blank + 1);
        Report("box", vl::e2e::AnswerMessageBox(vl::e2e::Utf8ToWide(caption),
                                                Milliseconds(rest.substr(0, blank))));
    }

    void CloseCommand(const std::string& which) {
        const HWND target =
            which == "application" ? FindWindowW(vl::e2e::ApplicationClass, nullptr) : view_.main;
        const bool sent = target && PostMessageW(target, WM_SYSCOMMAND, SC_CLOSE, 0);
        Report("close", {{"sent", sent ? "1" : "0"}});
    }

    void RightClickCommand(const std::string& rest) {
        std::istringstream words(rest);
        std::string what, ms, item;
        words >> what >> ms;
        std::getline(words >> std::ws, item);
        if (what != "display" || !view_.display) return Report("rightclick", {{"found", "0"}});
        BringToFront(view_.main);
        Report("rightclick", vl::e2e::RightClickFirstItem(view_.display, vl::e2e::Utf8ToWide(item),
                                                          Milliseconds(ms)));
    }

    void ClipboardCommand(const std::string& rest) {
        if (rest == "clear")
            return Report("clipboard", {{"cleared", vl::e2e::ClearClipboard() ? "1" : "0"}});
        Report("clipboard", {{"text", vl::e2e::ClipboardText()}});
    }

    void StartupCommand(const std::string& rest) {
        std::istringstream words(rest);
        int runs = 0;
        words >> runs;
        std::vector<std::pair<std::string, std::string>> programs;
        for (std::string exe, cls; words >> exe >> cls;) programs.push_back({exe, cls});
        Snapshot times;
        // Alternate the programs run by run, so a slow moment of the machine hits both alike.
        for (int run = 0; run < runs; ++run)
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const double ms =
                    vl::e2e::TimeToWindow(vl::e2e::Utf8ToWide(programs[p].first),
                                          vl::e2e::Utf8ToWide(programs[p].second), 30000);
                std::string& list = times["program" + std::to_string(p)];
                list += (list.empty() ? "" : " ") + std::to_string(ms);
            }
        Report("startup", times);
    }

    vl::e2e::ProgramView view_;
    Snapshot expected_;
};

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // "\n" as written, not "\r\n"
    Player player;
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        player.Run(line);
    }
    return 0;
}
