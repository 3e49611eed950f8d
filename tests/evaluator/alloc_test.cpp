// One calculation of the converter's formula allocates nothing: %1 read through a link, the
// result fired on OnResult. Global operator new is replaced by a counting one in this program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/link.h"
#include "tests/support/converter_calculation.h"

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

TEST(Allocation, ConverterCalculationAllocatesNothing) {
    test::ConverterCalculation calculation;  // %1 = 0.001 read through a link
    DeliveryScope delivery;

    // No warm-up: the very first calculation after the settings is the one counted.
    const long before = allocations;
    const double shown = calculation.Run();
    const long during = allocations - before;

    EXPECT_EQ(0, during);
    EXPECT_NEAR(86.0206, shown, 1e-4);
    // The counter does count: a plain allocation shows.
    const long check = allocations;
    ::operator delete(::operator new(8));
    EXPECT_EQ(check + 1, allocations);
}

}  // namespace
}  // namespace vl
