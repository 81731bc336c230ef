#pragma once
// What view tests run on: their own client context (hub, resources), a main loop on a manual
// clock, a duel's battle context whose round frame the test moves, and the effect pool.

#include <cstdint>
#include <memory>

#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/views/fx_pool.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Views::Testing {

struct ViewWorld {
    Platform::ClientContext Client;
    Platform::ClientContext::Scope Current{Client};
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Battle::Testing::ManualBattleClock BattleClock;
    Logic::BattleContext Context;
    FxPool Fx;

    // A tutorial that skips its intro when asked.
    explicit ViewWorld(Logic::FightMode mode = Logic::FightMode::Duel, bool skipIntro = false)
        : Context(Rules(skipIntro), BattleClock) {
        (void)Context.Fill(Battle::Testing::SampleFill(mode, 7));
        Context.IsTutorialFight = skipIntro;
    }
    static Logic::BattleRules Rules(bool skipIntro) {
        auto rules = Battle::Testing::SampleRules();
        rules.SkipIntro = skipIntro;
        return rules;
    }
    // Rendered frames of `seconds` each; the simulation's round frame stays.
    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) {
            Clock.Advance(seconds);
            Driver.RunFrame();
            Fx.Advance(static_cast<float>(seconds));
        }
    }
    void Fight() { Context.BattlePhase.Value(Logic::BattlePhase::RoundFight); }
};

}  // namespace ORV::Battle::Views::Testing
