// The client on its base scene, composed as the real one over the local game server on loopback
// with the shipped content pack:
// - an idle frame once the base scene is up (every context ticking, no event; goal: at most
//   10 µs and no allocation), with the allocations per frame;
// - a second start on the same data folder, from the first bindings to the base scene, with no
//   download (goal: under 1.5 s of wall time). The server's own start is not counted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/loader/testing/main_road_rig.h"
#include "bench/support/alloc_counter.h"
#include "net/testing/game_server.h"
#include "platform/context/client_context.h"
#include "platform/di/di_container.h"

namespace {

using ORV::Project::Testing::MainRoadRig;

// One process's client: its own client context, the rig gone before the context.
struct Client {
    explicit Client(const std::filesystem::path& data) : Rig(std::make_unique<MainRoadRig>(data)) {}
    ~Client() { Rig.reset(); }
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};
    std::unique_ptr<MainRoadRig> Rig;
};

bool ReachBase(MainRoadRig& rig) {
    rig.StartClient();
    return rig.FramesUntil([&] { return rig.OnBase(); });
}

std::filesystem::path DataFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    return folder;
}

// The frame the engine runs: the driver (project and scene contexts) and the main context.
void IdleFrame(MainRoadRig& rig) {
    rig.Frame();
    if (auto* main = rig.Installer->MainContainer()) main->Tick();
}

void BM_IdleBaseSceneFrame(benchmark::State& state) {
    const auto data = DataFolder("app_base_bench_idle");
    {
        Client client(data);
        auto& rig = *client.Rig;
        if (!ReachBase(rig)) {
            state.SkipWithError("the client did not reach the base scene");
            return;
        }
        // The home flow's fast ping is answered first, in real time: the frames below run the
        // hand-driven clock far ahead of it, and its timeout would fall due among them.
        rig.FramesUntil([] { return false; }, std::chrono::milliseconds(500));
        const std::size_t lines = rig.Log.Texts().size();
        const std::uint64_t allocations = Bench::AllocationCount();
        std::int64_t frames = 0;
        for (auto _ : state) {
            IdleFrame(rig);
            ++frames;
        }
        state.counters["allocs/frame"] =
            static_cast<double>(Bench::AllocationCount() - allocations) / static_cast<double>(frames > 0 ? frames : 1);
        state.counters["log lines"] = static_cast<double>(rig.Log.Texts().size() - lines);
    }
    std::filesystem::remove_all(data);
}
// A fixed count: the hand-driven clock moves 1/60 s a frame, so these frames are 5 minutes of play.
BENCHMARK(BM_IdleBaseSceneFrame)->Iterations(18000)->Unit(benchmark::kMicrosecond);

void BM_SecondStartToTheBaseScene(benchmark::State& state) {
    const auto data = DataFolder("app_base_bench_second_start");
    {
        Client first(data);
        if (!ReachBase(*first.Rig)) {
            state.SkipWithError("the first start did not reach the base scene");
            return;
        }
    }
    std::size_t downloads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<Client>(data);
        state.ResumeTiming();
        const bool reached = ReachBase(*client->Rig);
        state.PauseTiming();
        downloads += client->Rig->ContentRequests();
        client.reset();
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("a second start did not reach the base scene");
            break;
        }
    }
    state.counters["content requests"] = static_cast<double>(downloads);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SecondStartToTheBaseScene)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
