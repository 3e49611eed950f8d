// One whole calculation of each formula by MathParse, beside the single-shot path (parse, then
// evaluate, every time) of fparser and muparser when they are installed, and beside direct C++.
// Prints the ratios of the run at the end. Run with repetitions on a shared machine, e.g.
//   evaluator_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// and the fastest repetition of each case is taken.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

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

// Keeps the time per iteration of every run, by name, for the ratios.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the fastest repetition stands for the run (the one least disturbed by
        // other work on the machine); otherwise the one iteration run does.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool fastest = r.run_type == Run::RT_Aggregate && r.aggregate_name == "min";
            if (r.run_type == Run::RT_Iteration || fastest) {
                nanoseconds[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatios(const std::map<std::string, double>& ns) {
    auto get = [&](const std::string& name) {
        const auto it = ns.find(name);
        return it == ns.end() ? NAN : it->second;
    };
    std::printf("\n%-4s %12s %12s %12s %12s %10s %10s %10s\n", "", "MathParse ns", "fparser ns",
                "muparser ns", "direct ns", "fparser/x", "muparser/x", "x/direct");
    for (const Formula& f : Formulas) {
        const std::string n = f.name;
        const double ours = get(n + "/MathParse");
        const double fp = get(n + "/fparser");
        const double mu = get(n + "/muparser");
        const double direct = get(n + "/direct");
        std::printf("%-4s %12.1f %12.1f %12.1f %12.1f %10.2f %10.2f %10.2f\n", f.name, ours, fp, mu,
                    direct, fp / ours, mu / ours, ours / direct);
    }
    const double f1 = get("F1/MathParse");
    std::printf("\nF1 per Calculate: %.1f ns (target under 100 ns): %s\n", f1,
                f1 < 100 ? "met" : "MISSED");
#ifdef VL_HAVE_FPARSER
    bool threeTimes = true;
    for (const Formula& f : Formulas) {
        const std::string n = f.name;
        threeTimes = threeTimes && get(n + "/fparser") >= 3 * get(n + "/MathParse");
    }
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
    const auto fastest = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    for (const Formula& f : Formulas) {
        const std::string n = f.name;
        benchmark::RegisterBenchmark((n + "/MathParse").c_str(), Ours, f)
            ->ComputeStatistics("min", fastest);
#ifdef VL_HAVE_FPARSER
        benchmark::RegisterBenchmark((n + "/fparser").c_str(), Fparser, f)
            ->ComputeStatistics("min", fastest);
#endif
#ifdef VL_HAVE_MUPARSER
        benchmark::RegisterBenchmark((n + "/muparser").c_str(), Muparser, f)
            ->ComputeStatistics("min", fastest);
#endif
        benchmark::RegisterBenchmark((n + "/direct").c_str(), Direct, f)
            ->ComputeStatistics("min", fastest);
    }
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    PrintRatios(recorder.nanoseconds);
    benchmark::Shutdown();
    return 0;
}
