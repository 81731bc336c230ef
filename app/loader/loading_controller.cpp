/*
 * Runs the client's start-up as a chain of callbacks: consent, open id, login, content loading on
 * a worker thread, preload over several frames, version and maintenance gates, then the connection
 * to the game server and the login there. Each step starts the next one only on success; failures
 * end in OnRequestFailed, which raises the network error event. Callbacks can outlive the
 * controller, so they share a Run and look at its Cancelled flag before they touch the controller.
 * Dispose sets that flag first, then stops the routines and joins the worker.
 */
#include "app/loader/loading_controller.h"

// First: these headers name ::Platform from inside ORV, which BuildConfig's enumeration
// Platform would hide.
#include "ui/binding/screen_type.h"
#include "ui/binding/state_role.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/window.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "app/project/project_installer.h"
#include "app/publisher/kvad_manager.h"
#include "app/seams/watch_list.h"
#include "core/env/error_text.h"
#include "core/events/process.h"
#include "core/events/profiler_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/text_utils.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "net/api/auth.h"
#include "net/api/request.h"
#include "net/api/session.h"
#include "net/api/session_manager.h"
#include "net/commands/auth_command.h"
#include "net/content/storage_data_manager.h"
#include "net/dispatch/do_on_main_thread.h"
#include "net/dispatch/main_thread_queue.h"
#include "net/esrv/esrv_manager.h"
#include "net/http/download_files.h"
#include "platform/crash/crash_reporter.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/url_handler.h"
#include "platform/log/log.h"
#include "platform/promise/promise.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV.
#include "core/env/build_config.h"

namespace ORV::Loader {

using Modules::Streams::Process;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;

// Held by shared_ptr in the callbacks and routines, so the flag can still be read when the
// controller is gone. A routine id of 0 means that the routine was not started.
struct LoadingController::Run {
    // Set when the controller goes; read by the content worker too.
    std::atomic<bool> Cancelled{false};
    ::Platform::Engine::RoutineId OpenIdWatch = 0;
    ::Platform::Engine::RoutineId Preload = 0;
    ::Platform::Engine::RoutineId StorePreload = 0;
    // Tells the timeout routine that the id came, and InitKvad that no timeout is needed any more.
    bool OpenIdArrived = false;
};

namespace {

// An open id in the log shows only its first four characters: logs are uploaded.
std::string Masked(const std::string& id) { return id.substr(0, 4) + "\xE2\x80\xA6"; }

// A promise hands over an exception_ptr, which may hold any type; it is reduced to text here
// because OnRequestFailed takes a std::exception.
void Failed(const std::exception_ptr& error) {
    LoadingController::OnRequestFailed(std::runtime_error(Project::ErrorText(error)));
}

::Platform::Engine::Routine WatchOpenId(std::shared_ptr<LoadingController::Run> run);

}  // namespace

// Only stores its parts; Initialize starts the work. The project installer comes in by reference
// and is still used by Dispose from the destructor, so it must live longer than the controller.
LoadingController::LoadingController(std::shared_ptr<Tools::KVAD::KvadManager> kvadManager,
                                     std::shared_ptr<ServerApi::SessionManager> sessionManager,
                                     Project::ProjectInstaller& projectInstaller, std::shared_ptr<EsrvManager> esrvManager,
                                     std::shared_ptr<Data::UserInfo> userInfo)
    : _kvadManager(std::move(kvadManager)),
      _sessionManager(std::move(sessionManager)),
      _projectInstaller(projectInstaller),
      _esrvManager(std::move(esrvManager)),
      _userInfo(std::move(userInfo)),
      _run(std::make_shared<Run>()),
      _download(std::make_unique<DataManager::DownloadFiles>(projectInstaller.Curl())) {}

LoadingController::~LoadingController() { Dispose(); }

// Gives the application version as one whole number, so that OnStorageLoaded can compare it
// directly with the session's minimum.
std::int32_t LoadingController::GetVersion() {
    return Project::Utils::ToInt(ServerApi::Request::GetVersion(::Platform::Engine::Application::Version()));
}

// Static and free of controller state, so it works after the controller has gone. The text is
// copied because the exception may be destroyed before a queued call runs. On a thread without a
// dispatcher the report is made on the spot, which is why the content worker posts to the
// project's queue itself.
void LoadingController::OnRequestFailed(const std::exception& error) {
    const std::string text = error.what();
    const auto fail = [text] {
        ::Platform::Log::Exception("#loader# " + text);
        Streams::Raise(UiEvent::NetworkError);
    };
    auto* dispatcher = Network::DoOnMainThread::Instance();
    if (dispatcher == nullptr || dispatcher->Queue()->IsMainThread()) {
        fail();
        return;
    }
    try {
        dispatcher->Invoke(fail);
    } catch (const std::exception&) {
        // The client is going away: nobody is left to show the popup.
    }
}

void LoadingController::Initialize() {
    ::Platform::Log::Info("#loader# Initialized");
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::Launching);
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::AppLoading);
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::Agreement);
    if (!_projectInstaller.StoreBuild()) ::Platform::Crash::CrashReporter::Instance().CheckForUpdate();
    ScreenTypeExt::Close(ScreenType::PopupNetworkError);
    ScreenTypeExt::Open(ScreenType::LoadingSplashScreen, Modules::UI::StateRole::Long);
    auto& sdk = ::Platform::Publisher::PublisherSdk::Instance();
    // Set before the agreement can be shown, since its answers come back through this delegate;
    // Dispose takes it away again.
    sdk.SetConsentDelegate(this);
    // In this chain a storage is bound only after the consent step, so with one already bound the
    // agreement is not shown again and the chain starts at the open id.
    if (_projectInstaller.HasStorageBinding()) {
        InitKvad();
        return;
    }
    sdk.SetAgeGateParams(false, "custom_coppa_email.html");
    sdk.EnableAutoAgeGate(std::to_string(_kvadManager->KvadId()), _kvadManager->KvadSecret());
    ShowAgreement();
}

