// vlcalc run as a program: what it prints where, and its exit code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

namespace vl {
namespace {

struct Outcome {
    int exit = -1;  // -1: it did not end in time
    std::string out;
    std::string err;
};

Outcome RunVlcalc(const std::vector<std::string>& args, const std::string& input = "") {
    // Named after the test and this process, so that tests run side by side (ctest -j) never share
    // a file.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string stem =
        ::testing::TempDir() + "vlcalc_" + test->name() + "_" + std::to_string(getpid()) + "_";
    const e2e::Redirects files{stem + "in", stem + "out", stem + "err"};
    std::ofstream(files.input, std::ios::binary) << input;
    std::vector<std::string> argv{VLCALC};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::optional<int> exit =
        e2e::RunToEnd(argv, e2e::CurrentEnvironment(), files, std::chrono::seconds(30));
    return {exit.value_or(-1), e2e::ReadFile(files.output), e2e::ReadFile(files.errors)};
}

const std::string CalcError = "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 5\n";

TEST(Vlcalc, ResultsOnStandardOutputMessagesOnStandardError) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        int exit;
        std::string out;
        std::string errStart;  // the beginning of standard error; empty: nothing there
    } cases[] = {
        // clang-format off
        {"the converter's formula", {"20.0 * lg( %1 * 20000000.0 )", "0.001"}, "", 0, "86.0205999132796\n", ""},
        {"an evaluation error", {"lg(0)"}, "", 1, "", CalcError},
        {"options before the formula", {"--integer", "--degrees", "-2.5 * sin(%2 + %1)", "30", "60"}, "", 0, "-2\n", ""},
        {"a formula may start with a sign", {"-2^2"}, "", 0, "4\n", ""},
        {"-- ends the options", {"--", "--help"}, "", 1, "", "Ошибка синтаксиса"},
        {"--help", {"--help"}, "", 0, "usage: vlcalc", ""},
        {"an unknown option", {"--degree", "sin(30)"}, "", 2, "", "vlcalc: unknown option '--degree'\n"},
        {"options are case-sensitive", {"--Integer", "1"}, "", 2, "", "vlcalc: unknown option '--Integer'\n"},
        {"no formula", {"--integer"}, "", 2, "", "vlcalc: no FORMULA given\n"},
        {"a comma in an ARG", {"%1", "1,5"}, "", 2, "", "vlcalc: ARG 1 '1,5' is not a number\n"},
        {"letters as an ARG", {"%1 + %2", "1", "abc"}, "", 2, "", "vlcalc: ARG 2 'abc' is not a number\n"},
        {"an option after the formula is an ARG", {"1", "--integer"}, "", 2, "", "vlcalc: ARG 1 '--integer' is not a number\n"},
        {"an infinite ARG", {"%1", "1e400"}, "", 2, "", "vlcalc: ARG 1 '1e400' is not a number\n"},
        {"an unfinished ARG", {"%1", "5e-"}, "", 2, "", "vlcalc: ARG 1 '5e-' is not a number\n"},
        {"ARGs read as the field reads them", {"%1 + %2 + %3", "1e 5", "-.5", "+2E1"}, "", 0, "100019.5\n", ""},
        {"an overlong \"/\" is no division", {"8\xC0\xAF" "2"}, "", 1, "", "Ошибка синтаксиса"},
        {"an overlong \"+\" is no addition", {"2\xE0\x80\xAB" "3"}, "", 1, "", "Ошибка синтаксиса"},
        {"formulas from standard input", {"-", "3"}, "1+%1\nlg(0)\r\n2*%1\r\n", 1, "4\n6\n", CalcError},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = RunVlcalc(c.args, c.input);
        EXPECT_EQ(o.exit, c.exit);
        if (c.what == std::string("--help"))
            EXPECT_TRUE(o.out.starts_with(c.out)) << o.out;
        else
            EXPECT_EQ(o.out, c.out);
        if (c.errStart.empty())
            EXPECT_EQ(o.err, "");
        else
            EXPECT_TRUE(o.err.starts_with(c.errStart)) << o.err;
    }
}

// A long request: the chain that carries the ARGs is built and let go without recursion; the
// arguments take its values in the order they are first read.
TEST(Vlcalc, TakesAHundredThousandArgs) {
    std::vector<std::string> args{"%100000 * 10 + %1"};
    for (int k = 1; k <= 100000; ++k) args.push_back(std::to_string(k));
    const Outcome o = RunVlcalc(args);
    EXPECT_EQ(o.exit, 0) << o.err;
    EXPECT_EQ(o.out, "12\n");
}

}  // namespace
}  // namespace vl
