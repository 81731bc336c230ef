/*
 * Plays one container on the bound audio source and steers it frame by frame. Play resets the
 * state of the previous run, configures the source and starts a clip; Update then advances the
 * volume fade, the time limit and the clip switch. Stopping with a fade only arms a transition and
 * a timer, and a later Update does the ending. An end has two steps: ForceStop silences the source
 * and releases the container, then Finish clears the rest and calls the destroy callback.
 */
#include "app/sound/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_driver.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"

namespace ORV::Sound {

using Platform::Audio::AudioSourceCurveType;

namespace {

// Returns one of its arguments by reference, so the result must not outlive them.
const Platform::Animation::AnimationCurve& Valid(const Platform::Animation::AnimationCurve& curve,
                                                 const Platform::Animation::AnimationCurve& fallback) {
    return SoundSettings3D::IsValid(curve) ? curve : fallback;
}

}  // namespace

// Real time, unaffected by time scaling, and 0 when there is no frame driver. It serves the clip
// switch time and LastPlayTime, while fades and limits use LocalDeltaTime.
double Sound::Now() const {
    const auto* driver = Platform::Engine::FrameDriver::Current();
    return driver != nullptr ? driver->RealtimeSinceStartup() : 0.0;
}

// A DenyPause container runs on unscaled time, matching UseUnscaledTime on the source. So does a
// sound whose container is already released, which lets a killed sound finish its decay while
// scaled time stands still.
float Sound::LocalDeltaTime() const {
    const auto* driver = Driver();
    if (driver == nullptr) return 0.0f;
    const bool real = _container == nullptr || _container->DenyPause;
    return real ? driver->Time().UnscaledDeltaTime : driver->Time().DeltaTime;
}

void Sound::Play(const std::shared_ptr<SoundContainerConfig>& container, const SoundScope& scope, bool immediately,
                 bool pause, DestroyCallback destroyCallback) {
    _limit = false;
    _limitTimer = 0.0f;
    _loopReset = false;
    _stopping = false;
    _killing = false;
    _counted = false;
    _forceStopped = false;
    _container = container;
    _scope = scope;
    _destroyCallback = std::move(destroyCallback);
    // The position is copied once at the start; the sound does not follow a moving target from
    // here.
    if (Platform::Engine::GameObject* target = scope.Target()) {
        GetTransform().SetPosition(target->GetTransform().Position());
    }
    if (_source == nullptr || _container == nullptr) return;
    _source->ContainerLabel = _container->Name;
    _source->ScopeLabel = scope.Name();
    // Picked once and handed to both calls below, so volume, pitch and clip come from the same
    // item.
    const AudioClipItem* item = _container->GetClipItem();
    SetupSource(item);
    // Must precede the start: PlayAudioSource reads the paused state and pauses the source again
    // after playing it.
    SetPaused(pause);
    const float delay = immediately ? 0.0f : _container->Delay;
    const float fadeIn = immediately ? 0.0f : _container->FadeIn;
    // Counted only after a successful start; _counted then lets Release give back exactly one
    // instance.
    if (PlayAudioSource(item, delay, fadeIn)) {
        ++_container->InstanceCount;
        _counted = true;
    }
}

void Sound::SetupSource(const AudioClipItem* item) {
    auto& s = *_source;
    const auto& c = *_container;
    // Only remembered here. PlayAudioSource turns it into the volume to play at or to fade up to.
    _itemVolume = item != nullptr ? item->Volume : 1.0f;
    s.Pitch = item != nullptr ? item->Pitch : 1.0f;
    const auto group = c.Group.Path.empty() ? nullptr : c.Group.Asset();
    s.OutputAudioMixerGroup = group ? group->Group() : nullptr;
    s.Loop = c.Loop;
    s.Priority = c.Priority;
    s.UseUnscaledTime = c.DenyPause;
    const auto& d = c.Settings3D;
    s.DopplerLevel = d.DopplerLevel;
    s.MinDistance = d.MinDistance;
    s.MaxDistance = d.MaxDistance;
    s.RolloffMode = d.RollOfMode;
    s.SetCustomCurve(AudioSourceCurveType::CustomRolloff, Valid(d.VolumeRollOff, SoundSettings3D::DefaultRollOff()));
    s.SetCustomCurve(AudioSourceCurveType::Spread, Valid(d.Spread, SoundSettings3D::DefaultSpread()));
    s.SetCustomCurve(AudioSourceCurveType::SpatialBlend, Valid(d.Spatial, SoundSettings3D::DefaultSpatial()));
    s.SetCustomCurve(AudioSourceCurveType::ReverbZoneMix, Valid(d.Reverb, SoundSettings3D::DefaultReverb()));
}

bool Sound::PlayAudioSource(const AudioClipItem* item, float delay, float fadeIn) {
    auto clip = item != nullptr ? item->Clip.Asset() : nullptr;
    if (!clip) {
        Platform::Log::Error("Clip missing in container " + _container->Name);
        return false;
    }
    auto& s = *_source;
    s.SetClip(clip);
    _clipVolume = _itemVolume;
    // Drops a fade left from the previous clip, which would otherwise go on changing the new
    // clip's volume.
    _transition = false;
    // With a fade the clip starts at once, silent, and the delay holds back only the ramp; without
    // one the start itself is delayed. With a delay of 1 and a fade of 2, half the volume is
    // reached after 2 seconds.
    if (fadeIn > 0.0f) {
        s.SetVolume(0.0f);
        s.Play();
        StartTransition(_clipVolume, fadeIn, delay, Completion::None);
    } else {
        s.SetVolume(_clipVolume);
        if (delay > 0.0f) {
            s.PlayDelayed(delay);
        } else {
            s.Play();
        }
    }
    if (_paused) s.Pause();
    if (_container->TimeLimit > 0.0f) {
        _limit = true;
        // The delay is added so that it does not use up the limit: 5 seconds with a delay of 1
        // gives 6. A clip switch comes through here too and starts the limit afresh.
        _limitTimer = _container->TimeLimit + delay;
    }
    if (_container->LoopsCountBeforeResetClip > 0) {
        _loopReset = true;
        const double length = clip->Length;
        // The switch fade should end with the last loop, so it starts earlier by its own length,
        // capped at one clip. A 4-second clip, 3 loops, a delay of 1 and a fade of 0.5 give 12.5
        // seconds from now.
        _loopResetTime = Now() + length * _container->LoopsCountBeforeResetClip + delay -
                         std::min<double>(_container->ClipSwitchFadeOut, length);
    }
    _container->LastPlayTime = Now();
    return true;
}

void Sound::Update() {
    // While paused nothing advances: fades, the limit and the check for a finished clip all wait.
    if (_source == nullptr || _paused) return;
    const float dt = LocalDeltaTime();
    AdvanceTransition(dt);
    if (_limit) {
        // Tested before it is reduced, so a fade reaches its target before the sound ends. With a
        // fade of 0.5 and frames of 0.25, the second update reaches volume 0 and the third one
        // finishes.
        if (_limitTimer <= 0.0f) {
            ForceStop();
            Finish();
            return;
        }
        _limitTimer -= dt;
    }
    if (!_source->IsPlaying()) {
        ForceStop();
        Finish();
        return;
    }
    // While a switch is pending, the fade-out at the end of the clip below is not considered.
    if (_loopReset) {
        if (Now() >= _loopResetTime) {
            _loopReset = false;
            StartTransition(0.0f, _container != nullptr ? _container->ClipSwitchFadeOut : 0.0f, 0.0f, Completion::NextClip);
        }
        return;
    }
    // StopWithFade sets _limit, so this check also keeps the closing fade from being started again
    // on each frame.
    if (_limit || _container == nullptr || _container->Loop || !(_container->FadeOut > 0.0f)) return;
    const auto& clip = _source->Clip();
    if (clip && _source->Time() >= clip->Length - _container->FadeOut) {
        // Fades over what is left of the clip: at 8.5 of 10 seconds the fade lasts 1.5. With
        // nothing left it stops at once.
        StopWithFade(std::max(0.0f, clip->Length - _source->Time()));
    }
}

void Sound::NextClip() {
    if (_container == nullptr || _source == nullptr) return;
    const AudioClipItem* item = _container->GetClipItem();
    SetupSource(item);
    // A missing next clip ends the sound on the next frame.
    if (!PlayAudioSource(item, 0.0f, _container->ClipSwitchFadeIn)) _source->Stop();
}

// Starts from the current volume, so interrupting a fade causes no jump. It also replaces the
// completion of the running one, so a stop cancels a pending clip switch.
void Sound::StartTransition(float target, float length, float delay, Completion completion) {
    _transition = true;
    _startVolume = _source != nullptr ? _source->Volume() : 0.0f;
    _targetVolume = target;
    _targetVolumeTime = length;
    _targetVolumeTimer = 0.0f;
    _targetVolumeDelay = delay;
    _targetVolumeCallback = completion;
}

void Sound::AdvanceTransition(float dt) {
    if (!_transition || _source == nullptr) return;
    _targetVolumeTimer += dt;
    if (_targetVolumeTimer < _targetVolumeDelay) return;
    const float elapsed = _targetVolumeTimer - _targetVolumeDelay;
    // A length near zero completes at once, which also keeps the division below from dividing by
    // zero.
    if (std::fabs(_targetVolumeTime) < 1e-5f || elapsed >= _targetVolumeTime) {
        _source->SetVolume(_targetVolume);
        _transition = false;
        // Taken and cleared before it runs, because NextClip may start a transition of its own
        // that must not be overwritten afterwards.
        const Completion completion = _targetVolumeCallback;
        _targetVolumeCallback = Completion::None;
        if (completion == Completion::ForceStop) ForceStop();
        if (completion == Completion::NextClip) NextClip();
        return;
    }
    _source->SetVolume(_startVolume + (_targetVolume - _startVolume) * (elapsed / _targetVolumeTime));
}

void Sound::Stop(bool immediately) {
    StopWithFade(immediately || _container == nullptr ? 0.0f : _container->FadeOut);
}

// The limit timer, not a completion, ends the sound after the fade. Restore can therefore cancel
// the stop by clearing the limit.
void Sound::StopWithFade(float fade) {
    if (fade <= 0.0f) {
        ForceStop();
        return;
    }
    _limit = true;
    _limitTimer = fade;
    _stopping = true;
    StartTransition(0.0f, fade, 0.0f, Completion::None);
}

void Sound::ForceStop() {
    if (_source != nullptr) {
        _source->Stop();
        _source->SetClip(nullptr);
    }
    // Update returns early while paused, so a paused sound could not reach Finish without this.
    _paused = false;
    if (!_killing) Release();
    _killing = false;
    _forceStopped = true;
}

void Sound::Kill() {
    if (_container != nullptr && _container->Decay > 0.0f) {
        // Read before Release, which drops the container. Releasing now frees the instance count
        // at once while the tail still fades.
        const float decay = _container->Decay;
        _limit = true;
        _limitTimer = decay;
        _stopping = true;
        _killing = true;
        Release();
        StartTransition(0.0f, decay, 0.0f, Completion::ForceStop);
        return;
    }
    ForceStop();
}

// A killed sound has given up its container and cannot come back. Otherwise the limit is lifted
// and the volume climbs from its present level to the clip's.
void Sound::Restore() {
    if (_killing) {
        Platform::Log::Error("Sound is killing with container " + (_container ? _container->Name : std::string()));
        return;
    }
    _limit = false;
    _stopping = false;
    StartTransition(_clipVolume, _container != nullptr ? _container->ClipSwitchFadeIn : 0.0f, 0.0f, Completion::None);
}

void Sound::Release() {
    if (_container == nullptr) return;
    if (_counted) {
        _container->InstanceCount = std::max(0, _container->InstanceCount - 1);
        _counted = false;
    }
    _container.reset();
}

void Sound::Finish() {
    _limit = false;
    _limitTimer = 0.0f;
    _loopReset = false;
    _scope = SoundScope();
    if (_source != nullptr) _source->Mute = false;
    _transition = false;
    _forceStopped = false;
    _singleInstanceRefs.clear();
    Release();
    // Moved out first, so it runs at most once and may start this sound again with a new callback.
    // No member is touched after the call.
    DestroyCallback callback = std::move(_destroyCallback);
    _destroyCallback = nullptr;
    if (callback) callback(*this);
}

void Sound::FinishNow() {
    ForceStop();
    Finish();
}

void Sound::AddRef(const SoundScope& scope) {
    if (scope.IsNone() || std::find(_singleInstanceRefs.begin(), _singleInstanceRefs.end(), scope) != _singleInstanceRefs.end()) {
        return;
    }
    _singleInstanceRefs.push_back(scope);
}

void Sound::ReleaseRef(const SoundScope& scope) {
    if (scope.IsNone()) return;
    auto found = std::find(_singleInstanceRefs.begin(), _singleInstanceRefs.end(), scope);
    // Erased before the owner is replaced, so the front is another scope. With owner A and
    // references A and B, releasing A makes B the owner; if none remain, the owner stays.
    if (found != _singleInstanceRefs.end()) _singleInstanceRefs.erase(found);
    if (scope == _scope && !_singleInstanceRefs.empty()) {
        _scope = _singleInstanceRefs.front();
        if (_source != nullptr) _source->ScopeLabel = _scope.Name();
    }
}

bool Sound::ContainsRef(const SoundScope& scope) const {
    // The owning scope counts even if it was never added as a reference.
    return scope == _scope || std::find(_singleInstanceRefs.begin(), _singleInstanceRefs.end(), scope) != _singleInstanceRefs.end();
}

void Sound::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (_source == nullptr) return;
    if (paused) {
        _source->Pause();
    } else {
        _source->UnPause();
    }
}

}  // namespace ORV::Sound
