#pragma once
// A cell of the battle grid: row and column, and whether a cell is named at all (a default
// value is no cell). Designer facts, the tutorial and the battle pass cells around by value.

namespace ORV::Project {

struct Coords {
    int Row = 0;
    int Column = 0;
    bool IsSet = false;

    Coords() = default;
    Coords(int row, int column) : Row(row), Column(column), IsSet(true) {}

    bool operator==(const Coords&) const = default;
};

}  // namespace ORV::Project
