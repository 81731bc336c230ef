/*
 * Turns sound events, the user's switches and the app phase into calls on one SoundSystem and two
 * mixer volumes. Events act as soon as they arrive, from a channel with payloads and a bare one,
 * and those with an unusable payload are logged and dropped. Changes of the switches and the phase
 * only mark a flag, which the end of the frame turns into one update; mute overrides and audio
 * configuration changes apply immediately. Initialize connects all of this, and after Dispose the
 * null sound system makes the handlers return without acting on it.
 */
#include "app/sound/sound_controller.h"

#include <any>
#include <string>
#include <typeinfo>

#include "app/sound/sound_utility.h"
#include "core/env/app_context.h"
#include "core/events/enum_names.h"
#include "core/events/internal/channel.h"
#include "core/events/streams.h"
#include "data/profile/user_info.h"
#include "platform/audio/audio_settings.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"

namespace ORV::Sound {

using Modules::Streams::Core::EventParam;
using Chain = std::shared_ptr<SoundActionChainConfig>;
using Container = std::shared_ptr<SoundContainerConfig>;

namespace {

void Warn(SoundEvent event, const char* what) {
    Platform::Log::Warning(std::string("[SoundController] ") + Modules::Streams::Core::EnumFullName(event) + ": " + what);
}

// The first payload as T; false (and a warning) when missing or of another type.
template <class T>
bool TryFirst(const EventParam<SoundEvent>& param, T& out) {
    // Get reports a mismatch by throwing; catching it here turns a malformed event into a skipped
    // one. The output is assigned only on success.
    try {
        out = param.Get<T>();
        return true;
    } catch (const std::bad_cast&) {
        Warn(param.Type, "payload missing or of another type; ignored");
        return false;
    }
}

// The scope (second payload); none when the event carries none.
template <class T>
bool TryScope(const EventParam<SoundEvent>& param, SoundScope& scope) {
    std::any value;
    try {
        // T must be the type of the first payload, which callers have already checked with
        // TryFirst. A throw here is therefore read as an event without a scope: the scope stays
        // none and the event goes ahead.
        value = param.Get<T, std::any>();
    } catch (const std::bad_cast&) {
        return true;
    }
    bool ok = true;
    scope = SoundScope::FromAny(value, ok);
    // A scope that is present but not recognised drops the event, unlike a missing one; going on
    // without it would act on the wrong scope.
    if (!ok) Warn(param.Type, "scope of an unknown kind; ignored");
    return ok;
}

}  // namespace

// Connects nothing yet; events are received only after Initialize. Without settings the mixer
// stays null and volume updates do nothing.
SoundController::SoundController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<SoundSettings> soundSettings,
                                 std::shared_ptr<Project::AppContext> appContext, ::Platform::Engine::FrameDriver& driver)
    : _userInfo(std::move(userInfo)),
      _soundSettings(std::move(soundSettings)),
      _appContext(std::move(appContext)),
      _driver(driver),
      _mixer(_soundSettings ? _soundSettings->Mixer.Asset() : nullptr),
      _soundSystem(std::make_unique<SoundSystem>()) {}

// Dispose clears both pointers it works on, so an earlier explicit call leaves nothing to do here.
SoundController::~SoundController() { Dispose(); }

void SoundController::Initialize() {
    _disposable = std::make_unique<::Platform::Reactive::CompositeDisposable>();
    // Sets the mixer volumes right away, without waiting for the first end of frame.
    OnSettingsChanged();
    ::Platform::Audio::AudioSettings::Current().ConfigurationChanged().Subscribe([this](bool) { OnSettingsChanged(); }).AddTo(*_disposable);
    // The switches and the phase are read once at the end of a frame after a change; the
    // current values arrive that way too.
    _settingsDirty = true;
    _phaseDirty = true;
    if (_userInfo) {
        _userInfo->IsMusicOn.Subscribe([this](const bool&) { _settingsDirty = true; }).AddTo(*_disposable);
        _userInfo->IsSoundOn.Subscribe([this](const bool&) { _settingsDirty = true; }).AddTo(*_disposable);
    }
    if (_appContext) _appContext->AppPhase.Subscribe([this](const Project::AppPhase&) { _phaseDirty = true; }).AddTo(*_disposable);
    // The callbacks capture this, so each subscription is kept in _disposable and must be ended
    // before the controller goes away.
    _driver.Phase(::Platform::Engine::FramePhase::EndOfFrame).Subscribe([this](std::int64_t) { OnEndOfFrame(); }).AddTo(*_disposable);
    auto& channel = Modules::Streams::Core::Internal::ChannelOf<SoundEvent>();
    channel.Payload.Subscribe([this](const auto& param) {
        // The payload stream can hold no event at all, so the value is tested before its type is
        // read.
        if (param && param->Type != SoundEvent::Undefined) OnEvent(*param);
    }).AddTo(*_disposable);
    channel.Bare.Subscribe([this](const SoundEvent& event) { OnBareEvent(event); }).AddTo(*_disposable);
}

