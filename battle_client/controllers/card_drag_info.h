#pragma once
// The drag record lives with the seams, where the HUD raises it.

#include "battle_client/seams/card_drag_info.h"
