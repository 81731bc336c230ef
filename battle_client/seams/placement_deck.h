#pragma once
// What the placement asks of the player's deck panel: the floating card that stands for a unit
// dragged off the squad area, and the cards' widgets going and coming back.

#include "platform/math/vector2.h"

namespace ServerData {
class Cards;
}
namespace Modules::UI {
class ReferenceView;
}

namespace ORV::Battle::Controllers {

class IPlacementDeck {
public:
    virtual ~IPlacementDeck() = default;
    virtual void FadeMovable(bool shown) = 0;
    virtual void SetMovableScale(float scale) = 0;
    virtual void SetMovablePosition(Platform::Math::Vector2 screenPoint) = 0;
    virtual void InitMovableForCard(Modules::UI::ReferenceView* cardView, const ServerData::Cards* card) = 0;
    virtual void TweenMovableToCardView(Modules::UI::ReferenceView* cardView) = 0;
    virtual void HideCardAndEmitNext(Modules::UI::ReferenceView* cardView) = 0;
    // The card's widget goes last among the panel's children and is shown again.
    virtual void ReturnCard(Modules::UI::ReferenceView* cardView) = 0;
    virtual void ResetMovableRect() = 0;
};

}  // namespace ORV::Battle::Controllers
