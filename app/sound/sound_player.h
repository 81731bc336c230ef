#pragma once
// Sounds keyed to a view's life and its animation events: Idle plays while the view is enabled,
// and disabling the view stops its sounds unless Unstoppable. Animation events play Actions by
// index, or a chain by resource path.

#include <string>
#include <string_view>
#include <vector>

#include "core/sound/sound_assets.h"
#include "platform/engine/component.h"

namespace ORV::Sound {

class SoundPlayer : public Platform::Engine::ComponentOf<SoundPlayer> {
public:
    SoundPlayer() : ComponentOf(false) {}

    bool Unstoppable = false;
    std::vector<SoundActionChainConfigLink> Actions;
    SoundActionChainConfigLink Idle;

    void PlayEvent(int index);
    void PlayCustomEventByPath(std::string_view assetPath);
    // With no scope: disabling the view does not stop it.
    void PlayUnstoppableCustomEventByPath(std::string_view assetPath);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayByPath(std::string_view assetPath, bool scoped);
};

}  // namespace ORV::Sound
