// The benchmark formulas, each in the evaluator's language, in the peers' languages (variable x)
// and as direct C++.
#pragma once
#include <cmath>

namespace vl::bench {

// One formula written four ways. SameValues requires all paths to agree within 1e-12 relative
// before anything is timed.
struct Formula {
    const char* name;
    const char* ours;      // %1 is the argument
    const char* fparser;   // x is the variable
    const char* muparser;  // x is the variable
    // A plain function pointer, so the captureless lambdas in the table convert to it.
    double (*direct)(double x);
    double x;  // the argument the benchmark uses
};

inline double Lg(double v) {
    return std::log10(v);
}
inline double Sqr(double v) {
    return v * v;
}

// F1 at x = 0.001 gives 20 lg 20000 ≈ 86.02, the same number as the first vlconv example.
inline const Formula Formulas[] = {
    {"F1", "20.0 * lg( %1 * 20000000.0 )", "20.0 * log10( x * 20000000.0 )",
     "20.0 * log10( x * 20000000.0 )", [](double x) { return 20.0 * Lg(x * 20000000.0); }, 0.001},
    {"F2", "sin(%1)^2 + cos(%1)^2", "sin(x)^2 + cos(x)^2", "sin(x)^2 + cos(x)^2",
     [](double x) { return Sqr(std::sin(x)) + Sqr(std::cos(x)); }, 0.7},
    {"F3", "(%1 + 1) * (%1 - 1) / (%1 * %1 + 1) - 2.5 * %1",
     "(x + 1) * (x - 1) / (x * x + 1) - 2.5 * x", "(x + 1) * (x - 1) / (x * x + 1) - 2.5 * x",
     [](double x) { return (x + 1) * (x - 1) / (x * x + 1) - 2.5 * x; }, 0.7},
    {"F4",
     "sqrt(abs(sin(%1) * cos(%1 / 2) + 1.5)) + ln(1 + exp(-(%1 * %1) / 8)) - max(%1, 2, sqr(%1) "
     "/ 3) * (lg(10 + abs(%1)) - arctg(%1 / (1 + sqr(%1)))) + ch(%1 / 10) - sh(%1 / 20)",
     "sqrt(abs(sin(x) * cos(x / 2) + 1.5)) + log(1 + exp(-(x * x) / 8)) - max(x, max(2, (x * x) "
     "/ 3)) * (log10(10 + abs(x)) - atan(x / (1 + (x * x)))) + cosh(x / 10) - sinh(x / 20)",
     "sqrt(abs(sin(x) * cos(x / 2) + 1.5)) + ln(1 + exp(-(x * x) / 8)) - max(x, 2, (x * x) / 3) "
     "* (log10(10 + abs(x)) - atan(x / (1 + (x * x)))) + cosh(x / 10) - sinh(x / 20)",
     [](double x) {
         // The nested fmax mirrors fparser's two-argument max, while the evaluator and muparser
         // take three arguments.
         return std::sqrt(std::abs(std::sin(x) * std::cos(x / 2) + 1.5)) +
                std::log(1 + std::exp(-(x * x) / 8)) -
                std::fmax(x, std::fmax(2, Sqr(x) / 3)) *
                    (Lg(10 + std::abs(x)) - std::atan(x / (1 + Sqr(x)))) +
                std::cosh(x / 10) - std::sinh(x / 20);
     },
     0.7},
};

}  // namespace vl::bench
