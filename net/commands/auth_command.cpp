#include "net/commands/auth_command.h"

#include <limits>

#include "platform/log/log.h"

namespace Modules::ServerConnection::Commands {

namespace {
std::int32_t Eid32(std::int64_t eid) {
    if (eid < std::numeric_limits<std::int32_t>::min() || eid > std::numeric_limits<std::int32_t>::max()) {
        Platform::Log::Warning("#esrv# eid " + std::to_string(eid) + " does not fit 32 bits");
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(eid)));
}
}  // namespace

AuthCommand::AuthCommand(const ServerApi::Session& session, bool disableLoginFines, const std::string& deviceId)
    : CommandBase("auth") {
    Key("eid", Amf(Eid32(session.Esrv.Eid)), "Eid");
    Key("cid", Amf(std::to_string(session.Uid)), "Cid");
    Key("key", Amf(session.Esrv.Key), "Key");
    Key("v", Amf(session.Esrv.Tag), "Tag");
    Key("country", Amf("RU"), "Country");
    Key("lang", Amf(session.Lang), "Lang");
    Key("deviceId", Amf(deviceId), "DeviceId");
    Key("http", Bool(false), "Http");
    Key("reconnectUniqid", Amf(), "ReconnectUniqId");
    Key("disableLoginFines", Bool(disableLoginFines), "DisableLoginFines");
}

}  // namespace Modules::ServerConnection::Commands
