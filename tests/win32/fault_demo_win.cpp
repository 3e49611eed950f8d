// Fails on purpose so that the fatal-error report can be seen end to end. The first argument
// picks the failure; without one it is an access violation (run-time error 216).
//   (none)    write through a null pointer            -> 216
//   divide    integer division by zero                -> 200
//   overflow  unbounded recursion, a stack overflow   -> 202
//   throw     a C++ exception nobody catches          -> 217
#include <windows.h>

#include <cwchar>
#include <stdexcept>

#include "platform/fatal/fatal_report_win.h"

namespace {

// volatile keeps the compiler from proving the faults away.
volatile int zero = 0;
int* volatile nowhere = nullptr;

[[gnu::noinline]] int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = char(depth);
    if (depth == zero - 1) return 0;  // never: only keeps the recursion unbounded
    return Recurse(depth + 1) + frame[0];
}

const wchar_t* FirstArgument() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    return arguments && count > 1 ? arguments[1] : L"";
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    vl::InstallFatalErrorReport();
    const wchar_t* what = FirstArgument();
    if (std::wcscmp(what, L"divide") == 0) return 10 / zero;
    if (std::wcscmp(what, L"overflow") == 0) return Recurse(0);
    if (std::wcscmp(what, L"throw") == 0) throw std::runtime_error("fault demo");
    *nowhere = 1;
    return 0;
}
