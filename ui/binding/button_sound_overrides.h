#pragma once
// Click sounds for the buttons of one view: each button plays its override's chain, or the
// settings' click sound without one. Subscribed while enabled; buttons added to the view later
// get no sound until the next enabling.

#include <memory>
#include <vector>

#include "core/sound/sound_assets.h"
#include "core/sound/sound_settings.h"
#include "platform/di/injectable.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/reactive/composite_disposable.h"
#include "ui/binding/button_role.h"

namespace Modules::UI {

class ReferenceView;

struct ButtonSoundReference {
    ButtonRole Role = ButtonRole::Unknown;
    ORV::Sound::SoundActionChainConfigLink ClickSound;
};

class ButtonSoundOverrides final : public Platform::Engine::ComponentOf<ButtonSoundOverrides>,
                                   public Platform::DI::IInjectable {
public:
    ButtonSoundOverrides() : ComponentOf(false) {}
    ButtonSoundOverrides(const ButtonSoundOverrides& other);

    Platform::Engine::Ref<ReferenceView> View;
    std::vector<ButtonSoundReference> SoundOverrides;

    void Construct(std::shared_ptr<ORV::Sound::SoundSettings> soundSettings) { _soundSettings = std::move(soundSettings); }
    void Inject(Platform::DI::DiContainer& container) override;

    const ButtonSoundReference* GetSoundOverride(ButtonRole role) const;
    // Raises SoundEvent.ExecuteChain with the chain and this component.
    void PlayClickSound(const std::shared_ptr<ORV::Sound::SoundActionChainConfig>& chain);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ORV::Sound::SoundSettings> _soundSettings;
    std::unique_ptr<Platform::Reactive::CompositeDisposable> _disposable;
};

}  // namespace Modules::UI
