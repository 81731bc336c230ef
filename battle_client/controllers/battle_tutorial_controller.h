#pragma once
// The director of a tutorial fight: it watches the battle and the HUD, opens the phase's next
// dialog when its show trigger matches and closes the open one when its hide trigger matches,
// points the hand and the mask at cells and buttons, locks parts of the HUD and the placement
// while a dialog is open, and completes the phase when the last dialog closes. It changes the
// battle only by letting the bot teammate take its turn. Appear delays and dialog timers run on
// the frame driver's game time. One per tutorial battle scene; main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/grid/slot_manager.h"
#include "data/tutorial/tutorial_triggers.h"
#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class TutorialPhaseConf;
class BattleDialogInfo;
}  // namespace ORV::Data
namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class Teams;
}  // namespace ORV::Battle::Logic
namespace ORV::Battle::Views {
struct CameraState;
}

namespace ORV::Battle::Controllers {

class PlayerController;
class IPlacementDeck;
class ITutorialHud;

struct BattleTutorialDeps {
    const Logic::BattleContext& Context;
    std::shared_ptr<const ORV::Data::TutorialPhaseConf> Phase;
    PlayerController& Player;
    Logic::Teams& Teams;
    Logic::BattleManager& Manager;
    // The cells' view positions and the camera that maps them to the screen; a dialog that
    // needs them while they are missing is not shown (it still counts as open).
    const Grid::SlotManager* Slots = nullptr;
    const Views::CameraState* Camera = nullptr;
    IPlacementDeck* Deck = nullptr;
    const ITutorialHud* Hud = nullptr;
    // The content's cards, for the hide trigger's placement constraint.
    Grid::CardLookup Cards{};
};

class BattleTutorialController final : public Platform::DI::IInitializable, public Platform::Reactive::IDisposable {
public:
    static constexpr float MinTapDelay = 0.5f;

    explicit BattleTutorialController(BattleTutorialDeps deps);
    ~BattleTutorialController() override;
    BattleTutorialController(const BattleTutorialController&) = delete;
    BattleTutorialController& operator=(const BattleTutorialController&) = delete;

    void Initialize() override;
    // Drops every subscription, the pending show and the dialog timer; nothing happens after.
    void Dispose() override;

    // One event: the hide query closes the open dialog, the show query opens the next.
    void Perform(const ORV::Data::HideTriggerQuery* hide, const ORV::Data::ShowTriggerQuery* show);

    int LastOpenedIndex() const { return _lastOpenedIndex; }
    int NextOpenableIndex() const { return _nextOpenableIndex; }
    int RoundIndex() const { return _roundIndex; }
    bool Disposed() const { return _disposed; }

private:
    using Hide = ORV::Data::BattleHideTriggerInfo::TriggerType;
    using Show = ORV::Data::BattleShowTriggerInfo::TriggerType;

    const ORV::Data::BattleDialogInfo* DialogAt(int index) const;
    void CloseOpen(const ORV::Data::BattleDialogInfo* open);
    void ScheduleShow(int index);
    void OpenCandidate(int index);
    void ShowDialog(const ORV::Data::BattleDialogInfo& dialog);
    void CloseDialog(const ORV::Data::BattleDialogInfo& dialog);
    std::string NameOf(const ORV::Data::BattleDialogInfo& dialog) const;

    void OnSummonsChanged(std::int32_t count);
    void OnEndOfFrame(std::int64_t frame);
    void OnScreenTouch();
    void OnEvent(std::optional<Hide> hide, std::optional<Show> show);

    BattleTutorialDeps _deps;
    int _roundIndex = -1;
    // Until the first dialog shows, dialog 0 counts as the open one.
    int _lastOpenedIndex = 0;
    int _nextOpenableIndex = 0;
    double _startDialogTime = 0.0;
    const ORV::Data::BattleDialogInfo* _lastDialog = nullptr;
    bool _disposed = false;
    bool _completed = false;
    // A show waiting for its appear delay, and the dialog state it was scheduled in: it is
    // dropped when that state changes meanwhile.
    struct PendingShow {
        int Index = 0;
        int LastOpened = 0;
        int NextOpenable = 0;
        std::uint64_t Serial = 0;
    };
    std::optional<PendingShow> _pending;
    std::uint64_t _serial = 0;
    // Each showing's number; a dialog timer raises only for the showing that started it.
    std::uint64_t _showing = 0;
    // The summons' frame throttle: the last count and the frame it changed in.
    std::optional<std::int32_t> _summons;
    std::int64_t _summonsFrame = 0;
    bool _missingCardWarned = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Battle::Controllers
