#include "ui/screens/screen_installer.h"

namespace Modules::UI {

namespace {

std::shared_ptr<ScreenInstaller> Self(ScreenInstaller& installer) {
    return std::static_pointer_cast<ScreenInstaller>(installer.shared_from_this());
}

}  // namespace

void ScreenInstaller::InstallBindings(Platform::DI::DiContainer& container) {
    auto self = Self(*this);
    container.BindInstance<ScreenInstaller>(self);
    container.BindInstance<std::vector<ScreenData>>(std::shared_ptr<std::vector<ScreenData>>(self, &Screens));
    container.BindInstance<Modules::UI::UiConfig>(std::shared_ptr<Modules::UI::UiConfig>(self, &UiConfig));
}

Platform::DI::DiContainer::Installer ScreenInstaller::AsInstaller() {
    return [self = Self(*this)](Platform::DI::DiContainer& container) { self->InstallBindings(container); };
}

void ScreenInstaller::OnValidate() { ValidateFact(Self(*this)); }

}  // namespace Modules::UI
