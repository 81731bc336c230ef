// The rows' readers, lookup and dump, in a unit of their own: cards.cpp includes other tables'
// headers, and with the definitions in sight it would also build every record those hold.
#include "data/tables/cards.h"

#include "data/content/content_row_impl.h"

ServerData::Cards::Cards() : ViewOptions(std::make_shared<ViewOptionsStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::Cards);
