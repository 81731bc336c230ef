#pragma once
// What the screen manager reads of the battle's designer settings: the template of the
// on-screen notification effect. The project bindings supply it (the battle settings asset
// fills it); the template carries a reference view with a Title text and hands itself back to
// the UI effect pool when its animation ends.

#include <memory>

#include "platform/engine/game_object.h"

namespace Modules::UI {

struct NotificationSettings {
    std::shared_ptr<Platform::Engine::GameObject> FxDisabled;
};

}  // namespace Modules::UI
