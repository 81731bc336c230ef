/*
 * Measures the time from sending one ready-made frame to the transport's success callback, using a
 * peer in the same process. The connection is set up first by draining the main thread queue, and
 * after that the measured loop just sends and waits for a counter to move. Each trip is also timed
 * separately, so a median can be given next to the benchmark's mean.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "net/dispatch/main_thread_queue.h"
#include "net/testing/esrv_peer.h"
#include "net/testing/fault_plan.h"
#include "net/testing/peer_frames.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"
#include "net/transport/server_connection_socket.h"

namespace {

using namespace Modules::ServerConnection;

// One command to the loopback event server and its answer, loop pauses 0: the transport's own
// cost on top of the kernel's (target: p50 of 170 µs or less, reported as the p50_us counter).
void BM_SocketRoundTrip(benchmark::State& state) {
    Testing::FaultPlan faults;
    Testing::Recorder recorder;
    Testing::ReplyScript script;
    Testing::EsrvPeer peer(faults, recorder, script);
    auto mainThread = std::make_shared<Network::MainThreadQueue>();
    SocketOptions options;
    options.MainThread = mainThread;
    options.Pause = std::chrono::milliseconds(0);
    bool connected = false;
    ServerConnectionSocket transport("127.0.0.1", peer.Port(), 3000, [&] { connected = true; }, nullptr, options);
    while (!connected) {
        mainThread->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The wait below yields without draining the queue, so the callback may raise this from
    // another thread; hence the atomic.
    std::atomic<int> answered{0};
    transport.SetOnSendSuccess([&] { answered.fetch_add(1); });
    Amf command;
    command["sq"] = Amf("ping;1");
    command["rc"] = Amf("ping");
    // Encoded once and sent again each time, which keeps encoding out of the trip.
    const auto frame = Testing::PlainFrame(Testing::EncodeMessage(command));
    std::vector<double> micros;
    for (auto _ : state) {
        // Read before sending, so even an immediate answer changes the count.
        const int before = answered.load();
        const auto start = std::chrono::steady_clock::now();
        transport.Send(frame);
        while (answered.load() == before) std::this_thread::yield();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) state.counters["p50_us"] = micros[micros.size() / 2];
    transport.Close();
}
BENCHMARK(BM_SocketRoundTrip)->UseRealTime();

}  // namespace
