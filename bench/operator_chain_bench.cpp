#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/alloc_counter.h"
#include "platform/reactive/operators.h"
#include "platform/reactive/subject.h"

namespace {

using namespace Platform::Reactive;

// A chain of `depth` operators (Where, Select, Merge, Take, Where, ... in turn) over a subject.
Observable<int> Chain(Subject<int>& source, Subject<int>& other, int depth) {
    Observable<int> stream = source.AsObservable();
    for (int i = 0; i < depth; ++i) {
        switch (i % 4) {
            case 0: stream = Where(stream, [](int v) { return v >= 0; }); break;
            case 1: stream = Select(stream, [](int v) { return v + 1; }); break;
            case 2: stream = Merge(stream, other.AsObservable()); break;
            default: stream = Take(stream, 1u << 30); break;
        }
    }
    return stream;
}

// Subscribing to and ending a chain: the cost of building its stages once per subscription.
void BM_SubscribeToChain(benchmark::State& state) {
    Subject<int> source;
    Subject<int> other;
    const Observable<int> chain = Chain(source, other, static_cast<int>(state.range(0)));
    std::int64_t sink = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        auto subscription = chain.Subscribe([&sink](const int& v) { sink += v; });
        benchmark::DoNotOptimize(subscription);
    }
    state.counters["allocs/op"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SubscribeToChain)->DenseRange(1, 5)->Arg(10);

// One value through a chain that is subscribed once.
void BM_ValueThroughChain(benchmark::State& state) {
    Subject<int> source;
    Subject<int> other;
    std::int64_t sink = 0;
    auto subscription =
        Chain(source, other, static_cast<int>(state.range(0))).Subscribe([&sink](const int& v) { sink += v; });
    int value = 0;
    for (auto _ : state) source.OnNext(++value);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ValueThroughChain)->DenseRange(1, 5)->Arg(10);

}  // namespace
