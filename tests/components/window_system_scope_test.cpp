// The window system in use: set by scopes that nest, and checked in every build type.
#include <gtest/gtest.h>

#include "platform/memory/memory_windows.h"

namespace vl {
namespace {

TEST(WindowSystemScope, NestedScopesPutThePreviousSystemBack) {
    MemoryWindows outer, inner;
    const WindowSystemScope outerScope(outer);
    EXPECT_EQ(&Windows(), &outer);
    {
        const WindowSystemScope innerScope(inner);
        EXPECT_EQ(&Windows(), &inner);
    }
    EXPECT_EQ(&Windows(), &outer);
}

// The tests build with NDEBUG too (RelWithDebInfo), so this shows the check survives release.
TEST(WindowSystemScopeDeathTest, NoSystemEndsTheProgramSayingWhatToDo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Where no child process can be made (WebAssembly), gtest leaves the check out with a warning.
    EXPECT_DEATH_IF_SUPPORTED(Windows(), "no window system: declare a WindowSystemScope");
}

}  // namespace
}  // namespace vl
