/*
 * Resolves one sound chain per button when the component is enabled and raises it as an event on
 * each click. The settings have to be injected before that, or buttons without an override get an
 * empty chain.
 */
#include "ui/binding/button_sound_overrides.h"

#include <any>

#include "core/events/sound_event.h"
#include "core/events/streams.h"
#include "platform/di/di_container.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {

// Leaves out _disposable: subscriptions belong to one instance, and the copy makes its own when
// enabled.
ButtonSoundOverrides::ButtonSoundOverrides(const ButtonSoundOverrides& other)
    : ComponentOf(other),
      IInjectable(other),
      View(other.View),
      SoundOverrides(other.SoundOverrides),
      _soundSettings(other._soundSettings) {}

void ButtonSoundOverrides::Inject(Platform::DI::DiContainer& container) {
    Construct(container.TryResolve<ORV::Sound::SoundSettings>());
}

const ButtonSoundReference* ButtonSoundOverrides::GetSoundOverride(ButtonRole role) const {
    // With two entries for one role, the first wins.
    for (const auto& entry : SoundOverrides) {
        if (entry.Role == role) return &entry;
    }
    return nullptr;
}

void ButtonSoundOverrides::PlayClickSound(const std::shared_ptr<ORV::Sound::SoundActionChainConfig>& chain) {
    Modules::Streams::Core::Streams::Raise(::SoundEvent::ExecuteChain, chain,
                                           std::any(static_cast<Platform::Engine::Object*>(this)));
}

void ButtonSoundOverrides::OnEnable() {
    // Made anew each time, since OnDisable has disposed the previous one.
    _disposable = std::make_unique<Platform::Reactive::CompositeDisposable>();
    auto* view = View.Get();
    if (view == nullptr) return;
    std::shared_ptr<ORV::Sound::SoundActionChainConfig> fallback;
    if (_soundSettings) fallback = _soundSettings->ClickSound.Asset();
    for (const auto& button : view->Buttons) {
        const auto* custom = GetSoundOverride(button.Role);
        auto chain = custom != nullptr ? custom->ClickSound.Asset() : fallback;
        // The chain is captured by value, so a changed override is heard only after the next
        // enabling.
        button.Subscribe([this, chain] { PlayClickSound(chain); }).AddTo(*_disposable);
    }
}

void ButtonSoundOverrides::OnDisable() {
    if (_disposable) _disposable->Dispose();
}

}  // namespace Modules::UI
