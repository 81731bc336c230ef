/*
 * Asks the session on every frame whether the maintenance window has started and raises ReloadApp
 * the first time it has.
 */
#include "app/meta/maintenance_controller.h"

#include <utility>

#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/api/session_manager.h"
#include "platform/engine/frame_streams.h"

namespace ORV::Project {

MaintenanceController::MaintenanceController(std::shared_ptr<ServerApi::SessionManager> sessionManager)
    : _sessionManager(std::move(sessionManager)) {}

bool MaintenanceController::Started() const {
    const auto& session = _sessionManager->Session();
    // Without a session there is no window to wait for.
    return !session || session->TechWorksStarted();
}

void MaintenanceController::Initialize() {
    if (Started()) return;
    _disposable = ::Platform::Reactive::EveryUpdate().Subscribe([this](const std::int64_t&) {
        if (!Started()) return;
        // Ended before the raise, so a later frame cannot raise it again and a handler finds
        // Watching() already false.
        _disposable = {};
        Modules::Streams::Core::Streams::Raise(SyncEvent::ReloadApp);
    });
}

}  // namespace ORV::Project
