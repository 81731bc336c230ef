#pragma once
// The state of the event hub: per channel its two streams and, on the queued and network
// channels, its two queues. Created all together on first use, one hub per client context, and
// destroyed with that context. Only Streams and its pump reach it.

#include <deque>
#include <memory>
#include <tuple>

#include "core/events/event_param.h"
#include "core/events/net_event_sender.h"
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

struct Hub {
    std::tuple<Channel<UiEvent>, Channel<SyncEvent>, Channel<EditorEvent>, Channel<SoundEvent>,
               Channel<BattleSoundEvent>, Channel<ProfilerEvent>, Channel<ServerEvent>, Channel<SceneEvent>,
               Channel<NetMasterEvent>, Channel<NetOpponentEvent>, Channel<NetPlayerEvent>,
               Channel<NetGlobalEvent>>
        Channels;
    INetEventSender* Sender = nullptr;
};

Hub& TheHub();

template <class E>
Channel<E>& ChannelOf() {
    return std::get<Channel<E>>(TheHub().Channels);
}

}  // namespace Modules::Streams::Core::Internal
