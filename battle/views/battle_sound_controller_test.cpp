/*
 * Checks which sound chain, if any, the controller requests for a cue. The fixture registers named
 * chains under Sounds/, links the settings and one view template to them, and starts the
 * controller. A test then raises a cue on the stream and reads the recorded requests at once,
 * since the raise delivers before it returns. Names with the own- prefix come from the view's
 * template, the others from the settings or a talent.
 */
#include "battle/views/battle_sound_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/testing/unit_fakes.h"
#include "battle/views/testing/recording_sound_sink.h"
#include "battle/views/testing/view_fixture.h"
#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "data/tables/card_talents.h"
#include "platform/engine/resources.h"

namespace ORV::Battle::Views {
namespace {

using Modules::Streams::Core::Streams;
using Link = Sound::SoundActionChainConfigLink;

struct BattleSoundTest : ::testing::Test {
    Testing::ViewWorld World;
    // A callback rather than a value, so that a request can take the frame current at its arrival.
    Testing::RecordingSoundSink Sink{[this] { return World.Context.Round.Frame; }};
    Sound::SoundSettings Settings;
    UnitViewTemplate Own;
    // Its links stay unset, so its views fall back to the settings' defaults.
    UnitViewTemplate Plain;
    std::shared_ptr<ServerData::Cards> Card = Battle::Testing::MakeUnitCard({.Id = 2});
    // Declared after Settings, which it holds by reference: it is built later and destroyed first.
    BattleSoundController Controller{Settings};

