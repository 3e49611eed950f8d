// The function library: one row per function. The name lookup of the scanner, the argument lists
// that the rules read (by the row's form) and the list that vlcalc --help prints are all read from
// this table, so a new function is one new row.
//
// Floating-point exceptions are masked (the Windows program masks them at start-up, and they are
// masked by default elsewhere), so a computation that leaves the range of a double, divides by
// zero or has no real value simply yields inf or NaN. The rules turn every such result into
// ErrCalc, so a row only states the domain that the function itself excludes: it answers
// OutsideDomain there, tested in the same call as the value.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace vl {

// How a function takes its arguments.
enum class ArgumentForm : std::uint8_t {
    One,           // (x)
    Two,           // (x, y), both required
    OptionalStep,  // (x [, s]); s is 1 when left out
    OneOrMore,     // (x [, y ...]); `value` folds each further argument into x
};

struct Function {
    std::string_view name;       // lower case; matched in any letter case
    std::string_view arguments;  // as vlcalc --help shows them
    ArgumentForm form;
    // The value, or OutsideDomain; `angle` is the factor that turns the formula's angles into
    // radians.
    double (*value)(double x, double y, double angle);
};

// What a row answers for arguments outside its function's domain: no finite double, so ErrCalc.
inline constexpr double OutsideDomain = std::numeric_limits<double>::quiet_NaN();

namespace library {

inline constexpr double E = 2.718281828459045;
// Every logarithm is log2(v) / log2(base).
inline const double Log2OfE = std::log2(E);
inline const double Log2Of10 = std::log2(10.0);

inline double LogE(double v) noexcept {
    return std::log2(v) / Log2OfE;
}

// R(x / s) * s, T(x / s) * s and the fractional part of x / s times s. NaN (so ErrCalc) when the
// quotient has no 64-bit integer part, as for a step of 0.
enum class Step : std::uint8_t { Round, Trunc, Frac };
double Stepped(Step how, double x, double s) noexcept;

}  // namespace library

// clang-format off
inline constexpr Function Functions[] = {
    {"cos", "x", ArgumentForm::One,
     [](double x, double, double f) { return std::cos(x * f); }},
    {"sin", "x", ArgumentForm::One,
     [](double x, double, double f) { return std::sin(x * f); }},
    {"tg", "x", ArgumentForm::One,
     [](double x, double, double f) {
         return std::cos(x * f) != 0 ? std::tan(x * f) : OutsideDomain; }},
    {"ctg", "x", ArgumentForm::One,
     [](double x, double, double f) {
         return std::sin(x * f) != 0 ? 1 / std::tan(x * f) : OutsideDomain; }},
    {"arccos", "x", ArgumentForm::One,
     [](double x, double, double f) {
         return x >= -1 && x <= 1 ? std::atan2(std::sqrt(1 - x * x), x) / f : OutsideDomain; }},
    {"arcsin", "x", ArgumentForm::One,
     [](double x, double, double f) {
         return x >= -1 && x <= 1 ? std::atan2(x, std::sqrt(1 - x * x)) / f : OutsideDomain; }},
    {"arctg", "x", ArgumentForm::One,
     [](double x, double, double f) { return std::atan2(x, 1.0) / f; }},
    {"arcctg", "x", ArgumentForm::One,
     [](double x, double, double f) { return std::atan2(1.0, x) / f; }},
    {"atan", "y, x", ArgumentForm::Two,
     [](double x, double y, double f) { return std::atan2(x, y) / f; }},
    {"ch", "x", ArgumentForm::One,
     [](double x, double, double) { const double t = std::exp(x); return (t + 1 / t) / 2; }},
    {"sh", "x", ArgumentForm::One,
     [](double x, double, double) { const double t = std::exp(x); return (t - 1 / t) / 2; }},
    {"th", "x", ArgumentForm::One,
     [](double x, double, double) { const double t = std::exp(2 * x); return (t - 1) / (t + 1); }},
    {"cth", "x", ArgumentForm::One,
     [](double x, double, double) {
         if (x == 0) return OutsideDomain;
         const double t = std::exp(2 * x); return (t + 1) / (t - 1); }},
    {"arcch", "x", ArgumentForm::One,
     [](double x, double, double) {
         return x >= 1 ? library::LogE(x + std::sqrt(x * x - 1)) : OutsideDomain; }},
    {"arcsh", "x", ArgumentForm::One,
     [](double x, double, double) { return library::LogE(x + std::sqrt(x * x + 1)); }},
    {"arcth", "x", ArgumentForm::One,
     [](double x, double, double) {
         return x > -1 && x < 1 ? library::LogE((1 + x) / (1 - x)) / 2 : OutsideDomain; }},
    {"arccth", "x", ArgumentForm::One,
     [](double x, double, double) {
         return x < -1 || x > 1 ? library::LogE((x + 1) / (x - 1)) / 2 : OutsideDomain; }},
    {"log", "base, x", ArgumentForm::Two,
     [](double x, double y, double) {
         return x > 0 && y > 0 ? std::log2(y) / std::log2(x) : OutsideDomain; }},
    {"lg", "x", ArgumentForm::One,
     [](double x, double, double) {
         return x > 0 ? std::log2(x) / library::Log2Of10 : OutsideDomain; }},
    {"ln", "x", ArgumentForm::One,
     [](double x, double, double) { return x > 0 ? library::LogE(x) : OutsideDomain; }},
    {"exp", "x", ArgumentForm::One,
     [](double x, double, double) { return std::exp(x); }},
    {"sqr", "x", ArgumentForm::One,
     [](double x, double, double) { return x * x; }},
    {"sqrt", "x", ArgumentForm::One,
     [](double x, double, double) { return x >= 0 ? std::sqrt(x) : OutsideDomain; }},
    {"abs", "x", ArgumentForm::One,
     [](double x, double, double) { return x < 0 ? -x : x; }},
    {"sign", "x", ArgumentForm::One,
     [](double x, double, double) { return x < 0 ? -1 : x > 0 ? 1 : x; }},
    {"round", "x [, step]", ArgumentForm::OptionalStep,
     [](double x, double s, double) { return library::Stepped(library::Step::Round, x, s); }},
    {"frac", "x [, step]", ArgumentForm::OptionalStep,
     [](double x, double s, double) { return library::Stepped(library::Step::Frac, x, s); }},
    {"trunc", "x [, step]", ArgumentForm::OptionalStep,
     [](double x, double s, double) { return library::Stepped(library::Step::Trunc, x, s); }},
    // Of equal arguments the first stays.
    {"min", "x, ...", ArgumentForm::OneOrMore,
     [](double x, double y, double) { return y < x ? y : x; }},
    {"max", "x, ...", ArgumentForm::OneOrMore,
     [](double x, double y, double) { return y > x ? y : x; }},
};
// clang-format on

}  // namespace vl
