#pragma once
// A co-op result (CoopFinish) with a Logic::CoopFinishContext: the four nicks, Victory or
// Defeat, Full with its money rows or Cut without, and both sides' hearts. Ok returns to the base.
// The results flow does not open it; it stays reachable by its screen type.

#include <any>
#include <memory>

#include "platform/engine/component.h"
#include "ui/screens/window.h"

namespace ORV::Data {
class Storage;
}
namespace ORV::Battle::Logic {
class Teams;
}

namespace ORV::Battle::Views::Screens {

class CoopFinishWindow final : public Platform::Engine::ComponentOf<CoopFinishWindow, Modules::UI::Window> {
public:
    CoopFinishWindow() = default;
    CoopFinishWindow(const CoopFinishWindow& other);

    void Construct(std::shared_ptr<ORV::Data::Storage> storage, std::shared_ptr<Logic::Teams> teams);
    void Inject(Platform::DI::DiContainer& container) override;

protected:
    void OnOpen(const std::any& context) override;

private:
    std::shared_ptr<ORV::Data::Storage> _storage;
    std::shared_ptr<Logic::Teams> _teams;
};

}  // namespace ORV::Battle::Views::Screens
