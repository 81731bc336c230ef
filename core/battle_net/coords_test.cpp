/*
 * Checks the mirrors and the bounds of cells on one small field, then sends a cell through a
 * writer and a reader to show that a negative row comes back intact.
 */
#include "core/battle_net/coords.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"

namespace ORV::Battle::Logic {
namespace {

// Six columns by eight rows: FieldSize takes the column count first while Coords takes the row
// first, so the last cell is (7, 5).
const FieldSize k6x8{6, 8};

TEST(CoordsTest, MirrorsOnASixByEightField) {
    const Coords cell(2, 3);
    EXPECT_EQ(cell.Transpose(k6x8), Coords(5, 2));
    // The row mirrors within its half, 8 / 2 - 1 - 2 = 1, and the column over the full width, 6 -
    // 1 - 3 = 2.
    EXPECT_EQ(cell.Inverse(k6x8), Coords(1, 2));
    EXPECT_EQ(cell.ReflectRow(k6x8), Coords(5, 3));
    EXPECT_EQ(cell.ReflectCol(k6x8), Coords(2, 2));
    EXPECT_EQ(Coords(FieldSize{3, 2}), cell);
}

TEST(CoordsTest, UnsetStaysUnsetUnderMirrorsButNotUnderChange) {
    const Coords unset = Coords::Unset(2, 3);
    EXPECT_EQ(unset.Transpose(k6x8), unset);
    EXPECT_EQ(unset.Inverse(k6x8), unset);
    EXPECT_EQ(unset.ReflectRow(k6x8), unset);
    EXPECT_EQ(unset.ReflectCol(k6x8), unset);
    // ChangeCol and ChangeRow build their result with the constructor that sets HasValue.
    EXPECT_TRUE(unset.ChangeCol(1).HasValue);
    EXPECT_TRUE(unset.ChangeRow(1).HasValue);
    // Two unset cells are equal only if their kept positions match.
    EXPECT_NE(Coords::Unset(1, 0), Coords::Unset(2, 0));
    EXPECT_EQ(Coords(2, 3).ToString(), "[Row: 2, Col: 3, HasValue: True]");
}

TEST(CoordsTest, IsInsideNeedsASetCellWithinTheSize) {
    EXPECT_TRUE(Coords(0, 0).IsInside(k6x8));
    EXPECT_TRUE(Coords(7, 5).IsInside(k6x8));
    EXPECT_FALSE(Coords(8, 0).IsInside(k6x8));
    EXPECT_FALSE(Coords(0, 6).IsInside(k6x8));
    EXPECT_FALSE(Coords(-1, 0).IsInside(k6x8));
    EXPECT_FALSE(Coords::Unset(0, 0).IsInside(k6x8));
}

TEST(CoordsTest, NegativeRowSurvivesTheWire) {
    Modules::Network::NetworkWriter writer;
    Coords(-1, 4).Serialize(writer);
    const auto bytes = writer.AsArraySegment().Bytes();
    // The row -1 is packed as 0xFFFFFFFF in five bytes; the column 4 and the flag take one byte
    // each.
    EXPECT_EQ(bytes.size(), 5u + 1u + 1u);
    Modules::Network::NetworkReader reader;
    reader.Replace(bytes);
    Coords back;
    back.Deserialize(reader);
    EXPECT_EQ(back, Coords(-1, 4));
}

}  // namespace
}  // namespace ORV::Battle::Logic
