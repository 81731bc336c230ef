/*
 * Keeps the list of live sounds and the stack of music chains, and turns requests on containers
 * and chains into starts and stops. A sound enters the list in Start and leaves through
 * OnSoundDestroyed, which hands its emitter back to the derived system. Stops mark sounds while
 * walking the list; FinishForceStopped removes those cut at once after the walk, so the list does
 * not shrink under a loop. A none scope becomes the system's own before it is matched.
 */
#include "app/sound/sound_system_base.h"

#include <algorithm>

#include "platform/engine/frame_driver.h"

namespace ORV::Sound {

// A stop never finishes a sound inside the loops below (FinishForceStopped does, after them), so
// they walk the live list itself.
void SoundSystemBase::Dispose() {
    // Finishing removes the sound from the list.
    while (!_current.empty()) {
        Sound* sound = _current.back();
        sound->FinishNow();
        // If finishing did not call back, the sound is dropped here, or the loop would not end.
        if (!_current.empty() && _current.back() == sound) _current.pop_back();
    }
    _history.clear();
}

Sound* SoundSystemBase::Start(const Container& container, const SoundScope& scope) {
    Sound* sound = CreateSound();
    if (sound == nullptr) return nullptr;
    // Listed before Play, so that a sound finishing inside it is found and removed.
    _current.push_back(sound);
    sound->Play(container, scope, false, _isPaused, [this](Sound& done) { OnSoundDestroyed(done); });
    return sound;
}

void SoundSystemBase::FinishForceStopped() {
    for (std::size_t i = 0; i < _current.size();) {
        Sound* sound = _current[i];
        sound->FinishForceStopped();
        // Moves on only if the sound kept its slot: when A leaves [A, B, C], B slides to index 0
        // and must be looked at next.
        if (i < _current.size() && _current[i] == sound) ++i;
    }
}

void SoundSystemBase::OnSoundDestroyed(Sound& sound) {
    auto found = std::find(_current.begin(), _current.end(), &sound);
    if (found != _current.end()) _current.erase(found);
    DestroySound(sound);
}

void SoundSystemBase::Play(const Container& container, const SoundScope& scope) {
    if (!container) return;
    const double now = Platform::Engine::FrameDriver::Current() != nullptr
                           ? Platform::Engine::FrameDriver::Current()->RealtimeSinceStartup()
                           : 0.0;
    if (container->IsTimeOverflow(now)) return;
    if (container->IsLimitOverflow()) {
        if (container->MaxSoundBehavior == MaxSoundBehavior::StealNewest) return;
        // Sounds are appended as they start, so the first match is the oldest. One already being
        // killed is passed over, or a burst of plays would pick the same decaying victim again.
        for (Sound* sound : _current) {
            if (sound->Container() == container && !sound->Killing()) {
                sound->Kill();
                break;
            }
        }
        FinishForceStopped();
    }
    const SoundScope own = OrOwn(scope);
    if (!container->SingleInstance) {
        Start(container, own);
        return;
    }
    Sound* found = nullptr;
    // The count belongs to the container and not to this list, so there may be no match; then
    // nothing starts and no reference is added.
    if (container->InstanceCount != 0) {
        for (Sound* sound : _current) {
            if (sound->Container() == container) {
                found = sound;
                break;
            }
        }
        if (found != nullptr && found->Stopping()) found->Restore();
    } else {
        found = Start(container, own);
    }
    if (found != nullptr) found->AddRef(own);
}

void SoundSystemBase::Stop(const Container& container, const SoundScope& scope) {
    if (!container) return;
    // An all-scope matches nothing but an all-scope here; stopping a container for everyone goes
    // through a chain.
    const SoundScope own = OrOwn(scope);
    for (Sound* sound : _current) {
        if (sound->Container() != container) continue;
        if (container->SingleInstance) {
            sound->ReleaseRef(own);
            if (sound->RefsCount() == 0) sound->Stop(false);
        } else if (sound->Scope() == own) {
            sound->Stop(false);
        }
    }
    FinishForceStopped();
}

void SoundSystemBase::Stop(const SoundScope& scope) {
    const SoundScope own = OrOwn(scope);
    for (Sound* sound : _current) {
        const auto& container = sound->Container();
        if (container != nullptr && container->SingleInstance && sound->ContainsRef(own)) {
            sound->ReleaseRef(own);
            if (sound->RefsCount() == 0) sound->Stop(false);
        } else if (sound->Scope() == own) {
            sound->Stop(false);
        }
    }
    FinishForceStopped();
}

// Leaves finishing to the caller, which does it once after the whole chain. With the all-scope,
// references other scopes still hold do not keep a shared sound going.
void SoundSystemBase::StopEvent(const Container& container, const SoundScope& scope) {
    const bool all = scope.IsAll();
    for (Sound* sound : _current) {
        if (sound->Container() != container) continue;
        if (container->SingleInstance) {
            sound->ReleaseRef(scope);
            if (sound->RefsCount() == 0 || all) sound->Stop(false);
        } else if (all || sound->Scope() == scope) {
            sound->Stop(false);
        }
    }
}

void SoundSystemBase::Stop(const Chain& chain, const SoundScope& scope) {
    if (!chain) return;
    const SoundScope own = OrOwn(scope);
    for (const auto& action : chain->Actions) {
        // The action's type is not looked at: containers of Stop actions are stopped too.
        if (auto container = action.Container.Asset()) StopEvent(container, own);
    }
    FinishForceStopped();
}

void SoundSystemBase::StopAll(bool immediately) {
    for (Sound* sound : _current) sound->Stop(immediately);
    FinishForceStopped();
}

void SoundSystemBase::StopSounds(bool music, bool immediately) {
    for (Sound* sound : _current) {
        if (sound->IsMusic() == music) sound->Stop(immediately);
    }
    FinishForceStopped();
}

void SoundSystemBase::ResetSounds() {
    for (Sound* sound : _current) {
        const auto& container = sound->Container();
        if (container != nullptr && container->Loop && !container->IsMusic) sound->Stop(false);
    }
}

bool SoundSystemBase::CanStartChain(const SoundActionChainConfig& chain) const {
    for (const auto& link : chain.HiPriorityChains) {
        auto higher = link.Asset();
        if (!higher) continue;
        for (const auto& action : higher->Actions) {
            auto container = action.Container.Asset();
            if (!container) continue;
            // Whatever its scope, and even while fading out, a live sound of the higher chain
            // blocks.
            for (const Sound* sound : _current) {
                if (sound->Container() == container) return false;
            }
        }
    }
    return true;
}

void SoundSystemBase::Execute(const Chain& chain, const SoundScope& scope) {
    // The check comes first, so a blocked chain does not silence its low-priority chains either.
    if (!chain || !CanStartChain(*chain)) return;
    for (const auto& link : chain->LowPriorityChains) Stop(link.Asset(), SoundScope::All());
    const SoundScope own = OrOwn(scope);
    for (const auto& action : chain->Actions) Execute(action, own);
}

void SoundSystemBase::Execute(const SoundAction& action, const SoundScope& scope) {
    auto container = action.Container.Asset();
    if (!container) return;
    if (action.Type == SoundActionType::Stop) {
        Stop(container, scope);
    } else {
        Play(container, scope);
    }
}

void SoundSystemBase::PauseAllSounds(bool pause) {
    if (_isPaused == pause) return;
    _isPaused = pause;
    for (Sound* sound : _current) sound->SetPaused(pause);
}

// Leaves _isPaused alone, so sounds started later are not affected; PauseAllSounds sets it, and
// Start passes it to new sounds.
void SoundSystemBase::PauseCurrentSounds(bool pause) {
    for (Sound* sound : _current) {
        if (!sound->IsMusic()) sound->SetPaused(pause);
    }
}

bool SoundSystemBase::BackgroundTo(const Chain& chain) {
    if (!chain || (!_history.empty() && _history.back() == chain)) return false;
    if (!_history.empty()) Stop(_history.back(), OwnScope());
    // The old chain is stopped but stays beneath, for BackgroundToPrevious: [a] becomes [a, b].
    _history.push_back(chain);
    Execute(chain, OwnScope());
    return true;
}

bool SoundSystemBase::BackgroundToPrevious() {
    if (_history.size() < 2) return false;
    Chain top = _history.back();
    _history.pop_back();
    Stop(top, OwnScope());
    Execute(_history.back(), OwnScope());
    return true;
}

void SoundSystemBase::BackgroundResetTo(const Chain& chain) {
    // Copied before the clear. Resetting [a, b] to b gives [b] with no restart; resetting it to c
    // stops b and starts c.
    Chain old = _history.empty() ? nullptr : _history.back();
    _history.clear();
    if (!chain) {
        Stop(old, OwnScope());
        return;
    }
    _history.push_back(chain);
    if (chain != old) {
        Stop(old, OwnScope());
        Execute(chain, OwnScope());
    }
}

void SoundSystemBase::BackgroundReset() {
    if (_history.empty()) return;
    Stop(_history.back(), OwnScope());
    Execute(_history.back(), OwnScope());
}

}  // namespace ORV::Sound
