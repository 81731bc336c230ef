#pragma once
// Plays the shell's part (app/) for tests and tools: on UiEvent.LoadCoreGameplay the room's
// master loads "CoreGameplay" for the room, every client's relay scene loader loads the battle
// scene through the session's battle installer over the main context (its room stop being the
// current room manager's), UiEvent.LoadBase loads a bare "Base" scene, the app phase follows the
// loaded scene and SceneEvent.BaseLoaded is raised. It keeps bare stand-in screens: it answers
// the screen requests by keeping a stack of the opened screen types and their contexts. The
// battle scene's client controller announces the client from the profile (the shell gives it a
// nick and ratings when the login gave none) and, with no intro window here, skips the intro.
// Until the placement and the battle loop are on the session, the shell also plays the seat as
// the session rig does: it is ready when its round (co-op: its pick turn) starts, and runs the
// fight's frames without units, so that rounds end by time; with no opponent reveal in its
// scenes, it raises the reveal's fade (UiEvent.PlayOpponentFadeOut) at each fight's start, so that
// the opponents' ghosts show in the next preparation; given a content (PlayContent), the battle scene computes the fights' frames, the
// seat raises its scripted squad at each of its round starts and each round is recorded as the
// session rig records it. After the battle's end the scene's result flow runs (ticked by the
// shell in real time) and its stand-in screens close on the click of their Ok button (ClickOk),
// as a person closes them: the finish screen runs its context's close action, the rewards screen
// leads home (UiEvent.ReturnToBase). Given the battle's screen list (ShowScreens), the battle
// scenes get the real screens instead: the result flow opens the real FightFinishWindow and
// FightRewardsWindow, ClickOk presses their buttons, and the stand-ins remain only for the
// screens the list lacks (the alert, the tutorial's dialog). Rewarded videos are answered by a
// scripted outcome and the profile grants recorded (VideoAds); the metrics the battle sends
// (MetricUtils.SendMetric, e.g. a tutorial dialog's) are recorded (Metrics). Ticked by the frame
// driver it is made with.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_client/install/session_battle_installer.h"
#include "battle_client/matching/alert_context.h"
#include "battle/results/fight_results_manager.h"
#include "battle_client/testing/session_rig.h"
#include "battle_client/testing/shell_video_ads.h"
#include "battle_client/testing/tutorial_dialog_stand_in.h"
#include "ui/binding/screen_type.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"

namespace Platform::DI {
class DiContainer;
}
namespace Modules::UI {
class ScreenInstaller;
}
namespace Platform::Relay {
class IRoomClient;
}
namespace ORV::Data {
class Storage;
}
namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class Teams;
}

namespace ORV::Battle::Controllers::Testing {

// A battle of the content for the seat: the pack, and the seat's squad for each of its rounds (a
// round past the list raises the last).
struct ShellContent {
    RigContent Content{};
    std::vector<std::vector<RigUnit>> Rounds{};
    // The seat placed by touches through the real placement instead of raising Rounds, and the
    // deck its shop draws from (card ids, level 0).
    std::shared_ptr<const TouchScript> Touches{};
    std::vector<std::int32_t> TouchDeck{};
    // The mobs the battle's master places at its start (its mob generator); none: no mobs.
    std::vector<Payloads::MobData> Mobs{};
};

struct ShellScreen {
    Modules::UI::ScreenType Type = Modules::UI::ScreenType::Undefined;
    std::any Context;
};

class TestShell final : public Platform::Engine::ITickable {
public:
    using BattleSetupMaker = std::function<SessionBattleSetup(const std::shared_ptr<Logic::BattleContext>&)>;

    // `main`: the main context, with InstallSessionMain's bindings; `makeSetup`: the battle of a
    // scene load (none: DefaultBattleSetup). Needs a frame driver in the current client context.
    TestShell(Platform::DI::DiContainer& main, Platform::Relay::IRoomClient& relay, BattleSetupMaker makeSetup = {});
    ~TestShell() override;
    TestShell(const TestShell&) = delete;
    TestShell& operator=(const TestShell&) = delete;

    void Tick() override;

