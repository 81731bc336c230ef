#pragma once
// The roles of a view's animators.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_ANIMATOR_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(RefreshButton) S(MoneyIcon) S(StatUpgrade)

CB_DEFINE_ROLE_ENUM(AnimatorRole, CB_ANIMATOR_ROLE_MEMBERS);
