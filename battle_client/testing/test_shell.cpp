#include "battle_client/testing/test_shell.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/digest/state_digest.h"
#include "battle/loop/battle_simulation.h"
#include "core/events/server_event.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/results/fight_results_manager.h"
#include "battle/results/fight_screen_contexts.h"
#include "battle/stats/metric_utils.h"
#include "battle/units/unit_handle.h"
#include "core/events/sync_event.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "battle_client/testing/internal/test_shell_battle.h"
#include "core/env/app_context.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/time.h"
#include "platform/relay/room_client.h"
#include "ui/screens/click_info.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

// Shared by the registration and the LoadBase handler, which have to agree on the name for the
// load to find its builder.
inline constexpr const char* BaseSceneName = "Base";

// The driver is checked before any hook is set, so the throw leaves nothing registered. The order
// after that matters too: the shell becomes tickable last, when its scenes and subscriptions are
// in place.
TestShell::TestShell(Platform::DI::DiContainer& main, Platform::Relay::IRoomClient& relay, BattleSetupMaker makeSetup)
    : _main(main), _relay(relay), _makeSetup(std::move(makeSetup)), _battle(std::make_unique<Battle>()) {
    auto* driver = Platform::Engine::FrameDriver::Current();
    if (driver == nullptr) throw std::logic_error("TestShell: no frame driver");
    CustomPhotonTypesProvider::Register(_relay);
    // What the login would have given the profile the client controller announces.
    auto user = _main.Resolve<ORV::Data::UserInfo>();
    // A nick that is already set stays; with an empty one, id 7 becomes "player 7".
    if (user->Nick.Value().empty()) user->Nick.SetValue("player " + std::to_string(user->Id.Value()));
    // The lookup comes first so that a rating already in the profile keeps its value, even a low
    // one; a missing one starts at 1000.
    for (const auto code : {ORV::Data::UserInfo::LEAGUE_RATING, ORV::Data::UserInfo::LEAGUE_RATING_MAX}) {
        if (user->Skills.find(code) == user->Skills.end()) user->GetSkill(code).SetValue(1000);
    }
    if (user->CastleLevel.Value() < 1) user->CastleLevel.SetValue(1);
    // The hook captures this shell, which is why the destructor sets it back to null.
    Logic::MetricUtils::Seams().LogAppEvent = [this](const std::string& name) { _metrics.push_back(name); };
    auto& scenes = driver->Scenes();
    auto app = _main.Resolve<ORV::Project::AppContext>();
    // One check covers both scenes: when the battle scene is already registered, Base is not
    // registered here either.
    if (!scenes.IsRegistered(CoreGameplaySceneName)) {
        auto battle = CoreGameplaySceneBuilder(
            &_main,
            [this] {
                // The last battle's players and results go before the context they point to.
                _battle->Results.reset();
                _battle->Teams.reset();
                // Stored before the setup is made, because the setup maker takes it and the seat's
                // handlers later read the round from the same object.
                _battle->Context = _main.Resolve<Logic::BattleContext>();
                SessionBattleSetup setup = _makeSetup ? _makeSetup(_battle->Context) : DefaultBattleSetup(_battle->Context);
                // Read at each scene load, so a list given by ShowScreens after construction still
                // counts for the next battle. A setup that brings its own screens keeps them.
                if (!setup.Screens) setup.Screens = _screenList;
                if (!setup.Battle.StopRoom) {
                    auto matching = _main.Resolve<MatchingController>();
                    // The lambda keeps the controller and asks for PhotonManager() when the room
                    // is stopped, so it gets the manager current at that moment, not the one of
                    // the scene load.
                    setup.Battle.StopRoom = [matching] { matching->PhotonManager().Stop(); };
                }
                return setup;
            },
            [this](Platform::DI::DiContainer& scene) {
                // The RoundFinished handler reaches this through lock() and does without it when
                // the scene has no simulation or it is already gone.
                _battle->Simulation = scene.TryResolve<BattleSimulation>();
                PlayTouches(scene);
            });
        scenes.Register(std::string(CoreGameplaySceneName), [this, battle, app](Platform::Engine::Scene& scene) {
            // Build first, PlaySeat last: the seat's RoundFinished handler counts on the
            // simulation having heard the event before it.
            battle(scene);
            _sceneLoads.emplace_back(CoreGameplaySceneName);
            app->AppPhase.SetValue(ORV::Project::AppPhase::Battle);
            _fighting = false;
            _started = false;
            // Rounds() thus covers the battle last loaded, not the ones before it.
            _rounds.clear();
            _winner = Logic::WinnerType::Nobody;
            PlaySeat();
        });
        scenes.Register(BaseSceneName, [this, app](Platform::Engine::Scene&) {
            // The battle scene is gone with its controllers: nothing reports to its result flow.
            _battle->Results.reset();
            _battle->Touches.reset();
            _battle->TouchesReads.clear();
            _sceneLoads.emplace_back(BaseSceneName);
            // Set before BaseLoaded is raised, so a listener that reads the phase already finds
            // Base.
            app->AppPhase.SetValue(ORV::Project::AppPhase::Base);
            Streams::Raise(SceneEvent::BaseLoaded);
        });
    }
    _relay.SetSceneLoader([](const std::string& scene) {
        // The driver is looked up at call time and the lambda captures nothing of the shell; with
        // no current driver the request is dropped.
        if (auto* current = Platform::Engine::FrameDriver::Current()) current->Scenes().LoadScene(scene);
    });
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe(UiEvent::LoadCoreGameplay,
                           [this] {
                               // A client that is not the master ignores the event and gets the
                               // scene through the loader set above.
                               if (_relay.IsMasterClient()) _relay.LoadLevel(std::string(CoreGameplaySceneName));
                           }),
        Streams::Subscribe(UiEvent::LoadBase,
                           [] {
                               // Unlike the battle scene, Base is loaded directly on this client's
                               // driver, with no relay and no master check.
                               if (auto* current = Platform::Engine::FrameDriver::Current()) {
                                   current->Scenes().LoadScene(BaseSceneName);
                               }
                           }),
        Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const UIController::ScreenQuery& q) { Open(q.ScreenType, q.Context, false); }),
        Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreenUnique, [this](const UIController::ScreenQuery& q) { Open(q.ScreenType, q.Context, true); }),
        Streams::Subscribe<UIController::CloseScreenRequest>(
            UiEvent::CloseScreen, [this](const UIController::CloseScreenRequest& r) { Close(std::get<0>(r)); }),
        Streams::Subscribe(UiEvent::CloseAllScreens, [this] { _screens.clear(); }),
        // A real window that closed itself (its Ok button) leaves the shell's list too.
        Streams::Subscribe<ScreenType>(UiEvent::ScreenClosed,
                                       [this](const ScreenType& type) {
                                           // Undefined must be kept out here: Close takes it as
                                           // "the top screen" and would drop an unrelated entry.
                                           if (type != ScreenType::Undefined && ShownForReal(type)) Close(type);
                                       }),
        Streams::Subscribe<Modules::UI::ClickInfo>(UiEvent::ScreenButtonClick,
                                                   [this](const Modules::UI::ClickInfo& click) {
                                                       if (click.ButtonRole == Modules::UI::ButtonRole::Ok) OnOk(click.Screen);
                                                   }),
        Streams::Subscribe<UIController::OpenedScreensCallback>(
            UiEvent::GetOpenedScreens, [this](const UIController::OpenedScreensCallback& answer) {
                // The callback gets a separate list, bottom screen first, so it may open or close
                // screens without disturbing this loop.
                std::vector<ScreenType> types;
                for (const auto& screen : _screens) types.push_back(screen.Type);
                if (answer) answer(types);
            }));
    driver->AddTickable(*this);
}

