#pragma once
// The battle's grid service: the local player's half as a grid of squad slots while squads are
// placed (which card stands where, how many neighbours buff each cell, and the indicators and
// highlights for that), and the conversions between cells, logic positions and view positions.
// Squads, touches and views work in view cells; the simulation in logic cells.
//
// Random cells are for placement only: one client decides and broadcasts, so the caller passes
// its generator.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/grid/battleground_geometry.h"
#include "battle/grid/squad_unit.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/coords.h"
#include "battle/payloads/squad_unit_info.h"
#include "platform/math/vector3.h"
#include "platform/random/generator.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Grid {

struct SquadSlot {
    std::int32_t CardId = 0;  // 0: empty
    std::int32_t BuffCount = 0;
    float BuffFactor = 0;
    std::vector<SquadUnit*> BuffUnits;
    SquadUnit* Unit = nullptr;
    class IBuffIndicator* Indicator = nullptr;
};

// Rows outer, columns inner.
struct SquadFieldInfo {
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::vector<SquadSlot> Slots;
    SquadSlot& At(std::int32_t row, std::int32_t col) { return Slots[static_cast<std::size_t>(row * Cols + col)]; }
    const SquadSlot& At(std::int32_t row, std::int32_t col) const {
        return Slots[static_cast<std::size_t>(row * Cols + col)];
    }
};

struct BuffArea {
    Logic::Coords Coords;
    float BuffFactor = 0;
};

class IBuffIndicator {
public:
    virtual ~IBuffIndicator() = default;
    virtual void Fill(std::int32_t count, bool occupied, const Logic::Coords& coords, bool highlight) = 0;
    virtual void Place(Platform::Math::Vector3 position, float scale) = 0;
    virtual std::int32_t Count() const = 0;
    virtual void SetPrepare(bool on) = 0;
};

class IBuffIndicatorPool {
public:
    virtual ~IBuffIndicatorPool() = default;
    virtual IBuffIndicator* Take() = 0;
    virtual void Return(IBuffIndicator* indicator) = 0;
};

// The logic cells of the living mobs.
using MobCells = std::function<void(const std::function<void(const Logic::Coords&)>&)>;
using CardLookup = std::function<const ServerData::Cards*(std::int32_t cardId)>;

class SlotManager {
public:
    static constexpr std::int32_t ORDER_SIZE = 5000;
    static constexpr std::int32_t ORDER_HALF = 2500;
    static constexpr std::int32_t ORDER_MAX = 5000;
    static constexpr std::int32_t ORDER_MIN = -5000;
    static constexpr std::int32_t ORDER_ABOVE_ALL = 5020;

    SlotManager(const Logic::BattleContext& context, IBattlegroundGeometry& view, IBuffIndicatorPool& indicators,
                MobCells mobs, CardLookup cards);

    SquadFieldInfo Slots;

    float SlotHeight() const { return _view.SlotHeight(); }
    bool IsInsideSquadArea(const Logic::Coords& coords) const;
    bool IsBusyByMob(const Logic::Coords& viewCell) const;
    bool HasEmptySlot() const;
    // Shared result, valid until the next call.
    const std::vector<BuffArea>& GetBuffAreas(const ServerData::Cards& card, const Logic::Coords& coords);
    Logic::Coords GetNewUnitCoords(const ServerData::Cards& card, Platform::Random::Generator& placement);
    Logic::Coords GetFreeRandomCoords(const SquadFieldInfo& slots, Platform::Random::Generator& placement) const;
    // Records off the half or of unknown cards are skipped and logged.
    SquadFieldInfo GetFieldInfo(const std::vector<Payloads::SquadUnitInfo>& squad);

    Platform::Math::Vector3 GetLogicPosition(const Logic::Coords& coords) const {
        return GetLogicPosition(coords.Row, coords.Col);
    }
    Platform::Math::Vector3 GetLogicPosition(std::int32_t row, std::int32_t col) const;
    Platform::Math::Vector3 GetNormalViewPosition(std::int32_t row, std::int32_t col) const {
        return _view.GetNormalViewPosition(row, col);
    }
    Platform::Math::Vector3 GetAutoViewPosition(Platform::Math::Vector3 logicPosition) const;
    Logic::Coords GetCoords(Platform::Math::Vector3 viewPosition) const;
    Logic::Coords GetCoordsByLogic(Platform::Math::Vector3 logicPosition) const;
    Platform::Math::Vector3 GetCastleViewPosition(bool attackerIsOpponent, std::int32_t col) const;
    void ShowPingEffect(const Logic::Coords& coords) { _view.ShowPingEffect(coords); }

    void UpdateSlots(const std::vector<SquadUnit*>& squad);
    void UpdateSquadBuffParams(const std::vector<SquadUnit*>& squad);
    void DespawnBuffAreas();
    void SetSelectedUnit(SquadUnit* selected) { _selectedUnit = selected; }
    void SetBuffAreasPrepare(SquadUnit& selected) { SetPrepare(selected, true); }
    void FinishBuffAreasPrepare(SquadUnit& selected) { SetPrepare(selected, false); }
    void UpdateSortingLayers(const std::vector<SquadUnit*>& units) const;
    // The drawing order of a picture at a view height: nearer the own castle draws above.
    std::int32_t SortingOrderAt(float viewY) const;

private:
    void AddBuffs(SquadFieldInfo& grid, const ServerData::Cards& card, const Logic::Coords& at, SquadUnit* unit);
    bool IsFreeCell(std::int32_t row, std::int32_t col) const;
    bool IsMobLogicCell(const Logic::Coords& logicCell) const;
    void SetPrepare(SquadUnit& selected, bool on);

    const Logic::BattleContext& _context;
    IBattlegroundGeometry& _view;
    IBuffIndicatorPool& _indicators;
    MobCells _mobs;
    CardLookup _cards;
    std::int32_t _rows;
    std::int32_t _cols;
    std::vector<BuffArea> _tmpBuffAreas;
    std::vector<IBuffIndicator*> _buffIndicators;
    std::vector<std::int32_t> _columns;
    std::vector<Logic::Coords> _freeCells;
    SquadUnit* _selectedUnit = nullptr;
};

}  // namespace ORV::Battle::Grid
