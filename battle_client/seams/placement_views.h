#pragma once
// What the placement asks of the units' views: a pooled view per card, its moves, scales and
// looks, and a bought unit's appearance.

#include <memory>

#include "battle/grid/screen_card_info.h"
#include "battle/grid/squad_unit.h"
#include "platform/math/vector3.h"
#include "platform/promise/promise.h"

namespace ORV::Battle::Controllers {

// The units' views as the placement moves them; headless scenes keep none (every call is then
// a no-op and `Take` gives no view).
class IPlacementViews {
public:
    virtual ~IPlacementViews() = default;
    // A pooled view for the card, at rest.
    virtual std::shared_ptr<Grid::ISquadUnitView> Take(const Grid::ScreenCardInfo& card) = 0;
    virtual void Release(Grid::SquadUnit& unit) = 0;
    virtual void Place(Grid::SquadUnit& unit, Platform::Math::Vector3 position) = 0;
    // Settles when the view stands at the position; a move that another replaces or that
    // a release stops never settles. Without a view it settles at once.
    virtual Platform::Promises::Promise<> MoveTo(Grid::SquadUnit& unit, Platform::Math::Vector3 position,
                                                 float seconds) = 0;
    // To the unit's full size, or to nothing.
    virtual void ScaleTo(Grid::SquadUnit& unit, bool shown, float seconds) = 0;
    virtual void PlayLevelUp(Grid::SquadUnit& unit) = 0;
    // The appear effect, the scale-in and the creation sound of a bought unit.
    virtual void Appear(Grid::SquadUnit& unit) = 0;
    virtual void SetMovableLook(Grid::SquadUnit& unit, bool movable) = 0;
};

// The views of a headless scene: none.
inline IPlacementViews& NoPlacementViews() {
    class NoViews final : public IPlacementViews {
    public:
        std::shared_ptr<Grid::ISquadUnitView> Take(const Grid::ScreenCardInfo&) override { return nullptr; }
        void Release(Grid::SquadUnit& unit) override { unit.View.reset(); }
        void Place(Grid::SquadUnit&, Platform::Math::Vector3) override {}
        Platform::Promises::Promise<> MoveTo(Grid::SquadUnit&, Platform::Math::Vector3, float) override {
            return Platform::Promises::Promise<>::Resolved();
        }
        void ScaleTo(Grid::SquadUnit&, bool, float) override {}
        void PlayLevelUp(Grid::SquadUnit&) override {}
        void Appear(Grid::SquadUnit&) override {}
        void SetMovableLook(Grid::SquadUnit&, bool) override {}
    };
    static NoViews views;
    return views;
}

}  // namespace ORV::Battle::Controllers
