#pragma once
// Battle messages to one player (codes 100 to 149). The battle's player objects send them;
// the hub only queues what the relay delivers.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_NET_PLAYER_EVENT_MEMBERS(X) \
    X(Undefined, 100)                                     \
    X(BattleStarted, 101)    /* PlayerStartBattleData */  \
    X(RoundFinished, 102)    /* PlayerEndRoundData */     \
    X(BattleFinish, 103)     /* PlayerBattleFinishData */ \
    X(TeammateDeck, 104)     /* not used */               \
    X(ResetSharedState, 105) /* ResetSharedStateData */   \
    X(TeammatePing, 106)     /* PingData */               \
    X(PingAccept, 107)       /* PlayerPingAcceptData */

CB_DEFINE_ENUM(NetPlayerEvent, CB_NET_PLAYER_EVENT_MEMBERS);
