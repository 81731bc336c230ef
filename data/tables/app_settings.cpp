/*
 * Instantiates the shared row code once for each settings row type declared in the header.
 */
#include "data/tables/app_settings.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::Settings);
CB_CONTENT_ROW_INSTANCE(ServerData::StatSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::PushSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::VideoSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::TipsSettings);
