#pragma once
// The intro before the first round (BattleIntro): every seat's nick and deck, one against one or
// two by two. It closes itself on the "finish" event of its view's animation.

#include <any>
#include <memory>
#include <vector>

#include "battle/players/sort_deck.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Logic {
class BattleContext;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Views::Screens {

class BattleIntroWindow final : public Platform::Engine::ComponentOf<BattleIntroWindow, Modules::UI::Window> {
public:
    using Slots = std::vector<Platform::Engine::Ref<Modules::UI::ReferenceView>>;
    // The animation event that ends the intro.
    static constexpr const char* FinishEvent = "finish";

    BattleIntroWindow() = default;
    BattleIntroWindow(const BattleIntroWindow& other);

    // The card slots of each deck, laid out by the designer; each slot's inner Card view shows one card.
    Slots PlayerDeck;
    Slots TeammateDeck;
    Slots FirstOpponentDeck;
    Slots SecondOpponentDeck;

    void Construct(std::shared_ptr<Logic::Teams> teams, std::shared_ptr<Logic::BattleContext> battleContext);
    void Inject(Platform::DI::DiContainer& container) override;

protected:
    void OnOpen(const std::any& context) override;

private:
    static void FillDeck(const Slots& slots, const std::vector<Logic::DeckCard>& deck);

    // The context first: the teams point to it, so they must go before it.
    std::shared_ptr<Logic::BattleContext> _battleContext;
    std::shared_ptr<Logic::Teams> _teams;
};

}  // namespace ORV::Battle::Views::Screens
