#pragma once
// The round popup: a new round, a won or lost round (with the hearts left), or the preparation.
// Opened with a RoundWindowContext. It disables the HUD's buttons while open; with a closing
// condition it fades and closes itself once the condition holds, otherwise, given a lifetime, it
// fades shortly before its opener closes it.

#include <any>
#include <cstdint>
#include <memory>

#include "battle_client/views/screens/opening_guard.h"
#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Views::Screens {

class RoundWindow final : public Platform::Engine::ComponentOf<RoundWindow, Modules::UI::Window> {
public:
    RoundWindow() = default;
    RoundWindow(const RoundWindow& other);

    // Seconds from the fade-out's end to the close; also how long before its lifetime ends the
    // popup starts fading.
    float FadeOutDuration = 0.4F;

    // The hearts of a defeat are the game settings' winning rounds.
    void Construct(std::shared_ptr<ORV::Data::Storage> storage);
    void Inject(Platform::DI::DiContainer& container) override;

protected:
    void OnOpen(const std::any& context) override;
    void OnClose() override;
    void OnInternalDestroy() override { _opening.End(); }

private:
    void FillHearts(std::int32_t hearts);

    std::shared_ptr<ORV::Data::Storage> _storage;
    OpeningGuard _opening;
    bool _hudDisabled = false;
};

}  // namespace ORV::Battle::Views::Screens
