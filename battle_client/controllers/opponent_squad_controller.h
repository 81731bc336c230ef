#pragma once
// The opponents' squads as ghosts: every opponent's broadcast squad is kept as it comes; at each
// fight start the last ones become the snapshot, which the next preparation shows on the far
// half, mirrored, with the buff counts of that formation, and the fight after it fades out. A
// long press on a ghost opens its card's information; the flag of the opened window follows
// the window, so a release always stops a pending press and closes the window this service
// opened (a short tap never opens it). Broadcasts of the own player and of the teammate never
// reach the ghosts. Ticked once per frame, main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle_client/controllers/opponent_squad_unit.h"
#include "battle_client/controllers/squad_records.h"
#include "battle_client/input/input_manager.h"
#include "battle_client/seams/ghost_views.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace Platform::Engine {
class FrameDriver;
}
namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
}  // namespace ORV::Battle::Logic
namespace ORV::Battle::Payloads {
class PlayerStartRoundData;
}

namespace ORV::Battle::Controllers {

struct OpponentSquadDeps {
    Logic::BattleContext& Context;
    const Logic::BattleManager& Manager;
    Grid::SlotManager& Slots;
    const InputManager& Input;
    std::int32_t SelfId = 0;
    // The co-op teammate's player id test (none: no teammate).
    std::function<bool(std::int32_t playerId)> IsTeammate{};
    Grid::CardLookup Cards{};
    // Null: the ghosts hold no views.
    IGhostViews* Views = nullptr;
    // The frame time; null: the current driver's.
    const Platform::Engine::FrameDriver* Driver = nullptr;
    // Seconds to the long-press information; negative: off.
    float CardInfoLongTapDelay = -1;
};

class OpponentSquadController final : public Platform::Engine::ITickable, public Platform::Reactive::IDisposable {
public:
    using Ghosts = std::vector<std::shared_ptr<OpponentSquadUnit>>;

    explicit OpponentSquadController(OpponentSquadDeps deps);
    ~OpponentSquadController() override;
    OpponentSquadController(const OpponentSquadController&) = delete;
    OpponentSquadController& operator=(const OpponentSquadController&) = delete;

    void Tick() override;
    void Dispose() override;

    // The opponents' latest broadcast units.
    const Ghosts& Latest() const { return _list; }
    // The ghosts of the last fight start; none before the first.
    const std::optional<Ghosts>& Snapshot() const { return _prevRoundList; }
    bool Enabled() const { return _enabled; }

private:
    void OnSquadUpdate(const Payloads::SquadUpdateData& data);
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnFadeOut(float seconds);
    void StopInfo();
    void ReleaseViews(Ghosts& ghosts);
    const Grid::SquadSlot* SlotOf(const OpponentSquadUnit& ghost) const;
    float DeltaTime() const;

    Logic::BattleContext& _context;
    const Logic::BattleManager& _manager;
    Grid::SlotManager& _slots;
    const InputManager& _input;
    std::int32_t _selfId;
    std::function<bool(std::int32_t)> _isTeammate;
    Grid::CardLookup _cards;
    IGhostViews* _views;
    const Platform::Engine::FrameDriver* _driver;
    float _cardInfoLongTapDelay;

    Ghosts _list;
    // By player id, in id order.
    std::map<std::int32_t, Ghosts> _data;
    bool _infoWindowOpened = false;
    bool _enabled = false;
    bool _isBattleFinished = false;
    float _showCardInfoTimer = -1;
    std::optional<Grid::SquadFieldInfo> _fieldInfo;
    std::shared_ptr<OpponentSquadUnit> _infoSquadUnit;
    std::optional<Ghosts> _prevRoundList;
    std::vector<SquadRecord> _records;
    std::vector<Payloads::SquadUnitInfo> _snapshotInfos;
    std::shared_ptr<bool> _living = std::make_shared<bool>(true);
    Platform::Reactive::CompositeDisposable _disposable;
};

}  // namespace ORV::Battle::Controllers
