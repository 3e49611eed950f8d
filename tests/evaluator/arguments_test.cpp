// Argument references: where %N takes its value from, how often it asks, and what it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "evaluator/element_source.h"
#include "evaluator/math_parse.h"
#include "platform/core/convert.h"

namespace vl {
namespace {

// A data source that counts how often it is asked. Asked with an empty record it answers
// `answer`; called with a value (the call form) it answers `twice` that value, or `callAnswer`.
struct Source {
    explicit Source(Data a = Data(), bool doubles = true, Data call = Data())
        : answer(std::move(a)), doubleCalls(doubles), callAnswer(std::move(call)) {}
    Data answer;
    bool doubleCalls;
    Data callAnswer;
    int calls = 0;
    void Value(Data& d, std::uint16_t) {
        ++calls;
        if (d.Is(Kind::Empty)) {
            d = answer;
        } else if (doubleCalls) {
            d = Data::Real(ToReal(d) * 2);
        } else {
            d = callAnswer;
        }
    }
};

struct FakeArray : ArraySource {
    std::map<double, Data> elements;
    bool ReadElement(const Data& index, Data& element) override {
        const auto it = elements.find(index.real);
        if (!index.Is(Kind::Real) || it == elements.end()) return false;
        element = it->second;
        return true;
    }
};

struct FakeMatrix : MatrixSource {
    std::map<std::pair<std::int64_t, std::int64_t>, Data> elements;
    Data ReadElement(std::int64_t row, std::int64_t column) override {
        const auto it = elements.find({row, column});
        return it == elements.end() ? Data() : it->second;
    }
};

class Arguments : public ::testing::Test {
  protected:
    Arguments() {
        parser.SetArgCount(2);
        parser.ResultKind = ResultKindValue::Real;
        parser.SetDefaultValue(0);
        parser.SetDegrees(false);
    }
    // One calculation of `formula` with `request` as the request's value.
    double Calculate(std::string_view formula, Data request = Data()) {
        parser.SetFormula(formula);
        parser.Calculate(request, 0);
        return parser.LastResult();
    }
    void Connect(std::size_t slot, Source& s) { parser.ArgLinks[slot] = LinkTo<&Source::Value>(s); }

