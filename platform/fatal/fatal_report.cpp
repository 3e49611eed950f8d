#include "platform/fatal/fatal_report.h"

#include <algorithm>

namespace vl {

namespace {

struct Mapping {
    std::uint32_t code;
    int number;
};

// Exception codes as Windows reports them, with the run-time error each ends the program with.
constexpr Mapping Numbers[] = {
    {0xC0000094, 200},                      // integer division by zero
    {0xC000008E, 200},                      // floating-point division by zero
    {0xC000008C, 201},                      // array bounds exceeded
    {0xC00000FD, 202},                      // stack overflow
    {0xC0000091, 205},                      // floating-point overflow
    {0xC0000093, 206},                      // floating-point underflow
    {0xC000008D, 206},                      // floating-point denormal operand
    {0xC0000090, 207},                      // invalid floating-point operation
    {0xC000008F, 207},                      // floating-point inexact result
    {0xC0000092, 207},                      // floating-point stack check
    {0xC0000095, 215},                      // integer overflow
    {0xC0000005, 216},                      // access violation
    {0xC000001D, 216},                      // illegal instruction
    {0xC000013A, 217},                      // Ctrl+C exit
    {0xC0000096, 218},                      // privileged instruction
    {0x20474343, UnhandledExceptionError},  // a C++ exception thrown by g++ code ("GCC ")
    {0xE06D7363, UnhandledExceptionError},  // a C++ exception thrown by MSVC code ("msc")
};

class Writer {
  public:
    explicit Writer(FatalReportText& out) noexcept : out_(out) {}
    void Put(std::string_view text) noexcept {
        const std::size_t room = sizeof out_.bytes - out_.length;
        const std::size_t n = std::min(room, text.size());
        std::copy_n(text.data(), n, out_.bytes + out_.length);
        out_.length = std::uint16_t(out_.length + n);
    }
    void Decimal(int value) noexcept {
        char digits[12];
        int n = 0;
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0) Put("-");
        while (n) Put({&digits[--n], 1});
    }
    void Hex8(std::uint32_t value) noexcept {
        constexpr char Digits[] = "0123456789ABCDEF";
        char text[8];
        for (int i = 7; i >= 0; --i, value >>= 4) text[i] = Digits[value & 0xF];
        Put({text, 8});
    }

  private:
    FatalReportText& out_;
};

// Room for the longest report: the first line with a 32-bit number, then 1 + MaxReportFrames
// address lines, then the empty line.
constexpr std::size_t FirstLine =
    std::string_view("Runtime error -2147483648 at $XXXXXXXX\r\n").size();
constexpr std::size_t AddressLine = std::string_view("  $XXXXXXXX\r\n").size();
static_assert(sizeof FatalReportText::bytes >= FirstLine + (1 + MaxReportFrames) * AddressLine + 2,
              "FatalReportText::bytes must hold the longest report: enlarge it");

}  // namespace

int RuntimeErrorNumber(std::uint32_t exceptionCode) noexcept {
    for (const Mapping& m : Numbers)
        if (m.code == exceptionCode) return m.number;
    return OtherExceptionError;
}

FatalReportText FormatFatalReport(int number, std::uint32_t address,
                                  std::span<const std::uint32_t> callers) noexcept {
    FatalReportText report;
    Writer out(report);
    out.Put("Runtime error ");
    out.Decimal(number);
    out.Put(" at $");
    out.Hex8(address);
    out.Put("\r\n  $");
    out.Hex8(address);
    out.Put("\r\n");
    for (std::uint32_t frame : callers.first(std::min(callers.size(), MaxReportFrames))) {
        out.Put("  $");
        out.Hex8(frame);
        out.Put("\r\n");
    }
    out.Put("\r\n");
    return report;
}

}  // namespace vl
