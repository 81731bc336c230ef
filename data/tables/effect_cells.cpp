/*
 * Starts each SpecialCells row with an empty Conf and instantiates its row code.
 */
#include "data/tables/effect_cells.h"

#include "data/content/content_row_impl.h"

ServerData::SpecialCells::SpecialCells() : Conf(std::make_shared<ConfStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::SpecialCells);
