#include "battle/install/battle_installer.h"

#include <gtest/gtest.h>

#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shared_state.h"
#include "core/seams/battle_context_view.h"
#include "core/utils/round_clock.h"

namespace ORV::Battle {
namespace {

TEST(BattleInstallerTest, BindsTheBattleAndStopsTheRoomTheFrameAfterItFinishes) {
    Testing::ManualBattleClock clock;
    auto context = std::make_shared<Logic::BattleContext>(Testing::SampleRules(), clock);
    int stops = 0;
    {
        Platform::DI::DiContainer container;
        BattleInstaller::Install(container, context, [&] { ++stops; }, true);
        container.Initialize();
        EXPECT_EQ(container.Resolve<ORV::Project::IBattleContextView>().get(), context.get());
        EXPECT_NE(container.Resolve<Payloads::SharedState>(), nullptr);
        context->Round.Frame = 12;
        ASSERT_NE(ORV::Project::GetRoundClock(), nullptr);
        EXPECT_EQ(ORV::Project::GetRoundClock()->Frame(), 12);

        container.Tick();
        context->BattlePhase.Value(Logic::BattlePhase::BattleFinished);
        EXPECT_EQ(stops, 0);
        container.Tick();
        EXPECT_EQ(stops, 1);
        context->BattlePhase.Value(Logic::BattlePhase::BattleFinished);
        container.Tick();
        EXPECT_EQ(stops, 1);
        container.Dispose();
    }
    EXPECT_EQ(ORV::Project::GetRoundClock(), nullptr);
}

}  // namespace
}  // namespace ORV::Battle
