#pragma once
// Relay-room happenings; queued and delivered by the per-frame pump.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_SERVER_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                                                 \
    X(AbortBattleRound, 1)                                                          \
    X(ClientBecomeMaster, 2)                                                        \
    X(PlayerLeftRoom, 3)     /* text: the relay user id of the player who left */   \
    X(MasterSwitched, 4)     /* text: the relay user id of the new master client */

CB_DEFINE_ENUM(ServerEvent, CB_SERVER_EVENT_MEMBERS);