void LoadingController::ShowAgreement() {
    ::Platform::Publisher::PublisherSdk::Instance().ShowDefaultAgreement(std::to_string(_kvadManager->KvadId()));
}

// Goes on to InitKvad at once, or from the tracking dialog's callback when that dialog is due. The
// advertising choice is only logged here.
void LoadingController::OnUserHasAcceptedGdpr(bool withAdvertising) {
    if (_run->Cancelled) return;
    ::Platform::Log::Info(std::string("#loader# onUserHasAcceptedGDPR(withAdvertising: ") + (withAdvertising ? "True" : "False") + ")");
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::Agreement);
    auto& sdk = ::Platform::Publisher::PublisherSdk::Instance();
    if (sdk.ShouldShowTrackingDialog()) {
        auto run = _run;
        sdk.ShowTrackingDialog([this, run] {
            if (!run->Cancelled) InitKvad();
        });
        return;
    }
    InitKvad();
}

// Offers the agreement again: the OK button of the alert closes it and calls ShowAgreement, and
// another error leads back here, as often as needed. A window without a view keeps its texts but
// still gets its button handler.
void LoadingController::OnGdprError() {
    if (_run->Cancelled) return;
    ::Platform::Log::Info("#loader# onGDPRError");
    auto run = _run;
    ScreenTypeExt::OpenWithCallback<Modules::UI::Window>(ScreenType::PopupAlert, [this, run](Modules::UI::Window* window) {
        if (window == nullptr || run->Cancelled) return;
        auto* ok = window->GetButton(Modules::UI::ButtonRole::Ok);
        if (auto* view = window->Refs.Get()) {
            window->SetText(Modules::UI::TextRole::Title, view->GetPhrase("GdprError_PopupTitle"));
            window->SetText(Modules::UI::TextRole::Description, view->GetPhrase("GdprError_PopupDescription"));
        }
        if (ok == nullptr) return;
        // A second error may reuse the window: without clearing the older subscription, one click
        // would show the agreement twice.
        _alertDisposable.Clear();
        _alertDisposable.Add(ok->Subscribe([this, run] {
            if (run->Cancelled) return;
            // The first click only: the agreement is shown once more.
            _alertDisposable.Clear();
            ScreenTypeExt::Close(ScreenType::PopupAlert);
            ShowAgreement();
        }));
    });
}

void LoadingController::InitKvad() {
    ::Platform::Log::Info("#loader# InitKvad");
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::KvadInit);
    auto run = _run;
    // Catches what is thrown while the request is being started; an id that never comes is left to
    // the timeout below.
    try {
        _kvadManager->InitKvad(*_userInfo).Then([this, run](const std::string& openId) {
            if (run->Cancelled) return;
            OnOpenId(openId);
        });
    } catch (const std::exception& error) {
        OnRequestFailed(error);
        return;
    }
    // The promise may already be resolved when Then is called, so OnOpenId can have run by now and
    // a timeout would have nothing to wait for.
    if (!run->OpenIdArrived) run->OpenIdWatch = _projectInstaller.Driver().Routines().Start(WatchOpenId(run));
}

