/*
 * Shows who plays in the coming battle and closes when the view's animation reports its end. The
 * teams and the battle context arrive through Inject and must be there before OnOpen, which
 * subscribes to the animation, picks the layout, orders the opponents and passes each deck to
 * FillDeck. Missing battle data is logged and leaves the decks unfilled, but the subscription is
 * already in place by then.
 */
#include "battle_client/views/screens/battle_intro_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/players/player.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "platform/di/di_container.h"
#include "platform/log/log.h"

namespace ORV::Battle::Views::Screens {

using Modules::UI::ImageRole;
using Modules::UI::InnerRefRole;
using Modules::UI::StateRole;
using Modules::UI::TextRole;

// Copies field by field, so a field added to the class must be added here too or a copy gets its
// default. The copy shares the teams and the context with its source.
BattleIntroWindow::BattleIntroWindow(const BattleIntroWindow& other)
    : ComponentOf(other),
      PlayerDeck(other.PlayerDeck),
      TeammateDeck(other.TeammateDeck),
      FirstOpponentDeck(other.FirstOpponentDeck),
      SecondOpponentDeck(other.SecondOpponentDeck),
      _battleContext(other._battleContext),
      _teams(other._teams) {}

void BattleIntroWindow::Construct(std::shared_ptr<Logic::Teams> teams, std::shared_ptr<Logic::BattleContext> battleContext) {
    // The teams are replaced before the context, so old teams held only here are gone before the
    // context they point to.
    _teams = std::move(teams);
    _battleContext = std::move(battleContext);
}

void BattleIntroWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    Construct(container.TryResolve<Logic::Teams>(), container.TryResolve<Logic::BattleContext>());
}

void BattleIntroWindow::OnOpen(const std::any& /*context*/) {
    Modules::UI::ReferenceView* view = Refs ? Refs.Get() : GetGameObject().GetComponent<Modules::UI::ReferenceView>();
    if (view != nullptr) {
        // The property replays its last value to a new subscriber: only events from now on count.
        auto live = std::make_shared<bool>(false);
        // The flag is shared with the handler because the handler outlives this call. It is still
        // false while Subscribe runs, so a replayed "finish" is ignored.
        WhileOpened->Add(view->AnimationEvent.Subscribe([this, live](const std::string& name) {
            if (*live && name == FinishEvent) CloseSelf();
        }));
        *live = true;
    }
    if (!_teams || !_battleContext) {
        Platform::Log::Error("#ui# BattleIntroWindow: no teams or battle context, no decks shown");
        return;
    }
    const Logic::Player* self = _teams->Self;
    if (self == nullptr) {
        Platform::Log::Error("#ui# BattleIntroWindow: the teams have no own player, no decks shown");
        return;
    }
    // Every mode other than a duel gets the layout of two by two.
    const bool coop = !_battleContext->IsDuel();
    (void)SetState(coop ? StateRole::TwoByTwo : StateRole::OneOnOne);

    const std::array<Logic::Player*, 2> opponents = _teams->GetOpponents();
    const Logic::Player* first = opponents[0];
    const Logic::Player* second = opponents[1];
    // A duel shows only the first opponent, so one found in the second place is moved forward.
    if (!coop && first == nullptr) std::swap(first, second);
    // A bot beside a person is shown first.
    if (coop && first != nullptr && second != nullptr && !first->IsBot && second->IsBot) std::swap(first, second);

    SetText(TextRole::Name, self->Nick);
    FillDeck(PlayerDeck, self->Deck);
    // An empty seat is skipped, leaving its nick and slots untouched.
    if (first != nullptr) {
        SetText(TextRole::OpponentNick, first->Nick);
        FillDeck(FirstOpponentDeck, first->Deck);
    }
    if (!coop) return;
    if (const Logic::Player* teammate = _teams->Teammate()) {
        SetText(TextRole::TeammateNick, teammate->Nick);
        FillDeck(TeammateDeck, teammate->Deck);
    }
    if (second != nullptr) {
        SetText(TextRole::SecondOpponentNick, second->Nick);
        FillDeck(SecondOpponentDeck, second->Deck);
    }
}

void BattleIntroWindow::FillDeck(const Slots& slots, const std::vector<Logic::DeckCard>& deck) {
    // Ten cards in eight slots show the first eight; six cards leave the last two slots hidden.
    const std::size_t shown = std::min(deck.size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Modules::UI::ReferenceView* slot = slots[i].Get();
        // An unset slot still uses up its index: its card is skipped, not moved to the next slot.
        if (slot == nullptr) continue;
        slot->GetGameObject().SetActive(i < shown);
        if (i >= shown) continue;
        Modules::UI::ReferenceView* card = slot->GetInnerRef(InnerRefRole::Card);
        if (card == nullptr) continue;
        const ServerData::Cards* row = deck[i].Card;
        // The slot was activated above and stays so; only its contents are left alone.
        if (row == nullptr) {
            Platform::Log::Error("#ui# BattleIntroWindow: card " + std::to_string(deck[i].CardId) + " has no row");
            continue;
        }
        const ServerData::CardRarity* rarity = row->Rarity();
        (void)card->SetState(rarity != nullptr ? rarity->GetStateRole() : StateRole::Common);
        card->SetImage(ImageRole::Avatar, row->Avatar);
        // The intro shows no levels, so any text already in the view is blanked.
        card->SetText(TextRole::Level, std::string());
    }
}

}  // namespace ORV::Battle::Views::Screens
