/*
 * Forwards every call of the ITeammateDeck seam to one DeckWidget with its arguments unchanged, so
 * the code that drives a teammate's cards depends on the seam alone. It keeps no state but the
 * reference to that widget.
 */
#pragma once
// The teammate's card panel as the teammate's mirror drives it: a DeckWidget under its seam.

#include "battle_client/seams/teammate_deck.h"
#include "battle_client/views/deck_widget.h"

namespace ORV::Battle::Views {

class TeammateDeckPanel final : public Controllers::ITeammateDeck {
public:
    // The widget outlives the panel.
    explicit TeammateDeckPanel(DeckWidget& deck) : _deck(deck) {}

    Modules::UI::ReferenceView* GetCardView(const Payloads::ShopCard& shopCard) override {
        return _deck.GetCardView(shopCard);
    }
    // The widget's own promise is returned, with no step added, so it settles just when the widget
    // settles it.
    Platform::Promises::Promise<> AnimateCardViewFromDeckToCoords(Logic::Coords cell, Modules::UI::ReferenceView& cardView,
                                                                  const ServerData::Cards* card) override {
        return _deck.AnimateCardViewFromDeckToCoords(cell, cardView, card);
    }
    void HideCardAndEmitNext(Modules::UI::ReferenceView* cardView) override { _deck.HideCardAndEmitNext(cardView); }
    void ReturnCardFromScreenPoint(Modules::UI::ReferenceView& cardView, const ServerData::Cards* card,
                                   Platform::Math::Vector2 screenPoint) override {
        _deck.ReturnCardFromScreenPoint(cardView, card, screenPoint);
    }

private:
    // Not owned, and being a reference it stays bound to the same widget for the panel's whole
    // life.
    DeckWidget& _deck;
};

}  // namespace ORV::Battle::Views