// Called on each battle scene load. Clearing first drops the handlers of the battle before, which
// would otherwise answer every event a second time.
void TestShell::PlaySeat() {
    _seat.Clear();
    const std::int32_t self = SelfId();
    Streams::AddRange(
        _seat,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) { _started = true; }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this, self](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                // The event comes for other players too; their round starts must not make this
                // seat ready.
                if (data->PlayerId != self) return;
                // The squad goes before Ready, so that the seat does not report itself ready with
                // its units still to be raised.
                if (_content) RaiseSquad(data->RoundIndex);
                // In a duel the seat is ready at once. Otherwise it needs its pick: with IsPicked
                // false nothing happens here, and the PlayerPicked handler below calls Ready
                // later.
                if (_battle->Context->IsDuel() || data->IsPicked) Ready(self);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [this, self](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                if (data->PlayerId == self && data->IsPicked) Ready(self);
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                           [this] {
                               // No reveal plays the opponents' fade in the shell's scenes: its end
                               // at once, so that the ghosts take their snapshot for the next round.
                               Streams::Raise(UiEvent::PlayOpponentFadeOut, 0.0f);
                               _fighting = true;
                               // Cleared at each fight's start, so an abort in round 1 does not
                               // mark round 2 as aborted.
                               _aborted = false;
                               if (_content) {
                                   // The scene's simulation runs the fight and tells its units.
                                   _rounds.push_back({});
                                   _rounds.back().Index = _battle->Context->Round.Index;
                                   return;
                               }
                               // Zeroed before the units are announced; Tick then adds one per
                               // frame while `_fighting` is set.
                               _battle->Context->Round.Frame = 0;
                               Streams::Raise(SyncEvent::BattleUnitsReady, std::vector<Logic::UnitHandle>{});
                           }),
        Streams::Subscribe(ServerEvent::AbortBattleRound, [this] { _aborted = true; }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                // Comes before the early return, because the frame count of a battle without
                // content has to stop as well.
                _fighting = false;
                const auto simulation = _battle->Simulation.lock();
                // Without content, an opened record, a payload or a live simulation there is
                // nothing to complete; a record already opened then stays without digest and end.
                if (!_content || _rounds.empty() || !data || !simulation) return;
                // The simulation heard the round's end first and played up to its last frame.
                RigRound& round = _rounds.back();
                Digest::StateDigest digest(Digest::DigestScope::Shared);
                simulation->Write(digest);
                round.Digests.push_back(digest.Value());
                // The payload's frame is one past the last one played: Frame 300 gives LastFrame
                // 299.
                round.LastFrame = data->Frame - 1;
                // The newest entry of the history is this round's winner; with an empty history
                // the record keeps its default.
                if (!data->RoundHistory.empty()) round.Winner = data->RoundHistory.back();
                round.BlueCastle = simulation->Loop().CastleHp(Logic::Team::Blue);
                round.RedCastle = simulation->Loop().CastleHp(Logic::Team::Red);
                // A fallen castle outranks an abort, and an abort outranks time. Castles at 0 and
                // 50 give Castle even with `_aborted` set; 120 and 50 give Abort when it is set,
                // Time when not.
                round.End = round.BlueCastle <= 0 || round.RedCastle <= 0 ? RigRoundEnd::Castle
                            : _aborted                                   ? RigRoundEnd::Abort
                                                                         : RigRoundEnd::Time;
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish, [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>& data) {
                if (_finished) return;
                _finished = true;
                _fighting = false;
                _winner = data->BattleWinnerType;
                _history = data->RoundHistory;
                auto name = [](Logic::WinnerType w) {
                    switch (w) {
                        case Logic::WinnerType::Blue: return std::string("Blue");
                        case Logic::WinnerType::Red: return std::string("Red");
                        case Logic::WinnerType::Nobody: return std::string("Nobody");
                    }
                    return std::string("?");
                };
                // Winner Red with history Blue, Red, Red reads "winner Red, rounds Blue Red Red";
                // an empty history ends the text at "rounds".
                _result = "winner " + name(data->BattleWinnerType) + ", rounds";
                for (const auto winner : data->RoundHistory) _result += " " + name(winner);
            }));
}

