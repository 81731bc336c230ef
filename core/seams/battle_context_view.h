#pragma once
// What the UI reads of the current battle's context: the moving average of the round trip to
// the master client, in seconds, and the own player's side. The battle binds its context under
// this interface in the battle scene's container; outside a battle there is none.

#include <optional>

#include "core/env/moving_average.h"
#include "core/seams/team.h"

namespace ORV::Project {

class IBattleContextView {
public:
    virtual ~IBattleContextView() = default;
    virtual MovingAverage& MasterRoundTripTime() = 0;
    // The own player's team; absent while the battle's sides or the own player are not set up.
    virtual std::optional<Team> SelfTeam() const = 0;
};

}  // namespace ORV::Project