namespace {

::Platform::Engine::Routine WatchOpenId(std::shared_ptr<LoadingController::Run> run) {
    // Waits in real time, so a changed time scale neither stretches nor stops the timeout.
    co_yield ::Platform::Engine::WaitForSecondsRealtime(LoadingController::OpenIdTimeout);
    // Both can change during the wait, so they are read after it. The timeout only reports: an id
    // that comes later is still taken by OnOpenId. The message names its 15 s in plain text and
    // does not follow a change of OpenIdTimeout.
    if (run->Cancelled || run->OpenIdArrived) co_return;
    LoadingController::OnRequestFailed(std::runtime_error("the publisher SDK gave no open id within 15 s"));
}

}  // namespace

void LoadingController::OnOpenId(const std::string& openId) {
    _run->OpenIdArrived = true;
    // The id is swapped for 0 so that Dispose does not stop the same routine a second time.
    if (_run->OpenIdWatch != 0) _projectInstaller.Driver().Routines().Stop(std::exchange(_run->OpenIdWatch, 0));
    try {
        auto& auth = _projectInstaller.Auth();
        // Must be stored before AuthAndConnect, which builds its request from this Auth; the game
        // server's login command reads it again later.
        auth.OpenUdid = openId;
        ::Platform::Log::Info("#loader# openUdid = " + Masked(openId));
        ::Platform::Log::Info("#loader# Auth.OpenUdid = " + Masked(auth.OpenUdid));
        Project::IWatchList::Publish("Auth.OpenUdid", Masked(auth.OpenUdid));
        ::Platform::Publisher::PublisherSdk::Instance().CheckIntegration();
        Streams::Raise(ProfilerEvent::ProcessFinished, Process::KvadInit);
        AuthAndConnect();
    } catch (const std::exception& error) {
        OnRequestFailed(error);
    }
}

void LoadingController::AuthAndConnect() {
    // Drops a connection that may be left from before, since the coming login replaces the session
    // it was made with.
    _esrvManager->Disconnect();
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::PhpAuth);
    ServerApi::DeviceFacts device;
    device.Version = ::Platform::Engine::Application::Version();
    device.PlatformName = "editor";
    device.TimezoneOffset = ServerApi::Request::LocalStandardUtcOffset();
    ServerApi::Request request(_projectInstaller.Auth(), _projectInstaller.Curl(), _projectInstaller.Logger(), device);
    auto run = _run;
    // A player without a chosen language sends an empty string.
    request.MakeRequest("Auth:auth", _userInfo->PrefsData.Lang.value_or(std::string()), std::nullopt)
        .Then([this, run](const std::string& response) {
            if (run->Cancelled) return;
            // Parse has to come first: OnAuthSuccess dereferences the session without a check.
            // What either of them throws goes to the Catch below, like a failed request.
            _sessionManager->Parse(response);
            OnAuthSuccess();
        })
        .Catch([run](std::exception_ptr error) {
            if (!run->Cancelled) Failed(error);
        });
}

