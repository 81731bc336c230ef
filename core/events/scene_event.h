#pragma once
// Scene loading; queued and delivered by the per-frame pump.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_SCENE_EVENT_MEMBERS(X) \
    X(Undefined, 0)    \
    X(BaseLoaded, 1)   \
    X(BattleLoaded, 2)

CB_DEFINE_ENUM(SceneEvent, CB_SCENE_EVENT_MEMBERS);
