#include "platform/components/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

TEST(NumberText, CompleteNumbersAndTheirValues) {
    struct Case {
        std::string text;
        bool complete;
        double value;  // checked only for complete numbers
    } cases[] = {
        {"0", true, 0},
        {"-1", true, -1},
        {"+5", true, 5},
        {"1.", true, 1},
        {".5", true, 0.5},
        {"5 ", true, 5},
        {"5\t", true, 5},
        {"5E2", true, 500},
        {"1e+5", true, 100000},
        {"1e 5", true, 100000},  // the blank must not cut the exponent off
        {"1e- 5", true, 1e-5},
        {"1e -5", true, 1e-5},
        {"1 e5", true, 100000},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {" 5", false, 0},
        {"5 5", false, 0},
        {"1.2.", false, 0},
        {"0,5", false, 0},
        {"5e", false, 0},
        {"5e-", false, 0},
        {"1e5 ", false, 0},  // nothing may follow the exponent's digits
        {"1e5.5", false, 0},
        {"e5", false, 0},
        {"--1", false, 0},
        {"1e--5", false, 0},
        {"0x10", false, 0},
        // A Cyrillic "e" (Windows-1251 byte 0xE5, octal 345) is no exponent.
        {"1\3455", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(NumberText(c.text), c.complete);
        if (c.complete) {
            EXPECT_DOUBLE_EQ(NumberValue(c.text), c.value);
        }
    }
}

}  // namespace
}  // namespace vl
