#pragma once
// Where the hub writes its lines about sent events ("Raise NetGlobalEvent.X (151)"). They belong
// to the battle-network log; until that log routes them (SetNetEventLogWriter), they go to the
// engine log as info lines.

#include <string_view>

namespace Modules::Streams::Core {

using NetEventLogWriter = void (*)(std::string_view text);

void NetEventLog(std::string_view text);

// Installs the writer and returns the previous one; nullptr restores the engine log.
NetEventLogWriter SetNetEventLogWriter(NetEventLogWriter writer);

}  // namespace Modules::Streams::Core
