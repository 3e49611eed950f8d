/*
 * Checks IfElse, whose Compare reads Op1 and Op2 through their links, compares them by CompareKind
 * and fires the incoming record on OnTrue or OnFalse. The fixture wires both outputs to recorders
 * once. Each case clears them, and Run checks that exactly one of them fired. The cases show that
 * Op1's kind decides how Op2 is read: as an integer, as text or as a number. They also show that
 * an operand whose link is missing or answers NoAnswer falls back to its Default, and then to the
 * request's chain.
 */
#include "platform/components/if_else.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/convert.h"
#include "tests/support/points.h"

namespace vl {
namespace {

using test::Answer;
using test::Recorder;

class IfElseTest : public ::testing::Test {
  protected:
    IfElseTest() {
        check.OnTrue = LinkTo<&Recorder::Put>(onTrue);
        check.OnFalse = LinkTo<&Recorder::Put>(onFalse);
    }

    // Runs Compare as a link would and answers which output fired.
    bool Run(Data request) {
        // Run takes the request by value, so the caller's Data is never touched by the firing.
        Fire(LinkTo<&IfElse::Compare>(check), request);
        // This is an EXPECT, not an ASSERT, so Run still returns an answer when both or neither
        // output fired.
        EXPECT_EQ(onTrue.received.size() + onFalse.received.size(), 1u)
            << "exactly one output fires";
        return !onTrue.received.empty();
    }

    DeliveryScope delivery;
    IfElse check;
    Recorder onTrue, onFalse;
};

TEST_F(IfElseTest, Op1DecidesTheKindOfTheComparison) {
    const double nan = std::nan("");
    using K = CompareKindValue;
    // Half-to-even rounding turns 2.5 into 2, so it equals integer 2, and 3.5 into 4, so 3 is
    // less. As text, "10" sorts before "9", and a byte at or above 0x80 sorts after "z" because
    // bytes compare unsigned. Only an empty pair is true for every kind.
    struct Case {
        const char* name;
        Data op1, op2;
        CompareKindValue kind;
        bool expected;
    } cases[] = {
        // clang-format off
        {"empty, empty: true whatever the kind", Data(), Data(), K::Greater, true},
        {"empty, empty, unknown kind", Data(), Data(), K{9}, true},
        {"empty, integer 0", Data(), Data::Integer(0), K::Equal, false},
        {"integer < leading integer of a string", Data::Integer(3), Data::String("4x"), K::Less, true},
        {"integer = real rounded half to even", Data::Integer(2), Data::Real(2.5), K::Equal, true},
        {"integer < real rounded up", Data::Integer(3), Data::Real(3.5), K::Less, true},
        {"integer >= integer", Data::Integer(-7), Data::Integer(-7), K::GreaterEqual, true},
        {"integer <> integer", Data::Integer(-7), Data::Integer(-7), K::NotEqual, false},
        {"string < string", Data::String("abc"), Data::String("abd"), K::Less, true},
        {"string against an integer as text", Data::String("10"), Data::Integer(9), K::Less, true},
        {"strings compare as unsigned bytes", Data::String("\xE1"), Data::String("z"), K::Greater, true},
        {"string against a real as text", Data::String("0.5"), Data::Real(0.5), K::Equal, true},
        {"empty string = empty value", Data::String(""), Data(), K::Equal, true},
        {"real < threshold", Data::Real(1e-8), Data::Real(1e-07), K::Less, true},
        {"real equal to the threshold is not less", Data::Real(1e-07), Data::Real(1e-07), K::Less, false},
        {"real against a string by its number", Data::Real(0.5), Data::String("0.5"), K::Equal, true},
        {"real <= integer", Data::Real(2), Data::Integer(2), K::LessEqual, true},
        {"NaN is not equal to itself", Data::Real(nan), Data::Real(nan), K::Equal, false},
        {"NaN differs from itself", Data::Real(nan), Data::Real(nan), K::NotEqual, true},
        {"unknown kind is false", Data::Real(1), Data::Real(2), K{6}, false},
        {"other kinds of Op1 are false", Data::Of(Kind::ArrayHandle), Data::Of(Kind::ArrayHandle), K::Equal, false},
        // clang-format on
    };
    // Each case rewires both sources and the kind on the same IfElse, so nothing from a previous
    // case may carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a{c.op1}, b{c.op2};
        check.Op1.Source = LinkTo<&Answer::Get>(a);
        check.Op2.Source = LinkTo<&Answer::Get>(b);
        check.CompareKind = c.kind;
        onTrue.received.clear();
        onFalse.received.clear();
        // Both operands come from connected links here, so the request value 42 only triggers the
        // comparison.
        EXPECT_EQ(Run(Data::Real(42)), c.expected);
    }
}

TEST_F(IfElseTest, FiresTheIncomingRecordAfterTheOperandsUsedItUp) {
    // Neither link nor default: both operands come from the request's chain, 5 < 7.
    check.CompareKind = CompareKindValue::Less;
    // The chain holds 5 and then 7: with neither link nor default, Op1 takes the first record and
    // Op2 the next.
    Data request = Data::Real(5);
    request.Append(Data::Real(7));
    ASSERT_TRUE(Run(request));
    // The fired record is the incoming one, still whole, even though the operands read their
    // values from it.
    const Data& fired = onTrue.received.at(0);
    EXPECT_EQ(fired.real, 5);
    ASSERT_TRUE(fired.next) << "the fired copy still carries the whole chain";
    EXPECT_EQ(fired.next->real, 7);
}

TEST_F(IfElseTest, DefaultStandsInForAnUnansweredLink) {
    // NoAnswer counts as unanswered, so the default 1 is used and 5 < 1 is false; with an empty
    // default and no link, Op2 reads the request 3, and 5 < 3 is false.
    struct Case {
        const char* name;
        bool connected;
        Data answer;
        Data fallback;
        bool expectedLess;  // 5 < operand 2
    } cases[] = {
        {"link answers", true, Data::Real(6), Data::Real(1), true},
        {"link answers NoAnswer: the default", true, Data::Of(Kind::NoAnswer), Data::Real(1),
         false},
        {"unconnected: the default", false, Data(), Data::Real(9), true},
        {"unconnected, empty default: the request", false, Data(), Data(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer five{Data::Real(5)}, two{c.answer};
        check.Op1.Source = LinkTo<&Answer::Get>(five);
        // An empty Link() leaves Op2 unconnected, so only its Default or the request can supply
        // it.
        check.Op2.Source = c.connected ? LinkTo<&Answer::Get>(two) : Link();
        check.Op2.Default = c.fallback;
        check.CompareKind = CompareKindValue::Less;
        onTrue.received.clear();
        onFalse.received.clear();
        EXPECT_EQ(Run(Data::Real(3)), c.expectedLess);  // only the last case reads this 3
    }
}

}  // namespace
}  // namespace vl
