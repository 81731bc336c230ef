#pragma once
// Leagues by rating: the store orders them and finds a player's league and a card's league.
// Only the members those look-ups read for now.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/cards.h"

namespace ServerData {

class Leagues final : public ORV::Data::ContentRow<Leagues> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Leagues;
    static constexpr std::string_view Name = "Leagues";
    // The highest rating of the league (the upper bound of its range).
    std::int32_t Rating = 0;
    // The league's number in the ladder: restrictions, daily reward ranges and the chest
    // announcement compare leagues by it.
    std::int32_t Ord = 0;
    ORV::Data::IdList<ServerData::Cards> _Cards;

    std::vector<const ServerData::Cards*> Cards() const { return _Cards.Get(*this); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return std::tuple{Int("Id", "id", &Leagues::Id), Text("Title", "title", &Leagues::Title),
                          Int("Rating", "rating", &Leagues::Rating), Int("Ord", "ord", &Leagues::Ord),
                          Ids("_Cards", "Cards", "cards", &Leagues::_Cards)};
    }
};

}  // namespace ServerData
