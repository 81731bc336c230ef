#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "core/battle_net/data_factory.h"
#include "core/battle_net/network_utils.h"
#include "core/battle_net/payload_serializer.h"
#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "core/battle_net/testing/sample_payload.h"
#include "core/events/streams.h"
#include "platform/log/log.h"
#include "platform/relay/in_process_room.h"

namespace {

using Modules::Network::DataFactory;
using Modules::Network::NetworkReader;
using Modules::Network::NetworkWriter;
using Modules::Network::Testing::SamplePayload;

double PerIteration(std::uint64_t count, const benchmark::State& state) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

// One payload of about twenty fields (a text and a list of 8 records) written by the shared
// writer and read into a pooled object, as one sent and one received message cost.
void BM_PayloadWriteReadPooled(benchmark::State& state) {
    NetworkWriter writer;
    NetworkReader reader;
    auto sent = DataFactory::Create<SamplePayload>();
    Modules::Network::Testing::FillSample(*sent);
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        writer.SeekZero();
        sent->Serialize(writer);
        reader.Replace(writer.AsArraySegment().Bytes());
        auto received = DataFactory::Create<SamplePayload>();
        received->Deserialize(reader);
        benchmark::DoNotOptimize(received->Units.data());
    }
    state.counters["allocs/msg"] = PerIteration(Bench::AllocationCount() - before, state);
    state.counters["bytes/msg"] = static_cast<double>(writer.AsArraySegment().Count);
}
BENCHMARK(BM_PayloadWriteReadPooled);

// One NetGlobal message from the hub's Raise through a room of two clients (as bytes) to the
// receiver's subscriber; the battle-network lines go to a sink that drops them. Arg 1 sends the
// sample payload (whose JSON text for the two lines dominates), arg 0 an int.
void BM_RoomMessageRaiseToSubscriber(benchmark::State& state) {
    using Modules::Streams::Core::Streams;
    Platform::NullLogSink sink;
    Platform::ILogSink* previous = Platform::Log::SetSink(&sink);
    Platform::Relay::InProcessRoom room;
    auto& sender = room.Join();
    auto& receiver = room.Join();
    Modules::Network::PayloadSerializer senderCodec;
    Modules::Network::PayloadSerializer receiverCodec;
    senderCodec.Register<SamplePayload>(sender, 1);
    receiverCodec.Register<SamplePayload>(receiver, 1);
    struct Route final : Platform::Relay::IOnEventCallback {
        void OnEvent(const Platform::Relay::EventData& event) override {
            Modules::Network::NetworkUtils::RoutePhotonEvent(event);
        }
    } route;
    receiver.AddCallbackTarget(route);
    Modules::Network::NetworkUtils::Attach(&sender);
    std::int64_t received = 0;
    auto squads = Streams::Subscribe<std::shared_ptr<SamplePayload>>(
        NetGlobalEvent::SquadUpdate, [&](const std::shared_ptr<SamplePayload>&) { ++received; });
    auto ready = Streams::Subscribe<int>(NetGlobalEvent::FightReady, [&](const int&) { ++received; });
    auto payload = DataFactory::Create<SamplePayload>();
    Modules::Network::Testing::FillSample(*payload);
    const bool sample = state.range(0) == 1;
    for (auto _ : state) {
        if (sample) {
            Streams::Raise(NetGlobalEvent::SquadUpdate, payload);
        } else {
            Streams::Raise(NetGlobalEvent::FightReady, 7);
        }
        room.Tick();
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    // The sender hears its own NetGlobal event too, but routes nothing here.
    if (received != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("lost messages");
    squads.Dispose();
    ready.Dispose();
    Modules::Network::NetworkUtils::Attach(nullptr);
    Platform::Log::SetSink(previous);
}
BENCHMARK(BM_RoomMessageRaiseToSubscriber)->Arg(0)->Arg(1);

}  // namespace
