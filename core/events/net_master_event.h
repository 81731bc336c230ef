#pragma once
// Battle messages to the room's master client. The values are the one-byte relay codes
// (0 to 49); Raise sends them, RaiseLocal queues what the relay delivers.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_NET_MASTER_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                               \
    X(BuyCardUnit, 1)    /* BuyCardUnitData */                    \
    X(SellCardUnit, 2)   /* SellCardUnitData */                   \
    X(FightNotReady, 3)  /* int: the sender's player id */        \
    X(OpponentEscape, 4) /* int: the escaping player's user id */ \
    X(ReadyForBattle, 5) /* int: the sender's player id */        \
    X(MasterPing, 6)     /* MasterPingData */

CB_DEFINE_ENUM(NetMasterEvent, CB_NET_MASTER_EVENT_MEMBERS);
