#pragma once
// The leave-battle confirmation (FightEscape). Cancel and Exit close it, as does any other
// screen's close while it is open; Ok closes it and leaves the battle: offline the bot fight is
// lost at once, online the master is told the player escaped (and a non-master also tells its
// own game controller), then the battle's escape is raised.

#include <any>
#include <memory>

#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ORV::Data {
class UserInfo;
}
namespace Platform::Relay {
class IRelayClient;
}

namespace ORV::Battle::Views::Screens {

class FightEscapeWindow final : public Platform::Engine::ComponentOf<FightEscapeWindow, Modules::UI::Window> {
public:
    FightEscapeWindow() = default;
    FightEscapeWindow(const FightEscapeWindow& other);

    // `relay`: whether the room is offline and this client its master.
    void Construct(std::shared_ptr<ORV::Data::UserInfo> userInfo, std::shared_ptr<Platform::Relay::IRelayClient> relay);
    void Inject(Platform::DI::DiContainer& container) override;

protected:
    void OnOpen(const std::any& context) override;

private:
    void Escape();

    std::shared_ptr<ORV::Data::UserInfo> _userInfo;
    std::shared_ptr<Platform::Relay::IRelayClient> _relay;
};

}  // namespace ORV::Battle::Views::Screens
