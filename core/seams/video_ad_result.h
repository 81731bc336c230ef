#pragma once
// The outcome of a rewarded video as a caller reports it to the server (VideoViewedCommand's
// "status"): the numbers are part of the protocol.

#include <cstdint>

namespace ORV::Project {

enum class VideoAdResult : std::int32_t {
    Error = 0,
    NotAvailable = 1,
    UserCancel = 2,
    Rewarded = 3,
};

}  // namespace ORV::Project
