#pragma once
// One channel of the event hub: its two streams and, on the queued and network channels, its
// two queues. Only Streams and its pump reach it.

#include <deque>
#include <memory>

#include "core/events/event_param.h"
#include "core/events/reactive_stream.h"

namespace Modules::Streams::Core::Internal {

template <class E>
struct Channel {
    using ParamPtr = std::shared_ptr<const EventParam<E>>;

    static constexpr bool HasQueues = ChannelTraits<E>::Shape.Mode != Delivery::Immediate;

    Channel() : Payload(Undefined()), Bare(E::Undefined) {}

    static ParamPtr Undefined() { return std::make_shared<const EventParam<E>>(E::Undefined); }

    void Reset() {
        Payload.ResetForTests(Undefined());
        Bare.ResetForTests(E::Undefined);
        PayloadQueue.clear();
        BareQueue.clear();
    }

    ReactiveStream<ParamPtr> Payload;
    ReactiveStream<E> Bare;
    // Unbounded: nothing queued is ever dropped. Empty on the immediate channels.
    std::deque<ParamPtr> PayloadQueue;
    std::deque<E> BareQueue;
};

// The channel of E in the current client context's hub (defined beside the hub, so that
// includers of the hub API do not build the whole hub).
template <class E>
Channel<E>& ChannelOf();

}  // namespace Modules::Streams::Core::Internal
