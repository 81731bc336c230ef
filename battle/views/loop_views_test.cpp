/*
 * Runs LoopViews against the real reveal manager, effect pool and unit views, and counts engine
 * frames until each callback arrives. RevealedFight wires a reveal into the battle loop and
 * measures how long the fight is held. Dying keeps units in an arena and reads the placed effects
 * back out of the pool. Cases build a fresh fixture each, so no effect or frame count carries over
 * between them.
 */
#include "battle/views/loop_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/bullets/battle_bullet.h"
#include "battle/controllers/battle_manager.h"
#include "battle/loop/testing/loop_field.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/views/opponent_animation_manager.h"
#include "battle/views/testing/view_fixture.h"
#include "battle/views/unit_view.h"
#include "data/tables/card_tables.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Views {
namespace {

// A fight against people whose reveal lasts 2.8666666 s, held by the real loop.
struct RevealedFight {
    // The order of the members matters: Reveal is built from Deps, which takes the addresses of
    // World and Enemies, Views points at Reveal, and Field points at Views.
    Testing::ViewWorld World;
    Logic::BattleManager Enemies;
    std::vector<std::int32_t> Popups;
    bool PopupThrows = false;
    Managers::OpponentAnimationManager Reveal{Deps()};
    LoopViews Views{{.Reveal = &Reveal}};
    Battle::Testing::LoopField Field{{.Views = &Views}};

