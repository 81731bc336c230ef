/*
 * Emits the content row instance that the header declares extern.
 */
#include "data/tables/mobile_bank.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::MobileBank);
