// The relay's costs: one event's envelope made, signed, checked and read (goal: at most
// 100 µs), and an event's round trip from raise to its own echo over a loopback nats-server
// (goal: a median of at most 2 ms), with the allocations per round trip; four clients raising
// 100 events a second each for a minute (a second under CB_BENCH_SMOKE, as the tests run every
// benchmark once): the events not yet read and the allocations per frame must not grow from the
// first half to the second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/relay/envelope.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/room_records.h"
#include "platform/relay/signing_key.h"

using namespace Platform::Relay;

static void BM_EnvelopeEncodeSignVerifyDecode(benchmark::State& state) {
    const SigningKey key = SigningKey::Generate();
    const VerifyingKey verifier(key.Public());
    const std::vector<std::uint8_t> content(static_cast<std::size_t>(state.range(0)), 7);
    std::uint64_t sequence = 0;
    for (auto _ : state) {
        // The sequence is raised before use, so the first envelope carries 1 and no two iterations
        // sign the same bytes. The signature field stays empty here because the signature is added
        // to the encoded bytes below.
        Envelope envelope{EnvelopeKind::Event, 3, ++sequence, EncodeEvent(EventBody{150, ReceiverGroup::All, 0, content}), {}};
        std::vector<std::uint8_t> bytes = EncodeUnsigned(envelope);
        // Sign finishes before AppendSignature changes the vector, so the signature covers exactly
        // the unsigned encoding.
        AppendSignature(bytes, key.Sign(bytes));
        std::string error;
        const auto decoded = DecodeEnvelope(bytes, error);
        // The check uses the signed part and the signature taken back out of the bytes, not the
        // ones made above, so it exercises what a receiver would do.
        const bool valid = decoded && verifier.Verify(decoded->Signed, decoded->Value.Sig);
        const EventBody body = DecodeEvent(decoded->Value.Body);
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(body.Content.data());
    }
}
BENCHMARK(BM_EnvelopeEncodeSignVerifyDecode)->Arg(16)->Arg(512)->Arg(8192)->Unit(benchmark::kMicrosecond);

namespace {

// The benchmarks compare this count with an earlier reading to learn that an event has come back.
struct Echo final : IOnEventCallback {
    int Received = 0;
    void OnEvent(const EventData&) override { ++Received; }
};

}  // namespace

// Each iteration raises one event and services the client until its own copy arrives. The time is
// taken by hand, so the pacing sleep at the end of an iteration is not reported.
static void BM_EventRoundTripOnLoopback(benchmark::State& state) {
    Platform::Relay::Testing::NatsServer server;
    server.Start();
    Platform::SteadyClock clock;
    RelaySettings settings;
    settings.Regions = {{"local", server.Url()}};
    auto client = MakeNatsRelayClient(settings, clock);
    Echo echo;
    client->AddCallbackTarget(echo);
    client->ConnectToRegion("local");
    client->JoinOrCreateRoom("bench", RoomOptions{4, true});
    // Joining completes through repeated Service calls. The bound keeps a server that never
    // answers from hanging the run: 5,000 passes of at least 1 ms each give it about 5 s or more.
    for (int i = 0; i < 5000 && !client->InRoom(); ++i) {
        client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!client->InRoom()) {
        state.SkipWithError("no room on the loopback server");
        return;
    }
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    std::vector<double> micros;
    // The baseline is read after the room is joined, so connecting and joining do not count
    // towards the round trips.
    const std::uint64_t allocations = Bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Read before the raise, so an echo delivered at any point after it is noticed.
        const int before = echo.Received;
        client->RaiseEvent(150, std::int32_t{1}, toAll, {});
        while (echo.Received == before && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) client->Service();
        const auto end = std::chrono::steady_clock::now();
        // An unchanged count means the wait ended on its 5 s limit. The sample is dropped, and the
        // loop may be left early because the run has been marked as skipped.
        if (echo.Received == before) {
            state.SkipWithError("no echo within 5 s");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        // Seconds go to the benchmark and microseconds to the samples: a trip of 0.0004 s is
        // stored as 400.
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        // The relay cuts a sender above 200 envelopes a second, its own echo included.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(8));
    }
    std::sort(micros.begin(), micros.end());
    // With an even number of samples this takes the upper of the two middle ones: of four, index
    // 2, the third smallest. A run that was cut short before its first sample reports 0.
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocations),
                                                  benchmark::Counter::kAvgIterations);
    client->Disconnect();
}
BENCHMARK(BM_EventRoundTripOnLoopback)->Unit(benchmark::kMicrosecond)->UseManualTime();

