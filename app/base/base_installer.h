#pragma once
// The base scene's installer: its canvas, the top panel's click switch, its screen manager over
// the scene's screen list, the scene controller, the base tutorial, the rate-us prompt and the
// mail. The video chest widget and the widget factories, the battlefield input and the
// cell-buff indicator pool come with their own parts. The composition root hands it to the
// project installer for every load of "Base".

#include <memory>

#include "platform/di/di_container.h"

namespace Modules::UI {
class ScreenInstaller;
}

namespace ORV::Project {

class BaseInstaller {
public:
    explicit BaseInstaller(std::shared_ptr<Modules::UI::ScreenInstaller> screens) : _screens(std::move(screens)) {}

    void InstallBindings(::Platform::DI::DiContainer& container) const;
    ::Platform::DI::DiContainer::Installer AsInstaller() const {
        return [self = *this](::Platform::DI::DiContainer& container) { self.InstallBindings(container); };
    }

private:
    std::shared_ptr<Modules::UI::ScreenInstaller> _screens;
};

}  // namespace ORV::Project
