/*
 * Passes each line to one replaceable writer, which starts as the engine log and is never null, so
 * NetEventLog calls it unchecked.
 */
#include "core/events/net_event_log.h"

#include "platform/log/log.h"

namespace Modules::Streams::Core {
namespace {

void WriteToEngineLog(std::string_view text) { Platform::Log::Info(text); }

NetEventLogWriter g_writer = &WriteToEngineLog;

}  // namespace

void NetEventLog(std::string_view text) { g_writer(text); }

NetEventLogWriter SetNetEventLogWriter(NetEventLogWriter writer) {
    NetEventLogWriter previous = g_writer;
    g_writer = writer != nullptr ? writer : &WriteToEngineLog;
    // Handing this back to SetNetEventLogWriter undoes the change.
    return previous;
}

}  // namespace Modules::Streams::Core
