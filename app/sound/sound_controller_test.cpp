/*
 * Drives a real SoundController from outside: sound events go in through Streams, switches and
 * phases through the user info and app context, and results are read from the mixer parameters,
 * the live sounds' sources and the containers' counts. The fixture sets up a context, a hand-moved
 * clock and a frame driver, then builds and initialises the controller on top of them. Switch and
 * phase changes take hold at the end of a frame, so tests step Frame() between such a change and
 * its check.
 */
#include "app/sound/sound_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/sound/sound_player.h"
#include "battle/units/testing/unit_fakes.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "data/profile/user_info.h"
#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_settings.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/time/clock.h"

namespace ORV::Sound {
namespace {

using Modules::Streams::Core::Streams;
using Platform::Audio::AudioEntryKind;
using Platform::Audio::AudioJournal;

// Loops a 10-second clip, so a live count drops through a stop and not because the clip ran out.
// Writing Clips[0] relies on a new config already holding one clip item.
std::shared_ptr<SoundContainerConfig> Container(std::string name, bool music) {
    auto c = std::make_shared<SoundContainerConfig>();
    c->Name = std::move(name);
    c->IsMusic = music;
    c->Loop = true;
    c->Clips[0].Clip = AudioClipLink(std::make_shared<Platform::Audio::AudioClip>(c->Name, 10.0f));
    return c;
}

std::shared_ptr<SoundActionChainConfig> Chain(const std::shared_ptr<SoundContainerConfig>& c) {
    auto chain = std::make_shared<SoundActionChainConfig>();
    chain->Actions.push_back({SoundActionType::Play, SoundContainerConfigLink(c)});
    return chain;
}

// Member order matters: _scope needs _context, _driver needs _clock, and the controller comes last
// so that it is destroyed before what it uses.
class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() : _scope(_context), _driver(_clock) {
        _mixer->ExposeParameter("MusicVolume", 0.0f);
        _mixer->ExposeParameter("SfxVolume", 0.0f);
        _settings->Mixer = Facts::AssetLink<Platform::Audio::AudioMixer>(_mixer);
        _settings->LoadingMusic = SoundActionChainConfigLink(Chain(_loading));
        _settings->BaseMusic = SoundActionChainConfigLink(Chain(_base));
        _controller = std::make_unique<SoundController>(_user, _settings, _app, _driver);
        _controller->Initialize();
    }
    ~SoundControllerTest() override { _controller->Dispose(); }

    void Frame() {
        _clock.Advance(0.1);
        _driver.RunFrame();
    }
    float Parameter(const char* name) const {
        // Starts at 1, a value no case expects, so a read that leaves it untouched fails the check
        // and does not pass for 0 dB.
        float value = 1.0f;
        _mixer->GetFloat(name, value);
        return value;
    }
    int Live(const std::shared_ptr<SoundContainerConfig>& c) const {
        int n = 0;
        for (const Sound* s : _controller->System()->Current()) n += s->Container() == c && s->Source()->IsPlaying();
        return n;
    }

