#pragma once
// Plays containers and chains for scopes over a set of live sounds, and keeps the music stack.
// A null scope is the system's own. Derived systems supply the emitters.

#include <memory>
#include <vector>

#include "app/sound/sound.h"
#include "app/sound/sound_scope.h"
#include "core/sound/sound_assets.h"

namespace ORV::Sound {

class SoundSystemBase {
public:
    SoundSystemBase() = default;
    virtual ~SoundSystemBase() = default;
    SoundSystemBase(const SoundSystemBase&) = delete;
    SoundSystemBase& operator=(const SoundSystemBase&) = delete;

    // Finishes every live sound at once, so that each container's count is back to 0 now: a
    // disposed system has no next frame to finish them in.
    virtual void Dispose();

    using Container = std::shared_ptr<SoundContainerConfig>;
    using Chain = std::shared_ptr<SoundActionChainConfig>;

    void Play(const Container& container, const SoundScope& scope);
    void Stop(const Container& container, const SoundScope& scope);
    void Stop(const SoundScope& scope);
    void Stop(const Chain& chain, const SoundScope& scope);
    void StopAll(bool immediately);
    void StopSounds(bool music, bool immediately);
    void ResetSounds();
    void Execute(const Chain& chain, const SoundScope& scope);
    void Execute(const SoundAction& action, const SoundScope& scope);
    void PauseAllSounds(bool pause);
    void PauseCurrentSounds(bool pause);
    bool BackgroundTo(const Chain& chain);
    bool BackgroundToPrevious();
    void BackgroundResetTo(const Chain& chain);
    void BackgroundReset();
    bool IsPaused() const { return _isPaused; }

    SoundScope OwnScope() const { return SoundScope::System(this); }
    const std::vector<Sound*>& Current() const { return _current; }
    const std::vector<Chain>& History() const { return _history; }

protected:
    virtual Sound* CreateSound() = 0;
    virtual void DestroySound(Sound& sound) = 0;

private:
    SoundScope OrOwn(const SoundScope& scope) const { return scope.IsNone() ? OwnScope() : scope; }
    Sound* Start(const Container& container, const SoundScope& scope);
    void StopEvent(const Container& container, const SoundScope& scope);
    bool CanStartChain(const SoundActionChainConfig& chain) const;
    void OnSoundDestroyed(Sound& sound);
    // Finishes the sounds a stop cut at once, so that their emitters are free for the next play.
    void FinishForceStopped();

    std::vector<Sound*> _current;
    std::vector<Chain> _history;
    bool _isPaused = false;
};

}  // namespace ORV::Sound
