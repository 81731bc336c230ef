// The local profile controller's handlers as a screen raises them. Goals: a local reward event
// of 10 rewards at most 10 µs; an upgrade, through to the command handed to the session (the
// rig keeps it as the session's queue would), at most 20 µs with one undo record and no other
// allocation of the controller's own. allocs/op counts everything, the command's own too
// (the object and its key table); controller allocs/op takes away what the same command costs
// when made and sent bare.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/profile/testing/profile_controller_rig.h"
#include "bench/support/alloc_counter.h"
#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/card_info.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_info.h"
#include "net/commands/command_base.h"
#include "net/commands/progress_commands.h"
#include "platform/log/log.h"

namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;

void BM_RewardListOfTen(benchmark::State& state) {
    ORV::Project::Testing::ProfileControllerRig rig;
    rig.Start();
    std::vector<std::shared_ptr<const ORV::Data::BonusInfo>> rewards;
    for (int i = 0; i < 10; ++i)
        rewards.push_back(std::make_shared<ORV::Data::BonusInfo>(
            rig.Store.get(), Obj({{"choice", "money"}, {"money", 1}, {"moneyType", 1 + i % 2}})));
    for (auto _ : state) {
        Streams::Raise(UiEvent::ClientHandlerAddUserBonusList, rewards);
        benchmark::DoNotOptimize(rig.User->Gold().Value());
    }
}
BENCHMARK(BM_RewardListOfTen);

void BM_UpgradeToTheCommandSent(benchmark::State& state) {
    ORV::Project::Testing::ProfileControllerRig rig;
    rig.Start();
    auto card = rig.Card(1);
    auto copy = rig.ScreenCopy(1);
    // Saving the preferences writes a file; the measure is the controller's own work.
    rig.User->SetPrefsStore(nullptr);
    std::uint64_t allocations = 0;
    std::uint64_t bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        card->Count = copy->Count = 5;
        card->LevelIndex = copy->LevelIndex = 0;
        rig.User->Gold().SetValue(500);
        const auto before = Bench::AllocationCount();
        state.ResumeTiming();
        Streams::Raise(UiEvent::UpgradeCard, copy);
        state.PauseTiming();
        allocations += Bench::AllocationCount() - before;
        if (rig.Sent.size() != 1 || rig.Controller->PendingRollbacks() != 1) state.SkipWithError("no upgrade sent");
        rig.Sent.back()->Succeed(Amf());
        rig.Sent.clear();
        const auto bareBefore = Bench::AllocationCount();
        std::make_shared<Modules::ServerConnection::Commands::CardUpgradeCommand>(1)->Send();
        bare += Bench::AllocationCount() - bareBefore;
        rig.Sent.clear();
        state.ResumeTiming();
    }
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["controller allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations - bare), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpgradeToTheCommandSent);

}  // namespace
