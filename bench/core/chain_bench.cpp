// A chain of N values: built, read to its end and let go. The cost per value stays the same
// whatever N is (Google Benchmark fits the complexity: expect O(N)).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/data.h"

namespace {

void ChainLifetime(benchmark::State& state) {
    const auto length = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        vl::ChainBuilder builder;
        for (std::int32_t k = 0; k < length; ++k) builder.Add(vl::Data::Integer(k));
        vl::Data request = builder.Take();
        std::int64_t sum = 0;
        while (!request.Is(vl::Kind::Empty)) sum += request.TakeFirst().integer;
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ChainLifetime)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
