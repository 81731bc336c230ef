/*
 * Exercises the JSON parsers of sound containers and action chains with short inline texts. A
 * fixture swaps the process log sink for one that counts warnings, so a test can check both the
 * fields read and how often the parser complained. The cases separate two kinds of bad input:
 * values of the right shape but out of range are corrected with a warning, while values of the
 * wrong shape throw. Links are only compared as paths, so no asset has to exist.
 */
#include "core/sound/sound_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"

namespace ORV::Sound {
namespace {

struct CountingSink final : Platform::ILogSink {
    // The comparison adds 1 for a warning and 0 for another level, so errors and plain messages do
    // not show up in the count.
    void Write(Platform::LogLevel level, std::string_view) override { warnings += level == Platform::LogLevel::Warning; }
    int warnings = 0;
};

class SoundAssetsTest : public ::testing::Test {
protected:
    // _sink is declared before _previous, so it is already constructed when its address is handed
    // over here. The destructor body restores the old sink before the members die, which keeps the
    // log from pointing at a dead object.
    SoundAssetsTest() : _previous(Platform::Log::SetSink(&_sink)) {}
    ~SoundAssetsTest() override { Platform::Log::SetSink(_previous); }
    CountingSink _sink;
    Platform::ILogSink* _previous;
};

TEST_F(SoundAssetsTest, NewContainerHasTheDefaults) {
    auto c = SoundContainerConfig::Parse("{}", "stem");
    EXPECT_EQ(c->Name, "stem");
    EXPECT_FLOAT_EQ(c->ClipSwitchFadeOut, 0.8f);
    EXPECT_EQ(c->Priority, 128);
    EXPECT_EQ(c->MaxSoundBehavior, MaxSoundBehavior::StealNewest);
    EXPECT_EQ(c->Playlist, SoundContainerConfig::PlaylistType::Random);
    EXPECT_FLOAT_EQ(c->Settings3D.MaxDistance, 550.0f);
    ASSERT_EQ(c->Clips.size(), 1u);
    EXPECT_FLOAT_EQ(c->Clips[0].Volume, 1.0f);
    EXPECT_EQ(_sink.warnings, 0);
}

TEST_F(SoundAssetsTest, OutOfRangeValuesAreReadAsTheNearestValidOneWithOneWarning) {
    // The distances arrive as 10 and 2 and come out swapped, 2 and 10, rather than clamped to one
    // value. Volumes 3 and -1 go to the nearer end of 0 to 1, while pitches 0 and -2 both become
    // 1. The unknown playlist name and the behaviour number 7 fall back to the defaults.
    auto c = SoundContainerConfig::Parse(R"({"Delay": -1, "FadeIn": -2, "FadeOut": -1, "TimeLimit": -3, "Decay": -1,
        "PlayInterval": -1, "InstanceLimit": -4, "Playlist": "Sideways", "MaxSoundBehavior": 7,
        "Settings3D": {"MinDistance": 10, "MaxDistance": 2, "VolumeRollOff": [[0, 1]]},
        "Clips": [{"Volume": 3, "Pitch": 0}, {"Volume": -1, "Pitch": -2}]})",
                                         "bad");
    for (float v : {c->Delay, c->FadeIn, c->FadeOut, c->TimeLimit, c->Decay, c->PlayInterval}) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(c->InstanceLimit, 0);
    EXPECT_EQ(c->Playlist, SoundContainerConfig::PlaylistType::Random);
    EXPECT_EQ(c->MaxSoundBehavior, MaxSoundBehavior::StealNewest);
    EXPECT_FLOAT_EQ(c->Settings3D.MinDistance, 2.0f);
    EXPECT_FLOAT_EQ(c->Settings3D.MaxDistance, 10.0f);
    // A curve with a single key parses without a throw but does not count as usable, since IsValid
    // needs at least two.
    EXPECT_FALSE(SoundSettings3D::IsValid(c->Settings3D.VolumeRollOff));
    EXPECT_FLOAT_EQ(c->Clips[0].Volume, 1.0f);
    EXPECT_FLOAT_EQ(c->Clips[0].Pitch, 1.0f);
    EXPECT_FLOAT_EQ(c->Clips[1].Volume, 0.0f);
    EXPECT_FLOAT_EQ(c->Clips[1].Pitch, 1.0f);
    EXPECT_EQ(_sink.warnings, 1);
}

TEST_F(SoundAssetsTest, MalformedFilesAreRefused) {
    // Each text holds one fault of type or shape. A fraction for the whole-number InstanceLimit is
    // refused, not rounded, and a curve key needs more than its time.
    for (const char* text : {"[]", R"({"Delay": "1"})", R"({"Clips": {}})", R"({"Clips": [3]})", R"({"Loop": 1})",
                             R"({"Settings3D": {"Spread": [[0]]}})", R"({"Group": 4})", R"({"InstanceLimit": 1.5})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SoundContainerConfig::Parse(text, "x"), std::runtime_error);
    }
    // An unknown action type throws, unlike the unknown playlist name of a container.
    for (const char* text : {"1", R"({"Actions": [{"Type": "Pause"}]})", R"({"Actions": {}})", R"({"LowPriorityChains": [1]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SoundActionChainConfig::Parse(text, "x"), std::runtime_error);
    }
}

TEST_F(SoundAssetsTest, ChainReadsActionsAndPriorityChains) {
    auto chain = SoundActionChainConfig::Parse(
        R"({"Actions": [{"Type": "Stop", "Container": "sound/containers/a"}, {"Container": "sound/containers/b"}],
            "HiPriorityChains": ["sound/chains/x"], "LowPriorityChains": ["sound/chains/y", "sound/chains/z"]})",
        "chain");
    // ASSERT ends the test here on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(chain->Actions.size(), 2u);
    EXPECT_EQ(chain->Actions[0].Type, SoundActionType::Stop);
    EXPECT_EQ(chain->Actions[1].Type, SoundActionType::Play);
    EXPECT_EQ(chain->Actions[1].Container.Path, "sound/containers/b");
    EXPECT_EQ(chain->HiPriorityChains.size(), 1u);
    EXPECT_EQ(chain->LowPriorityChains.size(), 2u);
}

}  // namespace
}  // namespace ORV::Sound
