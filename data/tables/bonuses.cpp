/*
 * Instantiates the content row code of Bonuses once for the program.
 */
#include "data/tables/bonuses.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::Bonuses);
