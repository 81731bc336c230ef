#pragma once
// Turns the battle's sound cues into sound-chain requests: a unit's own sound from its view
// when it has one, else the designer's default. Battle code never plays sound; it raises a cue
// on the BattleSound channel, which delivers inside the raise, so each request goes out in the
// same frame and call as its cue, in simulation order. A cue without its payload (a unit that
// has no view) plays nothing. Lives in the battle scene's context.

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "core/sound/sound_settings.h"
#include "platform/reactive/composite_disposable.h"

namespace ServerData {
class CardTalents;
}

namespace ORV::Battle::Logic {
class IUnitView;
}

namespace ORV::Battle::Views {

class BattleSoundController {
public:
    using Link = Sound::SoundActionChainConfigLink;
    using Chain = std::shared_ptr<Sound::SoundActionChainConfig>;

    explicit BattleSoundController(const Sound::SoundSettings& settings) : _settings(settings) {}
    ~BattleSoundController() { Dispose(); }
    BattleSoundController(const BattleSoundController&) = delete;
    BattleSoundController& operator=(const BattleSoundController&) = delete;

    void Initialize();
    // While it answers true, cues play nothing (a round played again is not heard twice).
    std::function<bool()> Muted{};
    void Dispose() { _subscriptions.reset(); }

    // The view's chain unless it is missing or has an empty path, then the default; nothing when
    // the chosen chain's asset does not load.
    static void Play(const std::any& scope, const Link* viewChain, const Link& defaultChain);
    static void Play(const std::any& scope, const Chain& chain);

    // A talent's sound: the resource its UseSound names, else the settings' entry of that key.
    void PlayTalent(Logic::IUnitView* caster, const ServerData::CardTalents* talent) const;

private:
    void Subscribe();
    bool IsMuted() const { return Muted && Muted(); }

    const Sound::SoundSettings& _settings;
    std::unique_ptr<Platform::Reactive::CompositeDisposable> _subscriptions;
};

}  // namespace ORV::Battle::Views
