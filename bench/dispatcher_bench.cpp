#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "net/dispatch/main_thread_queue.h"

namespace {

// Four worker threads post while the main thread drains, as transports and the HTTP client do
// (target: 5 M actions/s or more).
void BM_DispatcherFourProducers(benchmark::State& state) {
    constexpr int Producers = 4;
    const int posts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Network::MainThreadQueue queue;
        std::atomic<std::int64_t> ran{0};
        std::vector<std::thread> threads;
        for (int p = 0; p < Producers; ++p)
            threads.emplace_back([&] {
                for (int i = 0; i < posts; ++i) queue.Post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            });
        // The main thread drains between other work, not in a tight loop around the lock.
        while (ran.load(std::memory_order_relaxed) < std::int64_t{Producers} * posts) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        for (auto& thread : threads) thread.join();
    }
    state.SetItemsProcessed(state.iterations() * Producers * posts);
}
BENCHMARK(BM_DispatcherFourProducers)->Arg(100000)->UseRealTime();

}  // namespace
