#pragma once
// --upgrade-card: once the base scene is up, raises the card upgrade a screen would raise for one
// card the player holds, so that a run shows the optimistic change and its outcome (the server's
// push, or the undo with its warning under --fault game.reject=cardUpgrade). Main thread.

#include <cstdint>
#include <memory>

#include "platform/engine/tickable.h"

namespace Platform::Engine {
class FrameDriver;
}
namespace ORV::Data {
class CardInfo;
class UserInfo;
}
namespace ORV::Project {
class ProjectInstaller;
}

namespace Tools::Client {

class UpgradeOnBase final : public Platform::Engine::ITickable {
public:
    // cardId 0: the first card the player holds.
    UpgradeOnBase(Platform::Engine::FrameDriver& driver, ORV::Project::ProjectInstaller& installer, std::int32_t cardId);
    void Tick() override;

private:
    enum class Step { WaitingForBase, Raised, Done };
    Platform::Engine::FrameDriver& _driver;
    ORV::Project::ProjectInstaller& _installer;
    std::int32_t _cardId;
    Step _step = Step::WaitingForBase;
    std::shared_ptr<ORV::Data::UserInfo> _user;
    std::shared_ptr<ORV::Data::CardInfo> _card;
    std::int32_t _levelBefore = 0;
    std::int32_t _levelRaised = 0;
};

}  // namespace Tools::Client
