// Runs N single calculations of F1 (or of formula F<K> when K is given), for instruction counts
// under callgrind:
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null
//            --toggle-collect='OneCalculation*' calculate_loop mathparse 10000 [K]
// The "Collected" figure divided by N is the instructions per whole Calculate ("fparser" counts
// the peer's Parse and Eval instead, when it is built in). K may also be a formula of its own.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "bench/evaluator/formulas.h"
#include "tests/support/converter_calculation.h"

#ifdef VL_HAVE_FPARSER
#include <fparser.hh>
#endif

namespace {
volatile double sink;
}

__attribute__((noinline)) void OneCalculationMathParse(vl::test::ConverterCalculation& calc) {
    sink = calc.Run();
}

#ifdef VL_HAVE_FPARSER
__attribute__((noinline)) void OneCalculationFparser(FunctionParser& p,
                                                     const vl::bench::Formula& f) {
    p.Parse(f.fparser, "x");
    sink = p.Eval(&f.x);
}
#endif

int main(int argc, char** argv) {
    const std::string_view who = argc > 1 ? argv[1] : "mathparse";
    const long n = argc > 2 ? std::atol(argv[2]) : 10000;
    // A third argument that is no formula number is a formula of its own (MathParse only).
    char* end = nullptr;
    const long k = argc > 3 ? std::strtol(argv[3], &end, 10) : 1;
    const bool numbered = argc <= 3 || *end == '\0';
    vl::bench::Formula f = vl::bench::Formulas[0];
    if (numbered && k >= 1 && k <= long(std::size(vl::bench::Formulas))) {
        f = vl::bench::Formulas[k - 1];
    } else if (!numbered) {
        f.ours = argv[3];
        f.fparser = nullptr;
    }
    vl::DeliveryScope delivery;
    if (who == "mathparse") {
        vl::test::ConverterCalculation calc(f.ours, f.x);
        for (long i = 0; i < n; ++i) OneCalculationMathParse(calc);
#ifdef VL_HAVE_FPARSER
    } else if (who == "fparser" && f.fparser) {
        FunctionParser p;
        for (long i = 0; i < n; ++i) OneCalculationFparser(p, f);
#endif
    } else {
        std::fprintf(stderr, "usage: calculate_loop mathparse|fparser [N] [K]\n");
        return 2;
    }
    std::printf("%.15g\n", sink);
    return 0;
}