// One iteration is one 10 ms slot in which every client raises one event.
static int FourClientSlots() {
    // Only the first character is tested: unset, empty or starting with 0 means 6,000 slots, which
    // is 60 s at 10 ms each; anything else means 100 slots, or 1 s.
    const char* smoke = std::getenv("CB_BENCH_SMOKE");
    return smoke != nullptr && *smoke != '\0' && *smoke != '0' ? 100 : 6000;
}

// Samples are kept per slot and split in two at the end, so growth over the run shows as a
// difference between the halves.
static void BM_FourClientsAt100EventsPerSecond(benchmark::State& state) {
    Platform::Relay::Testing::NatsServer server;
    server.Start();
    Platform::SteadyClock clock;
    RelaySettings settings;
    settings.Regions = {{"local", server.Url()}};
    std::vector<std::unique_ptr<RelayRoomClient>> clients;
    // The echoes live on the heap so that their addresses stay put while the vector grows; the
    // clients are given references to them.
    std::vector<std::unique_ptr<Echo>> echoes;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(MakeNatsRelayClient(settings, clock));
        echoes.push_back(std::make_unique<Echo>());
        clients.back()->AddCallbackTarget(*echoes.back());
        clients.back()->ConnectToRegion("local");
        clients.back()->JoinOrCreateRoom("four", RoomOptions{4, true});
    }
    for (int frame = 0; frame < 5000; ++frame) {
        bool all = true;
        for (auto& client : clients) {
            client->Service();
            // Service runs before this test, so every client is serviced even once all has turned
            // false. InRoom comes before CurrentRoom so that the room is read only when there is
            // one.
            all = all && client->InRoom() && client->CurrentRoom()->PlayerCount() == 4;
        }
        // Measuring starts once each client sees all four players, since the backlog sum below
        // counts on every event reaching four receivers.
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    std::vector<std::uint64_t> allocations;
    std::vector<int> backlogs;
    int raised = 0;
    auto slot = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t before = Bench::AllocationCount();
        for (auto& client : clients) client->RaiseEvent(150, std::int32_t{raised}, toAll, {});
        ++raised;
        for (auto& client : clients) client->Service();
        allocations.push_back(Bench::AllocationCount() - before);
        int backlog = 0;
        // Each client should have received every event of all four. After 10 slots that is 40, so
        // an echo at 36 is 4 behind; the slot records the client furthest behind.
        for (auto& echo : echoes) backlog = std::max(backlog, 4 * raised - echo->Received);
        backlogs.push_back(backlog);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The deadline moves by a fixed step from the previous deadline, not from now, so a late
        // slot does not shift the later ones. After an overrun the sleep returns at once until the
        // loop has caught up.
        slot += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(slot);
    }
    // With an odd number of slots the extra one falls in the second half: 101 slots split into 50
    // and 51.
    const std::size_t half = allocations.size() / 2;
    auto mean = [](auto begin, auto end) {
        double sum = 0;
        for (auto it = begin; it != end; ++it) sum += static_cast<double>(*it);
        // An empty range gives 0 instead of dividing by zero, as happens for the first half when
        // there is only one slot.
        return begin == end ? 0.0 : sum / static_cast<double>(end - begin);
    };
    state.counters["allocs_first_half"] = mean(allocations.begin(), allocations.begin() + static_cast<std::ptrdiff_t>(half));
    state.counters["allocs_second_half"] = mean(allocations.begin() + static_cast<std::ptrdiff_t>(half), allocations.end());
    state.counters["backlog_first_half"] = mean(backlogs.begin(), backlogs.begin() + static_cast<std::ptrdiff_t>(half));
    state.counters["backlog_second_half"] = mean(backlogs.begin() + static_cast<std::ptrdiff_t>(half), backlogs.end());
    for (auto& client : clients) client->Disconnect();
}
// The slot count is fixed when the benchmark is registered, before main runs, so the environment
// variable has to be set before the program starts.
BENCHMARK(BM_FourClientsAt100EventsPerSecond)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(FourClientSlots());
