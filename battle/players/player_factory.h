#pragma once
// Makes a battle seat from its ready announcement: the account's values, the deck from the
// content cards (an unknown card is left out with a log line, alike on every client) sorted for
// the battle, and a bot behaviour.

#include <functional>
#include <memory>

#include "battle/payloads/global_payloads.h"
#include "battle/players/player.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Logic {

class PlayerFactory {
public:
    using CardLookup = std::function<const ServerData::Cards*(std::int32_t cardId)>;
    using BotFactory = std::function<std::unique_ptr<IBotBehaviour>()>;

    PlayerFactory(ShopRules rules, CardLookup cards, BotFactory bots = nullptr)
        : _rules(rules), _cards(std::move(cards)), _bots(std::move(bots)) {}

    std::unique_ptr<Player> Create(const Payloads::PlayerReadyData& data) const;

    // For a factory made before the scene whose services its bots read.
    void SetBots(BotFactory bots) { _bots = std::move(bots); }

private:
    ShopRules _rules;
    CardLookup _cards;
    BotFactory _bots;
};

}  // namespace ORV::Battle::Logic
