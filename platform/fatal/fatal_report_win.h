// The fatal-error report on Windows.
#pragma once

namespace vl {

// From here on, an unhandled processor exception or C++ exception shows one "Error" box with the
// report and ends the process with the run-time error number. Also reserves the stack needed to
// report a stack overflow. Call first thing in the program.
void InstallFatalErrorReport() noexcept;

// Reports an unhandled C++ exception (run-time error 217) and ends the process.
[[noreturn]] void ReportUnhandledException() noexcept;

}  // namespace vl
