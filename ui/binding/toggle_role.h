#pragma once
// The roles of a view's toggles.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_TOGGLE_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Music) H(PersonalInfo) H(All) H(TestCase) H(Sound)

CB_DEFINE_ROLE_ENUM(ToggleRole, CB_TOGGLE_ROLE_MEMBERS);
