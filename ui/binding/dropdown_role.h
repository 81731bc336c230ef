#pragma once
// The roles of a view's dropdowns.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_DROPDOWN_ROLE_MEMBERS(S, H, F) \
    S(Unknown) F(Language, 467416376) H(Card) H(Level) H(Player) H(Opponent)

CB_DEFINE_ROLE_ENUM(DropdownRole, CB_DROPDOWN_ROLE_MEMBERS);
