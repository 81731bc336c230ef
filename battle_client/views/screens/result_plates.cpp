/*
 * Turns a round history and a player's record into what the result windows draw. CountHearts
 * reduces the history to one counter per side, ordered by whose team is asking, and FillHearts
 * draws both as rows of a fixed length, so lost hearts stay in place as inactive ones.
 * FillPlayerPlate writes the texts first and then the deck. Both fill functions clear a container
 * before adding to it, so filling the same window again doesn't pile up items.
 */
#include "battle_client/views/screens/result_plates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/players/player.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Views::Screens {

using Modules::UI::StateRole;
using Modules::UI::TextRole;

HeartsLeft CountHearts(const std::vector<Logic::WinnerType>& history, std::int32_t winRounds, Logic::Team ownTeam) {
    std::int32_t blue = winRounds;
    std::int32_t red = winRounds;
    for (const Logic::WinnerType round : history) {
        // Tested by inequality, so a draw passes both lines: from 3 hearts each, the history Blue,
        // Blue, draw leaves blue 2 and red 0.
        if (round != Logic::WinnerType::Red) --red;
        if (round != Logic::WinnerType::Blue) --blue;
    }
    blue = std::max(0, blue);
    red = std::max(0, red);
    return ownTeam == Logic::Team::Red ? HeartsLeft{red, blue} : HeartsLeft{blue, red};
}

std::int32_t WinRatePercent(std::int32_t wins, std::int32_t fights) {
    // The 100.0 keeps the division in floating point, and lround takes halves away from zero: 1
    // win in 8 fights is 12.5 and gives 13.
    return static_cast<std::int32_t>(std::lround(100.0 * wins / std::max(1, fights)));
}

void FillHearts(Modules::UI::ContainerView* own, Modules::UI::ContainerView* opponents, const HeartsLeft& left,
                std::int32_t winRounds, std::string_view where) {
    const auto fill = [&](Modules::UI::ContainerView* row, std::int32_t hearts) {
        if (row == nullptr) return;
        row->Clear();
        for (std::int32_t i = 0; i < winRounds; ++i) {
            auto* heart = row->AddInstance<Modules::UI::ReferenceView>();
            if (heart == nullptr) {
                Platform::Log::Warning("#ui# " + std::string(where) + ": the heart template has no reference view");
                // Leaves the lambda only, so the other side's row is still attempted.
                return;
            }
            (void)heart->SetState(i < hearts ? StateRole::Active : StateRole::Inactive);
        }
    };
    fill(opponents, left.Opponents);
    fill(own, left.Own);
}

void FillPlayerPlate(Modules::UI::ReferenceView& plate, const Logic::Player& player, std::string_view where) {
    plate.SetText(TextRole::Name, player.Nick);
    plate.SetText(TextRole::Rating, std::to_string(player.Rating));
    plate.SetText(TextRole::PlayerWinRate, std::to_string(WinRatePercent(player.WinsCount, player.FightsCount)) + "%");
    Modules::UI::ContainerView* cards = nullptr;
    if (!plate.TryGetContainer(Modules::UI::ContainerRole::Cards, cards) || cards == nullptr) return;
    cards->Clear();
    for (const Logic::DeckCard& card : player.Deck) {
        auto* view = cards->AddInstance<Modules::UI::ReferenceView>();
        if (view == nullptr) {
            Platform::Log::Warning("#ui# " + std::string(where) + ": the card template has no reference view");
            return;
        }
        if (card.Card == nullptr) {
            Platform::Log::Warning("#ui# " + std::string(where) + ": card " + std::to_string(card.CardId) + " has no row");
            // The view has already been added, so a card without a row still takes its place in
            // the deck.
            continue;
        }
        const ServerData::CardRarity* rarity = card.Card->Rarity();
        (void)view->SetState(rarity != nullptr ? rarity->GetStateRole() : StateRole::Common);
        view->SetImage(Modules::UI::ImageRole::Avatar, card.Card->Avatar);
        view->SetText(TextRole::Level, std::to_string(card.LevelIndex + 1));
    }
}

}  // namespace ORV::Battle::Views::Screens
