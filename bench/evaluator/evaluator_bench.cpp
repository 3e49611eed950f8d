// One whole calculation of each formula by MathParse, beside the single-shot path (parse, then
// evaluate, every time) of fparser and muparser when they are installed, and beside direct C++.
// The Google Benchmark cases print each path's own time. The verdicts come from rounds run after
// them: every round times a batch of each path in turn, so that a change of the machine's load
// hits all of them alike, and the median of the per-round ratios is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/evaluator/formulas.h"
#include "tests/support/converter_calculation.h"

#ifdef VL_HAVE_FPARSER
#include <fparser.hh>
#endif
#ifdef VL_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace vl::bench {
namespace {

void Ours(benchmark::State& state, const Formula& f) {
    test::ConverterCalculation calc(f.ours, f.x);
    for (auto _ : state) benchmark::DoNotOptimize(calc.Run());
}

void Direct(benchmark::State& state, const Formula& f) {
    double x = f.x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(f.direct(x));
    }
}

#ifdef VL_HAVE_FPARSER
double FparserOnce(FunctionParser& p, const Formula& f) {
    p.Parse(f.fparser, "x");
    return p.Eval(&f.x);
}
void Fparser(benchmark::State& state, const Formula& f) {
    FunctionParser p;
    for (auto _ : state) benchmark::DoNotOptimize(FparserOnce(p, f));
}
#endif

#ifdef VL_HAVE_MUPARSER
void Muparser(benchmark::State& state, const Formula& f) {
    mu::Parser p;
    double x = f.x;
    p.DefineVar("x", &x);
    for (auto _ : state) {
        p.SetExpr(f.muparser);
        benchmark::DoNotOptimize(p.Eval());
    }
}
#endif

// Every path must compute the same value, or the comparison means nothing.
bool SameValues() {
    bool same = true;
    for (const Formula& f : Formulas) {
        const double expected = f.direct(f.x);
        auto check = [&](const char* who, double v) {
            if (std::abs(v - expected) <= 1e-12 * std::abs(expected)) return;
            std::fprintf(stderr, "%s %s gives %.17g, direct C++ %.17g\n", f.name, who, v, expected);
            same = false;
        };
        test::ConverterCalculation calc(f.ours, f.x);
        check("MathParse", calc.Run());
#ifdef VL_HAVE_FPARSER
        FunctionParser fp;
        check("fparser", FparserOnce(fp, f));
#endif
#ifdef VL_HAVE_MUPARSER
        mu::Parser mp;
        double x = f.x;
        mp.DefineVar("x", &x);
        mp.SetExpr(f.muparser);
        check("muparser", mp.Eval());
#endif
    }
    return same;
}

// Nanoseconds per call of `run`, over a batch of `count` calls.
template <class Run>
double BatchNanoseconds(long count, Run& run) {
    const auto start = std::chrono::steady_clock::now();
    for (long k = 0; k < count; ++k) benchmark::DoNotOptimize(run());
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / double(count);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Times one path: a batch of about two milliseconds, sized by a first short batch.
template <class Run>
double Batch(Run&& run) {
    const double estimate = BatchNanoseconds(100, run);
    const long count = std::clamp(long(2e6 / std::max(estimate, 1.0)), 50L, 1000000L);
    return BatchNanoseconds(count, run);
}

// Rounds of interleaved batches: MathParse, then each peer, then direct C++, formula by formula.
// Prints the medians of the per-round times and ratios and the verdicts drawn from them.
void PrintRoundRatios(int rounds) {
    std::printf("\nMedians of %d interleaved rounds (about 2 ms per path and round):\n", rounds);
    std::printf("%-4s %12s %12s %12s %12s %10s %10s %10s\n", "", "MathParse ns", "fparser ns",
                "muparser ns", "direct ns", "fparser/x", "muparser/x", "x/direct");
    bool threeTimes = true;
    double f1 = NAN;
    for (const Formula& f : Formulas) {
        test::ConverterCalculation calc(f.ours, f.x);
#ifdef VL_HAVE_FPARSER
        FunctionParser fp;
#endif
#ifdef VL_HAVE_MUPARSER
        mu::Parser mp;
        double x = f.x;
        mp.DefineVar("x", &x);
#endif
        std::vector<double> ours, fparser, muparser, direct, fpRatio, muRatio, directRatio;
        for (int r = 0; r < rounds; ++r) {
            const double o = Batch([&] { return calc.Run(); });
            ours.push_back(o);
#ifdef VL_HAVE_FPARSER
            fparser.push_back(Batch([&] { return FparserOnce(fp, f); }));
            fpRatio.push_back(fparser.back() / o);
#endif
#ifdef VL_HAVE_MUPARSER
            muparser.push_back(Batch([&] {
                mp.SetExpr(f.muparser);
                return mp.Eval();
            }));
            muRatio.push_back(muparser.back() / o);
#endif
            double arg = f.x;
            direct.push_back(Batch([&] {
                benchmark::DoNotOptimize(arg);
                return f.direct(arg);
            }));
            directRatio.push_back(o / direct.back());
        }
        const auto median = [](const std::vector<double>& v) {
            return v.empty() ? NAN : Median(v);
        };
        std::printf("%-4s %12.1f %12.1f %12.1f %12.1f %10.2f %10.2f %10.2f\n", f.name, median(ours),
                    median(fparser), median(muparser), median(direct), median(fpRatio),
                    median(muRatio), median(directRatio));
        if (std::string_view(f.name) == "F1") f1 = median(ours);
        threeTimes = threeTimes && !(median(fpRatio) < 3);
    }
    std::printf("\nF1 per Calculate: %.1f ns (target under 100 ns): %s\n", f1,
                f1 < 100 ? "met" : "MISSED");
#ifdef VL_HAVE_FPARSER
    std::printf("At least 3 times faster than fparser single-shot on every formula: %s\n",
                threeTimes ? "met" : "MISSED");
#endif
}

}  // namespace
}  // namespace vl::bench

int main(int argc, char** argv) {
    using namespace vl::bench;
    vl::DeliveryScope delivery;
    if (!SameValues()) return 1;
    for (const Formula& f : Formulas) {
        const std::string n = f.name;
        benchmark::RegisterBenchmark((n + "/MathParse").c_str(), Ours, f);
#ifdef VL_HAVE_FPARSER
        benchmark::RegisterBenchmark((n + "/fparser").c_str(), Fparser, f);
#endif
#ifdef VL_HAVE_MUPARSER
        benchmark::RegisterBenchmark((n + "/muparser").c_str(), Muparser, f);
#endif
        benchmark::RegisterBenchmark((n + "/direct").c_str(), Direct, f);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRoundRatios(21);
    benchmark::Shutdown();
    return 0;
}