// The metric hook and the subscriptions call into this object, so they are released before its
// members go. The driver is looked up again, since it may no longer be there to remove the
// tickable from.
TestShell::~TestShell() {
    Logic::MetricUtils::Seams().LogAppEvent = nullptr;
    _seat.Dispose();
    _subscriptions.Dispose();
    _relay.SetSceneLoader(nullptr);
    if (auto* driver = Platform::Engine::FrameDriver::Current()) driver->RemoveTickable(*this);
}

// A unique request for a type already on the stack is dropped whole and does not show in `_opened`
// either.
void TestShell::Open(ScreenType type, std::any context, bool unique) {
    if (unique && IsOpen(type)) return;
    _opened.push_back(type);
    if (type == ScreenType::PopupAlert) {
        // The pointer form of any_cast gives null for another context type instead of throwing:
        // the alert is then not recorded, but its screen still opens. It has to run before the
        // context is moved into the stack.
        if (const auto* alert = std::any_cast<AlertContext>(&context)) _alerts.push_back(*alert);
    }
    _screens.push_back({type, std::move(context)});
}

// Undefined closes the top screen, if there is one. A named type loses all its entries wherever
// they lie: from PopupAlert, FightRewards, PopupAlert, closing PopupAlert leaves FightRewards.
void TestShell::Close(ScreenType type) {
    if (type == ScreenType::Undefined) {
        if (!_screens.empty()) _screens.pop_back();
        return;
    }
    _screens.erase(std::remove_if(_screens.begin(), _screens.end(), [type](const ShellScreen& s) { return s.Type == type; }),
                   _screens.end());
}

