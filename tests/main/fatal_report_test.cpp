/*
 * Checks the fatal-error report. RuntimeErrorNumber maps a Windows exception code to a runtime
 * error number. FormatFatalReport builds the report text from that number, the faulting address
 * and the caller frames, listing at most MaxReportFrames of them.
 */
#include "platform/fatal/fatal_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vl {
namespace {

// Several codes share one number, for example both divisions by zero give 200. The breakpoint, the
// in-page error and a zero code all fall to 255.
TEST(FatalReport, MapsExceptionCodesToRuntimeErrors) {
    struct Case {
        const char* what;
        std::uint32_t code;
        int number;
    } cases[] = {
        {"integer division by zero", 0xC0000094, 200},
        {"floating-point division by zero", 0xC000008E, 200},
        {"array bounds exceeded", 0xC000008C, 201},
        {"stack overflow", 0xC00000FD, 202},
        {"floating-point overflow", 0xC0000091, 205},
        {"floating-point underflow", 0xC0000093, 206},
        {"denormal operand", 0xC000008D, 206},
        {"invalid floating-point operation", 0xC0000090, 207},
        {"inexact result", 0xC000008F, 207},
        {"floating-point stack check", 0xC0000092, 207},
        {"integer overflow", 0xC0000095, 215},
        {"access violation", 0xC0000005, 216},
        {"illegal instruction", 0xC000001D, 216},
        {"Ctrl+C exit", 0xC000013A, 217},
        {"privileged instruction", 0xC0000096, 218},
        {"C++ exception of g++ code", 0x20474343, 217},
        {"C++ exception of MSVC code", 0xE06D7363, 217},
        {"breakpoint", 0x80000003, 255},
        {"in-page error", 0xC0000006, 255},
        {"no code at all", 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RuntimeErrorNumber(c.code), c.number);
    }
}

TEST(FatalReport, FormatsTheLinesOfTheReport) {
    // Zero and 0xFFFFFFFF check that every frame prints as eight upper-case hex digits with
    // leading zeros.
    const std::uint32_t callers[] = {0x0001ABCD, 0, 0xFFFFFFFF};
    struct Case {
        const char* what;
        int number;
        std::uint32_t address;
        std::span<const std::uint32_t> frames;
        std::string text;
    } cases[] = {
        {"three frames", 216, 0x00401A2F, callers,
         "Runtime error 216 at $00401A2F\r\n  $00401A2F\r\n  $0001ABCD\r\n  $00000000\r\n"
         "  $FFFFFFFF\r\n\r\n"},
        {"no frames", 202, 0xDEADBEEF, {}, "Runtime error 202 at $DEADBEEF\r\n  $DEADBEEF\r\n\r\n"},
        {"number of one digit", 5, 0, {}, "Runtime error 5 at $00000000\r\n  $00000000\r\n\r\n"},
    };
    // Each line ends in CR LF: the header, then the faulting address repeated as the first listed
    // line, then one indented line per caller, then a blank line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatFatalReport(c.number, c.address, c.frames).View(), c.text);
    }
}

// A runaway stack walk must not run past the buffer: the report keeps its first frames whole.
TEST(FatalReport, ListsAtMostTheFrameLimit) {
    // Fifty frames more than the limit, each holding its own index, so the text shows which frame
    // was listed last.
    std::vector<std::uint32_t> frames(MaxReportFrames + 50);
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = std::uint32_t(i);
    const std::string text(FormatFatalReport(255, 0x12345678, frames).View());

    const std::string first = "Runtime error 255 at $12345678\r\n  $12345678\r\n";
    ASSERT_EQ(text.substr(0, first.size()), first);
    const std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n'));
    // Two lines for the header and the repeated address, one per kept frame, and one for the
    // closing blank line.
    EXPECT_EQ(lines, 2 + MaxReportFrames + 1);
    // Frames hold their indices, so $000000FF directly before the blank line shows that frame 255
    // is the last one kept.
    EXPECT_NE(text.find("  $000000FF\r\n\r\n"), std::string::npos);  // the last listed frame
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

}  // namespace
}  // namespace vl
