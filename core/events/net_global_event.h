#pragma once
// Battle messages to every player of the room, the sender included (codes 150 to 199).
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_NET_GLOBAL_EVENT_MEMBERS(X) \
    X(Undefined, 150)                                                  \
    X(RoundPreparationFinished, 151)                                   \
    X(PlayerReady, 152)              /* PlayerReadyData */             \
    X(SquadUpdate, 153)              /* SquadUpdateData */             \
    X(SendSmile, 154)                /* SendSmileData */               \
    X(FightReady, 155)               /* int: the sender's player id */ \
    X(PlayerPicked, 156)             /* PlayerPickedData */            \
    X(RoundStarted, 157)             /* PlayerStartRoundData */        \
    X(PlayerFocusChanged, 158)       /* PlayerFocusChangedData */      \
    X(UpdateRoomInfo, 159)           /* UpdateRoomInfoData */

CB_DEFINE_ENUM(NetGlobalEvent, CB_NET_GLOBAL_EVENT_MEMBERS);
