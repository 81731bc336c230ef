#pragma once
// The designer assets of the sound system: containers of clips with their playback rules, chains
// of play and stop actions, and mixer groups, each reached through an asset link. A container
// also carries the run-time state every sound of it shares (instance count, last start, playlist
// position). The JSON format is described in assets/README.md; values out of range are read as
// the nearest valid one, with one warning per asset.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/facts/asset_link.h"
#include "platform/animation/animation_curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/engine/system_info.h"

namespace Platform::Engine {
class Resources;
}

namespace ORV::Sound {

class SoundActionChainConfig;
class SoundContainerConfig;

using AudioClipLink = Facts::AssetLink<Platform::Audio::AudioClip>;
// Equal to none when absent or when its path names no asset.
using SoundActionChainConfigLink = Facts::AssetLink<SoundActionChainConfig>;
using SoundContainerConfigLink = Facts::AssetLink<SoundContainerConfig>;

// One mixer group of a mixer asset.
class SoundGroup : public Platform::Engine::Object {
public:
    Facts::AssetLink<Platform::Audio::AudioMixer> Mixer;
    std::string GroupName;
    // None when the mixer is missing or has no such group.
    std::shared_ptr<Platform::Audio::AudioMixerGroup> Group() const;
};
using SoundGroupLink = Facts::AssetLink<SoundGroup>;

struct SoundSettings3D {
    Platform::Audio::AudioRolloffMode RollOfMode = Platform::Audio::AudioRolloffMode::Logarithmic;
    float DopplerLevel = 1.0f;
    float MinDistance = 1.0f;
    float MaxDistance = 550.0f;
    Platform::Animation::AnimationCurve VolumeRollOff;
    Platform::Animation::AnimationCurve Spatial;
    Platform::Animation::AnimationCurve Spread;
    Platform::Animation::AnimationCurve Reverb;

    static const Platform::Animation::AnimationCurve& DefaultRollOff();
    static const Platform::Animation::AnimationCurve& DefaultSpread();
    static const Platform::Animation::AnimationCurve& DefaultSpatial();
    static const Platform::Animation::AnimationCurve& DefaultReverb();
    // More than one key.
    static bool IsValid(const Platform::Animation::AnimationCurve& curve) { return curve.Keys().size() > 1; }
};

struct AudioClipItem;

struct LocalizedAudioEntry {
    Platform::Engine::SystemLanguage Language = Platform::Engine::SystemLanguage::English;
    float Pitch = 1.0f;
    float Volume = 1.0f;
    AudioClipLink Clip;
    AudioClipItem CreateAudioClipItem() const;
};

struct AudioClipItem {
    float Pitch = 1.0f;
    float Volume = 1.0f;
    AudioClipLink Clip;
    std::vector<LocalizedAudioEntry> LocalizedEntries;
};

enum class MaxSoundBehavior { StealNewest = 0, StealOldest = 1 };

class SoundContainerConfig : public Platform::Engine::Object {
public:
    enum class PlaylistType { Random = 0, Shuffle = 1, Direct = 2 };

    std::string Name;
    SoundGroupLink Group;
    bool DenyPause = false;
    float Delay = 0.0f;
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;
    float ClipSwitchFadeIn = 0.0f;
    float ClipSwitchFadeOut = 0.8f;
    float TimeLimit = 0.0f;
    bool Loop = false;
    int LoopsCountBeforeResetClip = 0;
    int Priority = 128;
    int InstanceLimit = 0;
    ORV::Sound::MaxSoundBehavior MaxSoundBehavior = ORV::Sound::MaxSoundBehavior::StealNewest;
    float Decay = 0.0f;
    float PlayInterval = 0.0f;
    bool SingleInstance = false;
    SoundSettings3D Settings3D;
    PlaylistType Playlist = PlaylistType::Random;
    std::vector<AudioClipItem> Clips = std::vector<AudioClipItem>(1);
    bool IsMusic = false;

    // Run-time state shared by the container's sounds.
    int InstanceCount = 0;
    // Wall-clock seconds of the last start; none before the first.
    double LastPlayTime = -1.0;

    bool IsLimitOverflow() const { return !SingleInstance && InstanceLimit > 0 && InstanceCount >= InstanceLimit; }
    bool IsTimeOverflow(double now) const {
        return !SingleInstance && PlayInterval > 0.0f && LastPlayTime >= 0.0 && now - LastPlayTime < PlayInterval;
    }

    // The next clip item by the playlist, localised to the device language; null without clips.
    // Draws from the engine's global generator (client-local).
    const AudioClipItem* GetClipItem();

    // Brings every field into range; true when one had to change.
    bool Sanitize();

    // Throws std::runtime_error on a malformed text; logs one warning when values were out of range.
    static std::shared_ptr<SoundContainerConfig> Parse(std::string_view text, std::string fallbackName);

private:
    void Reshuffle();

    std::vector<int> _shuffleIndex;
    int _lastClipIndex = 0;
    AudioClipItem _localized;
};

enum class SoundActionType { Play = 0, Stop = 1 };

struct SoundAction {
    SoundActionType Type = SoundActionType::Play;
    SoundContainerConfigLink Container;
};

class SoundActionChainConfig : public Platform::Engine::Object {
public:
    std::string Name;
    std::vector<SoundAction> Actions;
    std::vector<SoundActionChainConfigLink> HiPriorityChains;
    std::vector<SoundActionChainConfigLink> LowPriorityChains;

    static std::shared_ptr<SoundActionChainConfig> Parse(std::string_view text, std::string fallbackName);
};

// The JSON loaders of containers, chains and groups, and of the audio clips and mixers they name.
void RegisterSoundLoaders(Platform::Engine::Resources& resources);

}  // namespace ORV::Sound
