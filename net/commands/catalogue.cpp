/*
 * Fills the key tables of the matching-start and user-data commands: each constructor gives its
 * wire name to the base, then adds its arguments as AMF maps or, for the chest clearing, fixed
 * values. The classes sent as setUserData are told apart on the wire by their keys alone.
 */
#include "net/commands/developer_commands.h"
#include "net/commands/mail_matching_commands.h"

namespace Modules::ServerConnection::Commands {

namespace {
Amf Pings(const RegionPings& pings) {
    std::vector<std::pair<std::string, Amf>> entries;
    for (const auto& [region, ping] : pings) entries.emplace_back(region, Amf(ping));
    return CommandBase::Map(entries);
}
}  // namespace

MatchingCoopStartCommand::MatchingCoopStartCommand(const RegionPings& pings) : GameCommandBase("matchingCoopStart") {
    Key("pings", Pings(pings));
}

MatchingStartCommand::MatchingStartCommand(const RegionPings& pings) : GameCommandBase("matchingStart") {
    Key("pings", Pings(pings));
}

AddCardsCommand::AddCardsCommand(const std::vector<std::pair<std::int32_t, std::int32_t>>& cards)
    : GameCommandBase("setUserData") {
    std::vector<std::pair<std::string, Amf>> entries;
    // Map keys are strings, so {12, 3} goes out as "12" with value 3. Map assigns by key, so a
    // repeated id keeps its last count.
    for (const auto& [id, count] : cards) entries.emplace_back(std::to_string(id), Amf(count));
    Key("cards", Map(entries));
}

BankChestsClearCommand::BankChestsClearCommand() : GameCommandBase("setUserData") {
    Key("bankChests", Map({}));
    Key("quiet", Bool(true));
}

SetCurrencyCommand::SetCurrencyCommand(std::int32_t soft, std::int32_t hard, std::int32_t tokens)
    : GameCommandBase("setUserData") {
    // Hard currency goes first: soft 100, hard 5, tokens 0 become {1:5, 2:100, 3:0}.
    Key("money", Map({{"1", Amf(hard)}, {"2", Amf(soft)}, {"3", Amf(tokens)}}));
}

SetSkillCommand::SetSkillCommand(const std::vector<std::pair<std::string, std::int32_t>>& skills)
    : GameCommandBase("setUserData") {
    std::vector<std::pair<std::string, Amf>> entries;
    for (const auto& [code, value] : skills) entries.emplace_back(code, Amf(value));
    Key("skills", Map(entries));
}

}  // namespace Modules::ServerConnection::Commands