bool TestShell::IsOpen(ScreenType type) const {
    return std::any_of(_screens.begin(), _screens.end(), [type](const ShellScreen& s) { return s.Type == type; });
}

// The pointer is null before any teams exist and dies at the next battle scene load, which resets
// them; do not keep it across loads.
const Logic::Teams* TestShell::BattleTeams() const { return _battle->Teams.get(); }

void TestShell::ShowScreens(std::shared_ptr<Modules::UI::ScreenInstaller> screens) {
    _screenList = std::move(screens);
    // The dialog window is the screens' to build: until then the manager opens a recording stand-in.
    if (_screenList) {
        // The row is added to the caller's list in place. A result without a Template means no row
        // was added, and the one recorded earlier is kept.
        if (auto row = AddTutorialDialogStandIn(*_screenList); row.Template) _tutorialDialog = std::move(row);
    }
}

const std::vector<ORV::Data::TutorialWindowContext>& TestShell::TutorialDialogs() const {
    // Gives the returned reference something lasting to point to while no dialog row exists.
    static const std::vector<ORV::Data::TutorialWindowContext> none;
    return _tutorialDialog.Opened ? *_tutorialDialog.Opened : none;
}

bool TestShell::ShownForReal(ScreenType type) {
    const auto controller = UIController::Instance();
    if (!controller) return false;
    const auto& list = controller->Installer().Screens;
    return std::any_of(list.begin(), list.end(), [type](const Modules::UI::ScreenData& row) { return row.Screen == type; });
}

void TestShell::ClickOk(ScreenType type) {
    if (ShownForReal(type) && Modules::UI::ScreenTypeExt::IsOpened(type)) {
        if (auto* window = Modules::UI::Window::GetWindow(type)) {
            auto* button = window->GetButton(type == ScreenType::FightRewards ? Modules::UI::ButtonRole::Continue
                                                                              : Modules::UI::ButtonRole::Ok);
            if (button != nullptr && button->Button.Get() != nullptr) button->Button->Click();
            return;
        }
    }
    Streams::Raise(UiEvent::ScreenButtonClick, Modules::UI::ClickInfo(type, Modules::UI::ButtonRole::Ok, "", {}));
}

void TestShell::OnOk(ScreenType type) {
    // A real window runs its own close.
    if (ShownForReal(type)) return;
    // Searched from the top, so of two open screens of one type the upper one is closed.
    const auto open = std::find_if(_screens.rbegin(), _screens.rend(), [type](const ShellScreen& s) { return s.Type == type; });
    if (open == _screens.rend()) return;
    // The context is taken out and the entry erased before any action runs: the action may open or
    // close screens, which would invalidate the iterator.
    std::any context = std::move(open->Context);
    // A reverse iterator's base() lies one element further on, hence the step. For the top of
    // three screens, base() is the end, while next(open).base() is index 2, the screen itself.
    _screens.erase(std::next(open).base());
    if (auto* finish = std::any_cast<Logic::FightFinishContext>(&context)) {
        if (finish->OnAfterClose) finish->OnAfterClose();
    } else if (type == ScreenType::FightRewards) {
        Streams::Raise(UiEvent::ReturnToBase);
    }
}

void TestShell::Ready(std::int32_t self) {
    // A tutorial seat by touches is ready as a person's: by the HUD's fight button, which the
    // dialogs may lock, pressed by its script.
    if (_battle->Touches && _battle->Context && _battle->Context->IsTutorialFight) return;
    // A seat by touches is ready once its round's gestures are played.
    if (_battle->Touches && !_battle->Touches->RoundPlayed()) {
        // Nothing is raised yet; the id is left with the battle's state until the gestures are
        // through.
        _battle->ReadyWhenPlayed = self;
        return;
    }
    Streams::Raise(NetGlobalEvent::FightReady, self);
}

std::int32_t TestShell::SelfId() const { return _main.Resolve<ORV::Data::UserInfo>()->Id.Value(); }

void TestShell::Tick() {
    if (_battle->Touches) _battle->Touches->Tick();
    // Unscaled time keeps the result flow moving even when the game's time scale is zero.
    if (_battle->Results) _battle->Results->Tick(Platform::Engine::Time::UnscaledDeltaTime());
    // With content the scene's simulation runs the frames, so counting here as well would advance
    // the round twice.
    if (_fighting && _battle->Context && !_content) ++_battle->Context->Round.Frame;
}

}  // namespace ORV::Battle::Controllers::Testing
