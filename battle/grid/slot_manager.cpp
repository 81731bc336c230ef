/*
 * Keeps the grid of the own half of the field: which card stands on each cell, which buffs reach
 * it and which indicators and highlights show them. UpdateSlots rebuilds that grid from the squad,
 * and the free-cell search, the placement of new units and SetPrepare read what it left, so it has
 * to run after squad changes for them to be right. Mobs are not stored in the grid but asked for
 * on each query through a callback. Cells exist in logic and in view orientation, and each method
 * compares mobs in the one it works in.
 */
#include "battle/grid/slot_manager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/utils/random_utils.h"
#include "data/tables/cards.h"
#include "platform/log/log.h"

namespace ORV::Battle::Grid {

using Logic::Coords;
using Platform::Math::Vector3;

namespace {

// The product is taken in 64 bits and held at zero or above, so a negative size gives an empty
// grid instead of a huge one.
SquadFieldInfo MakeGrid(std::int32_t rows, std::int32_t cols) {
    SquadFieldInfo grid;
    grid.Rows = rows;
    grid.Cols = cols;
    grid.Slots.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, std::int64_t{rows} * cols)));
    return grid;
}

// floor to int for cell indices; far off (or NaN) gives a value no field holds.
std::int32_t CellIndex(float value) {
    const float floored = std::floor(value);
    return std::fabs(floored) < 1.0e6f ? static_cast<std::int32_t>(floored) : -1000000;
}

}  // namespace

// The squad grid covers half of the field's rows: a field of 10 rows gives rows 0 to 4. The slots
// start empty until the first UpdateSlots.
SlotManager::SlotManager(const Logic::BattleContext& context, IBattlegroundGeometry& view,
                         IBuffIndicatorPool& indicators, MobCells mobs, CardLookup cards)
    : _context(context),
      _view(view),
      _indicators(indicators),
      _mobs(std::move(mobs)),
      _cards(std::move(cards)),
      _rows(context.Rows() / 2),
      _cols(context.Cols()) {
    Slots = MakeGrid(_rows, _cols);
}

// Guards the indexing of Slots: an unset cell fails even if its numbers are in range.
bool SlotManager::IsInsideSquadArea(const Coords& coords) const {
    return coords.HasValue && coords.Col >= 0 && coords.Col <= _cols - 1 && coords.Row >= 0 &&
           coords.Row <= _rows - 1;
}

// Compares logic cells as they are, without turning them for this client's view. Without a
// callback there are no mobs.
bool SlotManager::IsMobLogicCell(const Coords& logicCell) const {
    bool found = false;
    if (_mobs) _mobs([&](const Coords& mob) { found = found || mob == logicCell; });
    return found;
}

// The argument is a view cell while mobs report logic cells, so for the inverted orientation each
// mob's cell is transposed before the comparison.
bool SlotManager::IsBusyByMob(const Coords& viewCell) const {
    const bool normal = _context.NormalAutoPositions();
    bool found = false;
    if (_mobs) {
        _mobs([&](const Coords& mob) {
            const Coords seen = normal ? mob : mob.Transpose(_context.FieldSize);
            found = found || seen == viewCell;
        });
    }
    return found;
}

// Reads the grid of the last UpdateSlots but the mobs of this moment. The cell must lie inside the
// squad grid.
bool SlotManager::IsFreeCell(std::int32_t row, std::int32_t col) const {
    return Slots.At(row, col).CardId == 0 && !IsBusyByMob(Coords(row, col));
}

bool SlotManager::HasEmptySlot() const {
    for (std::int32_t row = 0; row < _rows; ++row) {
        for (std::int32_t col = 0; col < _cols; ++col) {
            if (IsFreeCell(row, col)) return true;
        }
    }
    return false;
}

