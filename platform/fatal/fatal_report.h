// The fatal-error report: run-time error numbers of processor exceptions and the report's text.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace vl {

// Run-time error numbers the program ends with.
inline constexpr int UnhandledExceptionError = 217;  // an exception of the program's own code
inline constexpr int OtherExceptionError = 255;

// The run-time error number of an unhandled exception with this exception code.
int RuntimeErrorNumber(std::uint32_t exceptionCode) noexcept;

// At most this many calling frames are listed.
inline constexpr std::size_t MaxReportFrames = 256;

// The report, built in place: the handler runs when the heap may be broken.
struct FatalReportText {
    char bytes[3456];
    std::uint16_t length = 0;
    std::string_view View() const noexcept { return {bytes, length}; }
};

// "Runtime error N at $XXXXXXXX", "  $XXXXXXXX", one "  $XXXXXXXX" per calling frame (the first
// MaxReportFrames of them), then an empty line; every line ends in CR LF.
FatalReportText FormatFatalReport(int number, std::uint32_t address,
                                  std::span<const std::uint32_t> callers) noexcept;

}  // namespace vl
