/*
 * Turns scene, screen, focus and server events into the steps that follow a login. A loaded base
 * scene either raises a postponed reload or sends a ping and starts a routine that calls ShowHome
 * once the splash screen has closed. ShowHome works out what is due, lets StartTutorialIfNeed take
 * over with a fight, and otherwise opens the home tab and the popups. The app phase written by the
 * scene handlers steers the reset, season-end and focus handlers. Marks in the user's preferences,
 * the user's data and this object keep popups already shown from coming back too soon.
 */
#include "app/main/main_controller.h"

// First: these headers name ::Platform from inside ORV::Project, which BuildConfig's enumeration
// Platform would hide.
#include "ui/screens/screen_type_ext.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/seams/home_screens.h"
#include "core/amf/amf.h"
#include "app/seams/reward_context.h"
#include "app/seams/watch_list.h"
#include "app/tutorial/tutorial_manager.h"
#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/events/process.h"
#include "core/events/profiler_event.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/facts/tweaks.h"
#include "data/profile/bank_lootbox_info.h"
#include "data/profile/offer_info.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/leagues.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/offers_settings.h"
#include "data/tutorial/tutorial_settings.h"
#include "net/api/session_manager.h"
#include "net/commands/account_commands.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Project {

using Modules::Streams::Process;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;

namespace {

::Platform::Engine::Routine WaitSplashThen(std::shared_ptr<bool> alive, MainController* self) {
    co_yield ::Platform::Engine::WaitUntil([] { return !ScreenTypeExt::IsOpened(ScreenType::LoadingSplashScreen); });
    // The wait can outlast the controller, and `self` is a plain pointer. It may be used only
    // while the flag, which Dispose turns false, is still true.
    if (*alive) self->ShowHome();
}

}  // namespace

MainController::MainController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Data::Storage> storage,
                               std::shared_ptr<TutorialManager> tutorialManager, std::shared_ptr<AppContext> appContext,
                               std::shared_ptr<ServerApi::SessionManager> sessionManager,
                               std::shared_ptr<IHomeScreens> homeScreens, ::Platform::Engine::RoutineRunner& routines)
    : _userInfo(std::move(userInfo)),
      _storage(std::move(storage)),
      _tutorialManager(std::move(tutorialManager)),
      _appContext(std::move(appContext)),
      _sessionManager(std::move(sessionManager)),
      _homeScreens(std::move(homeScreens)),
      _routines(routines) {}

MainController::~MainController() { Dispose(); }

void MainController::Initialize() {
    // Both carry the push's value, which is not read: the subscription takes it all the same.
    _disposable.Add(Streams::Subscribe<Amf>(SyncEvent::AppReset, [this](const Amf&) {
        // A reload now would break off the battle, so the reset is only remembered and
        // OnBaseLoaded raises it. Several resets during one battle still lead to one reload.
        if (_appContext->AppPhase.Value() == AppPhase::Battle) {
            _reloadOnBattleFinish = true;
            return;
        }
        Streams::Raise(SyncEvent::ReloadApp);
    }));
    _disposable.Add(Streams::Subscribe<Amf>(SyncEvent::SeasonEnd, [this](const Amf&) {
        // When this does not hold, nothing is lost: the rewards stay on the user, and the next
        // ShowHome finds them.
        if (_appContext->AppPhase.Value() == AppPhase::Base && !ScreenTypeExt::IsOpened(ScreenType::SearchOpponent))
            ShowSeasonLeagueRewardsIfNeeded();
    }));
    _disposable.Add(Streams::Subscribe(SceneEvent::BattleLoaded, [this] { OnBattleLoaded(); }));
    _disposable.Add(Streams::Subscribe(SceneEvent::BaseLoaded, [this] { OnBaseLoaded(); }));
    _disposable.Add(Streams::Subscribe<ScreenType>(UiEvent::ScreenActivated, [this](const ScreenType& screen) { OnScreenActivated(screen); }));
    _disposable.Add(Streams::Subscribe<bool>(UiEvent::AppFocusChanged, [this](const bool& focus) { OnFocusChanged(focus); }));
    _disposable.Add(Streams::Subscribe<bool>(UiEvent::AppPausedChanged, [](const bool& paused) {
        ::Platform::Log::Info(std::string("OnApplicationPaused: ") + (paused ? "True" : "False"));
    }));
    _disposable.Add(_appContext->TopScreen.Subscribe(
        [](const ScreenType& screen) { IWatchList::Publish("TopScreen", Modules::UI::EnumText(screen)); }));
    const auto& session = _sessionManager->Session();
    IWatchList::Publish("Esrv", session ? session->Esrv.Host : std::string());
}

