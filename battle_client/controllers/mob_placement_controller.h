#pragma once
// A long press on a mob during a round's preparation opens the information of its card and
// special cell. A mob is found by its screen cell: its logic cell where the battle keeps the
// logic orientation on screen, else that cell mirrored. Sliding off the mob's cell or lifting
// the finger stops the press (and closes the window it opened); nothing opens in the fight,
// while waiting for the master, after the battle's end or while unit information is disabled.
// It changes nothing on the field. Ticked once per frame, main thread only.

#include <cstdint>

#include "battle/grid/slot_manager.h"
#include "battle/units/battle_unit.h"
#include "battle_client/input/input_manager.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace Platform::Engine {
class FrameDriver;
}
namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class MobsManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

struct MobPlacementDeps {
    const Logic::BattleContext& Context;
    const Logic::BattleManager& Manager;
    // The live mobs; null: none.
    const Logic::MobsManager* Mobs = nullptr;
    const Grid::SlotManager& Slots;
    const InputManager& Input;
    // The frame time; null: the current driver's.
    const Platform::Engine::FrameDriver* Driver = nullptr;
    // Seconds to the long-press information; negative: off.
    float CardInfoLongTapDelay = -1;
};

class MobPlacementController final : public Platform::Engine::ITickable, public Platform::Reactive::IDisposable {
public:
    explicit MobPlacementController(MobPlacementDeps deps);
    ~MobPlacementController() override { Dispose(); }
    MobPlacementController(const MobPlacementController&) = delete;
    MobPlacementController& operator=(const MobPlacementController&) = delete;

    void Tick() override;
    void Dispose() override { _disposable.Dispose(); }

    // The cell the player sees the mob on.
    Logic::Coords ScreenCell(const Logic::BattleUnit& mob) const;
    bool Enabled() const { return _enabled; }

private:
    const Logic::BattleUnit* ShownMob() const;
    void ResetInfo();
    float DeltaTime() const;

    const Logic::BattleContext& _context;
    const Logic::BattleManager& _manager;
    const Logic::MobsManager* _mobs;
    const Grid::SlotManager& _slots;
    const InputManager& _input;
    const Platform::Engine::FrameDriver* _driver;
    float _cardInfoLongTapDelay;
    Platform::Reactive::CompositeDisposable _disposable;
    bool _enabled = false;
    bool _isBattleFinished = false;
    bool _infoOpened = false;
    float _showCardInfoTimer = -1;
    // A handle, so a mob gone since the press is found no more.
    Logic::UnitHandle _showInfoUnit{};
};

}  // namespace ORV::Battle::Controllers
