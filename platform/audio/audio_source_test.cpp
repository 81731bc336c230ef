/*
 * Drives an AudioSource through frames of a manual clock and checks its state against the
 * journal's entries. The fixture supplies a client context, a frame driver and one labelled
 * emitter, and its helpers step time and list the recorded kinds. Further tests cover the mixer's
 * parameters, the configuration notification and the refusal of malformed asset texts.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_settings.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"

namespace Platform::Audio {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : _scope(_context), _driver(_clock) {
        _source = &Engine::GameObject::Create("emitter").AddComponent<AudioSource>();
        _source->ContainerLabel = "c";
        _source->ScopeLabel = "s";
    }
    // The default step of 0.25 is exact in binary, so sums such as four steps reaching 1.0 carry
    // no rounding error.
    void Frames(int count, double dt = 0.25) {
        for (int i = 0; i < count; ++i) {
            _clock.Advance(dt);
            _driver.RunFrame();
        }
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : AudioJournal::Current().Entries()) kinds.emplace_back(ToString(e.Kind));
        return kinds;
    }

    // The order of these members matters: the scope is built from the context and the driver from
    // the clock, so each must be declared after what it uses.
    ClientContext _context;
    ClientContext::Scope _scope;
    ManualClock _clock;
    Engine::FrameDriver _driver;
    AudioSource* _source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsLengthAndEndsUnlessLooping) {
    struct Case {
        const char* Name;
        bool Loop;
        int Frames;
        bool Playing;
        std::vector<std::string> Kinds;
    };
    // Three frames reach 0.75 of the one-second clip. The fourth lands exactly on 1.0, which
    // already counts as the end. Nine frames pass 2.25 seconds, so the looping clip wraps twice
    // and records nothing more.
    const std::vector<Case> cases = {
        {"before the end", false, 3, true, {"Start"}},
        {"at the end", false, 4, false, {"Start", "End"}},
        {"looping", true, 9, true, {"Start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture and thus one journal; this also drops the Stop entry left by
        // the case before.
        AudioJournal::Current().Clear();
        _source->SetClip(std::make_shared<AudioClip>("one", 1.0f));
        _source->Loop = c.Loop;
        _source->Play();
        Frames(c.Frames);
        EXPECT_EQ(_source->IsPlaying(), c.Playing);
        EXPECT_EQ(Kinds(), c.Kinds);
        _source->Stop();
        // Without this the next case's SetClip would replace a clip with another and put a
        // ClipSwitch before its Start.
        _source->SetClip(nullptr);
    }
}

TEST_F(AudioSourceTest, DelayedPlayIsPlayingAtOnceAndStartsAfterTheDelay) {
    _source->SetClip(std::make_shared<AudioClip>("one", 1.0f));
    _source->PlayDelayed(0.5f);
    EXPECT_TRUE(_source->IsPlaying());
    // A quarter second of the delay is still left after this frame, so nothing is recorded yet.
    Frames(1);
    EXPECT_TRUE(AudioJournal::Current().Entries().empty());
    // The delay now reaches exactly 0, which counts as over: Start is recorded with no time left
    // in the frame, hence the position of 0 below.
    Frames(1);
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(AudioJournal::Current().Entries()[0].Frame, 1);
    EXPECT_FLOAT_EQ(_source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PausedSourceKeepsItsPlaceAndScaledTimeStopsWithTheGame) {
    _source->SetClip(std::make_shared<AudioClip>("one", 2.0f));
    _source->Play();
    Frames(1);
    _source->Pause();
    EXPECT_FALSE(_source->IsPlaying());
    // Update returns early while paused, so these two frames do not move the position.
    Frames(2);
    EXPECT_FLOAT_EQ(_source->Time(), 0.25f);
    _source->UnPause();
    // With a scale of 0 the source is playing again but receives a delta of 0.
    _driver.SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(_source->Time(), 0.25f);
    _source->UseUnscaledTime = true;
    // The time scale is still 0; the source moves on because it now reads the unscaled delta.
    Frames(1);
    EXPECT_FLOAT_EQ(_source->Time(), 0.5f);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Start", "Pause", "Resume"}));
}

TEST_F(AudioSourceTest, VolumeStepsWhilePlayingAndClipSwitchesAreJournaled) {
    auto one = std::make_shared<AudioClip>("one", 2.0f);
    _source->SetClip(one);
    _source->SetVolume(0.5f);  // silent: nothing plays
    _source->Play();
    _source->SetVolume(0.25f);
    // An unchanged volume returns early, which is why a single Volume entry is expected.
    _source->SetVolume(0.25f);
    // Replacing the clip stops the source but is recorded as ClipSwitch alone, with no Stop.
    _source->SetClip(std::make_shared<AudioClip>("two", 2.0f));
    EXPECT_FALSE(_source->IsPlaying());
    const auto& entries = AudioJournal::Current().Entries();
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"Start", "Volume", "ClipSwitch"}));
    EXPECT_EQ(entries[0].Clip, "one");
    EXPECT_FLOAT_EQ(entries[1].Value, 0.25f);
    EXPECT_EQ(entries[2].Clip, "two");
    EXPECT_EQ(entries[2].Container, "c");
    EXPECT_EQ(entries[2].Scope, "s");
}

TEST_F(AudioSourceTest, TurnedOffJournalRecordsNothing) {
    AudioJournal::Current().Enabled = false;
    _source->SetClip(std::make_shared<AudioClip>("one", 1.0f));
    _source->Play();
    // Five frames run past the end of the clip, so both its Start and its End would have been
    // recorded.
    Frames(5);
    EXPECT_TRUE(AudioJournal::Current().Entries().empty());
}

TEST_F(AudioSourceTest, MixerSetsOnlyExposedParametersAndConfigurationChangeIsRaised) {
    // The text has no "Name", so the mixer takes the fallback given as the second argument.
    auto mixer = AudioMixer::Parse(R"({"Groups": ["Music", "Sfx"], "Parameters": {"MusicVolume": 0}})", "Mixer");
    ASSERT_NE(mixer->FindGroup("Sfx"), nullptr);
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    EXPECT_FALSE(mixer->SetFloat("SfxVolume", -80.0f));
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -80.0f);
    // One entry in all: parsing, the refused SetFloat and GetFloat leave no trace in the journal.
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"Parameter"}));
    EXPECT_EQ(AudioJournal::Current().Entries()[0].Container, "MusicVolume");
    int raised = 0;
    auto subscription = AudioSettings::Current().ConfigurationChanged().Subscribe([&](bool) { ++raised; });
    AudioSettings::Current().RaiseConfigurationChanged(true);
    EXPECT_EQ(raised, 1);
}

TEST(AudioAssets, MalformedFilesAreRefused) {
    EXPECT_FLOAT_EQ(AudioClip::Parse(R"({"Length": 2.5})", "stem")->Length, 2.5f);
    EXPECT_EQ(AudioClip::Parse("{}", "stem")->Name, "stem");
    // In order: a wrong top-level type, bad syntax, a negative length, a length given as text, a
    // name that is not text, and a finite length above the upper limit.
    for (const char* text : {"[]", "nope", R"({"Length": -1})", R"({"Length": "2"})", R"({"Name": 3})", R"({"Length": 1e300})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AudioClip::Parse(text, "x"), std::runtime_error);
    }
    // A bare 3 is valid JSON but not an object; the others break the type rules for the group
    // list, a single group and a parameter's value.
    for (const char* text : {"3", R"({"Groups": "Music"})", R"({"Groups": [1]})", R"({"Parameters": {"a": "b"}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AudioMixer::Parse(text, "x"), std::runtime_error);
    }
}

}  // namespace
}  // namespace Platform::Audio
