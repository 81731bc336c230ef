#pragma once
// A cell marked on one half of the battle field, as the tutorial's designers draw it: a grid of
// columns by half the rows, on the own or the opponent's half. Coords turns the first marked
// cell into the grid cell that the mobs manager and the battle shop use; the field size comes
// from the battle settings' layout for the record's mode.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/battle_net/coords.h"
#include "core/battle_net/fight_mode.h"

namespace ORV::Data {

struct FieldSize {
    int Cols = 0;
    int Rows = 0;
    bool operator==(const FieldSize&) const = default;
};

class PlaceInfo {
public:
    // Without the facts database, and (warned) for a mode the battle settings do not lay out.
    static constexpr FieldSize DEFAULT_FIELD_SIZE{5, 8};

    Battle::Logic::FightMode FightMode = Battle::Logic::FightMode::Duel;
    bool IsOpponentField = false;
    // Cells[column][j]: j counts from the half's far edge; Rows / 2 per column.
    std::vector<std::vector<bool>> Cells;

    // No grid: records read from an asset get theirs from it (the database may still be
    // loading then, so nothing here looks it up).
    PlaceInfo() = default;
    // A new record of the editor: an empty grid of the mode's field.
    explicit PlaceInfo(Battle::Logic::FightMode mode);
    virtual ~PlaceInfo() = default;

    // (columns, rows) of the whole field for FightMode.
    FieldSize GetFieldSize() const;

    // The first marked cell, columns scanned first, seen from the side of its half; unset when
    // nothing is marked.
    Battle::Logic::Coords Coords() const;
    // The editor's way back: a fresh grid with the one cell marked; a row on the far half sets
    // IsOpponentField.
    void SetCoords(const Battle::Logic::Coords& coords);

    // "FightMode", "IsOpponentField", "Cells": a list of columns, each a list of booleans.
    void Read(const nlohmann::json& fields);
};

class PlaceCardInfo : public PlaceInfo {
public:
    using PlaceInfo::PlaceInfo;
    int CardId = 0;
    int LevelIndex = 0;
    void Read(const nlohmann::json& fields);
};

class PlaceMobInfo : public PlaceInfo {
public:
    using PlaceInfo::PlaceInfo;
    // A row of the content's special cells.
    int SpecialCellId = 0;
    void Read(const nlohmann::json& fields);
};

}  // namespace ORV::Data