void MainController::Dispose() {
    _disposable.Dispose();
    // The id is set to 0 as it is handed over, so the destructor's call after an explicit Dispose
    // does not stop the routine twice.
    if (_splashWait != 0) _routines.Stop(std::exchange(_splashWait, 0));
}

void MainController::OnBaseLoaded() {
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::BaseSceneLoading);
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::AppReloading);
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::LanguageChanging);
    // This must read the phase before the next line overwrites it. Battle here means the player is
    // coming back from a fight, and the splash opened now is what the routine below waits for.
    if (_appContext->AppPhase.Value() == AppPhase::Battle) ScreenTypeExt::Open(ScreenType::LoadingSplashScreen);
    _appContext->AppPhase.SetValue(AppPhase::Base);
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::Launching);
    if (_reloadOnBattleFinish) {
        // Cleared before the reload is raised, so that a later base load goes on to the ping and
        // the home flow. The return leaves both out for a scene that is about to be reloaded.
        _reloadOnBattleFinish = false;
        Streams::Raise(SyncEvent::ReloadApp);
        return;
    }
    SendFastPing();
    // Without this, a second base load during the wait would leave two routines running and
    // ShowHome would be called twice.
    if (_splashWait != 0) _routines.Stop(_splashWait);
    auto alive = std::make_shared<bool>(true);
    // Tied to the subscriptions, so disposing them also tells a waiting routine that the
    // controller is gone.
    _disposable.Add(::Platform::Reactive::MakeDisposable([alive] { *alive = false; }));
    _splashWait = _routines.Start(WaitSplashThen(alive, this));
}

void MainController::OnBattleLoaded() {
    _appContext->AppPhase.SetValue(AppPhase::Battle);
    Streams::Raise(ProfilerEvent::ProcessFinished, Process::Launching);
}

// Null stands for a finished tutorial, and the callers then start nothing. The index is tested for
// a negative value before the cast, which would turn -1 into a huge number.
std::shared_ptr<const Data::TutorialPhaseConf> MainController::CurrentPhase() const {
    const auto& phases = _tutorialManager->TutorialPhases();
    const std::int32_t index = _userInfo->TutorialPhaseIndex.Value();
    // Out of range either way: the tutorial is over.
    if (index < 0 || static_cast<std::size_t>(index) >= phases.size()) return nullptr;
    return phases[static_cast<std::size_t>(index)].Get();
}

// Only a fight that starts at once gives true and replaces the home flow. A fight that waits for a
// click does nothing here. Any other phase is announced unless `discardBaseTutorial` holds it back
// in favour of a due popup, and the result is still false, so that the home tab opens. A held back
// Base phase is raised by OnScreenActivated when Home becomes active.
bool MainController::StartTutorialIfNeed(bool discardBaseTutorial) {
    const auto phase = CurrentPhase();
    if (!phase) return false;
    if (phase->PhaseType == Data::PhaseType::Fight) {
        if (phase->WaitFightClick) return false;
        ScreenTypeExt::Open(ScreenType::LoadingSplashScreen);
        Streams::Raise(UiEvent::StartTutorialFight, phase);
        return true;
    }
    if (!discardBaseTutorial) Streams::Raise(UiEvent::ActivateBaseTutorial, phase);
    return false;
}

