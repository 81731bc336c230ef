#pragma once
// The start-up sequence of the loader scene, one asynchronous step after the other: splash,
// consent (first start only), the publisher SDK and the device's open id, the client-API login,
// the content load on a worker thread and the store's preload, the version and maintenance
// gates, the event-server connection and its login, the main context, the replay of cached
// commands, and the base scene. Every failure of the login, content and event-server steps ends
// in OnRequestFailed: the network-error popup, whose closing reloads the application.
//
// Each run (one per loader scene) owns its content worker and joins it when the scene goes; a
// callback of a run whose controller is gone does nothing. Main thread, but for the worker.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/di/initializable.h"
#include "platform/engine/routine.h"
#include "platform/publisher/publisher_sdk.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace Tools::KVAD {
class KvadManager;
}
namespace ServerApi {
class SessionManager;
class Session;
}  // namespace ServerApi
namespace DataManager {
class StorageDataManager;
class DownloadFiles;
}  // namespace DataManager
namespace ORV::Data {
class UserInfo;
}
namespace ORV::Project {
class ProjectInstaller;
}
namespace Modules::ServerConnection {
class CommandBase;
}

namespace ORV::Loader {

class EsrvManager;

class LoadingController final : public ::Platform::DI::IInitializable,
                                public ::Platform::Reactive::IDisposable,
                                public ::Platform::Publisher::IConsentDelegate {
public:
    // Seconds of real time the publisher SDK has to yield the open id.
    static constexpr double OpenIdTimeout = 15.0;

    LoadingController(std::shared_ptr<Tools::KVAD::KvadManager> kvadManager,
                      std::shared_ptr<ServerApi::SessionManager> sessionManager, Project::ProjectInstaller& projectInstaller,
                      std::shared_ptr<EsrvManager> esrvManager, std::shared_ptr<Data::UserInfo> userInfo);
    ~LoadingController() override;

    void Initialize() override;
    void Dispose() override;

    // The application version's text after its last ".", as an integer (the smallest 32-bit
    // integer when it is not one).
    static std::int32_t GetVersion();
    // The common failure exit, from any thread: logged at exception level, then the network
    // error on the main thread.
    static void OnRequestFailed(const std::exception& error);

    void OnUserHasAcceptedGdpr(bool withAdvertising) override;
    void OnGdprError() override;

public:
    // What the run's callbacks hold: marked when the controller goes.
    struct Run;

private:

    void ShowAgreement();
    void InitKvad();
    void OnOpenId(const std::string& openId);
    void AuthAndConnect();
    void OnAuthSuccess();
    void OnStorageLoaded();
    void OnEsrvConnectionSuccess();
    void OnEsrvAuthSuccess();
    void JoinWorker();
    static ::Platform::Engine::Routine PreloadStorage(std::shared_ptr<Run> run, LoadingController* self,
                                                      std::shared_ptr<DataManager::StorageDataManager> manager);

    std::shared_ptr<Tools::KVAD::KvadManager> _kvadManager;
    std::shared_ptr<ServerApi::SessionManager> _sessionManager;
    Project::ProjectInstaller& _projectInstaller;
    std::shared_ptr<EsrvManager> _esrvManager;
    std::shared_ptr<Data::UserInfo> _userInfo;
    std::mutex _dbLocker;
    std::shared_ptr<DataManager::StorageDataManager> _storageDataManager;
    // What callbacks of this run hold weakly: gone with the controller.
    std::shared_ptr<Run> _run;
    std::unique_ptr<DataManager::DownloadFiles> _download;
    std::thread _worker;
    std::shared_ptr<std::atomic<bool>> _workerDone;
    ::Platform::Reactive::CompositeDisposable _disposable;
    ::Platform::Reactive::CompositeDisposable _alertDisposable;
    bool _disposed = false;
};

}  // namespace ORV::Loader
