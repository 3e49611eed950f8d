// Double-double numbers: an unevaluated sum hi + lo of two doubles, about 106 bits of precision,
// from plain IEEE double operations only (no fused multiply-add, no long double), so every build
// computes the same bits. Compile users with -ffp-contract=off.
#pragma once

namespace vl::dd {

struct DoubleDouble {
    double hi = 0;
    double lo = 0;  // |lo| <= half an ulp of hi
};

// a + b exactly, given |a| >= |b| (or a == 0).
constexpr DoubleDouble QuickTwoSum(double a, double b) noexcept {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly.
constexpr DoubleDouble TwoSum(double a, double b) noexcept {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// Veltkamp's split of a into two halves of 26 bits each; |a| stays far below 2^996 here.
constexpr DoubleDouble Split(double a) noexcept {
    constexpr double Splitter = 134217729.0;  // 2^27 + 1
    const double c = Splitter * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b exactly (Dekker).
constexpr DoubleDouble TwoProduct(double a, double b) noexcept {
    const double p = a * b;
    const DoubleDouble x = Split(a), y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr DoubleDouble Add(DoubleDouble a, DoubleDouble b) noexcept {
    DoubleDouble s = TwoSum(a.hi, b.hi);
    const DoubleDouble t = TwoSum(a.lo, b.lo);
    s = QuickTwoSum(s.hi, s.lo + t.hi);
    return QuickTwoSum(s.hi, s.lo + t.lo);
}

constexpr DoubleDouble Negate(DoubleDouble a) noexcept {
    return {-a.hi, -a.lo};
}

constexpr DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) noexcept {
    const DoubleDouble p = TwoProduct(a.hi, b.hi);
    return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DoubleDouble Multiply(DoubleDouble a, double b) noexcept {
    const DoubleDouble p = TwoProduct(a.hi, b);
    return QuickTwoSum(p.hi, p.lo + a.lo * b);
}

// a / b by three quotient digits, each taken from the remainder of the previous ones.
constexpr DoubleDouble Divide(DoubleDouble a, DoubleDouble b) noexcept {
    const double q1 = a.hi / b.hi;
    DoubleDouble r = Add(a, Negate(Multiply(b, q1)));
    const double q2 = r.hi / b.hi;
    r = Add(r, Negate(Multiply(b, q2)));
    const double q3 = r.hi / b.hi;
    return Add(QuickTwoSum(q1, q2), {q3, 0});
}

}  // namespace vl::dd
