#include "net/api/session_manager.h"

#include <stdexcept>

#include "core/env/server_time.h"
#include "net/api/auth.h"

namespace ServerApi {

void SessionManager::Parse(std::string_view json) {
    auto session = Session::FromJson(json);
    if (!session.Content) throw std::runtime_error("Session: no \"content\"");
    if (!session.Content->ContentUrl) throw std::runtime_error("Session: no \"content_url\" in \"content\"");
    if (!session.Settings) throw std::runtime_error("Session: no \"settings\"");

    _session = std::move(session);
    _auth.ContentUrl = *_session->Content->ContentUrl;
    _auth.LogsUploadUrl = _session->Settings->SendLogsUrl;
    if (_session->CurrentTime > 0)
        ORV::Project::ServerTime::SetServerTimestamp(
            ::Platform::DateTime::UnixEpoch().AddTicks(_session->CurrentTime * ::Platform::TimeSpan::TicksPerSecond));
}

}  // namespace ServerApi
