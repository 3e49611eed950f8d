// The x87 extended format in software: a 64-bit mantissa and a binary exponent, every operation
// rounded to nearest with ties to even at 64 bits, as x87 rounds at its full precision. The power
// helpers compute in it, so every build gives the bits that the build with an 80-bit long double
// gives, whatever the width of the compiler's long double and whatever its C library offers.
#pragma once
#include <cstdint>
#include <cstring>

namespace vl::ext {

struct ExtendedReal {
    std::uint64_t mantissa = 0;  // 0 for zero, else its top bit is set
    std::int32_t exponent = 0;   // the value is mantissa * 2^exponent
    bool negative = false;
};

// A double's bits and back (std::bit_cast, which not every standard library has yet).
inline std::uint64_t BitsOf(double x) noexcept {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
inline double DoubleOf(std::uint64_t bits) noexcept {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

ExtendedReal FromDouble(double x) noexcept;  // exact; x finite
double ToDouble(ExtendedReal x) noexcept;    // rounded to nearest, subnormals included
ExtendedReal Multiply(ExtendedReal a, ExtendedReal b) noexcept;
ExtendedReal Reciprocal(ExtendedReal x) noexcept;                  // x != 0
bool MagnitudeAbove(ExtendedReal x, ExtendedReal limit) noexcept;  // |x| > |limit|
bool Above(ExtendedReal x, ExtendedReal limit) noexcept;           // x > limit, limit > 0

// log2 x for a finite x > 0, and e^y, each rounded once to 64 bits from about 100 correct bits:
// the correctly rounded value, as the x87 instructions give it, unless the exact value lies
// within 2^-100 of a rounding boundary.
ExtendedReal Log2(double x) noexcept;
ExtendedReal Exp(ExtendedReal y) noexcept;

}  // namespace vl::ext
