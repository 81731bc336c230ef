#pragma once
// The home flow of a logged-in player: sets the app phase when the base or battle scene is up,
// sends the fast ping, and when the base scene has come up chooses between the tutorial fight
// and the home tab followed, in a fixed order, by the start-up popups. It also defers a server
// reset while a battle runs, pings the event server when focus comes back, and shows the
// season-end rewards. One per main context (one per event-server login). Main thread.

#include <cstdint>
#include <memory>

#include "platform/di/initializable.h"
#include "ui/binding/screen_type.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class Storage;
class UserInfo;
class TutorialPhaseConf;
}  // namespace ORV::Data
namespace ServerApi {
class SessionManager;
}
namespace Platform::Engine {
class RoutineRunner;
}

namespace ORV::Project {

class AppContext;
class IHomeScreens;
class TutorialManager;

class MainController final : public ::Platform::DI::IInitializable, public ::Platform::Reactive::IDisposable {
public:
    // `homeScreens` may be null (no screens layer). The real time is seconds since start-up.
    MainController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage,
                   std::shared_ptr<TutorialManager> tutorialManager, std::shared_ptr<AppContext> appContext,
                   std::shared_ptr<ServerApi::SessionManager> sessionManager, std::shared_ptr<IHomeScreens> homeScreens,
                   ::Platform::Engine::RoutineRunner& routines);
    ~MainController() override;

    void Initialize() override;
    void Dispose() override;

    void ShowHome();
    // True when it started the tutorial fight.
    bool StartTutorialIfNeed(bool discardBaseTutorial);
    void ShowSeasonLeagueRewardsIfNeeded();

private:
    void OnBaseLoaded();
    void OnBattleLoaded();
    void OnScreenActivated(Modules::UI::ScreenType screen);
    void OnFocusChanged(bool focus);
    void SendFastPing();
    void ShowOffersChain();
    std::shared_ptr<const Data::TutorialPhaseConf> CurrentPhase() const;

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<Data::Storage> _storage;
    std::shared_ptr<TutorialManager> _tutorialManager;
    std::shared_ptr<AppContext> _appContext;
    std::shared_ptr<ServerApi::SessionManager> _sessionManager;
    std::shared_ptr<IHomeScreens> _homeScreens;
    ::Platform::Engine::RoutineRunner& _routines;
    bool _reloadOnBattleFinish = false;
    bool _techWorksShown = false;
    float _lastUnfocusTime = 0.0f;
    std::uint64_t _splashWait = 0;
    ::Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Project
