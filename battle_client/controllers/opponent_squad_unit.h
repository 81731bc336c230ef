#pragma once
// One unit of an opponent's last broadcast squad, shown as a ghost during the next preparation:
// the card, the broadcast record as the owner placed it, and a pooled view while it is shown.

#include <cstdint>
#include <memory>

#include "battle/payloads/squad_unit_info.h"
#include "battle_client/seams/ghost_views.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Controllers {

class OpponentSquadUnit {
public:
    // `views` outlives the unit; null: the unit never holds a view.
    OpponentSquadUnit(const ServerData::Cards& card, IGhostViews* views) : Card(&card), _views(views) {}
    ~OpponentSquadUnit() { Dispose(); }
    OpponentSquadUnit(const OpponentSquadUnit&) = delete;
    OpponentSquadUnit& operator=(const OpponentSquadUnit&) = delete;

    std::shared_ptr<IGhostView> View;
    const ServerData::Cards* Card;
    // In the owner's own orientation.
    Payloads::SquadUnitInfo Info;

    // Stores the record and shows the view.
    void Init(const Payloads::SquadUnitInfo& info);
    void ShowView();
    // Releases the view, when there is one.
    void Dispose();
    void SetSortingOrder(std::int32_t order) {
        if (View) View->SetSortingOrder(order);
    }

private:
    IGhostViews* _views;
};

}  // namespace ORV::Battle::Controllers
