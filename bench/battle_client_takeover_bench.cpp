// The take-over of a battle whose master left, on the session rig's in-process relay: engine
// frames from the frame the leave record is read to the new master's first message (goal: at
// most 2 engine frames; `read_after` counts the frames from the leave to that read), for a duel and a co-op battle whose master leaves in the pause after
// round 0, where the new master starts the next round at once. The counter `frames` is the
// measure; the time is that of the whole battle.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/payloads/shared_state.h"
#include "battle_client/testing/session_rig.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Battle;
using Controllers::Testing::RigOptions;
using Controllers::Testing::SessionRig;

void TakeOver(benchmark::State& state, Logic::FightMode mode) {
    double frames = 0;
    for (auto _ : state) {
        Platform::LogCapture log;
        RigOptions options = mode == Logic::FightMode::Duel
                                 ? RigOptions{mode, {{1, Logic::Team::Blue, 0}, {2, Logic::Team::Red, 0}}}
                                 : RigOptions{mode,
                                              {{1, Logic::Team::Blue, 0},
                                               {2, Logic::Team::Blue, 1},
                                               {3, Logic::Team::Red, 0},
                                               {4, Logic::Team::Red, 1}}};
        options.RecordMessages = true;
        auto ends = std::make_shared<int>(0);
        options.OnSharedState = [ends](std::size_t client, const std::string& moment, const Payloads::SharedState&) {
            if (client == 1 && moment == "finished") ++*ends;
        };
        SessionRig rig(options);
        rig.RunUntil([&] { return *ends > 0; }, 600.0);
        rig.Leave(0);
        // The rig's clients read the room up to the last record a present client stored, so the
        // leave is read once a survivor stores one of its own (a heartbeat, a ping): the count
        // starts at the frame that read it, when the relay names client 1 master (the lowest
        // actor left, in both modes).
        const std::size_t before = rig.Results()[1].Messages.size();
        int waited = 0;
        int read = -1;
        rig.RunUntil(
            [&] {
                ++waited;
                if (read < 0 && rig.IsRelayMaster(1)) read = waited;
                const auto messages = rig.Results()[1].Messages;
                for (std::size_t i = before; i < messages.size(); ++i) {
                    if (messages[i].Sent && messages[i].Code != 6 && messages[i].Code != 158) return true;
                }
                return waited > 600;
            },
            60.0);
        frames = read < 0 ? waited : waited - read;
        state.counters["read_after"] = read;
    }
    state.counters["frames"] = frames;
}

void BM_DuelTakeOver(benchmark::State& state) { TakeOver(state, Logic::FightMode::Duel); }
void BM_CoopTakeOver(benchmark::State& state) { TakeOver(state, Logic::FightMode::Coop); }

BENCHMARK(BM_DuelTakeOver)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoopTakeOver)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
