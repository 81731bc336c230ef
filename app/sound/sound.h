#pragma once
// One pooled sound emitter: plays one container for one scope through the emitter's audio
// source, with its fades, time limit, clip switch and single-instance references. The system
// drives it; it ends itself (the destroy callback) when its source stops playing. A sound releases
// its container (the container's InstanceCount) only when its start was counted, and only once.

#include <functional>
#include <memory>
#include <vector>

#include "app/sound/sound_scope.h"
#include "core/sound/sound_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace ORV::Sound {

class Sound : public Platform::Engine::ComponentOf<Sound> {
public:
    using DestroyCallback = std::function<void(Sound&)>;

    Sound() = default;
    // A copy (a new emitter) starts idle.
    Sound(const Sound& other) : ComponentOf(other) {}

    void Bind(Platform::Audio::AudioSource* source) { _source = source; }
    Platform::Audio::AudioSource* Source() const { return _source; }

    void Play(const std::shared_ptr<SoundContainerConfig>& container, const SoundScope& scope, bool immediately,
              bool pause, DestroyCallback destroyCallback);
    void Stop(bool immediately);
    // Stolen: fades over Decay with the container released at once.
    void Kill();
    // Back to playing from a fade-out.
    void Restore();
    // Force-stop and finish now, without waiting for a frame.
    void FinishNow();
    // Force-stopped and not yet finished: its emitter can be freed at once.
    bool ForceStopped() const { return _forceStopped; }
    void FinishForceStopped() {
        if (_forceStopped) Finish();
    }

    void AddRef(const SoundScope& scope);
    void ReleaseRef(const SoundScope& scope);
    bool ContainsRef(const SoundScope& scope) const;
    int RefsCount() const { return static_cast<int>(_singleInstanceRefs.size()); }

    bool Paused() const { return _paused; }
    void SetPaused(bool paused);

    // Null once released.
    const std::shared_ptr<SoundContainerConfig>& Container() const { return _container; }
    const SoundScope& Scope() const { return _scope; }
    bool Stopping() const { return _stopping; }
    bool Killing() const { return _killing; }
    bool IsMusic() const { return _container != nullptr && _container->IsMusic; }

protected:
    void Update() override;

private:
    enum class Completion { None, ForceStop, NextClip };

    void SetupSource(const AudioClipItem* item);
    bool PlayAudioSource(const AudioClipItem* item, float delay, float fadeIn);
    void StopWithFade(float fade);
    void ForceStop();
    void Finish();
    void Release();
    void NextClip();
    void StartTransition(float target, float length, float delay, Completion completion);
    void AdvanceTransition(float dt);
    float LocalDeltaTime() const;
    double Now() const;

    Platform::Audio::AudioSource* _source = nullptr;
    std::shared_ptr<SoundContainerConfig> _container;
    SoundScope _scope;
    DestroyCallback _destroyCallback;
    std::vector<SoundScope> _singleInstanceRefs;
    bool _counted = false;
    bool _forceStopped = false;
    bool _stopping = false;
    bool _killing = false;
    bool _paused = false;
    bool _limit = false;
    float _limitTimer = 0.0f;
    bool _loopReset = false;
    double _loopResetTime = 0.0;
    float _clipVolume = 1.0f;
    float _itemVolume = 1.0f;

    bool _transition = false;
    float _startVolume = 0.0f;
    float _targetVolume = 0.0f;
    float _targetVolumeTime = 0.0f;
    float _targetVolumeTimer = 0.0f;
    float _targetVolumeDelay = 0.0f;
    Completion _targetVolumeCallback = Completion::None;
};

}  // namespace ORV::Sound
