// The rows' readers, lookup and dump, in a unit of their own: card_tables.cpp includes other tables'
// headers, and with the definitions in sight it would also build every record those hold.
#include "data/tables/card_tables.h"

#include "data/content/content_row_impl.h"

ServerData::BulletOverride::BulletOverride() : Data(std::make_shared<BulletOverrideStruct>()) {}
ServerData::AnimationOverride::AnimationOverride() : Data(std::make_shared<Info>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::CardClasses);
CB_CONTENT_ROW_INSTANCE(ServerData::CardTypes);
CB_CONTENT_ROW_INSTANCE(ServerData::CardMechanicGroup);
CB_CONTENT_ROW_INSTANCE(ServerData::CardBullets);
CB_CONTENT_ROW_INSTANCE(ServerData::CardUnitSettings);
CB_CONTENT_ROW_INSTANCE(ServerData::BulletOverride);
CB_CONTENT_ROW_INSTANCE(ServerData::AnimationOverride);
