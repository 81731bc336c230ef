#pragma once
// The battle's outcome (FightFinish), opened by the results flow with a Logic::FightFinishContext:
// Victory, Defeat or Draw and Duel or Coop states, the players' plates and the hearts each side
// kept. Ok closes it; the close runs the context's OnAfterClose (the rewards or the way home).

#include <any>
#include <memory>

#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ORV::Data {
class Storage;
}
namespace ORV::Battle::Logic {
class BattleContext;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Views::Screens {

class FightFinishWindow final : public Platform::Engine::ComponentOf<FightFinishWindow, Modules::UI::Window> {
public:
    FightFinishWindow() = default;
    FightFinishWindow(const FightFinishWindow& other);

    void Construct(std::shared_ptr<ORV::Data::Storage> storage, std::shared_ptr<Logic::Teams> teams,
                   std::shared_ptr<Logic::BattleContext> battleContext);
    void Inject(Platform::DI::DiContainer& container) override;

protected:
    void OnOpen(const std::any& context) override;

private:
    std::shared_ptr<ORV::Data::Storage> _storage;
    // Before the teams: they are let go first, as they unhook themselves from the context.
    std::shared_ptr<Logic::BattleContext> _battleContext;
    std::shared_ptr<Logic::Teams> _teams;
};

}  // namespace ORV::Battle::Views::Screens