// Returns a member buffer that the next call overwrites, so a caller must finish with one result
// before asking for another. Cells off the squad area are dropped: an X offset of -1 from column 0
// adds nothing.
const std::vector<BuffArea>& SlotManager::GetBuffAreas(const ServerData::Cards& card, const Coords& coords) {
    _tmpBuffAreas.clear();
    for (const auto& buff : card.Buffs) {
        if (!buff) continue;
        const Coords cell(coords.Row + buff->Y, coords.Col + buff->X);
        if (IsInsideSquadArea(cell)) _tmpBuffAreas.push_back({cell, card.BuffFactor});
    }
    return _tmpBuffAreas;
}

// Tries the card's lines in their listed order and takes a random free column on the first line
// that has one; if no line does, any free cell will do, and the result is unset when the grid is
// full. At most _rows entries are looked at, and empty or out-of-range ones count towards that
// limit.
Coords SlotManager::GetNewUnitCoords(const ServerData::Cards& card, Platform::Random::Generator& placement) {
    const std::int32_t half = _context.Rows() / 2;
    std::int32_t taken = 0;
    for (const auto& line : card.Lines) {
        if (taken++ >= _rows) break;
        if (!line) continue;
        const std::int32_t row = half - static_cast<std::int32_t>(line->Line);
        if (row < 0 || row > half - 1) continue;
        _columns.resize(static_cast<std::size_t>(_cols));
        // Refilled in order before each shuffle, so the outcome depends on the generator alone and
        // not on the order an earlier call left behind.
        std::iota(_columns.begin(), _columns.end(), 0);
        ORV::Project::Utils::Shuffle(_columns, placement);
        for (auto col : _columns) {
            if (IsFreeCell(row, col)) return Coords(row, col);
        }
    }
    return GetFreeRandomCoords(Slots, placement);
}

// The draw picks by position in the list, so the column-by-column order matters: swapping the
// loops would give another cell for the same draw. With no free cell nothing is drawn.
Coords SlotManager::GetFreeRandomCoords(const SquadFieldInfo& slots, Platform::Random::Generator& placement) const {
    std::vector<Coords> free;
    for (std::int32_t col = 0; col < slots.Cols; ++col) {
        for (std::int32_t row = 0; row < slots.Rows; ++row) {
            if (slots.At(row, col).CardId == 0 && !IsBusyByMob(Coords(row, col))) free.emplace_back(row, col);
        }
    }
    if (free.empty()) return {};
    return free[static_cast<std::size_t>(placement.NextInt(static_cast<int>(free.size())))];
}

// Counts and factors add up when several buffs reach one cell. The unit is recorded once per buff,
// so that UpdateSlots can tell whether a moving unit contributes; a grid built from records passes
// null and records none.
void SlotManager::AddBuffs(SquadFieldInfo& grid, const ServerData::Cards& card, const Coords& at, SquadUnit* unit) {
    for (const auto& area : GetBuffAreas(card, at)) {
        auto& slot = grid.At(area.Coords.Row, area.Coords.Col);
        slot.BuffCount += 1;
        slot.BuffFactor += area.BuffFactor;
        if (unit != nullptr) slot.BuffUnits.push_back(unit);
    }
}

// Builds a separate grid from squad records and leaves Slots untouched. A record off the area or
// with an unknown card is logged and skipped, so one bad record does not stop the rest.
SquadFieldInfo SlotManager::GetFieldInfo(const std::vector<Payloads::SquadUnitInfo>& squad) {
    auto grid = MakeGrid(_rows, _cols);
    for (const auto& record : squad) {
        const auto* card = _cards ? _cards(record.CardUnitId) : nullptr;
        if (!IsInsideSquadArea(record.Coords) || card == nullptr) {
            Platform::Log::Warning("#logic# squad record " + std::to_string(record.UniqId) + " of card " +
                                   std::to_string(record.CardUnitId) + " at " + record.Coords.ToString() +
                                   " skipped");
            continue;
        }
        grid.At(record.Row(), record.Col()).CardId = record.CardUnitId;
        AddBuffs(grid, *card, record.Coords, nullptr);
    }
    return grid;
}

Vector3 SlotManager::GetLogicPosition(std::int32_t row, std::int32_t col) const {
    const Vector3 origin = _view.Origin();
    return {origin.X + _view.SlotWidth() * static_cast<float>(col), origin.Y + _view.SlotHeight() * static_cast<float>(row),
            origin.Z};
}