    // The open stand-in screens, bottom first.
    const std::vector<ShellScreen>& Screens() const { return _screens; }
    bool IsOpen(Modules::UI::ScreenType type) const;
    // Every screen type opened so far, in order.
    const std::vector<Modules::UI::ScreenType>& Opened() const { return _opened; }
    // The alerts opened so far.
    const std::vector<AlertContext>& Alerts() const { return _alerts; }
    // The videos asked for, their scripted outcome and the profile's grants.
    ShellVideoAds& VideoAds() { return _videoAds; }
    // The master's battle start reached this client (NetPlayerEvent.BattleStarted).
    bool Started() const { return _started; }
    // The battle's finish as this client got it (NetPlayerEvent.BattleFinish).
    bool Finished() const { return _finished; }
    // "winner Blue, rounds Blue Red Blue" once finished.
    const std::string& Result() const { return _result; }
    // The battle's winner as this client got it (Nobody before the finish).
    Logic::WinnerType Winner() const { return _winner; }
    // With a content: the rounds of the battle as this client computed them.
    const std::vector<RigRound>& Rounds() const { return _rounds; }
    // The battles loaded from now on play the content.
    void PlayContent(ShellContent content);
    // The battles loaded from now on show the real screens of `screens`
    // (Views::Screens::LoadBattleScreens) where their setup names none.
    void ShowScreens(std::shared_ptr<Modules::UI::ScreenInstaller> screens);
    // With the battle's screens: every context the TutorialDialog stand-in window was opened
    // with, in order (its DialogInfo points into the phase the battle was given).
    const std::vector<ORV::Data::TutorialWindowContext>& TutorialDialogs() const;
    // The metrics sent so far (MetricUtils.SendMetric), by name, in order.
    const std::vector<std::string>& Metrics() const { return _metrics; }
    // Scenes loaded so far, by name.
    const std::vector<std::string>& SceneLoads() const { return _sceneLoads; }
    // The players of the battle last loaded by DefaultBattleSetup (none before), kept until the
    // next one: the result flow changes their ratings.
    const Logic::Teams* BattleTeams() const;
    // The manager of the battle last loaded by DefaultBattleSetup (none before), kept as long.
    Logic::BattleManager* Manager() const;
    // Raises the click of the Ok button of the stand-in `type` (UiEvent.ScreenButtonClick); an
    // open real window of the type gets its Ok button pressed (the rewards window: Continue).
    static void ClickOk(Modules::UI::ScreenType type);

    // A battle scene of the session installer for the battle, as the rig builds one: the seats
    // from the room, a player record per seat from its room seat, the client's own generator.
    SessionBattleSetup DefaultBattleSetup(const std::shared_ptr<Logic::BattleContext>& context);

private:
    void Open(Modules::UI::ScreenType type, std::any context, bool unique);
    void Close(Modules::UI::ScreenType type);
    std::int32_t SelfId() const;
    // The rig's stand-in of the seat's player for the battle just loaded.
    void PlaySeat();

    Platform::DI::DiContainer& _main;
    Platform::Relay::IRoomClient& _relay;
    BattleSetupMaker _makeSetup;
    Platform::Reactive::CompositeDisposable _subscriptions;
    std::vector<ShellScreen> _screens;
    std::vector<Modules::UI::ScreenType> _opened;
    std::vector<AlertContext> _alerts;
    ShellVideoAds _videoAds;
    std::vector<std::string> _sceneLoads;
    struct Battle;
    std::unique_ptr<Battle> _battle;
    bool _fighting = false;
    bool _finished = false;
    bool _started = false;
    std::string _result;
    Logic::WinnerType _winner = Logic::WinnerType::Nobody;
    std::unique_ptr<ShellContent> _content;
    std::vector<RigRound> _rounds;
    bool _aborted = false;
    Platform::Reactive::CompositeDisposable _seat;
    void RaiseSquad(std::int32_t round);
    // With a touch script, its player on the new battle scene.
    void PlayTouches(Platform::DI::DiContainer& scene);
    void Ready(std::int32_t self);
    void OnSimulatedFrame(std::int32_t frame);
    Logic::FightResultServices ResultServices(ORV::Data::Storage& storage, const std::shared_ptr<Logic::Teams>& teams);
    // A stand-in closed by its Ok button.
    void OnOk(Modules::UI::ScreenType type);
    std::vector<Logic::WinnerType> _history;
    std::shared_ptr<Modules::UI::ScreenInstaller> _screenList;
    // The TutorialDialog row the shell added to the screen list, when the list had none.
    TutorialDialogRow _tutorialDialog;
    std::vector<std::string> _metrics;
    // The real screen manager of the scene shows `type`.
    static bool ShownForReal(Modules::UI::ScreenType type);
};

}  // namespace ORV::Battle::Controllers::Testing
