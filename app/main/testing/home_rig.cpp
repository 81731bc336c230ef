/*
 * Builds a home flow ready to run, with the popups' usual conditions set to a quiet starting
 * state, and offers small functions that each change one condition. A test makes a rig, applies
 * its givens, drives the controller and reads the journal. The server time and the popup switch
 * are process-wide, so they are shared by rigs and not owned by one.
 */
#include "app/main/testing/home_rig.h"

#include "app/tutorial/tutorial_manager.h"
#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/facts/tweaks.h"
#include "data/profile/offer_info.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_info.h"
#include "data/tutorial/tutorial_settings.h"
#include "net/api/auth.h"
#include "net/api/session_manager.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project::Testing {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;

// Members are built in the order they are declared, so the controller comes after what it takes.
// The journal is declared first and the subscriptions last: they go first on destruction, while
// the journal they write to still exists.
HomeRig::HomeRig(bool leagues)
    : Store(std::make_shared<Data::Storage>()),
      User(std::make_shared<Data::UserInfo>()),
      Auth(std::make_unique<ORV::Loader::Auth>()),
      Sessions(std::make_shared<ServerApi::SessionManager>(*Auth)),
      Screens(std::make_shared<HomeScreensStandIn>(Log)),
      App(std::make_shared<AppContext>()),
      Controller{User,
                 Store,
                 std::make_shared<TutorialManager>(std::make_shared<Data::TutorialSettings>()),
                 App,
                 Sessions,
                 Screens,
                 Driver.Routines()} {
    ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(HomeNow));
    if (leagues) {
        Data::Testing::FillProfileTestStore(*Store);
    } else {
        Store->AddFileBinary("skills", Data::Testing::Rows({Obj({{"id", 2}, {"code", "LEAGUE_RATING_MAX"}})}));
        // The minimum phase of 3 lies below the phase 10 given to the user further down.
        Store->AddFileBinary("battlePassSettings", Obj({{"id", 1}, {"minTutorialPhaseIndex", 3}}));
    }
    Store->PrepareSpecialContent();
    // The user gets a raw pointer, so the store must live as long as the user reads it.
    User->SetStorage(Store.get());
    User->TutorialPhaseIndex.SetValue(10);
    // Equal to the current server time; Daily moves it one day back.
    User->DailyRewardsTime.SetValue(Utils::CreateFromUnixTime(HomeNow));
    User->RatingMax().SetValue(50);
    Sessions->Parse(R"({"content": {"content_url": "https://c/"}, "settings": {}})");
    // Both subscriptions are made before Initialize, so that a screen or offer event raised during
    // it reaches the journal.
    subscriptions.push_back(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
        UiEvent::OpenScreen,
        [this](const Modules::UI::UIController::ScreenQuery& query) { Log.push_back(Modules::UI::EnumText(query.ScreenType)); }));
    subscriptions.push_back(Streams::Subscribe<std::vector<std::shared_ptr<Data::OfferInfo>>>(
        UiEvent::ShowOffersChain, [this](const std::vector<std::shared_ptr<Data::OfferInfo>>& offers) {
            Log.push_back("offers " + std::to_string(offers.size()));
        }));
    Controller.Initialize();
}

// The switch outlives the rig, so without this reset one test's SkipPopups would carry over to the
// next.
HomeRig::~HomeRig() { Data::Tweaks::Instance()->SkipPopupsOnStart = false; }

void Daily(HomeRig& rig) { rig.User->DailyRewardsTime.SetValue(Utils::CreateFromUnixTime(HomeNow - 86400)); }
void League(HomeRig& rig) { rig.User->RatingMax().SetValue(250); }
void Offer(HomeRig& rig) {
    // Both values are absolute times: 1699999990 and 1700001000, on either side of the rig's
    // start.
    rig.User->UpdateOffers(Obj({{"1", Obj({{"cooldown", HomeNow - 10}, {"duration", HomeNow + 1000}})}}));
}
void Season(HomeRig& rig) {
    // Creates an empty list first, because the optional may hold none to push into.
    rig.User->LastLeagueSeasonReward.emplace();
    rig.User->LastLeagueSeasonReward->push_back(
        std::make_shared<Data::BonusInfo>(rig.Store.get(), Obj({{"choice", "money"}, {"money", 3}, {"moneyType", 1}})));
}
void TechWorks(HomeRig& rig) {
    // Relative to HomeNow, the maintenance starts after 100 seconds and ends after 3600.
    rig.Sessions->Parse(R"({"content": {"content_url": "https://c/"}, "settings": {}, "isMaintenance": true,
        "maintenanceStartTime": 1700000100, "maintenanceEndTime": 1700003600})");
}
void Chest(HomeRig& rig) { rig.Screens->NewChest = true; }
void SkipPopups(HomeRig&) { Data::Tweaks::Instance()->SkipPopupsOnStart = true; }

}  // namespace ORV::Project::Testing
