#pragma once
// The roles of a view's sliders.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_SLIDER_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(BattleProgress) S(Energy) S(OpponentHp) S(PlayerHp) S(Progress)

CB_DEFINE_ROLE_ENUM(SliderRole, CB_SLIDER_ROLE_MEMBERS);
