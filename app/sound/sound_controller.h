#pragma once
// Turns the Sound channel's events into calls on the sound system, sets the mixer's two volumes
// from the player's music and sound switches (and the mute owners), and plays one music chain
// per app phase. Bound once in the main context; disposed with every sound on each reload.

#include <memory>

#include "app/sound/sound_system.h"
#include "core/env/flag.h"
#include "core/events/event_param.h"
#include "core/events/sound_event.h"
#include "core/sound/sound_settings.h"
#include "platform/audio/audio_mixer.h"
#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class UserInfo;
}
namespace ORV::Project {
class AppContext;
}
namespace Platform::Engine {
class FrameDriver;
}

namespace ORV::Sound {

class SoundController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    SoundController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<SoundSettings> soundSettings,
                    std::shared_ptr<Project::AppContext> appContext, ::Platform::Engine::FrameDriver& driver);
    ~SoundController() override;

    void Initialize() override;
    void Dispose() override;

    bool IsPaused() const { return _soundSystem != nullptr && _soundSystem->IsPaused(); }
    void SetIsPaused(bool paused);
    // While any live owner is set, music and effects are both silent.
    void SetDisableOverride(const void* owner, bool value);
    void SetDisableOverride(const ::Platform::Engine::Object* owner, bool value);

    SoundSystem* System() const { return _soundSystem.get(); }

private:
    void OnSettingsChanged();
    void OnAppPhaseChanged();
    void OnEvent(const Modules::Streams::Core::EventParam<SoundEvent>& param);
    void OnBareEvent(SoundEvent event);
    void OnEndOfFrame();

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<SoundSettings> _soundSettings;
    std::shared_ptr<Project::AppContext> _appContext;
    ::Platform::Engine::FrameDriver& _driver;
    std::shared_ptr<::Platform::Audio::AudioMixer> _mixer;
    std::unique_ptr<SoundSystem> _soundSystem;
    Project::Flag _muteSoundsFlags;
    std::unique_ptr<::Platform::Reactive::CompositeDisposable> _disposable;
    bool _settingsDirty = false;
    bool _phaseDirty = false;
};

}  // namespace ORV::Sound
