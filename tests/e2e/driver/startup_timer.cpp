/*
 * Measures how long a program takes from CreateProcess to its first visible top-level window of a
 * given class. TimeToWindow starts the counter before creating the process and polls
 * VisibleWindowOf, which matches class and process id, until that window appears, the process
 * exits or the deadline passes. It then posts WM_CLOSE to the window and ends the process by force
 * if it does not finish within the timeout.
 */
#include "tests/e2e/driver/startup_timer.h"

#include <windows.h>

#include "tests/e2e/driver/handles.h"

namespace vl::e2e {
namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Counter ticks to milliseconds: 25,000,000 ticks at 10,000,000 Hz give 2500 ms.
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

struct Search {
    const wchar_t* windowClass;
    DWORD process;
    HWND found;
};

HWND VisibleWindowOf(const std::wstring& windowClass, DWORD process) {
    Search search{windowClass.c_str(), process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM state) {
            auto& s = *reinterpret_cast<Search*>(state);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // The class is compared exactly, with case.
            if (owner != s.process || lstrcmpW(name, s.windowClass) != 0 ||
                !IsWindowVisible(window))
                return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

double TimeToWindow(const std::wstring& exe, const std::wstring& windowClass, unsigned timeoutMs) {
    // CreateProcessW may write into the command line, so it gets a modifiable buffer; the quotes
    // keep a path with blanks as one argument.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    LARGE_INTEGER start, shown;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info))
        return -1;
    const Handle process(info.hProcess), thread(info.hThread);

    // Poll every millisecond (waiting on the process doubles as the pause): the figure is the
    // first moment the window is visible, and the poll leaves the CPU to the starting program.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    HWND window = nullptr;
    // The one-millisecond wait on the process is the pause; the loop also ends when the process
    // exits before showing a window.
    while (!window && GetTickCount64() < deadline &&
           WaitForSingleObject(process.get(), 1) == WAIT_TIMEOUT)
        window = VisibleWindowOf(windowClass, info.dwProcessId);
    QueryPerformanceCounter(&shown);

    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    // If the window does not close within timeoutMs, or none was found, the process is ended with
    // exit code 1.
    if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1);
    return window ? Milliseconds(start, shown) : -1;
}

}  // namespace vl::e2e
