/*
 * Checks the length, timing and failure path of the opponent's reveal by stepping a small view
 * world frame by frame. A test that plays the reveal calls Calc first, which fixes the length,
 * then Play, which starts the chain. It then runs frames and reads what they leave behind: the
 * promise, the popups and the scale of a unit's view.
 */
#include "battle/views/opponent_animation_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/views/testing/view_fixture.h"
#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Managers {
namespace {

using Modules::Streams::Core::Streams;

struct Kinds {
    bool Stationary = false;
    bool New = false;
};

// One battle with a reveal wired to it. Animations holds plain pointers to World and Manager, so
// it is declared after them and is destroyed before them.
struct Reveal {
    Views::Testing::ViewWorld World;
    Logic::BattleManager Manager;
    Views::UnitViewTemplate Look;
    std::shared_ptr<ServerData::Cards> Card = Battle::Testing::MakeUnitCard({.Id = 4});
    std::unique_ptr<OpponentAnimationManager> Animations;
    std::vector<std::int32_t> Popups;

    explicit Reveal(bool pvp, bool skipIntro = false) : World(Logic::FightMode::Duel, skipIntro) {
        World.Fx.Register("appear-stationary", 0.5f);
        World.Fx.Register("appear-new", 0.5f);
        OpponentAnimationDeps deps;
        deps.Context = &World.Context;
        deps.Manager = &Manager;
        deps.Fx = &World.Fx;
        deps.FxEnemyAppearStationary = "appear-stationary";
        deps.FxEnemyAppearNew = "appear-new";
        deps.IsPvp = pvp;
        deps.OpenRoundPopup = [this](std::int32_t round, float) { Popups.push_back(round); };
        // A draw of 0 takes the random part out of the appear delays, so the frame counts in the
        // tests are exact.
        deps.Random = [] { return 0.0f; };
        Animations = std::make_unique<OpponentAnimationManager>(std::move(deps));
    }
    // Puts one unit in the arena and returns its view. The reference stays good through the moves
    // below, because they pass on ownership and leave the view where it is.
    Views::UnitView& Add(bool opponent, bool stationary, Logic::Team team = Logic::Team::Red) {
        auto view = std::make_unique<Views::UnitView>(Look, Views::UnitViewDeps{.Context = &World.Context});
        Views::UnitView& shown = *view;
        view->Init(*Card);
        Logic::BattleUnitParts parts;
        parts.View = std::move(view);
        parts.BuffHolder = std::make_unique<Battle::Testing::FixedModifierHolder>();
        auto unit = std::make_unique<Logic::BattleUnit>(*Card, std::move(parts));
        unit->IsOpponent = opponent;
        unit->IsStationary = stationary;
        unit->Team = team;
        Manager.Units.push_back(Manager.Arena.Add(std::move(unit)));
        return shown;
    }
    // Rendered frames until the reveal lets the fight go.
    int HeldFrames() {
        int frames = 0;
        // The cap turns a hold that never ends into a failed count instead of a hang; the longest
        // one expected here is 172 frames.
        while (Animations->IsPlaying() && frames < 1000) {
            World.Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST(OpponentReveal, LengthFollowsTheOpponentAndTheKindsOfItsUnits) {
    struct Case {
        bool Pvp;
        Kinds Units;
        float Seconds;
    };
    // The fixed phases are 1 + 0.3333 + 0.2 + 0.0333 = 1.5667 s. A kind of unit adds 0.5 s, and
    // the pause between two kinds 0.3 s: one kind gives 2.0667 s, both give 2.8667 s. A fight
    // against people takes the full length even with no units.
    for (const Case& c : {Case{true, {}, 2.8666666f}, Case{true, {true, true}, 2.8666666f},
                          Case{false, {true, true}, 2.8666666f}, Case{false, {false, true}, 2.0666666f},
                          Case{false, {true, false}, 2.0666666f}, Case{false, {}, 1.5666667f}}) {
        Reveal reveal(c.Pvp);
        if (c.Units.Stationary) reveal.Add(true, true);
        if (c.Units.New) reveal.Add(true, false);
        reveal.Add(false, false, Logic::Team::Blue);           // own units are not revealed
        reveal.Add(true, false, Logic::Team::Mob);             // nor mobs
        reveal.Animations->Calc();
        EXPECT_FLOAT_EQ(reveal.Animations->GetTotalDuration(), c.Seconds);
        auto done = reveal.Animations->Play();
        EXPECT_TRUE(reveal.Animations->IsPlaying());
        // The hold is counted in engine frames: the length over a 60th of a second.
        EXPECT_EQ(reveal.HeldFrames(), static_cast<int>(std::ceil(c.Seconds / 0.016666668f)));
        reveal.World.Frames(5);
        EXPECT_TRUE(done.IsResolved());
        EXPECT_EQ(reveal.Popups, (std::vector<std::int32_t>{1}));
    }
}

TEST(OpponentReveal, ABotsNewUnitsAppearWithoutThePause) {
    for (bool pvp : {false, true}) {
        Reveal reveal(pvp);
        Views::UnitView& unit = reveal.Add(true, false);
        reveal.Animations->Calc();
        (void)reveal.Animations->Play();
        EXPECT_FLOAT_EQ(unit.Scale.X, 0.0f);
        // 1 s popup, 1/3 s, 0.2 s fade: 1.5333 s; people's fights show the stationary group and
        // pause 0.3 s first.
        reveal.World.Frames(94);
        // 94 frames are 1.5667 s, two frames into the bot's new group, where the unit has already
        // grown past its full size.
        EXPECT_EQ(unit.Scale.X > 1.0f, !pvp) << pvp;
        reveal.World.Frames(200);
        EXPECT_FLOAT_EQ(unit.Scale.X, 1.0f);
    }
}

TEST(OpponentReveal, ARoundIsPreparedOnceUntilCleared) {
    Reveal reveal(false);
    reveal.Animations->Calc();
    EXPECT_FLOAT_EQ(reveal.Animations->GetTotalDuration(), 1.5666667f);
    // The second Calc does not see this unit, because the round is already prepared. Clear forgets
    // the round, so the call after it counts the unit and adds 0.5 s.
    reveal.Add(true, false);
    reveal.Animations->Calc();
    EXPECT_FLOAT_EQ(reveal.Animations->GetTotalDuration(), 1.5666667f);
    reveal.Animations->Clear();
    reveal.Animations->ComputeRevealAnimation();
    EXPECT_FLOAT_EQ(reveal.Animations->GetTotalDuration(), 2.0666666f);
}

TEST(OpponentReveal, AFailingRevealStillLetsTheFightStart) {
    Reveal reveal(true);
    Platform::LogCapture log;
    reveal.Animations->OnFadeOut = [] { throw std::runtime_error("no squad to fade"); };
    reveal.Animations->Calc();
    auto done = reveal.Animations->Play();
    // 100 frames are 1.6667 s: past the fade, where the chain throws, but short of the 2.8667 s
    // hold. The promise settles first, and the 80 frames further down carry the count past the
    // hold's 172.
    reveal.World.Frames(100);
    EXPECT_TRUE(done.IsResolved());  // settled with the chain's failure
    EXPECT_EQ(log.Texts(Platform::LogLevel::Exception), (std::vector<std::string>{"no squad to fade"}));
    reveal.World.Frames(80);
    EXPECT_FALSE(reveal.Animations->IsPlaying());  // the hold ends by the frame count
}

TEST(OpponentReveal, TheFirstRoundOfASkippedIntroShowsEveryoneAtOnce) {
    Reveal reveal(true, true);
    Views::UnitView& unit = reveal.Add(true, true);
    std::vector<float> fades;
    auto subscription = Streams::Subscribe<float>(UiEvent::PlayOpponentFadeOut, [&](const float& v) { fades.push_back(v); });
    reveal.Animations->Calc();
    // With the intro skipped the first round has no length, so Play settles at once and no frame
    // has to run.
    EXPECT_FLOAT_EQ(reveal.Animations->GetTotalDuration(), 0.0f);
    auto done = reveal.Animations->Play();
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(reveal.Animations->IsPlaying());
    EXPECT_EQ(fades, (std::vector<float>{0.0f}));
    EXPECT_FLOAT_EQ(unit.Scale.X, 1.0f);
    EXPECT_EQ(reveal.World.Fx.InUse(), 1u);
    EXPECT_TRUE(reveal.Popups.empty());
}

}  // namespace
}  // namespace ORV::Battle::Managers
