/*
 * Runs a playback clock that Play restarts from zero and Update advances while playing.
 */
#include "platform/ui/particle_system.h"

#include "platform/engine/time.h"

namespace Platform::UI {

void ParticleSystem::Play() {
    _playing = true;
    _cleared = false;
    _time = 0.0f;
}

void ParticleSystem::Awake() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!_playing) return;
    _time += Engine::Time::DeltaTime();
    // _time keeps its last value, which may exceed Duration.
    if (!Loop && _time >= Duration) _playing = false;
}

}  // namespace Platform::UI