void SoundController::Dispose() {
    // The sound system goes first. An event arriving before the subscriptions are ended finds it
    // null and is ignored.
    if (_soundSystem) {
        _soundSystem->StopAll(true);
        _soundSystem->Dispose();
        _soundSystem.reset();
    }
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void SoundController::OnEndOfFrame() {
    if (_settingsDirty) {
        // Cleared before the handler runs, so a change made during it is kept for the next frame.
        // Flipping both switches in one frame costs one update.
        _settingsDirty = false;
        OnSettingsChanged();
    }
    if (_phaseDirty) {
        _phaseDirty = false;
        OnAppPhaseChanged();
    }
}

void SoundController::SetIsPaused(bool paused) {
    if (_soundSystem) _soundSystem->PauseAllSounds(paused);
}

// The flag is kept under its owner, so the same pointer has to be passed to take it back. The
// volumes are recomputed at once.
void SoundController::SetDisableOverride(const void* owner, bool value) {
    _muteSoundsFlags.Toggle(owner, value);
    OnSettingsChanged();
}

// Pointers to engine objects choose this overload, as a conversion to a base class ranks above one
// to void.
void SoundController::SetDisableOverride(const ::Platform::Engine::Object* owner, bool value) {
    _muteSoundsFlags.Toggle(owner, value);
    OnSettingsChanged();
}

void SoundController::OnSettingsChanged() {
    if (!_mixer) return;
    // Without user info both switches count as on.
    const bool musicOn = _userInfo == nullptr || _userInfo->IsMusicOn.Value();
    const bool soundOn = _userInfo == nullptr || _userInfo->IsSoundOn.Value();
    // Switching sounds off also stops those playing. Music switched off, and mute overrides, only
    // bring the volume to zero here, so playback goes on and is heard again later.
    if (!soundOn && _soundSystem) _soundSystem->StopSounds(false, true);
    const bool muted = _muteSoundsFlags.IsSet();
    const float music = musicOn && !muted ? 1.0f : 0.0f;
    const float sfx = soundOn && !muted ? 1.0f : 0.0f;
    // Both inputs are 0 or 1, which cubing leaves unchanged; the mixer parameter is set in
    // decibels.
    _mixer->SetFloat("MusicVolume", SoundUtility::VolumeToDecibel(music * music * music));
    _mixer->SetFloat("SfxVolume", SoundUtility::VolumeToDecibel(sfx * sfx * sfx));
}

void SoundController::OnAppPhaseChanged() {
    if (!_appContext || !_soundSettings || !_soundSystem) return;
    switch (_appContext->AppPhase.Value()) {
        case Project::AppPhase::Loading: _soundSystem->BackgroundResetTo(_soundSettings->LoadingMusic.Asset()); break;
        case Project::AppPhase::Base: _soundSystem->BackgroundResetTo(_soundSettings->BaseMusic.Asset()); break;
        case Project::AppPhase::Battle: _soundSystem->BackgroundResetTo(_soundSettings->BattleMusic.Asset()); break;
        // Other phases leave the current background music as it is.
        default: break;
    }
}

void SoundController::OnEvent(const EventParam<SoundEvent>& param) {
    if (!_soundSystem) return;
    SoundSystem& system = *_soundSystem;
    SoundScope scope;
    // Events with the same payload share a case and are told apart after it has been read, so a
    // bad payload returns before the sound system is touched.
    switch (param.Type) {
        case SoundEvent::ExecuteChain:
        case SoundEvent::StopChain: {
            Chain chain;
            // The first payload is checked before the scope, because TryScope takes any mismatch
            // for a missing scope.
            if (!TryFirst(param, chain) || !TryScope<Chain>(param, scope)) return;
            if (param.Type == SoundEvent::ExecuteChain) {
                system.Execute(chain, scope);
            } else {
                system.Stop(chain, scope);
            }
            return;
        }
        case SoundEvent::ExecuteAction: {
            SoundAction action;
            if (!TryFirst(param, action) || !TryScope<SoundAction>(param, scope)) return;
            system.Execute(action, scope);
            return;
        }
        case SoundEvent::PlayContainer:
        case SoundEvent::StopContainer: {
            Container container;
            if (!TryFirst(param, container) || !TryScope<Container>(param, scope)) return;
            if (param.Type == SoundEvent::PlayContainer) {
                system.Play(container, scope);
            } else {
                system.Stop(container, scope);
            }
            return;
        }
        case SoundEvent::Stop: {
            std::any value;
            // Here the scope is the first payload and is required: a missing one drops the event
            // instead of stopping sounds of no scope.
            if (!TryFirst(param, value)) return;
            bool ok = true;
            scope = SoundScope::FromAny(value, ok);
            if (!ok) {
                Warn(param.Type, "scope of an unknown kind; ignored");
                return;
            }
            system.Stop(scope);
            return;
        }
        case SoundEvent::PauseAllSounds:
        case SoundEvent::PauseCurrentSounds: {
            bool pause = false;
            if (!TryFirst(param, pause)) return;
            if (param.Type == SoundEvent::PauseAllSounds) {
                system.PauseAllSounds(pause);
            } else {
                system.PauseCurrentSounds(pause);
            }
            return;
        }
        case SoundEvent::BackgroundTo:
        case SoundEvent::BackgroundResetTo: {
            Chain chain;
            if (!TryFirst(param, chain)) return;
            if (param.Type == SoundEvent::BackgroundTo) {
                system.BackgroundTo(chain);
            } else {
                system.BackgroundResetTo(chain);
            }
            return;
        }
        // Events that need no payload may also arrive on the payload channel. They are handled as
        // bare ones and their payload is not read.
        default: OnBareEvent(param.Type); return;
    }
}

void SoundController::OnBareEvent(SoundEvent event) {
    if (!_soundSystem) return;
    switch (event) {
        // The first argument selects music when true and the other sounds when false.
        case SoundEvent::StopMusics: _soundSystem->StopSounds(true, false); return;
        case SoundEvent::StopSounds: _soundSystem->StopSounds(false, false); return;
        case SoundEvent::BackgroundToPrevious: _soundSystem->BackgroundToPrevious(); return;
        case SoundEvent::BackgroundReset: _soundSystem->BackgroundReset(); return;
        case SoundEvent::Undefined: return;
        // Reached by events such as PlayContainer that arrive bare: without a payload there is
        // nothing to act on.
        default: Warn(event, "payload missing; ignored"); return;
    }
}

}  // namespace ORV::Sound
