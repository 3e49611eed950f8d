#include "platform/fatal/fatal_report_win.h"

#include <windows.h>

#include <atomic>
#include <exception>

#include "platform/fatal/fatal_report.h"
#include "platform/win32/handles_win.h"

namespace vl {

namespace {

// Stack kept back for the handler after a stack overflow has used up the rest.
constexpr ULONG ReservedStack = 64 * 1024;

// Everything the handler needs lives here, not on a stack that may be exhausted. Only the first
// failing thread gets to use it.
std::atomic<bool> reporting{false};
CONTEXT walk;
std::uint32_t callers[MaxReportFrames];
FatalReportText report;
wchar_t wideReport[sizeof report.bytes + 1];

// A code address as it is reported: its offset in the module that holds it, so that it means
// the same whatever base the loader chose; an address outside every module keeps its low half.
std::uint32_t Printed(DWORD64 address) noexcept {
    PVOID base = nullptr;
    RtlPcToFileHeader(reinterpret_cast<PVOID>(address), &base);
    return std::uint32_t(address - reinterpret_cast<DWORD64>(base));
}

bool OnThisStack(DWORD64 address) noexcept {
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return address >= low && address + sizeof(DWORD64) <= high;
}

// Unwinds `walk` frame by frame and records each caller's return address.
std::size_t WalkCallers() noexcept {
    std::size_t count = 0;
    while (count < MaxReportFrames && OnThisStack(walk.Rsp)) {
        const DWORD64 before = walk.Rsp;
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(walk.Rip, &imageBase, nullptr);
        if (function) {
            PVOID handlerData = nullptr;
            DWORD64 establisher = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, walk.Rip, function, &walk, &handlerData,
                             &establisher, nullptr);
        } else {  // a leaf function: the return address is on top of the stack
            walk.Rip = *reinterpret_cast<const DWORD64*>(walk.Rsp);
            walk.Rsp += sizeof(DWORD64);
        }
        if (walk.Rip == 0 || walk.Rsp <= before) break;
        callers[count++] = Printed(walk.Rip);
    }
    return count;
}

DWORD WINAPI ShowReport(LPVOID) {
    MessageBoxW(nullptr, wideReport, L"Error", MB_OK);
    return 0;
}

// Shows the report from `walk` (the failing frame) and ends the process.
[[noreturn]] void Report(int number) noexcept {
    const std::uint32_t address = Printed(walk.Rip);
    const std::size_t count = WalkCallers();
    report = FormatFatalReport(number, address, {callers, count});
    for (std::size_t i = 0; i < report.length; ++i)
        wideReport[i] = wchar_t(static_cast<unsigned char>(report.bytes[i]));
    wideReport[report.length] = L'\0';
    // A thread of its own gives the box a fresh stack, even after a stack overflow.
    OwnedKernelHandle thread(CreateThread(nullptr, 0, ShowReport, nullptr, 0, nullptr));
    if (thread)
        WaitForSingleObject(thread.get(), INFINITE);
    else
        ShowReport(nullptr);
    ExitProcess(UINT(number));
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
    const int number = RuntimeErrorNumber(exception->ExceptionRecord->ExceptionCode);
    if (reporting.exchange(true)) ExitProcess(UINT(number));  // failed while reporting
    walk = *exception->ContextRecord;
    Report(number);
}

[[noreturn]] void OnTerminate() noexcept {
    if (reporting.exchange(true)) ExitProcess(UnhandledExceptionError);
    RtlCaptureContext(&walk);
    Report(UnhandledExceptionError);
}

}  // namespace

[[noreturn]] void ReportUnhandledException() noexcept {
    OnTerminate();
}

void InstallFatalErrorReport() noexcept {
    ULONG reserve = ReservedStack;
    SetThreadStackGuarantee(&reserve);
    SetUnhandledExceptionFilter(OnUnhandledException);
    std::set_terminate(OnTerminate);
}

}  // namespace vl

// The runtime's default terminate handler, replaced at link time by the report: a failure before
// InstallFatalErrorReport is reported the same way, and the library's verbose handler with its
// name demangler (a quarter of the program's size) stays out of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    vl::ReportUnhandledException();
}
}  // namespace __gnu_cxx