void MainController::ShowHome() {
    auto& user = *_userInfo;
    const bool tutorialDone = user.IsHardTutorialComplete();
    const auto now = ServerTime::UtcNow();
    // Compared with the start of the current UTC day, not with 24 hours passed: a time of 23:50
    // yesterday is already due at 00:05 today.
    const bool dailyDue = tutorialDone && user.DailyRewardsTime.Value() < now.Date();
    const ServerData::Leagues* league = _storage->FindLeagueByRating(user.RatingMax().Value());
    bool newLeague = false;
    if (league != nullptr) {
        const auto& sorted = _storage->SortedLeagues();
        const auto& highlighted = user.PrefsData.HighlightedLeagues;
        const std::int32_t id = league->GetUniqueId();
        const bool shown = highlighted && std::find(highlighted->begin(), highlighted->end(), id) != highlighted->end();
        // The first league in sorted order is never announced, since it is the starting point and
        // not a step up. A missing list of highlighted leagues counts as none shown yet.
        newLeague = !sorted.empty() && sorted.front() != league && !shown;
    }
    const auto offers = user.GetCurrentOffersList(now);
    const bool offersDue = !offers.empty() && tutorialDone;
    const bool seasonDue = user.LastLeagueSeasonReward && !user.LastLeagueSeasonReward->empty();
    const auto& session = _sessionManager->Session();
    const bool techWorksDue = !_techWorksShown && tutorialDone && session && !session->TechWorksFinished();
    const bool newChestDue = _homeScreens && _homeScreens->NeedShowNewChestPopup(*_storage, user);
    const auto lootbox = user.GetLootboxToShow();

    // Everything due is worked out before this call, because any one of them holds back the base
    // tutorial. If a fight starts, nothing has been opened or marked as shown, so the popups
    // remain due for the next ShowHome.
    if (StartTutorialIfNeed(lootbox || dailyDue || newLeague || offersDue || seasonDue || newChestDue || techWorksDue)) return;
    if (_homeScreens) {
        _homeScreens->ActivateTab(MainMenuTabs::Home);
    } else {
        ScreenTypeExt::Open(ScreenType::Home);
    }
    if (newChestDue) ScreenTypeExt::Open(ScreenType::NewChestPopup);
    // The tweak holds back the offers, the daily bonus and the technical works, but not the chest,
    // league, season or lootbox screens. What it holds back is not marked as shown.
    const bool skipPopups = Data::Tweaks::Instance()->SkipPopupsOnStart;
    if (offersDue && !skipPopups) ShowOffersChain();
    if (newLeague) {
        ScreenTypeExt::Open(ScreenType::NewLeague, league);
        // The id is only put into the preferences in memory; the event below asks for them to be
        // saved. A save made by the offer chain comes earlier and does not contain it.
        auto& highlighted = user.PrefsData.HighlightedLeagues;
        if (!highlighted) highlighted.emplace();
        highlighted->push_back(league->GetUniqueId());
        Streams::Raise(UiEvent::SaveUserPrefs);
    }
    if (seasonDue) ShowSeasonLeagueRewardsIfNeeded();
    if (dailyDue && !skipPopups) ScreenTypeExt::Open(ScreenType::DailyBonus);
    if (techWorksDue && !skipPopups) {
        ScreenTypeExt::Open(ScreenType::TechWorks);
        _techWorksShown = true;
    }
    if (lootbox) {
        // Asked for again, since the steps above ran after the first answer; if nothing is left to
        // show, no reward opens.
        const auto shown = user.GetLootboxToShow();
        if (shown) {
            RewardContext context(shown->Bonuses, _storage.get());
            if (const auto* item = shown->BankItemStatic) {
                if (const auto* bonus = item->BonusBuy()) {
                    // The first element that is a lootbox decides and ends the search. The bank
                    // item is set only when such an element exists, while the lootbox id also
                    // needs its row.
                    for (const auto& element : bonus->Elements) {
                        const auto* data = element ? element->Data.get() : nullptr;
                        const auto* chest = data != nullptr ? data->DataAsLootbox() : nullptr;
                        if (chest == nullptr) continue;
                        context.BankItem = item;
                        if (const auto* row = chest->LootboxId()) context.LootboxId = row->Id;
                        break;
                    }
                }
            }
            ScreenTypeExt::Open(ScreenType::Reward, context);
        }
    }
}

