#pragma once
// The watch on the login's maintenance window: when the window starts (by the server clock)
// while the player is in the game, raises SyncEvent.ReloadApp once, so the loader's gate stops
// on the technical-works screen. A start already passed at login, or no window (start 0), means
// no watch: the gate has decided. Only the start counts; an end before it changes nothing here.
// A single service of the main context, so one watch per login. Main thread.

#include <memory>

#include "platform/di/initializable.h"
#include "platform/reactive/disposable.h"

namespace ServerApi {
class SessionManager;
}

namespace ORV::Project {

class MaintenanceController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    explicit MaintenanceController(std::shared_ptr<ServerApi::SessionManager> sessionManager);
    ~MaintenanceController() override { Dispose(); }
    MaintenanceController(const MaintenanceController&) = delete;
    MaintenanceController& operator=(const MaintenanceController&) = delete;

    void Initialize() override;
    void Dispose() override { _disposable = {}; }
    bool Watching() const { return static_cast<bool>(_disposable); }

private:
    bool Started() const;

    std::shared_ptr<ServerApi::SessionManager> _sessionManager;
    ::Platform::Reactive::Disposable _disposable;
};

}  // namespace ORV::Project
