// The project installer's rows of the servers and the scenes: the session, the event-server
// session and its controller, the hub's pump, the profile push reader and the scene changes.
#include "app/project/project_installer.h"

#include <optional>
#include <string>
#include <utility>

#include "app/esrv/esrv_controller.h"
#include "app/payments/kvad_bank_controller.h"
#include "app/payments/payments_controller.h"
#include "app/profile/esrv_user_info_controller.h"
#include "app/project/project_controller.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "core/env/app_context.h"
#include "core/events/streams_controller.h"
#include "core/seams/session_view.h"
#include "data/profile/user_info.h"
#include "net/api/session_manager.h"
#include "net/esrv/esrv_connection.h"
#include "net/esrv/esrv_manager.h"
#include "platform/engine/frame_driver.h"
#include "platform/relay/room_client.h"

namespace ORV::Project {
namespace {

using ::Platform::DI::DiContainer;
using ::Platform::DI::Laziness;

// What the UI reads of the session.
class SessionView final : public ISessionView {
public:
    explicit SessionView(std::shared_ptr<ServerApi::SessionManager> sessions) : _sessions(std::move(sessions)) {}
    std::optional<std::string> EventServerHost() const override {
        const auto& session = _sessions->Session();
        if (!session || session->Esrv.Host.empty()) return std::nullopt;
        return session->Esrv.Host;
    }

private:
    std::shared_ptr<ServerApi::SessionManager> _sessions;
};

}  // namespace

void ProjectInstaller::BindServerRows(DiContainer& container) {
    auto& scenes = _environment.Driver->Scenes();
    const ::Platform::IClock& clock = *_environment.Clock;
    ::Platform::Engine::Preferences& preferences = *_environment.Preferences;

    // 9. The session; 10. the event-server session, over the connection factory of row 22.
    container.BindSingle<ServerApi::SessionManager>([this](DiContainer&) { return std::make_shared<ServerApi::SessionManager>(*_auth); });
    container.BindSingle<ISessionView>(
        [](DiContainer& c) { return std::make_shared<SessionView>(c.Resolve<ServerApi::SessionManager>()); });
    container.BindSingle<Loader::EsrvManager>([this, &clock, &preferences](DiContainer& c) {
        return std::make_shared<Loader::EsrvManager>(*c.Resolve<Loader::EsrvConnection::Factory>(), clock, preferences, &_waiting);
    });
    // 11. The debug console host.
    if (_setup.Developer.ConsoleHost) _setup.Developer.ConsoleHost(container);
    // 12. The store bank; 13. payments.
    container.BindSingle<Tools::KVAD::KvadBankController>(
        [this](DiContainer& c) {
            return std::make_shared<Tools::KVAD::KvadBankController>(c.Resolve<Data::UserInfo>(), StoreBuild(),
                                                                     _environment.Driver->Routines());
        },
        ::Platform::DI::Laziness::NonLazy);
    container.BindSingle<PaymentsController>(
        [this](DiContainer& c) {
            return std::make_shared<PaymentsController>(c.Resolve<Data::UserInfo>(), c.Resolve<Tools::KVAD::KvadBankController>(),
                                                        StoreBuild());
        },
        ::Platform::DI::Laziness::NonLazy);
    // 14. The event-server controller; 15. the hub's pump; 16. the profile push reader;
    // 17. the scene changes.
    container.BindSingle<EsrvController>(
        [](DiContainer& c) { return std::make_shared<EsrvController>(c.Resolve<Loader::EsrvManager>()); }, Laziness::NonLazy);
    container.BindSingle<Modules::Streams::Core::StreamsController>(
        [&clock](DiContainer&) { return std::make_shared<Modules::Streams::Core::StreamsController>(clock); }, Laziness::NonLazy);
    container.BindSingle<EsrvUserInfoController>(
        [](DiContainer& c) { return std::make_shared<EsrvUserInfoController>(c.Resolve<Data::UserInfo>()); }, Laziness::NonLazy);
    container.BindSingle<ProjectController>(
        [this, &scenes](DiContainer& c) {
            ProjectController::CoreGameplayLoad roomWide;
            if (auto* relay = _environment.Relay) {
                // The room's master asks the relay; the relay has every client of the room load it.
                roomWide = [relay] {
                    if (relay->IsMasterClient()) relay->LoadLevel(std::string(Battle::Controllers::CoreGameplaySceneName));
                };
            }
            return std::make_shared<ProjectController>(scenes, c.Resolve<AppContext>(), std::move(roomWide));
        },
        Laziness::NonLazy);
}

}  // namespace ORV::Project