    Platform::ClientContext _context;
    Platform::ClientContext::Scope _scope;
    Platform::ManualClock _clock;
    Platform::Engine::FrameDriver _driver;
    std::shared_ptr<Platform::Audio::AudioMixer> _mixer = std::make_shared<Platform::Audio::AudioMixer>();
    std::shared_ptr<SoundSettings> _settings = std::make_shared<SoundSettings>();
    std::shared_ptr<Data::UserInfo> _user = std::make_shared<Data::UserInfo>();
    std::shared_ptr<Project::AppContext> _app = std::make_shared<Project::AppContext>();
    std::shared_ptr<SoundContainerConfig> _loading = Container("loading", true);
    std::shared_ptr<SoundContainerConfig> _base = Container("base", true);
    std::unique_ptr<SoundController> _controller;
};

// The rows run in order on the same two sounds, so state carries over. Sound off stops the looping
// effect in row two, and since nothing raises it again FxLive stays 0 even when effects are
// audible. Music is silenced by volume alone: at -80 dB its source still plays, hence one live
// sound in each row.
TEST_F(SoundControllerTest, SwitchesAndMuteOwnersSetTheMixerAtTheEndOfTheFrame) {
    auto fx = Container("fx", false);
    auto music = Container("music", true);
    Streams::Raise(SoundEvent::PlayContainer, fx, std::any());
    Streams::Raise(SoundEvent::PlayContainer, music, std::any());
    struct Case {
        const char* Name;
        bool Music;
        bool Sound;
        bool Muted;
        float MusicDb;
        float SfxDb;
        int FxLive;
    };
    auto& owner = Platform::Engine::GameObject::Create("mute owner");
    const std::vector<Case> cases = {
        {"both on", true, true, false, 0.0f, 0.0f, 1},
        {"sound off stops effects at once", true, false, false, 0.0f, -80.0f, 0},
        {"music off", false, true, false, -80.0f, 0.0f, 0},
        {"muted by an owner", true, true, true, -80.0f, -80.0f, 0},
        {"owner removed", true, true, false, 0.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        _user->IsMusicOn.SetValue(c.Music);
        _user->IsSoundOn.SetValue(c.Sound);
        // A GameObject pointer converts to the Object overload ahead of the const void one, so the
        // owner goes in as an engine object. Rows with false also call this for an owner that is
        // not set.
        _controller->SetDisableOverride(&owner, c.Muted);
        Frame();
        EXPECT_FLOAT_EQ(Parameter("MusicVolume"), c.MusicDb);
        EXPECT_FLOAT_EQ(Parameter("SfxVolume"), c.SfxDb);
        EXPECT_EQ(Live(fx), c.FxLive);
        EXPECT_EQ(Live(music), 1);
    }
    // A destroyed owner mutes no more.
    _controller->SetDisableOverride(&owner, true);
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), -80.0f);
    Platform::Engine::DestroyImmediate(&owner);
    // No frame runs between the destroy and the read below. The configuration event gives the
    // controller a reason to set the volumes again, now without the dead owner: -80 goes back to
    // 0.
    Platform::Audio::AudioSettings::Current().RaiseConfigurationChanged(false);
    EXPECT_FLOAT_EQ(Parameter("SfxVolume"), 0.0f);
}

TEST_F(SoundControllerTest, MusicFollowsTheAppPhase) {
    _app->AppPhase.SetValue(Project::AppPhase::Loading);
    EXPECT_EQ(Live(_loading), 0);  // at the end of the frame
    Frame();
    EXPECT_EQ(Live(_loading), 1);
    _app->AppPhase.SetValue(Project::AppPhase::Base);
    Frame();
    Frame();
    EXPECT_EQ(_base->InstanceCount, 1);
    // One entry shows that a phase replaces the stack: pushing base over loading with BackgroundTo
    // would leave two.
    EXPECT_EQ(_controller->System()->History().size(), 1u);
    // The counts are read with no frame in between, so the sounds must be finished when Dispose
    // returns. The fixture's destructor disposes a second time.
    _controller->Dispose();
    EXPECT_EQ(_loading->InstanceCount, 0);
    EXPECT_EQ(_base->InstanceCount, 0);
}

TEST_F(SoundControllerTest, BadPayloadsAreIgnored) {
    Streams::Raise(SoundEvent::ExecuteChain, 5, std::any());
    Streams::Raise(SoundEvent::PlayContainer, std::string("nope"));
    // The container is good but the scope is a double, for which SoundScope::FromAny gives none
    // with ok false. Playing it under the system's own scope instead would leave base in the live
    // list below.
    Streams::Raise(SoundEvent::PlayContainer, _base, std::any(3.5));
    Streams::Raise(SoundEvent::PauseAllSounds, std::string("yes"));
    Streams::Raise(SoundEvent::BackgroundTo);
    Frame();
    EXPECT_TRUE(_controller->System()->Current().empty());
    EXPECT_FALSE(_controller->IsPaused());
}