// Checks the parts of the login answer that the content download needs and starts the download on
// a worker thread. Its exceptions are the failure path: they belong to the promise chain in
// AuthAndConnect.
void LoadingController::OnAuthSuccess() {
    ::Platform::Log::Info("#loader# OnAuthSuccess");
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::PhpAuth);
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::StorageLoading);
    const auto& session = *_sessionManager->Session();
    if (!session.Content || !session.Content->ContentUrl || session.Content->ContentUrl->empty())
        throw std::runtime_error("the login answer has no content.content_url");
    const std::string contentUrl = *session.Content->ContentUrl;
    // The two parts are joined as they stand, with no slash added, so the content address has to
    // end with its own.
    const std::string address = contentUrl + session.Content->ConfigUrl;
    // Tested before the cast, which would silently change a larger number: 2147483647 still
    // passes, 2147483648 is refused.
    if (session.Content->BuildTs < INT32_MIN || session.Content->BuildTs > INT32_MAX)
        throw std::runtime_error("the login answer's content.build_ts is not a 32-bit number");
    const auto buildTs = static_cast<std::int32_t>(session.Content->BuildTs);

    auto services = DataManager::StorageDataManager::Services::Engine(_projectInstaller.MainThread(), *_download);
    auto* preferences = &_projectInstaller.Preferences();
    // Replaces the engine's default with the project's preferences. The pointer is captured by
    // value, so the function stays valid after this method returns, as long as the project
    // installer lives.
    services.Preferences = [preferences]() -> ::Platform::Engine::Preferences& { return *preferences; };
    auto manager = DataManager::StorageDataManager::CreateDatabase(address, session.Lang, contentUrl, std::move(services));

    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker has
    // to be finished first.
    JoinWorker();
    auto run = _run;
    // One flag for each worker, shared with it, so that a new worker does not reset the flag of an
    // old one.
    auto done = std::make_shared<std::atomic<bool>>(false);
    _workerDone = done;
    // The worker reaches this client's main thread through the project's queue: the dispatcher's
    // static belongs to the thread's client context, which a worker thread does not have.
    std::weak_ptr<Network::MainThreadQueue> queue = _projectInstaller.MainThread();
    // The raw this is valid for the worker's whole life because Dispose joins it before the
    // members are destroyed.
    _worker = std::thread([this, run, done, manager, buildTs, queue] {
        {
            std::lock_guard lock(_dbLocker);
            if (!_storageDataManager && !run->Cancelled) {
                manager->Load(
                    buildTs,
                    [run, queue](const std::exception& error) {
                        if (run->Cancelled) return;
                        // Copied now, as the error is only borrowed for this call and the report
                        // runs later on the main thread. Cancelled is then read again there, since
                        // the controller may go in between.
                        const std::string text = error.what();
                        const auto fail = [run, text] {
                            if (!run->Cancelled) OnRequestFailed(std::runtime_error(text));
                        };
                        const auto target = queue.lock();
                        if (!target) return;
                        try {
                            target->Invoke(fail);
                        } catch (const std::exception&) {
                            // The client is going away: nobody is left to show the popup.
                        }
                    },
                    [this, run, manager] {
                        if (run->Cancelled) return;
                        _storageDataManager = manager;
                        // The routine's id is kept so that Dispose can stop a preload that is
                        // under way.
                        run->Preload = _projectInstaller.Driver().Routines().Start(PreloadStorage(run, this, manager));
                    });
            }
        }
        // The last thing the worker does, after the lock is released: from here on it needs
        // nothing from the main thread, and JoinWorker may stop serving the queue.
        done->store(true);
    });
}

::Platform::Engine::Routine LoadingController::PreloadStorage(std::shared_ptr<Run> run, LoadingController* self,
                                                            std::shared_ptr<DataManager::StorageDataManager> manager) {
    auto storage = manager->Storage();
    // Shared because the error callback belongs to the store's own routine and sets it while this
    // one is suspended.
    auto failed = std::make_shared<bool>(false);
    auto& routines = self->_projectInstaller.Driver().Routines();
    run->StorePreload = routines.Start(storage->Preload([run, failed](const std::exception& error) {
        *failed = true;
        if (!run->Cancelled) OnRequestFailed(error);
    }));
    const auto id = run->StorePreload;
    // Looks only at whether the store's routine still runs, which is true of neither success nor
    // failure once it ends; the failed flag tells the two apart.
    co_yield ::Platform::Engine::WaitUntil([&routines, id] { return !routines.IsRunning(id); });
    // A store that failed its preload is never bound: the popup and its reload follow alone.
    if (run->Cancelled || *failed) co_return;
    // Comes before OnStorageLoaded, so the windows and the connection that follow already find the
    // store's data bound.
    self->_projectInstaller.BindStorage(storage);
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::StorageLoading);
    self->OnStorageLoaded();
}

