// The evaluator as a component: requests, results, errors and the message box.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "evaluator/math_parse.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"
#include "platform/memory/memory_message_boxes.h"
#include "tests/support/converter_calculation.h"
#include "tests/support/points.h"

namespace vl {
namespace {

using test::Answer;
using test::Recorder;

class Component : public ::testing::Test {
  protected:
    Component() {
        test::SetUpAsConverter(parser);
        parser.OnResult = LinkTo<&Recorder::Put>(results);
        calculate = LinkTo<&MathParse::Calculate>(parser);
    }

    // A request as the fan-out sends it: through a link, with the pending marks followed.
    void Request(std::string_view formula, Data value = Data()) {
        parser.SetFormula(formula);
        Fire(calculate, value);
    }

    DeliveryScope delivery;
    MemoryMessageBoxes recorded;
    MessageBoxesScope recordedScope{recorded};
    MathParse parser;
    Recorder results;
    Recorder errors;
    Link calculate;
};

TEST_F(Component, ConverterFormulaFiresTheLevelAsAReal) {
    Answer field{Data::Real(0.001)};
    parser.ArgLinks[0] = LinkTo<&Answer::Get>(field);
    Data request = Data::Real(0.001);
    Fire(calculate, request);
    ASSERT_EQ(1u, results.received.size());
    EXPECT_TRUE(results.received[0].Is(Kind::Real));
    EXPECT_NEAR(86.0206, results.received[0].real, 1e-4);
    EXPECT_EQ(-1, parser.ScanPos());
    EXPECT_TRUE(recorded.shown.empty());
}

TEST_F(Component, IntegerResultsRoundToEvenAndKeepTheLow32Bits) {
    struct Case {
        const char* formula;
        std::int32_t fired;
    };
    const Case cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"3000000000", -1294967296}, {"2^32 + 7", 7},
    };
    parser.ResultKind = ResultKindValue::Integer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        results.received.clear();
        Request(c.formula);
        ASSERT_EQ(1u, results.received.size());
        EXPECT_TRUE(results.received[0].Is(Kind::Integer));
        EXPECT_EQ(c.fired, results.received[0].integer);
    }
    // No 64-bit integer holds this: a calculation error at the end of the formula, nothing fired.
    results.received.clear();
    Request("1e19");
    EXPECT_TRUE(results.received.empty());
    EXPECT_EQ(ErrCalc, parser.ErrorCode());
    EXPECT_EQ(4, parser.ScanPos());
}

TEST_F(Component, ErrorGoesToOnErrorWhenConnected) {
    parser.OnError = LinkTo<&Recorder::Put>(errors);
    Request("1/0");
    EXPECT_TRUE(results.received.empty());
    ASSERT_EQ(1u, errors.received.size());
    EXPECT_TRUE(errors.received[0].Is(Kind::Integer));
    EXPECT_EQ(ErrCalc, errors.received[0].integer);
    EXPECT_EQ(3, parser.ScanPos());
    EXPECT_TRUE(recorded.shown.empty());
}

