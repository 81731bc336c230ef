#pragma once
// The roles of a view's recycling lists.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_SCROLLER_ROLE_MEMBERS(S, H, F) \
    S(Unknown) F(Modules, -871204762) H(MailListScroller) H(Items)

CB_DEFINE_ROLE_ENUM(ScrollerRole, CB_SCROLLER_ROLE_MEMBERS);
