/*
 * Instantiates the row code of the three text tables.
 */
#include "data/tables/text_tables.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::Phrases);
CB_CONTENT_ROW_INSTANCE(ServerData::Languages);
CB_CONTENT_ROW_INSTANCE(ServerData::Tips);