TEST_F(Component, ErrorWithoutOnErrorShowsTheMessageAndLeavesTheRecord) {
    struct Case {
        const char* formula;
        std::string text;
    };
    const Case cases[] = {
        // "Ошибка синтаксиса в элементе MathParser", "Обнаружена в позиции 12"
        {"sin(1) + foo",
         "\xCE\xF8\xE8\xE1\xEA\xE0 \xF1\xE8\xED\xF2\xE0\xEA\xF1\xE8\xF1\xE0 \xE2 \xFD\xEB\xE5\xEC"
         "\xE5\xED\xF2\xE5 MathParser\r\n\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 \xE2 \xEF\xEE"
         "\xE7\xE8\xF6\xE8\xE8 12"},
        // "Ошибка вычисления в элементе MathParser", "Обнаружена в позиции 5"
        {"lg(0)",
         "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2\xFB\xF7\xE8\xF1\xEB\xE5\xED\xE8\xFF \xE2 \xFD\xEB\xE5\xEC"
         "\xE5\xED\xF2\xE5 MathParser\r\n\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 \xE2 \xEF\xEE"
         "\xE7\xE8\xF6\xE8\xE8 5"},
        // "Ошибка синтаксиса ...", position 0 for the empty formula
        {"",
         "\xCE\xF8\xE8\xE1\xEA\xE0 \xF1\xE8\xED\xF2\xE0\xEA\xF1\xE8\xF1\xE0 \xE2 \xFD\xEB\xE5\xEC"
         "\xE5\xED\xF2\xE5 MathParser\r\n\xCE\xE1\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 \xE2 \xEF\xEE"
         "\xE7\xE8\xF6\xE8\xE8 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        recorded.shown.clear();
        Data request = Data::Real(42);
        Request(c.formula, request);
        ASSERT_EQ(1u, recorded.shown.size());
        EXPECT_EQ(c.text, recorded.shown[0].text);
        EXPECT_EQ(c.text, parser.ErrorMessage());
        EXPECT_EQ("String-Debug", recorded.shown[0].caption);
        EXPECT_EQ(BoxOwner::MainWindow, recorded.shown[0].owner);
        EXPECT_TRUE(results.received.empty());
    }
    // The record itself: a direct Calculate leaves it as it came.
    Data request = Data::Real(42);
    parser.Calculate(request, 0);
    EXPECT_TRUE(request.Is(Kind::Real));
    EXPECT_FALSE(request.IsPending());
    EXPECT_EQ(42, request.real);
}

TEST_F(Component, SignalCodesBeyondTheTwoKnownNameTheCode) {
    struct Signal {
        void Value(Data& d, std::uint16_t) {
            d = Data();
            d.text = "MathParse Exception";
            d.integer = 42;
        }
    } signal;
    parser.ArgLinks[0] = LinkTo<&Signal::Value>(signal);
    Request("%1");
    ASSERT_EQ(1u, recorded.shown.size());
    // "Ошибка 42 в элементе MathParser", "Обнаружена в позиции 2"
    EXPECT_EQ(
        "\xCE\xF8\xE8\xE1\xEA\xE0 42 \xE2 \xFD\xEB\xE5\xEC\xE5\xED\xF2\xE5 MathParser\r\n\xCE\xE1"
        "\xED\xE0\xF0\xF3\xE6\xE5\xED\xE0 \xE2 \xEF\xEE\xE7\xE8\xF6\xE8\xE8 2",
        recorded.shown[0].text);
}

TEST_F(Component, PreviousResultAndDefaultValue) {
    parser.SetDefaultValue(5);
    Request("%0 + 1");
    Request("%0 + 1");
    ASSERT_EQ(2u, results.received.size());
    EXPECT_EQ(6, results.received[0].real);
    EXPECT_EQ(7, results.received[1].real);
    Request("%0 + foo");  // fails: %0 falls back to the default
    Request("%0 * 2");
    ASSERT_EQ(3u, results.received.size());
    EXPECT_EQ(10, results.received[2].real);
}

TEST_F(Component, UnsetAndOverlongFormulasFailAtPositionZero) {
    MathParse fresh;
    fresh.SetDegrees(false);
    Data request;
    fresh.Calculate(request, 0);
    EXPECT_EQ(ErrSyntax, fresh.ErrorCode());
    EXPECT_EQ(0, fresh.ScanPos());

    std::string longest = "1";
    while (longest.size() + 2 <= MaxFormulaLength) longest += "+1";
    ASSERT_EQ(MaxFormulaLength - 1, longest.size());
    longest += " ";
    Request(longest);
    EXPECT_EQ(NoError, parser.ErrorCode());
    EXPECT_EQ(16383, parser.LastResult());
    Request(longest + "1");
    EXPECT_EQ(ErrSyntax, parser.ErrorCode());
    EXPECT_EQ(0, parser.ScanPos());
}

// The deepest nesting is accepted whatever the bracket; one level more is refused at the bracket
// that goes too deep, and even the deepest formula that fits the length limit cannot overflow
// the stack.
TEST_F(Component, NestingIsLimited) {
    struct Case {
        const char* open;
        const char* close;
    };
    const Case cases[] = {{"(", ")"}, {"abs(", ")"}, {"-(", ")"}, {"%1(", ")"}, {"max(1,", ")"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        const auto nested = [&](std::size_t depth) {
            std::string f;
            for (std::size_t k = 0; k < depth; ++k) f += c.open;
            f += "1";
            for (std::size_t k = 0; k < depth; ++k) f += c.close;
            return f;
        };
        Request(nested(MaxNesting));
        EXPECT_EQ(NoError, parser.ErrorCode());
        const std::string tooDeep = nested(MaxNesting + 1);
        Request(tooDeep);
        EXPECT_EQ(ErrSyntax, parser.ErrorCode());
        const std::string_view open = c.open;
        const std::size_t lastOpen = open.size() * MaxNesting + open.rfind('(') + 1;
        EXPECT_EQ(std::int16_t(lastOpen), parser.ScanPos());
        std::size_t deepest = MaxNesting;
        while (nested(deepest + 1).size() <= MaxFormulaLength) ++deepest;
        Request(nested(deepest));
        EXPECT_EQ(ErrSyntax, parser.ErrorCode());
        EXPECT_EQ(std::int16_t(lastOpen), parser.ScanPos());
    }
    std::string unclosed(MaxFormulaLength, '(');
    Request(unclosed);
    EXPECT_EQ(ErrSyntax, parser.ErrorCode());
    EXPECT_EQ(MaxNesting + 1, parser.ScanPos());
}

// Every bracket level can hold an operand waiting at each operator level at once; the deepest
// such formula is calculated in full (the sanitizer builds watch the pending stack's bounds).
TEST_F(Component, EveryLevelWaitsAtTheDeepestNesting) {
    const std::string_view open = "1 < 1 + 1 * 2 ^ 1 and (";
    std::string formula;
    for (int k = 0; k < MaxNesting; ++k) formula += open;
    formula += "1";
    formula += std::string(MaxNesting, ')');
    Request(formula);
    EXPECT_EQ(NoError, parser.ErrorCode());
    ASSERT_EQ(1u, results.received.size());
    EXPECT_EQ(1, results.received[0].real);  // each level: 1 < 1 + 1 * 2 ^ (1 and 1), so 1 < 3
}

// A source that calculates this same component again while it reads an argument (a loop in the
// wiring) leaves the running calculation to fail cleanly, and the component calculates as before.
TEST_F(Component, CalculationStartedByAnArgumentReadLeavesTheComponentSound) {
    struct Loop {
        Link calculate;
        int reads = 0;
        void Get(Data& d, std::uint16_t) {
            if (++reads == 1) {
                Data inner;
                Fire(calculate, inner);
            }
            d = Data::Real(2);
        }
    } loop{calculate};
    parser.ArgLinks[0] = LinkTo<&Loop::Get>(loop);
    Request("(((%1 + 1) * 3) ^ 2)");
    EXPECT_EQ(2, loop.reads);
    ASSERT_FALSE(results.received.empty());
    EXPECT_EQ(81, results.received[0].real);  // the inner calculation, with the value read second
    Request("(((%1 + 1) * 3) ^ 2)");
    EXPECT_EQ(NoError, parser.ErrorCode());
    EXPECT_EQ(81, results.received.back().real);
}

TEST_F(Component, ArgCountKeepsTheLinksThatStay) {
    Answer field{Data::Real(3)};
    parser.ArgLinks[0] = LinkTo<&Answer::Get>(field);
    parser.SetArgCount(3);
    ASSERT_EQ(3u, parser.ArgLinks.size());
    EXPECT_FALSE(parser.ArgLinks[2].Connected());
    Request("%1 + %3", Data::Real(4));
    ASSERT_EQ(1u, results.received.size());
    EXPECT_EQ(7, results.received[0].real);
    parser.SetArgCount(-1);
    EXPECT_EQ(0, parser.ArgCount());
    Request("%1");
    EXPECT_EQ(ErrSyntax, parser.ErrorCode());
}

}  // namespace
}  // namespace vl
