#pragma once
// The roles of the item templates of a recycling list.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_SCROLLER_ITEM_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Even) S(Odd) H(MailListItem)

CB_DEFINE_ROLE_ENUM(ScrollerItemRole, CB_SCROLLER_ITEM_ROLE_MEMBERS);
