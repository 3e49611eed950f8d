// VL_CHECK: an assertion kept in release builds, for mistakes in how the program is put together
// (a set-up step left out) rather than in its input. The message says what to do instead.
#pragma once

#define VL_CHECK(condition, message) \
    ((condition) ? void(0) : ::vl::CheckFailed(#condition, message, __FILE__, __LINE__))

namespace vl {

// Writes "file:line: check failed: condition: message" to stderr and ends the program.
[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file,
                              int line) noexcept;

}  // namespace vl