Vector3 SlotManager::GetAutoViewPosition(Vector3 logicPosition) const {
    return _context.NormalAutoPositions() ? _view.GetNormalViewPosition(logicPosition)
                                          : _view.GetInvertViewPosition(logicPosition);
}

// A cell taken by a mob comes back unset, but its row and column are passed on.
Coords SlotManager::GetCoords(Vector3 viewPosition) const {
    const Coords cell = _view.GetCoords(viewPosition);
    if (cell.HasValue && IsBusyByMob(cell)) return Coords::Unset(cell.Row, cell.Col);
    return cell;
}

// The inverse of GetLogicPosition, rounding to the nearest centre: with origin 0 and slot height
// 2, Y 2.9 is row 1 and Y 3 is row 2. The field's bounds are not checked, so a point beside it
// gives a cell outside, such as row -1.
Coords SlotManager::GetCoordsByLogic(Vector3 p) const {
    const Vector3 origin = _view.Origin();
    const float w = _view.SlotWidth();
    const float h = _view.SlotHeight();
    const Coords cell(CellIndex((p.Y - origin.Y + h / 2.0f) / h), CellIndex((p.X - origin.X + w / 2.0f) / w));
    // Mobs are compared by their logic cells, alike on every client.
    if (IsMobLogicCell(cell)) return Coords::Unset(cell.Row, cell.Col);
    return cell;
}

// Row 0 only supplies the column's X and the depth; Y is replaced by the castle line of the side
// under attack.
Vector3 SlotManager::GetCastleViewPosition(bool attackerIsOpponent, std::int32_t col) const {
    Vector3 position = _view.GetNormalViewPosition(0, col);
    position.Y = attackerIsOpponent ? _view.PlayerCastleLine() : _view.OpponentCastleLine();
    return position;
}

// The slots' pointers are cleared along with the list, because an indicator given back to the pool
// no longer belongs to its cell.
void SlotManager::DespawnBuffAreas() {
    for (auto* indicator : _buffIndicators) _indicators.Return(indicator);
    _buffIndicators.clear();
    for (auto& slot : Slots.Slots) slot.Indicator = nullptr;
    _view.ClearCellColors();
}

// Rebuilds the grid in steps that depend on each other: clear the slots, enter units and their
// buffs, give back the old indicators, show the new ones, and last hand the summed buffs and the
// sorting orders to the units. Indicators need complete sums, so they wait until all units are
// entered.
void SlotManager::UpdateSlots(const std::vector<SquadUnit*>& squad) {
    for (auto& slot : Slots.Slots) {
        slot.CardId = 0;
        slot.BuffCount = 0;
        slot.BuffFactor = 0;
        slot.Unit = nullptr;
        // The indicator is not lost here: _buffIndicators still holds it until DespawnBuffAreas
        // returns it.
        slot.Indicator = nullptr;
        slot.BuffUnits.clear();
    }
    for (auto* unit : squad) {
        if (unit == nullptr || unit->Card == nullptr || !IsInsideSquadArea(unit->Coords)) continue;
        if (unit->IsPreview) {
            // A preview over another unit's cell is left out, so it neither replaces that unit in
            // the slot nor spreads its own buffs.
            const bool covered = std::any_of(squad.begin(), squad.end(), [&](const SquadUnit* other) {
                return other != unit && other != nullptr && other->Coords == unit->Coords;
            });
            if (covered) continue;
        }
        auto& slot = Slots.At(unit->Coords.Row, unit->Coords.Col);
        slot.CardId = unit->Card->Id;
        slot.Unit = unit;
        AddBuffs(Slots, *unit->Card, unit->Coords, unit);
    }
    // Runs before the loop below takes indicators and sets highlights; run later, it would wipe
    // the new ones.
    DespawnBuffAreas();
    for (std::int32_t row = 0; row < _rows; ++row) {
        for (std::int32_t col = 0; col < _cols; ++col) {
            auto& slot = Slots.At(row, col);
            const Coords cell(row, col);
            if (slot.BuffCount <= 0 || IsBusyByMob(cell)) continue;
            // One dragged or previewed contributor is enough to mark the cell as changing.
            const bool moving = std::any_of(slot.BuffUnits.begin(), slot.BuffUnits.end(),
                                            [](const SquadUnit* u) { return u->IsDragging || u->IsPreview; });
            const bool occupied = slot.CardId != 0;
            auto* indicator = _indicators.Take();
            // The pool may have nothing to give; the cell then goes without an indicator but can
            // still be highlighted.
            if (indicator != nullptr) {
                indicator->Fill(slot.BuffCount, occupied, cell, !occupied && !moving);
                indicator->Place(_view.GetNormalViewPosition(row, col), _view.FieldScale());
                slot.Indicator = indicator;
                _buffIndicators.push_back(indicator);
            }
            if (moving) _view.HighlightCell(cell, occupied ? HighlightType::Hint : HighlightType::Buff);
        }
    }
    // The moving unit's own cell is highlighted only when no other unit in the squad shares it.
    if (_selectedUnit != nullptr && IsInsideSquadArea(_selectedUnit->Coords) &&
        (_selectedUnit->IsPreview || _selectedUnit->IsDragging)) {
        const bool alone = std::none_of(squad.begin(), squad.end(), [&](const SquadUnit* other) {
            return other != _selectedUnit && other != nullptr && other->Coords == _selectedUnit->Coords;
        });
        if (alone) _view.HighlightCell(_selectedUnit->Coords, HighlightType::Hero);
    }
    UpdateSquadBuffParams(squad);
    UpdateSortingLayers(squad);
}