TEST_F(SoundControllerTest, SoundPlayerStopsItsViewUnlessUnstoppable) {
    auto fx = Container("player fx", false);
    auto chain = Chain(fx);
    Platform::Engine::Resources::Default().Add<SoundActionChainConfig>("test/sound_player/chain", chain);
    for (bool unstoppable : {false, true}) {
        SCOPED_TRACE(unstoppable);
        auto& view = Platform::Engine::GameObject::Create("view");
        auto& player = view.AddComponent<SoundPlayer>();
        player.Unstoppable = unstoppable;
        player.Actions.emplace_back(chain);
        player.PlayEvent(0);
        player.PlayEvent(3);  // logged, nothing plays
        player.PlayCustomEventByPath("test/sound_player/none");
        player.PlayUnstoppableCustomEventByPath("test/sound_player/chain");
        // One sound from PlayEvent(0) with the view as scope, one by path with none; the bad index
        // and the missing path add nothing. Disabling the view then takes 2 to 1, or leaves 2 when
        // Unstoppable.
        EXPECT_EQ(fx->InstanceCount, 2);
        view.SetActive(false);
        Frame();
        EXPECT_EQ(fx->InstanceCount, unstoppable ? 2 : 1);
        _controller->System()->StopAll(true);
        Frame();
    }
    Platform::Engine::Resources::Default().Unload("test/sound_player");
}

// The battle's cues arrive with the unit's view as scope; a stop for another view leaves them.
TEST_F(SoundControllerTest, BattleCuesPlayForTheUnitViewAsScope) {
    auto hit = Container("hit", false);
    auto chain = Chain(hit);
    Battle::Testing::RecordingUnitView first, second;
    // std::any keeps the exact static type, and SoundScope::FromAny looks for IUnitView*; a
    // RecordingUnitView* would not be recognised.
    Battle::Logic::IUnitView* firstView = &first;
    Battle::Logic::IUnitView* secondView = &second;
    Streams::Raise(SoundEvent::ExecuteChain, chain, std::any(firstView));
    Streams::Raise(SoundEvent::ExecuteChain, chain, std::any(secondView));
    Frame();
    EXPECT_EQ(Live(hit), 2);
    Streams::Raise(SoundEvent::Stop, std::any(secondView));
    Frame();
    EXPECT_EQ(Live(hit), 1);
    EXPECT_EQ(hit->InstanceCount, 1);
}

// A view destroyed and a new one made at its address: a stop for the new view leaves the old
// view's sound alone.
TEST_F(SoundControllerTest, AUnitViewMadeWhereAnOldOneWasIsAnotherScope) {
    auto hit = Container("hit", false);
    auto chain = Chain(hit);
    // Placement new into one buffer makes sure both views share an address, so the identity is
    // what tells them apart.
    alignas(Battle::Testing::RecordingUnitView) unsigned char place[sizeof(Battle::Testing::RecordingUnitView)];
    auto* old = new (place) Battle::Testing::RecordingUnitView();
    Streams::Raise(SoundEvent::ExecuteChain, chain, std::any(static_cast<Battle::Logic::IUnitView*>(old)));
    Frame();
    old->~RecordingUnitView();
    auto* fresh = new (place) Battle::Testing::RecordingUnitView();
    Streams::Raise(SoundEvent::Stop, std::any(static_cast<Battle::Logic::IUnitView*>(fresh)));
    Frame();
    EXPECT_EQ(Live(hit), 1);
    Streams::Raise(SoundEvent::ExecuteChain, chain, std::any(static_cast<Battle::Logic::IUnitView*>(fresh)));
    Frame();
    // Two sounds live here, one per view; this stop takes the count from 2 to 1.
    Streams::Raise(SoundEvent::Stop, std::any(static_cast<Battle::Logic::IUnitView*>(fresh)));
    Frame();
    EXPECT_EQ(Live(hit), 1) << "the stop reaches the new view's own sound only";
    fresh->~RecordingUnitView();
}

}  // namespace
}  // namespace ORV::Sound
