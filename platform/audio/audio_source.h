#pragma once
// The headless audio source: a component that plays one clip by counting its time. It holds
// what the engine's source holds (volume, pitch, output group, loop, priority, the 3D settings
// and the four custom curves) and advances the play position by the frame's game time, or by
// real time when UseUnscaledTime is set. A clip that does not loop ends when its length has
// played. Pitch is kept but does not change the speed. Every start, stop, end, pause, resume,
// volume change while playing and clip switch goes to the audio journal under the source's labels.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/animation/animation_curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/component.h"

namespace Platform::Audio {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
enum class AudioSourceCurveType { CustomRolloff = 0, SpatialBlend = 1, ReverbZoneMix = 2, Spread = 3 };

class AudioSource : public Engine::ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    float Pitch = 1.0f;
    std::shared_ptr<AudioMixerGroup> OutputAudioMixerGroup;
    bool Loop = false;
    int Priority = 128;
    float DopplerLevel = 1.0f;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;
    bool Mute = false;
    bool UseUnscaledTime = false;

    void SetCustomCurve(AudioSourceCurveType type, const Animation::AnimationCurve& curve);
    const Animation::AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const;

    // From the start of the clip; nothing without a clip.
    void Play();
    // Playing (IsPlaying) at once, audible after the delay.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    // True from a play until stopped or ended; false while paused.
    bool IsPlaying() const { return _playing && !_paused; }
    // Seconds into the clip.
    float Time() const { return _position; }

    // The names the journal records this source's entries under.
    std::string ContainerLabel;
    std::string ScopeLabel;

protected:
    void Update() override;

private:
    void Record(AudioEntryKind kind, float value) const;
    void Advance(float seconds);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    Animation::AnimationCurve _curves[4];
    bool _playing = false;
    bool _paused = false;
    float _delay = 0.0f;
    float _position = 0.0f;
};

}  // namespace Platform::Audio