    Managers::OpponentAnimationDeps Deps() {
        Managers::OpponentAnimationDeps deps;
        deps.Context = &World.Context;
        deps.Manager = &Enemies;
        // Being a fight against people is what gives the long reveal, as Enemies stays empty here.
        deps.IsPvp = true;
        // Captures this, so the fixture must stay where it was built. PopupThrows is read when the
        // popup opens, which lets a case set it after construction.
        deps.OpenRoundPopup = [this](std::int32_t round, float) {
            if (PopupThrows) throw std::runtime_error("no popup");
            Popups.push_back(round);
        };
        return deps;
    }
    // Engine frames until the fight's first round frame has run (at most `limit`).
    int FramesToFight(int limit = 400) {
        Field.Field.Add({.Id = 1, .Team = Logic::Team::Blue, .Cell = {0, 0}});
        Field.StartFight();
        int frames = 0;
        // The engine frame runs before the field's tick, so a reveal that settles in a frame can
        // start the fight in the same pass. A fight that was never held returns 1, and one that
        // never starts returns the limit, which is above every MaxFrames.
        for (; Field.Frame() == 0 && frames < limit; ++frames) {
            World.Frames(1);
            Field.TickAt(16 * (frames + 1));
        }
        return frames;
    }
};

TEST(LoopViewsReveal, TheFightStartsWhenTheRevealSettlesEitherWay) {
    // 2.8666666 / 0.016666668 comes to just under 172, and rounding up makes it 172 frames.
    const int wholeLength = static_cast<int>(std::ceil(2.8666666f / 0.016666668f));
    struct Case {
        const char* Name;
        // Breaks the reveal in its own way.
        std::function<void(RevealedFight&)> Break;
        // The bounds leave room for the waits in seconds, which may end a frame or so off the
        // exact count. The fade at 1.3333 s is frame 80, hence 79 to 81; a failed start holds
        // nothing, hence exactly 1.
        int MinFrames;
        int MaxFrames;
        std::vector<std::string> Exceptions;
    };
    const std::vector<Case> cases = {
        {"plays through", [](RevealedFight&) {}, wholeLength - 2, wholeLength + 1, {}},
        // At the fade, past the popup and the pause: 1.3333 s.
        {"its chain throws",
         [](RevealedFight& f) { f.Reveal.OnFadeOut = [] { throw std::runtime_error("no squad to fade"); }; }, 79, 81,
         {"no squad to fade"}},
        {"its start throws", [](RevealedFight& f) { f.PopupThrows = true; }, 1, 1, {"no popup"}},
        // Frozen time: no wait for seconds ever ends; the frame count does.
        {"it never settles", [](RevealedFight& f) { f.World.Driver.SetTimeScale(0); }, wholeLength, wholeLength + 1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set up before the fight so that it hears everything the reveal logs.
        Platform::LogCapture log;
        RevealedFight fight;
        c.Break(fight);
        const int frames = fight.FramesToFight();
        EXPECT_GE(frames, c.MinFrames);
        EXPECT_LE(frames, c.MaxFrames);
        EXPECT_TRUE(fight.Field.Controller.TicksEnabled());
        // Must be false in the failing cases too, where the chain never reached the step that
        // clears its own playing flag.
        EXPECT_FALSE(fight.Views.IsRevealPlaying());
        // Compares the whole list, so a failure logged twice, or by both the manager and
        // LoopViews, would fail the case.
        EXPECT_EQ(log.Texts(Platform::LogLevel::Exception), c.Exceptions);
    }
}

TEST(LoopViewsReveal, WithoutAMainLoopTheFightStartsAtOnce) {
    Platform::ClientContext bare;
    // Makes a context without a frame driver the current one. Every wait in the reveal is then
    // over at once, and the callback must have run by the time PlayReveal returns.
    Platform::ClientContext::Scope current(bare);
    Battle::Testing::ManualBattleClock clock;
    Logic::BattleContext context(Battle::Testing::SampleRules(), clock);
    (void)context.Fill(Battle::Testing::SampleFill(Logic::FightMode::Duel, 7));
    Logic::BattleManager enemies;
    Managers::OpponentAnimationManager reveal({.Context = &context, .Manager = &enemies});
    LoopViews views({.Reveal = &reveal});
    int finished = 0;
    views.PlayReveal([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(views.IsRevealPlaying());
    // With no reveal set, the callback is called directly.
    LoopViews none({});
    none.PlayReveal([&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

struct Dying {
    Testing::ViewWorld World;
    UnitViewTemplate Look;
    std::shared_ptr<ServerData::Cards> Card = Battle::Testing::MakeUnitCard({.Id = 4});
    Logic::BattleManager Manager;

    Dying() {
        // The curve reaches 0 at half a second, which is the 30 frames the death cases expect.
        Look.DeathEffectCurve = Platform::Animation::AnimationCurve({{0, 1}, {0.5f, 0}});
        // The one-second countdown is longer than the death, so an effect placed at its start is
        // still out when the test looks.
        for (const char* fx : {"hit", "bullet-hit", "death-front", "death-back"}) World.Fx.Register(fx, 1.0f);
    }
    // The result points into this fixture's World and must not outlive it. No mortal effect is
    // named, and PlaceEffect skips an empty name.
    LoopViews Views() {
        return LoopViews({.Context = &World.Context,
                          .Fx = &World.Fx,
                          .DamageEffect = "hit",
                          .DeathEffectFront = "death-front",
                          .DeathEffectBack = "death-back"});
    }
    Logic::BattleUnit& Add(std::unique_ptr<Logic::IUnitView> view, bool opponent) {
        Logic::BattleUnitParts parts;
        parts.View = std::move(view);
        parts.BuffHolder = std::make_unique<Battle::Testing::FixedModifierHolder>();
        auto unit = std::make_unique<Logic::BattleUnit>(*Card, std::move(parts));
        unit->IsOpponent = opponent;
        auto handle = Manager.Arena.Add(std::move(unit));
        // The manager's arena owns the unit; the caller only borrows it.
        return *Manager.Get(handle);
    }
    // Uses a real UnitView, the one kind of view that PlaceEffect and PlayDeath accept.
    Logic::BattleUnit& AddShown(bool opponent, Platform::Math::Vector3 at = {2, 3, 0}) {
        auto view = std::make_unique<UnitView>(Look, UnitViewDeps{.Context = &World.Context, .Fx = &World.Fx});
        view->Init(*Card);
        view->ShowFace(Logic::UnitFace::Front, 1);
        view->Position = at;
        return Add(std::move(view), opponent);
    }
    // The effects out of the pool (slots are never handed out twice here).
    std::vector<const PooledFx*> Taken() const {
        std::vector<const PooledFx*> taken;
        // Generation 1 finds slots in their first use. Indices past the end give null, so 64 is
        // only an upper bound, and the result comes in slot order, not in the order of taking.
        for (std::uint32_t i = 0; i < 64; ++i) {
            if (const PooledFx* fx = World.Fx.Get(FxHandle{i, 1})) taken.push_back(fx);
        }
        return taken;
    }
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (const PooledFx* fx : Taken()) names.push_back(fx->Template);
        return names;
    }
};

TEST(LoopViewsDeath, ADeathEndsWithItsAnimationOrAtOnceWithoutAPicture) {
    struct Case {
        const char* Name;
        bool Shown;
        bool Opponent;
        int FramesToEnd;
        std::vector<std::string> Effects;
    };
    for (const Case& c : {Case{"an opponent's unit", true, true, 30, {"death-front"}},
                          Case{"an own unit", true, false, 30, {"death-back"}},
                          Case{"a view that draws nothing", false, true, 0, {}}}) {
        SCOPED_TRACE(c.Name);
        Dying dying;
        LoopViews views = dying.Views();
        Logic::BattleUnit& unit =
            c.Shown ? dying.AddShown(c.Opponent) : dying.Add(std::make_unique<Battle::Testing::CountingUnitView>(), c.Opponent);
        int finished = 0;
        views.PlayDeath(unit, [&] { ++finished; });
        int frames = 0;
        // A view that draws nothing finishes inside PlayDeath, so the loop body never runs and the
        // count stays 0. The limit of 100 keeps a lost callback from hanging the test.
        for (; finished == 0 && frames < 100; ++frames) dying.World.Frames(1);
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(frames, c.FramesToEnd, 1);
        EXPECT_EQ(dying.Effects(), c.Effects);
    }
}

TEST(LoopViewsDamage, AHitPlacesTheBulletsOwnEffectOrTheDefaultOnTheView) {
    ServerData::CardBullets plain;
    ServerData::CardBullets custom;
    custom.CustomDamageEffectPrefab = "bullet-hit";
    // The bullets keep plain pointers to the cards above, which therefore have to live as long as
    // they do.
    Logic::BattleBullet fromPlain;
    fromPlain.Card = &plain;
    Logic::BattleBullet fromCustom;
    fromCustom.Card = &custom;
    struct Case {
        const Logic::BattleBullet* Bullet;
        const char* Effect;
    };
    // No bullet and a bullet whose card names no effect both fall back to the default; only a
    // named one replaces it.
    for (const Case& c : {Case{nullptr, "hit"}, Case{&fromPlain, "hit"}, Case{&fromCustom, "bullet-hit"}}) {
        Dying field;
        LoopViews views = field.Views();
        Logic::BattleUnit& enemy = field.AddShown(true, {1, 5, 0});
        views.ShowDamage(enemy, c.Bullet);
        ASSERT_EQ(field.Effects(), (std::vector<std::string>{c.Effect}));
        EXPECT_FLOAT_EQ(field.Taken()[0]->Position.Y, 5.0f);
        // The second hit lands on a view that is no UnitView, so the first effect stays the only
        // one.
        views.ShowDamage(field.Add(std::make_unique<Battle::Testing::CountingUnitView>(), true), c.Bullet);
        EXPECT_EQ(field.Effects().size(), 1u);  // a unit that shows nothing gets no effect
    }
}

}  // namespace
}  // namespace ORV::Battle::Views
