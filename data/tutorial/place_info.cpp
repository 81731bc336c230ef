/*
 * Converts between a marked cell of a half-field grid and battle coordinates, and reads placements
 * from JSON. GetFieldSize supplies the dimensions for both directions and for new grids, so the
 * mode's layout decides what a mark means. The derived records read the shared fields first, then
 * their own.
 */
#include "data/tutorial/place_info.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/facts/db.h"
#include "core/facts/fact_fields.h"
#include "data/facts/battle_settings.h"
#include "data/facts/fact_enums.h"
#include "data/facts/fact_json.h"
#include "platform/log/log.h"

namespace ORV::Data {
namespace {

std::vector<std::vector<bool>> EmptyGrid(FieldSize size) {
    return std::vector<std::vector<bool>>(static_cast<std::size_t>(size.Cols),
                                          std::vector<bool>(static_cast<std::size_t>(size.Rows / 2), false));
}

}  // namespace

// FightMode is declared before Cells, so it is already set when GetFieldSize reads it here;
// swapping the two members would break this.
PlaceInfo::PlaceInfo(Battle::Logic::FightMode mode) : FightMode(mode), Cells(EmptyGrid(GetFieldSize())) {}

FieldSize PlaceInfo::GetFieldSize() const {
    // Only a database already held counts: the editor's records are made before any load.
    if (!Facts::DB::IsLoaded() || Facts::DB::Instance()->Facts.empty()) return DEFAULT_FIELD_SIZE;
    auto settings = Facts::DB::GetFirst<BattleSettings>();
    if (const auto* info = settings ? settings->GetFightModeInfo(FightMode) : nullptr) return {info->Cols, info->Rows};
    Platform::Log::Warning("#tutor# No FightModeInfo for " +
                           EnumNameOf(static_cast<std::int32_t>(FightMode), FactEnums::FightModeNames) +
                           ", the placement uses a 5 x 8 field");
    return DEFAULT_FIELD_SIZE;
}

Battle::Logic::Coords PlaceInfo::Coords() const {
    const FieldSize size = GetFieldSize();
    const int half = size.Rows / 2;
    for (std::size_t column = 0; column < Cells.size(); ++column) {
        for (std::size_t j = 0; j < Cells[column].size(); ++j) {
            if (!Cells[column][j]) continue;
            // On a 5 x 8 field half is 4, so column 0, j 0 gives row 3, column 0.
            Battle::Logic::Coords cell(half - 1 - static_cast<int>(j), static_cast<int>(column));
            // Turns the cell by 180 degrees within its half: on a 5 x 8 field row 3, column 0
            // becomes row 0, column 4.
            if (IsOpponentField) cell = Battle::Logic::Coords(half - 1 - cell.Row, size.Cols - 1 - cell.Col);
            return cell;
        }
    }
    return {};
}

void PlaceInfo::SetCoords(const Battle::Logic::Coords& coords) {
    const FieldSize size = GetFieldSize();
    const int half = size.Rows / 2;
    // The grid is replaced before the check for unset coordinates, so unset ones leave nothing
    // marked.
    Cells = EmptyGrid(size);
    if (!coords.HasValue) return;
    int row = coords.Row;
    // On a 5 x 8 field row 4 sets the flag and becomes row 0, then j 3. Row 9 becomes 5 and j -1,
    // so the flag is set but no cell is marked.
    if (row >= half) {
        IsOpponentField = true;
        row -= half;
    }
    const int j = half - 1 - row;
    if (coords.Col >= 0 && coords.Col < size.Cols && j >= 0 && j < half) {
        Cells[static_cast<std::size_t>(coords.Col)][static_cast<std::size_t>(j)] = true;
    }
}

void PlaceInfo::Read(const nlohmann::json& fields) {
    FactJson::ReadEnum(fields, "FightMode", FightMode, FactEnums::FightModeNames);
    Facts::ReadField(fields, "IsOpponentField", IsOpponentField);
    const auto* cells = FactJson::Find(fields, "Cells");
    if (cells == nullptr) return;
    if (!cells->is_array()) throw std::runtime_error("Cells: expected a list of columns");
    std::vector<std::vector<bool>> read;
    for (const auto& column : *cells) {
        if (!column.is_array()) throw std::runtime_error("Cells: a column is a list of booleans");
        auto& out = read.emplace_back();
        for (const auto& cell : column) out.push_back(cell.get<bool>());
    }
    // Replaces the grid only after every column has parsed, so a throw above keeps the old cells.
    Cells = std::move(read);
}

// Read is not virtual: call it on the concrete type, since a call through PlaceInfo reads only the
// shared fields.
void PlaceCardInfo::Read(const nlohmann::json& fields) {
    PlaceInfo::Read(fields);
    Facts::ReadField(fields, "CardId", CardId);
    Facts::ReadField(fields, "LevelIndex", LevelIndex);
}

void PlaceMobInfo::Read(const nlohmann::json& fields) {
    PlaceInfo::Read(fields);
    Facts::ReadField(fields, "SpecialCellId", SpecialCellId);
}

}  // namespace ORV::Data
