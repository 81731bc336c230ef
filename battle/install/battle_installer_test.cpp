/*
 * Installs the battle into a real container and checks what gets bound, refused and cleaned up.
 * Each test builds a filled context on a hand-driven clock, passes only the setup fields it is
 * about, and then drives the container or a frame driver step by step. The absence of a binding is
 * checked as well as its presence.
 */
#include "battle/install/battle_installer.h"

#include <gtest/gtest.h>

#include "battle/grid/testing/grid_fakes.h"
#include "battle/install/battle_coroutine.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shared_state.h"
#include "core/seams/battle_context_view.h"
#include "core/utils/round_clock.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"

namespace ORV::Battle {
namespace {

class BattleInstallerTest : public ::testing::Test {
protected:
    // An empty answer from Fill means a playable battle. The context keeps a reference to the
    // fixture's clock, so the clock is a member and outlives the contexts the tests create.
    std::shared_ptr<Logic::BattleContext> Filled(Logic::FightMode mode) {
        auto context = std::make_shared<Logic::BattleContext>(Testing::SampleRules(), _clock);
        EXPECT_EQ(context->Fill(Testing::SampleFill(mode, 1)), "");
        return context;
    }
    Testing::ManualBattleClock _clock;
};

TEST_F(BattleInstallerTest, BindsTheBattleAndStopsTheRoomTheFrameAfterItFinishes) {
    auto context = Filled(Logic::FightMode::Duel);
    int stops = 0;
    {
        // The inner scope ends the container before the last check, while the counter and the
        // context outlive it.
        Platform::DI::DiContainer container;
        BattleInstaller::Install(container, {.Context = context, .StopRoom = [&] { ++stops; }, .InstallRoundClock = true});
        container.Initialize();
        EXPECT_EQ(container.Resolve<ORV::Project::IBattleContextView>().get(), context.get());
        EXPECT_NE(container.Resolve<Payloads::SharedState>(), nullptr);
        EXPECT_FALSE(container.HasBinding<Grid::SlotManager>());  // no battlefield given
        EXPECT_FALSE(container.HasBinding<BattleCoroutine>());    // no scene given
        // The installed clock reads the context's round live, so a frame written after the
        // installation shows through it.
        context->Round.Frame = 12;
        ASSERT_NE(ORV::Project::GetRoundClock(), nullptr);
        EXPECT_EQ(ORV::Project::GetRoundClock()->Frame(), 12);

        container.Tick();
        context->BattlePhase.Value(Logic::BattlePhase::BattleFinished);
        // Publishing the phase alone only sets the flag; the stop needs the next tick.
        EXPECT_EQ(stops, 0);
        container.Tick();
        EXPECT_EQ(stops, 1);
        // A repeated finish must not stop the room again, so the count stays 1 after another tick.
        context->BattlePhase.Value(Logic::BattlePhase::BattleFinished);
        container.Tick();
        EXPECT_EQ(stops, 1);
        container.Dispose();
    }
    EXPECT_EQ(ORV::Project::GetRoundClock(), nullptr);
}

TEST_F(BattleInstallerTest, RefusesABattleWithoutContextOrWithAnUnknownMode) {
    Platform::DI::DiContainer container;
    EXPECT_THROW(BattleInstaller::Install(container, {}), std::invalid_argument);
    auto context = Filled(Logic::FightMode::Duel);
    // Changed after Fill, because Fill itself answers with an error for a mode other than Duel or
    // Coop.
    context->RoomInfo.FightMode = static_cast<Logic::FightMode>(2);
    EXPECT_THROW(BattleInstaller::Install(container, {.Context = context}), std::out_of_range);
}

TEST_F(BattleInstallerTest, GridOverTheGivenBattlefield) {
    auto context = Filled(Logic::FightMode::Coop);
    auto field = std::make_shared<Grid::NumericBattleground>(context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1, 1);
    Platform::DI::DiContainer container;
    BattleInstaller::Install(container, {.Context = context,
                                         .Battleground = field,
                                         .Indicators = std::make_shared<Testing::FakeIndicatorPool>(),
                                         .Mobs = [](const auto&) {},
                                         .Cards = [](std::int32_t) { return nullptr; }});
    container.Initialize();
    auto slots = container.Resolve<Grid::SlotManager>();
    // The slots cover half of the field's rows, which is a whole number because Fill refuses odd
    // row counts.
    EXPECT_EQ(slots->Slots.Rows, context->Rows() / 2);
    EXPECT_EQ(slots->Slots.Cols, context->Cols());
    slots->ShowPingEffect(Logic::Coords(1, 2));
    EXPECT_EQ(field->LastPing, Logic::Coords(1, 2));
    container.Dispose();
}

// Never finishes by itself, so the count stops growing only when the host ends the routine.
Platform::Engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield Platform::Engine::NextFrame();
    }
}

TEST_F(BattleInstallerTest, RoutinesOfTheBattleRunOnItsHostAndEndWithIt) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    auto& scene = driver.Scenes().ActiveScene();
    Platform::DI::DiContainer container;
    BattleInstaller::Install(container, {.Context = Filled(Logic::FightMode::Duel), .Scene = &scene});
    container.Initialize();
    auto host = container.Resolve<BattleCoroutine>();
    EXPECT_EQ(host->GetGameObject().Name(), "BattleCoroutine");
    EXPECT_EQ(host->GetGameObject().GetScene(), &scene);

    int frames = 0;
    host->StartRoutine(CountFrames(&frames));
    driver.RunFrame();
    driver.RunFrame();
    // Starting the routine runs it to its first yield, which counts 1; the two frames make it 2
    // and 3.
    EXPECT_EQ(frames, 3);
    // The local pointer still holds the component, so this shows that routines end with the game
    // object and not with the last reference.
    Platform::Engine::DestroyImmediate(&host->GetGameObject());
    driver.RunFrame();
    EXPECT_EQ(frames, 3);
    container.Dispose();
}

}  // namespace
}  // namespace ORV::Battle