// Units read their cell's sums, not their own entry, so a preview left out of the grid still gets
// the buffs of the cell it hovers over.
void SlotManager::UpdateSquadBuffParams(const std::vector<SquadUnit*>& squad) {
    for (auto* unit : squad) {
        if (unit == nullptr || !IsInsideSquadArea(unit->Coords)) continue;
        const auto& slot = Slots.At(unit->Coords.Row, unit->Coords.Col);
        unit->SetBuffCount(slot.BuffCount);
        // Sums start at 0 and the unit's factor at 1: two buffs of 0.25 give 1.5, and an unbuffed
        // cell gives 1.
        unit->SetBuffFactor(slot.BuffFactor + 1.0f);
    }
}

void SlotManager::UpdateSortingLayers(const std::vector<SquadUnit*>& units) const {
    for (auto* unit : units) {
        if (unit == nullptr || !unit->View) continue;
        unit->SetSortingOrder(SortingOrderAt(unit->View->Y()));
    }
}

// Maps the distance from row 0 linearly onto ORDER_MAX down to ORDER_MIN at the field's last row;
// halfway gives the midpoint. Absolute distances make it work whichever way Y grows, and a field
// without height yields ORDER_MAX.
std::int32_t SlotManager::SortingOrderAt(float viewY) const {
    const float y0 = _view.GetNormalViewPosition(0, 0).Y;
    const float span = std::fabs(y0 - _view.GetNormalViewPosition(_context.Rows() - 1, 0).Y);
    const float t = span > 0 ? std::clamp(std::fabs(y0 - viewY) / span, 0.0f, 1.0f) : 0.0f;
    const float order = static_cast<float>(ORDER_MAX) + (static_cast<float>(ORDER_MIN) - static_cast<float>(ORDER_MAX)) * t;
    return static_cast<std::int32_t>(std::nearbyint(order));
}

// Touches only cells reached by more than one buff, and only where the last UpdateSlots placed an
// indicator; cells held by mobs have none.
void SlotManager::SetPrepare(SquadUnit& selected, bool on) {
    if (selected.Card == nullptr) return;
    for (const auto& area : GetBuffAreas(*selected.Card, selected.Coords)) {
        auto* indicator = Slots.At(area.Coords.Row, area.Coords.Col).Indicator;
        if (indicator != nullptr && indicator->Count() > 1) indicator->SetPrepare(on);
    }
}

}  // namespace ORV::Battle::Grid
