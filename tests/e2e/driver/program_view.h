// What a user of the program sees, read from outside its process: the main window and its
// controls located by class and style, their texts (WM_GETTEXT), the focus, the rectangles and
// the decoded display; and the message boxes the program shows.
#pragma once
#include <windows.h>

#include <map>
#include <string>

namespace vl::e2e {

// Name -> value; texts are UTF-8 as they came from the windows.
using Snapshot = std::map<std::string, std::string>;

// Window classes agreed with the program.
inline constexpr wchar_t MainClass[] = L"VlMainForm";
inline constexpr wchar_t DisplayClass[] = L"VlLedNumber";
inline constexpr wchar_t ApplicationClass[] = L"VlApplication";

struct ProgramView {
    HWND main = nullptr;
    HWND field = nullptr;    // EDIT without ES_MULTILINE
    HWND memo = nullptr;     // EDIT with ES_MULTILINE
    HWND display = nullptr;  // VlLedNumber
};

// The program's visible main window and its controls; main stays null when there is none.
ProgramView FindProgram();

// Everything checked about the window at one moment.
Snapshot Observe(const ProgramView& view);

// A text read with WM_GETTEXT under a time limit, so a hung program cannot hang the driver.
std::wstring ReadText(HWND window);

// The message box captioned `caption`, described (caption, text, owner, buttons, whether a main
// window exists) and then answered with OK; `found` is "0" when none appeared in time.
Snapshot AnswerMessageBox(const std::wstring& caption, DWORD timeoutMs);

}  // namespace vl::e2e