// Two gates stand before the server connection, and each ends the chain with a window. The version
// comes first, so an outdated client is told to update even during maintenance. The minimum itself
// passes: with a minimum of 105, version 105 goes on and 104 stops.
void LoadingController::OnStorageLoaded() {
    const auto& session = *_sessionManager->Session();
    if (GetVersion() < session.Platform.MinClientVersion) {
        // Copied, because the click may come long after this call and should not depend on the
        // session object.
        const std::string store = session.Platform.AppStoreUrl;
        // The gate is final: the window stays for the scene's life, and so does its subscription.
        ScreenTypeExt::OpenWithCallback<Modules::UI::Window>(ScreenType::NewVersion, [this, store](Modules::UI::Window* window) {
            if (window == nullptr) return;
            auto* ok = window->GetButton(Modules::UI::ButtonRole::Ok);
            if (ok == nullptr) return;
            _disposable.Add(ok->Subscribe([store] { ::Platform::Engine::UrlHandler::Open(store); }));
        });
        return;
    }
    // The maintenance flag alone does not stop the client: once the works count as finished it
    // goes on to connect.
    if (session.IsMaintenance && !session.TechWorksFinished()) {
        ScreenTypeExt::Open(ScreenType::TechWorks);
        return;
    }
    Streams::Raise(ProfilerEvent::ProcessStarted, Process::EsrvConnection);
    auto run = _run;
    _esrvManager->Connect(
        session,
        [this, run] {
            if (!run->Cancelled) OnEsrvConnectionSuccess();
        },
        [run](std::exception_ptr error) {
            if (!run->Cancelled) Failed(error);
        });
}

// The open connection still has to be authorised: this sends the login command, which also tells
// whether commands from before are waiting to be replayed.
void LoadingController::OnEsrvConnectionSuccess() {
    ::Platform::Log::Info("#loader# OnEsrvConnectionSuccess");
    const auto& session = *_sessionManager->Session();
    auto command = std::make_shared<Modules::ServerConnection::Commands::AuthCommand>(
        session, _esrvManager->HasCachedCommand(), _projectInstaller.Auth().OpenUdid);
    auto run = _run;
    command->OnSuccess.Add([this, run](const Amf&) {
        if (!run->Cancelled) OnEsrvAuthSuccess();
    });
    const auto fail = [run](const std::string& error) {
        if (!run->Cancelled) OnRequestFailed(std::runtime_error("auth: " + error));
    };
    // A refusal by the server and a broken transport end in the same report. All handlers are
    // added before Send, so an early answer is not missed.
    command->OnError.Add(fail);
    command->OnTransportError.Add(fail);
    command->Send();
}

void LoadingController::OnEsrvAuthSuccess() {
    ::Platform::Log::Info("#loader# OnEsrvAuthSuccess");
    _projectInstaller.BindUserInfoDependencies();
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::EsrvConnection);
    // Unanswered commands are replayed first, and the app is then reloaded instead of going on to
    // the base, so that it starts from a state which includes them.
    if (_esrvManager->HasCachedCommand()) {
        auto run = _run;
        auto esrv = _esrvManager;
        // Cleared only once the replay has resolved: a failed replay keeps what was not answered.
        _esrvManager->SendCachedCommand()
            .Then([run, esrv] {
                if (run->Cancelled) return;
                esrv->ClearCachedCommand();
                Streams::Raise(SyncEvent::ReloadApp);
            })
            .Catch([run](std::exception_ptr error) {
                if (!run->Cancelled) Failed(error);
            });
        return;
    }
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::AppLoading);
    Streams::Raise(UiEvent::LoadBase);
}

// Waits for the worker without blocking its requests to the main thread: a plain join would leave
// both waiting for each other. Has to be called on the main thread, as it runs queued work. That
// work can include this controller's own callbacks, which is why Dispose sets Cancelled
// beforehand.
void LoadingController::JoinWorker() {
    if (!_worker.joinable()) return;
    // The worker may wait on the main thread (preferences, resources): serve it while joining.
    const auto& queue = _projectInstaller.MainThread();
    while (_workerDone && !_workerDone->load()) {
        if (queue) queue->Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _worker.join();
}

// Can be called more than once; the destructor calls it too.
void LoadingController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _run->Cancelled = true;
    auto& routines = _projectInstaller.Driver().Routines();
    // The ids that are 0 were never started or have been stopped already.
    for (auto id : {_run->OpenIdWatch, _run->Preload, _run->StorePreload})
        if (id != 0) routines.Stop(id);
    _alertDisposable.Dispose();
    _disposable.Dispose();
    // Existing does not create the SDK just to clear it, and the comparison spares a delegate that
    // another controller has set since.
    if (auto* sdk = ::Platform::Publisher::PublisherSdk::Existing(); sdk != nullptr && sdk->ConsentDelegate() == this)
        sdk->SetConsentDelegate(nullptr);
    // The worker uses the lock and other members, so it must have ended before the destructor goes
    // on to destroy them.
    JoinWorker();
}

}  // namespace ORV::Loader
