#pragma once
// A particle effect as a headless client keeps it: playing or not, its duration and looping,
// the playback time, and the emission switch. Nothing is simulated or drawn; a non-looping
// effect stops by itself once its duration has passed in scaled game time.

#include "platform/engine/component.h"

namespace Platform::UI {

class ParticleSystem final : public Engine::ComponentOf<ParticleSystem> {
public:
    float Duration = 5.0f;
    bool Loop = true;
    bool PlayOnAwake = true;
    bool EmissionEnabled = true;

    void Play();
    void Stop() { _playing = false; }
    // Removes the live particles; playing goes on.
    void Clear() { _cleared = true; }
    bool IsPlaying() const { return _playing; }
    bool WasCleared() const { return _cleared; }
    float PlaybackTime() const { return _time; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool _playing = false;
    bool _cleared = false;
    float _time = 0.0f;
};

}  // namespace Platform::UI
