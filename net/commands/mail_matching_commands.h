/*
 * Builds the commands that act on one letter of the mail and those that start or cancel
 * matchmaking. Each constructor passes its wire name to the base and adds its arguments as keys.
 * The cancel commands carry no keys and use the waiting-window base, while the start commands take
 * region pings and use the plain one.
 */
#pragma once
// Mail and matchmaking commands.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Commands {

class DeleteLetterCommand final : public GameCommandBase {
public:
    // The id travels under "key", as in the other two letter commands, so the wire name alone
    // tells the three requests apart.
    explicit DeleteLetterCommand(const std::string& letterId) : GameCommandBase("deleteLetter") {
        Key("key", Amf(letterId));
    }
};

class GetRewardLetterCommand final : public GameCommandBase {
public:
    explicit GetRewardLetterCommand(const std::string& letterId) : GameCommandBase("getRewardLetter") {
        Key("key", Amf(letterId));
    }
};

class ReadLetterCommand final : public GameCommandBase {
public:
    explicit ReadLetterCommand(const std::string& letterId) : GameCommandBase("readLetter") {
        Key("key", Amf(letterId));
    }
};

class MatchingCancelCommand final : public GameCommandWithWaitingWindow {
public:
    MatchingCancelCommand() : GameCommandWithWaitingWindow("matchingCancel") {}
};

class MatchingCoopCancelCommand final : public GameCommandWithWaitingWindow {
public:
    MatchingCoopCancelCommand() : GameCommandWithWaitingWindow("matchingCoopCancel") {}
};

// Region code -> ping in milliseconds, in the order measured.
using RegionPings = std::vector<std::pair<std::string, std::int32_t>>;

class MatchingCoopStartCommand final : public GameCommandBase {
public:
    explicit MatchingCoopStartCommand(const RegionPings& pings);
};

class MatchingStartCommand final : public GameCommandBase {
public:
    explicit MatchingStartCommand(const RegionPings& pings);
};

}  // namespace Modules::ServerConnection::Commands
