#include "data/tables/card_buff.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::CardBuff);
