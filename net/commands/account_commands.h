#pragma once
// Account, app and profile-value commands: small key tables filled by their constructors.

#include <cstdint>
#include <string>

#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Commands {

class AccountDeleteCommand final : public GameCommandBase {
public:
    AccountDeleteCommand() : GameCommandBase("accountDelete") {}
};

class AccountUndeleteCommand final : public GameCommandBase {
public:
    AccountUndeleteCommand() : GameCommandBase("accountUndelete") {}
};

class AppRateSetCommand final : public GameCommandBase {
public:
    explicit AppRateSetCommand(std::int32_t value) : GameCommandBase("appRateSet") { Key("value", Amf(value)); }
};

class AppRateShowCommand final : public GameCommandBase {
public:
    AppRateShowCommand() : GameCommandBase("appRateShow") {}
};

class ClientUserEventCommand final : public GameCommandBase {
public:
    ClientUserEventCommand(const std::string& action, const std::string& value, const std::string& param)
        : GameCommandBase("clientUserEvent") {
        Key("action", Amf(action));
        Key("value", Amf(value));
        Key("param", Amf(param));
    }
};

class FastPingCommand final : public GameCommandBase {
public:
    FastPingCommand() : GameCommandBase("fp") {}
};

class SendLogsCommand final : public GameCommandBase {
public:
    explicit SendLogsCommand(const std::string& url) : GameCommandBase("clientCommand") { Key("data", Amf(url)); }
};

class TutorialStepCompleteCommand final : public GameCommandBase {
public:
    explicit TutorialStepCompleteCommand(const std::string& name) : GameCommandBase("tutorialStepComplete") {
        Key("name", Amf(name));
    }
};

class SetValueCommand final : public GameCommandBase {
public:
    SetValueCommand(const std::string& key, const std::string& value) : GameCommandBase("setValue") {
        Key("key", Amf(key));
        Key("value", Amf(value));
    }
};

// Cached: the tutorial's progress must survive a crash.
class SetTutorialPhaseCommand final : public GameCommandBase {
public:
    static constexpr const char* CacheName =
        "Modules.ServerConnection.Commands.SetTutorialPhaseCommand, ServerConnection";

    explicit SetTutorialPhaseCommand(std::int32_t index = 0) : GameCommandBase("setTutorialPhase") {
        Key("tutorialPhaseIndex", Amf(index), "Index");
    }
    bool NeedCaching() const override { return true; }

protected:
    std::string CacheClassName() const override { return CacheName; }
};

}  // namespace Modules::ServerConnection::Commands
