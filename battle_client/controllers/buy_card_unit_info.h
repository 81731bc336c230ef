#pragma once
// The purchase record lives with the seams, where the HUD reads it too.

#include "battle_client/seams/buy_card_unit_info.h"