// Two parallel lists hold an offer id and the second until which that offer waits, at the same
// index. An offer is taken when it has no entry or its time has passed. With a cooldown of 600, an
// offer shown at 1000 gets 1600: it still waits at 1600 and is taken again at 1601.
void MainController::ShowOffersChain() {
    auto& user = *_userInfo;
    const auto now = ServerTime::UtcNow();
    const std::int32_t nowSeconds = Utils::GetUnixTimeStamp(now);
    const auto* settings = _storage->OffersSettings();
    // The sign of the setting is ignored, so -600 and 600 give the same wait; without settings the
    // wait is 0.
    const std::int32_t cooldown = settings != nullptr ? std::abs(settings->DisplayCooldown) : 0;
    const std::int32_t until = Utils::GetUnixTimeStamp(now.AddSeconds(cooldown));
    auto& ids = user.PrefsData.OffersDisplayResetTimeId;
    auto& times = user.PrefsData.OffersDisplayResetTime;
    if (!ids) ids.emplace();
    if (!times) times.emplace();
    if (ids->size() != times->size()) {
        // Changed outside the game: no index may be read past either list.
        ::Platform::Log::Warning("#app# the offers' display reset lists differ in length (" + std::to_string(ids->size()) +
                                 " and " + std::to_string(times->size()) + "): both cut to the shorter");
        const auto shorter = std::min(ids->size(), times->size());
        ids->resize(shorter);
        times->resize(shorter);
        // Saved at once, because the save at the end is skipped when no offer is taken.
        user.SavePrefs();
    }
    std::vector<std::shared_ptr<Data::OfferInfo>> taken;
    for (const auto& [slot, offer] : user.GetCurrentOffersList(now)) {
        if (!offer) continue;
        const auto found = std::find(ids->begin(), ids->end(), offer->OfferId);
        if (found == ids->end()) {
            ids->push_back(offer->OfferId);
            times->push_back(until);
            taken.push_back(offer);
            continue;
        }
        // The position found among the ids is valid for the times as well: the lists are equally
        // long by now, and new entries are added to both.
        auto& resetAt = (*times)[static_cast<std::size_t>(found - ids->begin())];
        if (resetAt >= nowSeconds) continue;
        resetAt = until;
        taken.push_back(offer);
    }
    if (!taken.empty()) user.SavePrefs();
    // Raised even with an empty list, so subscribers must cope with no offers.
    Streams::Raise(UiEvent::ShowOffersChain, taken);
}

void MainController::ShowSeasonLeagueRewardsIfNeeded() {
    auto& user = *_userInfo;
    if (!user.LastLeagueSeasonReward || user.LastLeagueSeasonReward->empty()) return;
    // Rewards already on screen are left alone, and the season's stay on the user for a later
    // call.
    if (ScreenTypeExt::IsOpened(ScreenType::Reward)) return;
    RewardContext context(*user.LastLeagueSeasonReward, _storage.get());
    const ServerData::Leagues* league = user.LastLeagueSeason();
    if (league != nullptr) {
        if (const auto* chest = league->EndSeasonLootbox()) context.LootboxId = chest->Id;
        context.LastLeagueSeason = league;
    }
    // The context has to be built from the rewards before they are cleared. Clearing them before
    // the screen opens means a second call, from the event or from ShowHome, finds nothing and
    // cannot show them twice.
    user.LastLeagueSeasonReward.reset();
    ScreenTypeExt::Open(ScreenType::Reward, context);
}

void MainController::OnScreenActivated(ScreenType screen) {
    if (screen != ScreenType::Home) return;
    const auto phase = CurrentPhase();
    // Also covers the phase that ShowHome held back behind a popup, as this looks at the phase
    // afresh each time Home is activated.
    if (phase && phase->PhaseType == Data::PhaseType::Base) Streams::Raise(UiEvent::ActivateBaseTutorial, phase);
}

void MainController::OnFocusChanged(bool focus) {
    ::Platform::Log::Info(std::string("OnApplicationFocus: ") + (focus ? "True" : "False"));
    const auto now = static_cast<float>(::Platform::Engine::Time::RealtimeSinceStartup());
    if (!focus) {
        _lastUnfocusTime = now;
        return;
    }
    // A short absence from a battle sends nothing: 5 seconds away gives no ping, exactly 10 or
    // more gives one. In the base phase even one second is enough.
    if (_appContext->AppPhase.Value() == AppPhase::Battle && now - _lastUnfocusTime < 10.0f) return;
    SendFastPing();
}

void MainController::SendFastPing() {
    auto ping = std::make_shared<Modules::ServerConnection::Commands::FastPingCommand>();
    // Added before Send so that an early failure is reported too. The handler captures nothing and
    // may therefore run after the controller is gone.
    ping->OnTransportError.Add([](const std::string&) { Streams::Raise(UiEvent::NetworkError); });
    ping->Send();
}

}  // namespace ORV::Project