    DeliveryScope delivery;
    MathParse parser;
};

TEST_F(Arguments, PlainArgumentAsksItsSourceOncePerCalculation) {
    Source s{Data::Real(5)};
    Connect(0, s);
    EXPECT_EQ(10, Calculate("%1 + %1"));
    EXPECT_EQ(1, s.calls);
    EXPECT_EQ(10, Calculate("%1 + %1"));
    EXPECT_EQ(2, s.calls);
}

TEST_F(Arguments, CallFormAsksEveryTimeAndLeavesThePlainValueAlone) {
    Source s{Data::Real(5)};
    Connect(0, s);
    EXPECT_EQ(8, Calculate("%1(2) + %1(2)"));
    EXPECT_EQ(2, s.calls);
    EXPECT_EQ(16, Calculate("%1 + %1(3) + %1"));  // 5 + 6 + 5: one read, one call
    EXPECT_EQ(4, s.calls);
}

// After a late power error only the first term of the operand after the next "^" is read: the
// call form's argument, but not the call.
TEST_F(Arguments, CallFormAfterALatePowerErrorIsNotCalled) {
    Source s{Data::Real(5)};
    Connect(0, s);
    Calculate("(-8)^0.5^%1(3)");
    EXPECT_EQ(ErrCalc, parser.ErrorCode());
    EXPECT_EQ(14, parser.ScanPos());
    EXPECT_EQ(0, s.calls);
}

TEST_F(Arguments, UnconnectedArgumentsTakeTheRequestChainInFirstReadOrder) {
    struct Case {
        const char* formula;
        std::vector<Data> chain;
        double expected;
    };
    const Case cases[] = {
        {"%2 - %1", {Data::Real(10), Data::Real(3)}, 7},
        {"%1 - %2", {Data::Real(10), Data::Real(3)}, 7},
        {"%1 + %2", {Data::Real(3)}, 3},                          // %2 finds the chain used up: 0
        {"%1 * 10 + %1", {Data::Integer(4), Data::Real(9)}, 44},  // %1 reads once
        {"%1 + %2", {Data::String("12abc3"), Data::String("-1.5")}, 121.5},
        {"%1", {Data::Of(Kind::NoAnswer)}, 0},
        {"%0 + %1", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Data request;
        for (std::size_t k = 0; k < c.chain.size(); ++k) {
            if (k == 0)
                request = c.chain[0];
            else
                request.Append(c.chain[k]);
        }
        EXPECT_EQ(c.expected, Calculate(c.formula, request));
        EXPECT_EQ(NoError, parser.ErrorCode());
    }
}

TEST_F(Arguments, LinkWithoutAnswerFallsBackToTheRequest) {
    Source s{Data::Of(Kind::NoAnswer)};
    Connect(1, s);
    EXPECT_EQ(6, Calculate("%2 * 2", Data::Real(3)));
    EXPECT_EQ(1, s.calls);
}

TEST_F(Arguments, RejectsWhatIsNoArgument) {
    struct Case {
        const char* formula;
        std::int16_t position;
    };
    const Case cases[] = {
        {"%3", 2},
        {"%1.5", 4},
        {"%99999999999999999999999999999999", 33},  // read without overflow, beyond ArgCount
        {"%(1)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Calculate(c.formula);
        EXPECT_EQ(ErrSyntax, parser.ErrorCode());
        EXPECT_EQ(c.position, parser.ScanPos());
    }
}

TEST_F(Arguments, ErrorSignalOfASourceEndsTheCalculationWithItsCode) {
    struct Case {
        std::int32_t carried;
        std::int16_t code;
    };
    const Case cases[] = {
        {0, ErrSyntax},
        {7, 7},
        {0x10001, ErrCalc},  // the low 16 bits
        {-5, ErrCalc},       // a negative code would read as "no error": it counts as ErrCalc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        Data signal;
        signal.text = "MathParse Exception";
        signal.integer = c.carried;
        Source s{signal};
        Connect(0, s);
        Calculate("1 + %1 * 2");
        EXPECT_EQ(c.code, parser.ErrorCode());
        EXPECT_EQ(9, parser.ScanPos());  // the "*" after %1 and its blanks are read first
    }
    Data notSignal = Data::String("MathParse Exception");  // a string is a value, not a signal
    Source s{notSignal};
    Connect(0, s);
    EXPECT_EQ(0, Calculate("%1"));
    EXPECT_EQ(NoError, parser.ErrorCode());
}

// A failing read stands where a read after the token that follows %N would fail, whatever that
// token is.
TEST_F(Arguments, ErrorSignalStandsAfterTheTokenThatFollowsTheArgument) {
    struct Case {
        const char* formula;
        std::int16_t position;
    };
    const Case cases[] = {
        {"%1", 2},           // the end stays where it is
        {"(%1 )", 5},        // after the bracket
        {"max(%1 , 2)", 8},  // after the comma
        {"%1 + 2", 5},       // after an operator and its blanks
        {"%1 *  -2", 6},     // a sign after the operator: refused, the blanks still read
        {"%1 div 2", 6},     // after a word, without its blanks
        {"%1 <= 2", 5},
    };
    Data signal;
    signal.text = "MathParse Exception";
    signal.integer = 7;
    Source s{signal};
    Connect(0, s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Calculate(c.formula);
        EXPECT_EQ(7, parser.ErrorCode());
        EXPECT_EQ(c.position, parser.ScanPos());
    }
}

TEST_F(Arguments, NonFiniteValueIsACalculationError) {
    Source s{Data::Real(std::numeric_limits<double>::infinity())};
    Connect(0, s);
    Calculate("%1 * 0");
    EXPECT_EQ(ErrCalc, parser.ErrorCode());
    Calculate("%1", Data::String("1e999"));
    EXPECT_EQ(ErrCalc, parser.ErrorCode());
}

TEST_F(Arguments, CallFormTakesWhatTheTargetLeaves) {
    struct Case {
        bool connected;
        bool doubles;
        Data answer;
        std::int16_t code;
        double value;
    };
    const Case cases[] = {
        {true, true, {}, NoError, 10},
        {true, false, Data::String("7"), NoError, 7},
        {true, false, Data(), ErrCalc, 0},  // an empty answer
        {false, true, {}, NoError, 0},      // unconnected: NoAnswer, read as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "connected " << c.connected << " doubles " << c.doubles);
        Source s{Data(), c.doubles, c.answer};
        parser.ArgLinks[0] = c.connected ? LinkTo<&Source::Value>(s) : Link();
        const double v = Calculate("%1(5)");
        EXPECT_EQ(c.code, parser.ErrorCode());
        if (c.code == NoError) {
            EXPECT_EQ(c.value, v);
        }
    }
}

TEST_F(Arguments, IndexedFormsReadArrayAndMatrixSources) {
    FakeArray array;
    array.elements[2] = Data::Real(20);
    array.elements[2.5] = Data::String("25");
    FakeMatrix matrix;
    matrix.elements[{2, 4}] = Data::Integer(24);
    matrix.elements[{1, 1}] = Data();
    const std::int32_t arrayHandle = AddArraySource(array);
    const std::int32_t matrixHandle = AddMatrixSource(matrix);
    Data arrayAnswer = Data::Of(Kind::ArrayHandle);
    arrayAnswer.integer = arrayHandle;
    Data matrixAnswer = Data::Of(Kind::MatrixHandle);
    matrixAnswer.integer = matrixHandle;
    Source arrays{arrayAnswer};
    Source matrices{matrixAnswer};
    Connect(0, arrays);
    Connect(1, matrices);

    struct Case {
        const char* formula;
        std::int16_t code;
        double value;
    };
    const Case cases[] = {
        {"%1[1 + 1]", NoError, 20},
        {"%1[2.5] + %1[2]", NoError, 45},  // the array index stays unrounded
        {"%2[2.5, 3.5]", NoError, 24},     // matrix indexes round to even: (2, 4)
        {"%1[3]", ErrCalc, 0},             // no such element
        {"%2[1, 1]", ErrCalc, 0},          // an empty element
        {"%2[2]", ErrCalc, 0},             // a matrix is no array
        {"%1[2, 4]", ErrCalc, 0},          // an array is no matrix
        {"%1[2", ErrSyntax, 0},
        {"%2[2, 4", ErrSyntax, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const double v = Calculate(c.formula);
        EXPECT_EQ(c.code, parser.ErrorCode());
        if (c.code == NoError) {
            EXPECT_EQ(c.value, v);
        }
    }
    EXPECT_EQ(10, arrays.calls + matrices.calls);  // every indexed read asks the link again

    RemoveSource(arrayHandle);
    Calculate("%1[2]");
    EXPECT_EQ(ErrCalc, parser.ErrorCode());
    RemoveSource(matrixHandle);
}

}  // namespace
}  // namespace vl
