// One calculation of the converter's formula allocates nothing: %1 read through a link, the
// result fired on OnResult. Global operator new is replaced by a counting one in this program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "evaluator/math_parse.h"
#include "platform/core/link.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace vl {
namespace {

struct Field {
    double value = 0.001;
    void Value(Data& d, std::uint16_t) { d = Data::Real(value); }
};

struct Display {
    double shown = 0;
    void SetValue(Data& d, std::uint16_t) { shown = d.real; }
};

TEST(Allocation, ConverterCalculationAllocatesNothing) {
    Field field;
    Display display;
    MathParse parser;
    parser.SetArgCount(2);
    parser.SetFormula("20.0 * lg( %1 * 20000000.0 )");
    parser.ResultKind = 1;
    parser.SetDefaultValue(0.0);
    parser.SetDegrees(false);
    parser.OnResult = LinkTo<&Display::SetValue>(display);
    parser.ArgLinks[0] = LinkTo<&Field::Value>(field);
    const Link calculate = LinkTo<&MathParse::Calculate>(parser);
    DeliveryScope delivery;

    // No warm-up: the very first calculation after the settings is the one counted.
    Data request = Data::Real(field.value);
    const long before = allocations;
    Fire(calculate, request);
    const long during = allocations - before;

    EXPECT_EQ(0, during);
    EXPECT_NEAR(86.0206, display.shown, 1e-4);
    // The counter does count: a plain allocation shows.
    const long check = allocations;
    ::operator delete(::operator new(8));
    EXPECT_EQ(check + 1, allocations);
}

}  // namespace
}  // namespace vl
