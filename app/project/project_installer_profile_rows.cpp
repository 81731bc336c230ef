// The project installer's first rows: the installer and its container, the profile, formulas,
// the tutorial, the app context and the publisher's services.
#include "app/project/project_installer.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_type_ext.h"

#include <utility>

#include "app/publisher/kvad_manager.h"
#include "app/publisher/support_manager.h"
#include "app/tutorial/tutorial_manager.h"
#include "core/env/app_context.h"
#include "core/env/formula_manager.h"
#include "core/seams/project_app_context.h"
#include "core/seams/user_profile.h"
#include "core/utils/platform_utils.h"
#include "data/profile/prefs_data_store.h"
#include "data/profile/user_info.h"
#include "net/api/auth.h"
#include "net/api/logger.h"
#include "net/esrv/profile_requests_binder.h"
#include "platform/engine/preferences.h"

namespace ORV::Project {
namespace {

using ::Platform::DI::DiContainer;
using ::Platform::DI::Laziness;

// What the UI reads of the profile.
class UserProfileView final : public IUserProfile {
public:
    explicit UserProfileView(std::shared_ptr<Data::UserInfo> user) : _user(std::move(user)) {}
    ::Platform::Reactive::ReactiveProperty<std::int32_t>& Id() override { return _user->Id; }

private:
    std::shared_ptr<Data::UserInfo> _user;
};

}  // namespace

std::shared_ptr<AppContext> ProjectInstaller::BindProfileRows(DiContainer& container) {
    _auth = std::make_unique<Loader::Auth>();
    _auth->AuthUrl = Loader::Auth::ResolveAuthUrl(_environment.Arguments, _environment.BuildSettingsAuthUrl);
    _logger = std::make_unique<ServerApi::Logger>();
    _waiting.Open = [] { Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::Waiting); };
    _waiting.Close = [] { Modules::UI::ScreenTypeExt::Close(Modules::UI::ScreenType::Waiting); };

    ::Platform::Engine::Preferences& preferences = *_environment.Preferences;

    // 1. The installer itself; 2. the project container.
    container.BindInstance<ProjectInstaller>(std::shared_ptr<ProjectInstaller>(std::shared_ptr<void>(), this));
    container.BindInstance<ProjectContainer>(std::make_shared<ProjectContainer>(ProjectContainer{&container}));
    // 3. The profile, also as what the UI reads of it, and its server requests.
    container.BindInstance<Data::IProfileRequests>(std::make_shared<Loader::ProfileRequestsBinder>());
    container.BindSingle<Data::UserInfo>([&preferences](DiContainer& c) {
        auto user = std::make_shared<Data::UserInfo>();
        user->SetRequests(c.Resolve<Data::IProfileRequests>().get());
        // The local preferences stored by an earlier run, and where they are saved.
        auto prefs = std::make_shared<Data::PrefsDataStore>(preferences);
        user->Initialize(prefs.get(), Project::Utils::GetSystemLanguageCode());
        user->SetPrefsStore(std::move(prefs));
        return user;
    });
    container.BindSingle<IUserProfile>([](DiContainer& c) { return std::make_shared<UserProfileView>(c.Resolve<Data::UserInfo>()); });
    // 4. Formulas; 5. the tutorial; 6. the app context, reachable outside the containers too.
    container.BindSingle<FormulaManager>([](DiContainer&) { return std::make_shared<FormulaManager>(); });
    container.BindSingle<TutorialManager>(
        [](DiContainer& c) { return std::make_shared<TutorialManager>(c.Resolve<Data::TutorialSettings>()); });
    auto appContext = std::make_shared<AppContext>();
    container.BindInstance<AppContext>(appContext);
    ProjectAppContext::Install(appContext);
    // 7. The publisher's support widget, made at start-up; 8. its SDK glue, made when the loader
    // first asks for it.
    container.BindSingle<Tools::KVAD::SupportManager>([](DiContainer&) { return std::make_shared<Tools::KVAD::SupportManager>(); },
                                                      Laziness::NonLazy);
    container.BindSingle<Tools::KVAD::KvadManager>(
        [this](DiContainer&) { return Tools::KVAD::KvadManager::FromBuildSettings(StoreBuild()); });
    return appContext;
}

}  // namespace ORV::Project
