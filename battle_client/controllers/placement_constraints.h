#pragma once
// The constraints live with the seams, where the HUD reads them too.

#include "battle_client/seams/placement_constraints.h"