    BattleSoundTest() {
        for (const char* name : {"create", "attack", "hit", "death", "levelup", "ping", "win", "defeat", "own-create",
                                 "own-start", "own-impact", "own-hit", "own-death", "Talents/roar", "keyed"}) {
            auto chain = std::make_shared<Sound::SoundActionChainConfig>();
            chain->Name = name;
            // The links find their chains in this shared registry by path, so nothing has to be
            // handed to the controller.
            Platform::Engine::Resources::Default().Add<Sound::SoundActionChainConfig>(std::string("Sounds/") + name, chain);
        }
        auto link = [](const char* name) { return Link(std::string("Sounds/") + name); };
        Settings.BattleCreateSound = link("create");
        Settings.BattleAttackSound = link("attack");
        Settings.BattleHitSound = link("hit");
        Settings.BattleDeathSound = link("death");
        Settings.BattleLevelUpSound = link("levelup");
        Settings.BattlePingEffectSound = link("ping");
        Settings.BattleRoundWinSound = link("win");
        Settings.BattleRoundDefeatSound = link("defeat");
        // The key is not a registered resource path, so it can be found only through the settings.
        Settings.BattleSounds = {{std::string("roar-key"), link("keyed")}};
        Own.CreateSound = link("own-create");
        Own.AttackStartSound = link("own-start");
        Own.AttackImpactSound = link("own-impact");
        Own.HitSound = link("own-hit");
        Own.DeathSound = link("own-death");
        Controller.Initialize();
    }
    std::unique_ptr<UnitView> View(const UnitViewTemplate& look) {
        auto view = std::make_unique<UnitView>(look, UnitViewDeps{.Context = &World.Context});
        view->Init(*Card);
        return view;
    }
    // Takes an IUnitView* so that the raised payload has the very type the controller subscribed
    // with.
    std::string Cue(BattleSoundEvent cue, Logic::IUnitView* view) {
        // Building a view or an earlier cue may have left requests; only those of this cue may
        // count.
        Sink.Requests.clear();
        Streams::Raise(cue, view);
        return Sink.Requests.empty() ? "" : Sink.Requests.back().Chain;
    }
};

TEST_F(BattleSoundTest, EveryUnitCueTakesTheViewsOwnChainOrTheDefault) {
    auto own = View(Own);
    auto plain = View(Plain);
    Battle::Testing::RecordingUnitView other;  // a view of another kind has no sounds of its own
    struct Case {
        BattleSoundEvent Cue;
        const char* OwnChain;
        const char* Default;
    };
    // The two attack cues have separate own links but share one default. LevelUp has no own link,
    // so even the view with its own sounds is expected to play the default.
    for (const Case& c : {Case{BattleSoundEvent::Create, "own-create", "create"},
                          Case{BattleSoundEvent::AttackStart, "own-start", "attack"},
                          Case{BattleSoundEvent::AttackImpact, "own-impact", "attack"},
                          Case{BattleSoundEvent::Hit, "own-hit", "hit"},
                          Case{BattleSoundEvent::Death, "own-death", "death"},
                          Case{BattleSoundEvent::LevelUp, "levelup", "levelup"}}) {
        EXPECT_EQ(Cue(c.Cue, own.get()), c.OwnChain) << static_cast<int>(c.Cue);
        EXPECT_EQ(Cue(c.Cue, plain.get()), c.Default) << static_cast<int>(c.Cue);
        EXPECT_EQ(Cue(c.Cue, &other), c.Default) << static_cast<int>(c.Cue);
        EXPECT_EQ(Cue(c.Cue, nullptr), "") << static_cast<int>(c.Cue);  // a unit without a view
    }
    // The request's scope is the view that made the sound.
    Cue(BattleSoundEvent::Hit, own.get());
    // The cast also checks the scope's type: it throws if the any holds something other than an
    // IUnitView*.
    EXPECT_EQ(std::any_cast<Logic::IUnitView*>(Sink.Requests.back().Scope), own.get());
}

TEST_F(BattleSoundTest, SceneCuesPlayOnlyTheirOwnChain) {
    struct Case {
        BattleSoundEvent Cue;
        const char* Chain;
    };
    // Any object will do as the scope: the controller checks only that the any holds a value.
    int hud = 0;
    for (const Case& c : {Case{BattleSoundEvent::PingEffect, "ping"}, Case{BattleSoundEvent::RoundWin, "win"},
                          Case{BattleSoundEvent::RoundDefeat, "defeat"}}) {
        Sink.Requests.clear();
        Streams::Raise(c.Cue, std::any(&hud));
        // Comparing the whole list also shows that no second chain was requested.
        EXPECT_EQ(Sink.Chains(), (std::vector<std::string>{c.Chain}));
    }
}

TEST_F(BattleSoundTest, AnEmptyOwnLinkOrAMissingAssetFallsBack) {
    UnitViewTemplate look = Own;
    // An empty path counts as no link, so both attack cues go on to the settings' attack chain.
    look.AttackStartSound = Link(std::string());
    look.AttackImpactSound = Link(std::string());
    look.HitSound = Link(std::string("Sounds/none"));  // names nothing: no sound at all
    auto view = View(look);
    EXPECT_EQ(Cue(BattleSoundEvent::AttackStart, view.get()), "attack");
    EXPECT_EQ(Cue(BattleSoundEvent::AttackImpact, view.get()), "attack");
    EXPECT_EQ(Cue(BattleSoundEvent::Hit, view.get()), "");
    // Changed after Initialize and still obeyed, because the handlers hold references to the
    // settings' links.
    Settings.BattleDeathSound = Link(std::string("Sounds/none"));
    auto plain = View(Plain);
    EXPECT_EQ(Cue(BattleSoundEvent::Death, plain.get()), "");
}

TEST_F(BattleSoundTest, ATalentSoundIsFoundByResourceByKeyOrNotAtAll) {
    auto view = View(Plain);
    ServerData::CardTalents talent;
    struct Case {
        const char* UseSound;
        const char* Chain;
    };
    // The first names a registered resource. The second fails as a resource but matches the
    // settings' key, which leads to another chain. "neither" fails both lookups.
    for (const Case& c : {Case{"Sounds/Talents/roar", "Talents/roar"}, Case{"roar-key", "keyed"}, Case{"neither", ""},
                          Case{"", ""}}) {
        talent.UseSound = c.UseSound;
        Sink.Requests.clear();
        // The casts give the arguments the exact types named in the controller's Subscribe call.
        Streams::Raise(BattleSoundEvent::Talent, static_cast<Logic::IUnitView*>(view.get()),
                       static_cast<const ServerData::CardTalents*>(&talent));
        EXPECT_EQ(Sink.Requests.empty() ? "" : Sink.Requests.back().Chain, c.Chain) << c.UseSound;
        // A resource that was found must end the search, or the key lookup could add a second
        // request.
        EXPECT_LE(Sink.Requests.size(), 1u);
    }
}

TEST_F(BattleSoundTest, RequestsCarryTheSimulationFrameOfTheirCueAndStopWithDispose) {
    auto view = View(Plain);
    // Two cues in frame 3 must give two requests, not one merged; the third shows that the frame
    // is read anew.
    for (std::int32_t frame : {3, 3, 17}) {
        World.Context.Round.Frame = frame;
        Streams::Raise(BattleSoundEvent::AttackStart, static_cast<Logic::IUnitView*>(view.get()));
    }
    ASSERT_EQ(Sink.Requests.size(), 3u);
    EXPECT_EQ(Sink.Requests[2].Frame, 17);
    Controller.Dispose();
    Sink.Requests.clear();
    Streams::Raise(BattleSoundEvent::AttackStart, static_cast<Logic::IUnitView*>(view.get()));
    EXPECT_TRUE(Sink.Requests.empty());
}

// A round played again is not heard twice: while muted, no cue of any kind plays.
TEST_F(BattleSoundTest, AMutedControllerPlaysNoCue) {
    auto view = View(Own);
    ServerData::CardTalents talent;
    talent.UseSound = "Sounds/Talents/roar";
    int hud = 0;
    // One cue for each kind of handler: unit, talent and scene.
    auto raiseAll = [&] {
        Streams::Raise(BattleSoundEvent::Hit, static_cast<Logic::IUnitView*>(view.get()));
        Streams::Raise(BattleSoundEvent::Talent, static_cast<Logic::IUnitView*>(view.get()),
                       static_cast<const ServerData::CardTalents*>(&talent));
        Streams::Raise(BattleSoundEvent::RoundWin, std::any(&hud));
    };
    bool muted = true;
    // The flag is captured by reference, so clearing it below lifts the mute without subscribing
    // again.
    Controller.Muted = [&] { return muted; };
    raiseAll();
    EXPECT_TRUE(Sink.Requests.empty());
    muted = false;
    raiseAll();
    // Muted cues are dropped, not queued: only the second round's three appear, in the order
    // raised.
    EXPECT_EQ(Sink.Chains(), (std::vector<std::string>{"own-hit", "Talents/roar", "win"}));
}

}  // namespace
}  // namespace ORV::Battle::Views
