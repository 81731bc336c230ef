/*
 * Measures what raising an event costs in the hub, on immediate and on queued channels, next to a
 * libsigc++ signal and a plain vector of functions. The immediate hub benchmarks subscribe first,
 * note the allocation count, raise in the timed loop and divide the growth by the iterations. The
 * last benchmark fills the queues while timing is paused and lets a controller drain them tick by
 * tick. The hub is static state shared by the benchmarks, so each one that uses it resets it
 * before and after. Handlers hold references to local counters, which must outlive the
 * subscriptions.
 */
#include <benchmark/benchmark.h>

#include <sigc++/sigc++.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "core/events/streams.h"
#include "core/events/streams_controller.h"
#include "platform/time/clock.h"

namespace {

using Modules::Streams::Core::Streams;
using Modules::Streams::Core::StreamsController;
using Platform::Reactive::Disposable;

// N subscribers of one immediate channel in one form, of which only the last one matches.
std::vector<Disposable> SubscribeMostlyOthers(int count, bool payload, int& hits) {
    // The handler captures `hits` by reference, so the caller's counter has to live as long as the
    // returned subscriptions.
    std::vector<Disposable> subs;
    // Leaves one place for the matching subscriber: a count of 10 gives nine listeners of another
    // event and one of the raised event, and a count of 1 gives no others.
    for (int i = 0; i + 1 < count; ++i) {
        if (payload) {
            subs.push_back(Streams::Subscribe<int>(UiEvent::RerollQuest, [](int) {}));
        } else {
            subs.push_back(Streams::Subscribe(UiEvent::EnableHud, [] {}));
        }
    }
    if (payload) {
        subs.push_back(Streams::Subscribe<int>(UiEvent::TouchCountChanged, [&hits](int n) { hits += n; }));
    } else {
        subs.push_back(Streams::Subscribe(UiEvent::DisableHud, [&hits] { ++hits; }));
    }
    return subs;
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    // `before` has to be read after the set-up, or the subscriptions' own allocations would be
    // spread over the raises. A growth of 3,000 over 1,000 iterations reports 3 per raise.
    state.counters["allocs/raise"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_RaiseBare(benchmark::State& state) {
    Streams::ResetForTests();
    int hits = 0;
    // `false` selects the form without payload, whose last subscriber listens to DisableHud, the
    // event raised below. Raising another event would measure a channel with no matching handler.
    auto subs = SubscribeMostlyOthers(static_cast<int>(state.range(0)), false, hits);
    auto before = Bench::AllocationCount();
    for (auto _ : state) Streams::Raise(UiEvent::DisableHud);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(hits);
    Streams::ResetForTests();
}
BENCHMARK(BM_RaiseBare)->Arg(1)->Arg(10)->Arg(100);

void BM_RaisePayload(benchmark::State& state) {
    Streams::ResetForTests();
    int hits = 0;
    auto subs = SubscribeMostlyOthers(static_cast<int>(state.range(0)), true, hits);
    auto before = Bench::AllocationCount();
    // The event and the int payload have to agree with the last subscription made by
    // SubscribeMostlyOthers for `true`.
    for (auto _ : state) Streams::Raise(UiEvent::TouchCountChanged, 1);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(hits);
    Streams::ResetForTests();
}
BENCHMARK(BM_RaisePayload)->Arg(1)->Arg(10)->Arg(100);

// The same work three ways, in one binary: N subscribers of one event, each adding the int
// payload to a sum. The hub (immediate channel) against a libsigc++ signal and against a plain
// vector of std::function, the floor of a type-erased call per subscriber.
void BM_HubRaiseToAll(benchmark::State& state) {
    Streams::ResetForTests();
    long long sum = 0;
    std::vector<Disposable> subs;
    for (int i = 0; i < state.range(0); ++i) {
        // Here every subscriber matches, unlike in the two benchmarks above, so the cost per raise
        // includes range(0) handler calls.
        subs.push_back(Streams::Subscribe<int>(UiEvent::TouchCountChanged, [&sum](int n) { sum += n; }));
    }
    auto before = Bench::AllocationCount();
    for (auto _ : state) Streams::Raise(UiEvent::TouchCountChanged, 1);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(sum);
    // Drops the subscriptions while `sum` is still alive and before the hub is reset.
    subs.clear();
    Streams::ResetForTests();
}
BENCHMARK(BM_HubRaiseToAll)->Arg(1)->Arg(10)->Arg(100);

void BM_SigcEmitToAll(benchmark::State& state) {
    long long sum = 0;
    sigc::signal<void(int)> signal;
    // The returned connections can be ignored, because the signal keeps its slots until it is
    // destroyed; being declared after `sum`, it is destroyed first.
    for (int i = 0; i < state.range(0); ++i) signal.connect([&sum](int n) { sum += n; });
    auto before = Bench::AllocationCount();
    for (auto _ : state) signal.emit(1);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SigcEmitToAll)->Arg(1)->Arg(10)->Arg(100);

void BM_FunctionVectorToAll(benchmark::State& state) {
    long long sum = 0;
    std::vector<std::function<void(int)>> slots;
    for (int i = 0; i < state.range(0); ++i) slots.emplace_back([&sum](int n) { sum += n; });
    for (auto _ : state) {
        for (const auto& slot : slots) slot(1);
        // Makes the compiler treat memory as read and written here, so it can't merge the
        // additions of several iterations into one.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FunctionVectorToAll)->Arg(1)->Arg(10)->Arg(100);

// A payload that comes from a pool (as battle messages do): raising it must not allocate.
struct PooledHit {
    int Damage = 0;
};

void BM_HubRaisePooledPayload(benchmark::State& state) {
    Streams::ResetForTests();
    long long sum = 0;
    auto subscription = Streams::Subscribe<std::shared_ptr<PooledHit>>(
        UiEvent::TouchCountChanged, [&sum](const std::shared_ptr<PooledHit>& hit) { sum += hit->Damage; });
    std::vector<std::shared_ptr<PooledHit>> pool;
    // Eight hits with damages 0 to 7 are allocated before the counter is read, so the loop only
    // passes on existing objects.
    for (int i = 0; i < 8; ++i) pool.push_back(std::make_shared<PooledHit>(PooledHit{i}));
    std::size_t next = 0;
    auto before = Bench::AllocationCount();
    for (auto _ : state) {
        Streams::Raise(UiEvent::TouchCountChanged, pool[next]);
        // Walks the pool in a ring: after index 7 comes (7 + 1) % 8 = 0.
        next = (next + 1) % pool.size();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(sum);
    subscription.Dispose();
    Streams::ResetForTests();
}
BENCHMARK(BM_HubRaisePooledPayload);

// 100,000 events spread over the queued channels (both forms), pumped frame by frame on the
// steady clock: delivery rate over the ticks and the largest overshoot of the 2 ms budget.
void BM_PumpHundredThousand(benchmark::State& state) {
    constexpr int Events = 100000;
    Streams::ResetForTests();
    long long delivered = 0;
    // One subscriber for each of the seven events raised below, four without and three with a
    // payload. They all add to the same counter.
    Disposable subs[] = {
        Streams::Subscribe(ServerEvent::AbortBattleRound, [&] { ++delivered; }),
        Streams::Subscribe<std::string>(ServerEvent::PlayerLeftRoom, [&](const std::string&) { ++delivered; }),
        Streams::Subscribe(SceneEvent::BaseLoaded, [&] { ++delivered; }),
        Streams::Subscribe<int>(NetMasterEvent::ReadyForBattle, [&](int) { ++delivered; }),
        Streams::Subscribe(NetOpponentEvent::Undefined, [&] { ++delivered; }),
        Streams::Subscribe<int>(NetGlobalEvent::FightReady, [&](int) { ++delivered; }),
        Streams::Subscribe(NetPlayerEvent::BattleFinish, [&] { ++delivered; }),
    };
    Platform::SteadyClock clock;
    StreamsController controller(clock);
    double pumpSeconds = 0.0;
    double worstOvershoot = 0.0;
    long long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < Events; ++i) {
            // 100,000 is 7 * 14,285 + 5, so cases 0 to 4 are raised 14,286 times each and the last
            // two 14,285 times. The payload types match the subscriptions above: a string in case
            // 1, an int in cases 3 and 5.
            switch (i % 7) {
                case 0: Streams::Raise(ServerEvent::AbortBattleRound); break;
                case 1: Streams::Raise(ServerEvent::PlayerLeftRoom, std::string("user")); break;
                case 2: Streams::Raise(SceneEvent::BaseLoaded); break;
                case 3: Streams::RaiseLocal(NetMasterEvent::ReadyForBattle, std::any(i)); break;
                case 4: Streams::RaiseLocal(NetOpponentEvent::Undefined, std::any()); break;
                case 5: Streams::RaiseLocal(NetGlobalEvent::FightReady, std::any(i)); break;
                default: Streams::RaiseLocal(NetPlayerEvent::BattleFinish, std::any()); break;
            }
        }
        state.ResumeTiming();
        // Draining to the end keeps one iteration's events out of the next one's ticks.
        while (!Streams::IsQueueEmpty()) {
            double start = clock.Now();
            controller.Tick();
            double elapsed = clock.Now() - start;
            pumpSeconds += elapsed;
            // A tick of 2.3 ms against a limit of 2 ms gives 0.0003 s, reported as 300 us. A tick
            // within the limit gives a negative value and leaves the maximum as it is.
            worstOvershoot = std::max(worstOvershoot, elapsed - StreamsController::FrameLimitMilliseconds / 1000.0);
            ++ticks;
        }
    }
    // Divides by the time spent inside Tick alone, so neither raising the events nor checking the
    // queue lowers the rate.
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(delivered) / pumpSeconds);
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
    state.counters["worst_overshoot_us"] = benchmark::Counter(std::max(0.0, worstOvershoot) * 1e6);
    Streams::ResetForTests();
}
// The count is fixed, so a run delivers from five fills of 100,000 events instead of repeating
// until the time is stable.
BENCHMARK(BM_PumpHundredThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
