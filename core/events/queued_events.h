#pragma once
// How many events of a queued or network channel wait for the pump, per queue; for callers that
// must keep an order the pump's two queues per channel do not keep (it serves one payload and
// one bare event per pass). Main thread only.

#include <cstddef>

#include "core/events/channel_traits.h"
#include "core/events/internal/channel.h"

namespace Modules::Streams::Core {

template <ChannelEnum E>
    requires(DeliveryOf<E> != Delivery::Immediate)
std::size_t QueuedPayloadEvents() {
    return Internal::ChannelOf<E>().PayloadQueue.size();
}

template <ChannelEnum E>
    requires(DeliveryOf<E> != Delivery::Immediate)
std::size_t QueuedBareEvents() {
    return Internal::ChannelOf<E>().BareQueue.size();
}

}  // namespace Modules::Streams::Core
