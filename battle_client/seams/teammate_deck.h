#pragma once
// What the teammate's mirror asks of the teammate's card panel: a hand card's widget, its flight
// to the cell the teammate bought it on, and a sold card's return from where its unit stood.

#include "battle/logic/coords.h"
#include "battle/payloads/shop_card.h"
#include "platform/math/vector2.h"
#include "platform/promise/promise.h"

namespace ServerData {
class Cards;
}
namespace Modules::UI {
class ReferenceView;
}

namespace ORV::Battle::Controllers {

class ITeammateDeck {
public:
    virtual ~ITeammateDeck() = default;
    // The shown widget of the shop card, or a new one of the panel's pool; null without a panel.
    virtual Modules::UI::ReferenceView* GetCardView(const Payloads::ShopCard& shopCard) = 0;
    virtual Platform::Promises::Promise<> AnimateCardViewFromDeckToCoords(Logic::Coords cell,
                                                                          Modules::UI::ReferenceView& cardView,
                                                                          const ServerData::Cards* card) = 0;
    virtual void HideCardAndEmitNext(Modules::UI::ReferenceView* cardView) = 0;
    virtual void ReturnCardFromScreenPoint(Modules::UI::ReferenceView& cardView, const ServerData::Cards* card,
                                           Platform::Math::Vector2 screenPoint) = 0;
};

}  // namespace ORV::Battle::Controllers
