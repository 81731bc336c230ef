#pragma once
// The battle's report to the server at its end (cached: it must survive a crash) and its
// announcement at its start, built from the plain records of fight_records.h.

#include "net/commands/command_base.h"
#include "net/commands/fight_records.h"

namespace Modules::ServerConnection::Commands {

class FightFinishCommand final : public GameCommandWithWaitingWindow {
public:
    static constexpr const char* CacheName = "Modules.ServerConnection.Commands.FightFinishCommand, ServerConnection";

    // For the cache: the keys with their default values and empty lists.
    FightFinishCommand();
    explicit FightFinishCommand(const FightFinishReport& report);

    bool NeedCaching() const override { return true; }

protected:
    std::string CacheClassName() const override { return CacheName; }
};

class FightStartedCommand final : public GameCommandBase {
public:
    explicit FightStartedCommand(const FightStartReport& report);
};

}  // namespace Modules::ServerConnection::Commands
