#pragma once
// The event-server login: sent first on every connection, by the loader and by the
// reconnection. Its "deviceId" is the account's open id and is masked in the request log.

#include <string>

#include "net/api/session.h"
#include "net/commands/command_base.h"

namespace Modules::ServerConnection::Commands {

class AuthCommand final : public CommandBase {
public:
    AuthCommand(const ServerApi::Session& session, bool disableLoginFines, const std::string& deviceId);

    bool CanSkipOnDoubleSending() const override { return false; }
    bool IsAuth() const override { return true; }

    void SetReconnectUniqId(const std::string& value) { SetValue("reconnectUniqid", Amf(value)); }
    bool DisableLoginFines() const { return Value("disableLoginFines").BoolValue(); }
};

}  // namespace Modules::ServerConnection::Commands
