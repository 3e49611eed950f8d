#include "app/main/first_argument.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vl {
namespace {

using namespace std::string_literals;

// Whole command lines as Windows hands them over, the program's path first.
TEST(FirstArgument, ReadsTheArgumentAfterThePath) {
    struct Case {
        std::string line;
        std::string_view argument;
    } cases[] = {
        {"vibrolevel.exe", ""},
        {"vibrolevel.exe   ", ""},
        {"vibrolevel.exe /ih", "/ih"},
        {"vibrolevel.exe\t/ih\tmore", "/ih"},
        {"vibrolevel.exe x /ih", "x"},
        {"\"C:\\Program Files\\Vl\\vibrolevel.exe\" /ih", "/ih"},
        {"\"C:\\Program Files\\Vl\\vibrolevel.exe\"/ih", ""},  // no separator: one argument
        {"vibrolevel.exe \"/ih\"", "/ih"},                     // enclosing quotes go
        {"vibrolevel.exe \"\" /ih", "/ih"},                    // an empty pair is skipped
        {"vibrolevel.exe \"\"\"\" /ih", "/ih"},                // so is every further pair
        {"vibrolevel.exe \"a b\" c", "a b"},                   // a quoted stretch keeps blanks
        {"vibrolevel.exe /i\"h\"", "/i\"h\""},                 // inner quotes stay
        {"vibrolevel.exe \"/ih", "\"/ih"},                     // an open quote runs to the end
        {"vibrolevel.exe \"", "\""},                           // too short to lose its quote
        {"vibrolevel.exe /i\x01h", "/i"},                      // codes 1 to 32 all separate
        {"vibrolevel.exe /ih\0 trailing"s, "/ih"},             // code 0 ends the text
        {"vibrolevel.exe \xE0\xE1\xE2", "\xE0\xE1\xE2"},       // high bytes are no separators
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FirstArgument(c.line), c.argument);
    }
}

TEST(FirstArgument, OnlyTheExactSwitchAsksForInfo) {
    struct Case {
        std::string_view line;
        bool info;
    } cases[] = {
        {"vibrolevel.exe /ih", true},       {"vibrolevel.exe /ih more args", true},
        {"vibrolevel.exe \"/ih\"", true},   {"vibrolevel.exe \"\" /ih", true},
        {"vibrolevel.exe", false},          {"vibrolevel.exe /IH", false},
        {"vibrolevel.exe -ih", false},      {"vibrolevel.exe /ih2", false},
        {"vibrolevel.exe /i h", false},     {"vibrolevel.exe x /ih", false},
        {"vibrolevel.exe \"/ih \"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(AsksForInfo(c.line), c.info);
    }
}

}  // namespace
}  // namespace vl
