#pragma once
// The developer tools' "setUserData" commands: four classes of one wire name, each sending
// one key of the player's data.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Commands {

class AddCardsCommand final : public GameCommandBase {
public:
    // (card id, count) pairs.
    explicit AddCardsCommand(const std::vector<std::pair<std::int32_t, std::int32_t>>& cards);
};

class BankChestsClearCommand final : public GameCommandBase {
public:
    BankChestsClearCommand();
};

class SetCurrencyCommand final : public GameCommandBase {
public:
    SetCurrencyCommand(std::int32_t soft, std::int32_t hard, std::int32_t tokens);
};

class SetSkillCommand final : public GameCommandBase {
public:
    // (skill code, value) pairs.
    explicit SetSkillCommand(const std::vector<std::pair<std::string, std::int32_t>>& skills);
};

}  // namespace Modules::ServerConnection::Commands
