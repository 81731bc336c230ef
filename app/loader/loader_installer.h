#pragma once
// The loader scene's installer: the scene's screen list, its screen canvas and screen manager,
// then LoadingController, which runs the start-up sequence once the bindings are done. The
// composition root hands it to the project installer for every load of "Loader".

#include <memory>

#include "platform/di/di_container.h"

namespace Modules::UI {
class ScreenInstaller;
}

namespace ORV::Loader {

class LoaderInstaller {
public:
    // `screens` may be null: the scene then has no screens (each open is refused and logged).
    explicit LoaderInstaller(std::shared_ptr<Modules::UI::ScreenInstaller> screens) : _screens(std::move(screens)) {}

    void InstallBindings(::Platform::DI::DiContainer& container) const;
    ::Platform::DI::DiContainer::Installer AsInstaller() const {
        return [self = *this](::Platform::DI::DiContainer& container) { self.InstallBindings(container); };
    }

private:
    std::shared_ptr<Modules::UI::ScreenInstaller> _screens;
};

}  // namespace ORV::Loader
