#pragma once
// The network events whose receipt writes no battle-network line: they arrive several times a
// second and would drown the log.

#include <algorithm>
#include <array>

#include "core/events/net_master_event.h"
#include "core/events/net_player_event.h"

namespace Modules::Network {

struct NetEventExt {
    static constexpr std::array ExcludedMasterEvents = {NetMasterEvent::MasterPing};
    static constexpr std::array ExcludedPlayerEvents = {NetPlayerEvent::PingAccept};

    static bool IsExcluded(NetMasterEvent evnt) {
        return std::find(ExcludedMasterEvents.begin(), ExcludedMasterEvents.end(), evnt) != ExcludedMasterEvents.end();
    }
    static bool IsExcluded(NetPlayerEvent evnt) {
        return std::find(ExcludedPlayerEvents.begin(), ExcludedPlayerEvents.end(), evnt) != ExcludedPlayerEvents.end();
    }
};

}  // namespace Modules::Network
