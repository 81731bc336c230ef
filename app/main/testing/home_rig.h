#pragma once
// The main controller's home flow of one test over the profile test store, on a frame driver of
// a hand-driven clock: the screens' open requests and the offer chain go to one journal (Log),
// and the givens below make a popup due. Out of line, so that a test of the flow does not build
// the screen manager's and the store's templates.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main/main_controller.h"
#include "app/seams/home_screens.h"
#include "platform/engine/frame_driver.h"
#include "platform/reactive/disposable.h"
#include "platform/time/clock.h"

namespace ORV::Loader {
class Auth;
}

namespace ORV::Project::Testing {

using Journal = std::vector<std::string>;

// The server time every rig starts at.
inline constexpr double HomeNow = 1'700'000'000;

class HomeScreensStandIn final : public IHomeScreens {
public:
    explicit HomeScreensStandIn(Journal& journal) : _journal(journal) {}
    void ActivateTab(MainMenuTabs tab) override { _journal.push_back(tab == MainMenuTabs::Home ? "tab Home" : "tab other"); }
    bool NeedShowNewChestPopup(Data::Storage&, Data::UserInfo&) override { return NewChest; }
    bool NewChest = false;

private:
    Journal& _journal;
};

struct HomeRig {
    // Without leagues: a store whose league list is empty.
    explicit HomeRig(bool leagues = true);
    ~HomeRig();
    HomeRig(const HomeRig&) = delete;
    HomeRig& operator=(const HomeRig&) = delete;

    Journal Log;
    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    std::shared_ptr<Data::Storage> Store;
    std::shared_ptr<Data::UserInfo> User;
    std::unique_ptr<ORV::Loader::Auth> Auth;
    std::shared_ptr<ServerApi::SessionManager> Sessions;
    std::shared_ptr<HomeScreensStandIn> Screens;
    std::shared_ptr<AppContext> App;
    MainController Controller;
    std::vector<::Platform::Reactive::Disposable> subscriptions;
};

using Given = std::function<void(HomeRig&)>;

// What makes each popup due.
void Daily(HomeRig& rig);
void League(HomeRig& rig);
void Offer(HomeRig& rig);
void Season(HomeRig& rig);
void TechWorks(HomeRig& rig);
void Chest(HomeRig& rig);
void SkipPopups(HomeRig& rig);

}  // namespace ORV::Project::Testing
