#pragma once
// The roles of a view's video players.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_VIDEO_PLAYER_ROLE_MEMBERS(S, H, F) \
    S(Unknown) H(AbilityVideo)

CB_DEFINE_ROLE_ENUM(VideoPlayerRole, CB_VIDEO_PLAYER_ROLE_MEMBERS);
