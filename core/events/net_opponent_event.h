#pragma once
// Battle messages between the master client and the others (codes 50 to 99); none is
// defined yet.

#include "core/events/enum_names.h"

#define CB_NET_OPPONENT_EVENT_MEMBERS(X) \
    X(Undefined, 50)

CB_DEFINE_ENUM(NetOpponentEvent, CB_NET_OPPONENT_EVENT_MEMBERS);
