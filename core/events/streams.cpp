/*
 * Defines the parts of the hub that live outside its header: access to the channels, the pump and
 * the relay seam. Raising on a queued channel only appends to a queue; ProcessQueue later takes
 * entries out and hands them to the channel's streams, with failures logged instead of thrown. All
 * state sits in the Hub of the current ClientContext, so queues, subscriptions and the sender are
 * shared by whoever runs in that context.
 */
#include "core/events/streams.h"

#include <typeinfo>

#include "core/events/internal/hub.h"
#include "core/events/internal/type_name.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace Modules::Streams::Core {
namespace Internal {

Hub& TheHub() { return Platform::ClientContext::Current().Get<Hub>(); }

template <class E>
Channel<E>& ChannelOf() {
    return std::get<Channel<E>>(TheHub().Channels);
}

// The body of ChannelOf is visible only here, so it is instantiated for each listed channel; a
// channel left out of the list would fail to link.
#define CB_CHANNEL_OF(name, ...) template Channel<name##Event>& ChannelOf<name##Event>();
CB_EVENT_CHANNELS(CB_CHANNEL_OF)
#undef CB_CHANNEL_OF

}  // namespace Internal

namespace {

// A subscriber's failure must not end the frame (nor the process): it is logged and that one
// delivery is dropped.
void LogDeliveryFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // typeid on the reference yields the dynamic type, so a std::runtime_error is logged under
        // its own name, not as std::exception.
        Platform::Log::Exception(Internal::TypeName(typeid(error)) + ": " + error.what());
    } catch (...) {
        Platform::Log::Exception("unknown exception");
    }
}

template <class E>
void Pump(Internal::Channel<E>& channel) {
    // Each queue is tested just before its turn, and an entry leaves its queue before delivery.
    if (!channel.PayloadQueue.empty()) {
        auto param = std::move(channel.PayloadQueue.front());
        channel.PayloadQueue.pop_front();
        channel.Payload.SetValueAndNotifyCatching(std::move(param), &LogDeliveryFailure);
    }
    // Tested after the payload delivery, so a bare event raised by a payload subscriber on this
    // channel still goes out in this call.
    if (!channel.BareQueue.empty()) {
        E value = channel.BareQueue.front();
        channel.BareQueue.pop_front();
        channel.Bare.SetValueAndNotifyCatching(value, &LogDeliveryFailure);
    }
}

template <class... E>
bool QueuesEmpty() {
    return ((Internal::ChannelOf<E>().PayloadQueue.empty() && Internal::ChannelOf<E>().BareQueue.empty()) && ...);
}

}  // namespace

void Streams::ProcessQueue() {
    Pump(Internal::ChannelOf<ServerEvent>());
    Pump(Internal::ChannelOf<SceneEvent>());
    Pump(Internal::ChannelOf<NetMasterEvent>());
    Pump(Internal::ChannelOf<NetOpponentEvent>());
    Pump(Internal::ChannelOf<NetGlobalEvent>());
    Pump(Internal::ChannelOf<NetPlayerEvent>());
}

bool Streams::IsQueueEmpty() {
    // Keep this list equal to the channels in ProcessQueue. A channel tested but not pumped would
    // keep Tick looping until its budget ran out; one pumped but not tested could leave its events
    // waiting.
    return QueuesEmpty<ServerEvent, SceneEvent, NetMasterEvent, NetOpponentEvent, NetGlobalEvent, NetPlayerEvent>();
}

Streams::Observable<Streams::ParamPtr<SceneEvent>> Streams::Where(SceneEvent evntType,
                                                                   std::function<bool(SceneEvent)> predicate) {
    // Filter rejects other event values before it runs the test, so the predicate only ever sees
    // evntType.
    return Filter<ParamPtr<SceneEvent>>(
        evntType, [predicate](const EventParam<SceneEvent>& param) { return predicate(param.Type); },
        [](const ParamPtr<SceneEvent>& param) -> const ParamPtr<SceneEvent>& { return param; });
}

void Streams::SetNetSender(INetEventSender* sender) { Internal::TheHub().Sender = sender; }

void Streams::Send(std::uint8_t code, const std::any& content) {
    if (auto* sender = Internal::TheHub().Sender) sender->Send(code, content);
}

void Streams::ResetForTests() {
    auto& hub = Internal::TheHub();
    std::apply([](auto&... channel) { (channel.Reset(), ...); }, hub.Channels);
    hub.Sender = nullptr;
}

}  // namespace Modules::Streams::Core
