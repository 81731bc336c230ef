/*
 * Instantiates the content row code declared extern in quest.h.
 */
#include "data/tables/quest.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::Quest);
