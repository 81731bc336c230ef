#pragma once
// The payload field rules live beside the room and cell records that use them.
#include "core/battle_net/battle_wire.h"
