#pragma once
// Cells and rooms live below the data model, which names them too.
#include "core/battle_net/esrv_room_info.h"
