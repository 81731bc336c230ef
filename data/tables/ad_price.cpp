/*
 * Instantiates the shared row code for the rewarded-video price type.
 */
#include "data/tables/ad_price.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::OffersStructValue);
