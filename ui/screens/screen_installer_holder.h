#pragma once
// A scene component that names the scene's screen-list asset; nothing reads it at run time.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "ui/screens/screen_installer.h"

namespace Modules::UI {

class ScreenInstallerHolder final : public Platform::Engine::ComponentOf<ScreenInstallerHolder> {
public:
    ScreenInstallerHolder() : ComponentOf(false) {}

    Platform::Engine::Ref<Modules::UI::ScreenInstaller> ScreenInstaller;
};

}  // namespace Modules::UI
