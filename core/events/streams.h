#pragma once
// The event hub: the parts of the client talk through it without holding references to one
// another. Every event is a member of one of twelve channel enumerations and is raised and
// subscribed in one form only: bare, or with one payload of one exact type (two on Sound and
// BattleSound). Delivery is fixed per channel (see channel_traits.h):
//   immediate (Ui, Sync, Editor, Sound, BattleSound, Profiler): Raise calls the subscribers,
//     in subscription order, before it returns; a subscriber's failure reaches the raiser.
//   queued (Server, Scene): Raise enqueues; StreamsController delivers on a later frame.
//   sent (NetMaster, NetOpponent, NetGlobal): Raise sends through the relay seam and delivers
//     nothing locally; what the relay receives comes back through RaiseLocal, queued.
// Subscribe returns the subscription's owned handle: it ends when the handle is destroyed, so
// keep it, hand it to an owner (`.AddTo(this)`) or mark it `.Forever()`. Main thread only.

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/events/channel_traits.h"
#include "core/events/event_param.h"
#include "core/events/internal/channel.h"
#include "core/events/internal/param_allocator.h"
#include "core/events/net_event_log.h"
#include "core/events/net_event_sender.h"
#include "core/events/nullable.h"
#include "core/events/payload_text.h"
#include "core/events/reactive_stream.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Modules::Streams::Core {

class Streams {
public:
    using Disposable = Platform::Reactive::Disposable;
    template <class T>
    using Observable = Platform::Reactive::Observable<T>;
    template <class E>
    using ParamPtr = std::shared_ptr<const EventParam<E>>;
    // A text literal travels as std::string, so that text subscribers can read it.
    template <class T>
    using Payload = std::conditional_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, std::string, T>;

    Streams() = delete;

    // ---- raising

    template <ChannelEnum E>
        requires(ChannelTraits<E>::Shape.BareRaise)
    static void Raise(E evnt) {
        auto& channel = Internal::ChannelOf<E>();
        if constexpr (DeliveryOf<E> == Delivery::Immediate) {
            channel.Bare.Value(evnt);
        } else if constexpr (DeliveryOf<E> == Delivery::Queued) {
            channel.BareQueue.push_back(evnt);
        } else {
            NetEventLog(RaiseLine(evnt));
            Send(Code(evnt), std::any());
        }
    }

    template <class T, ChannelEnum E>
        requires(DeliveryOf<E> != Delivery::ReceiveOnly)
    static void Raise(E evnt, T data) {
        auto& channel = Internal::ChannelOf<E>();
        if constexpr (DeliveryOf<E> == Delivery::Immediate) {
            channel.Payload.Value(MakeParam<E, Payload<T>>(evnt, std::move(data)));
        } else if constexpr (DeliveryOf<E> == Delivery::Queued) {
            channel.PayloadQueue.push_back(MakeParam<E, Payload<T>>(evnt, std::move(data)));
        } else {
            bool quiet = false;
            if constexpr (std::is_same_v<E, NetMasterEvent>) quiet = evnt == NetMasterEvent::MasterPing;
            if (!quiet) NetEventLog(RaiseLine(evnt) + ", data = " + PayloadText(data));
            if constexpr (std::is_same_v<Payload<T>, std::any>) {
                Send(Code(evnt), data);
            } else {
                Send(Code(evnt), std::any(Payload<T>(std::move(data))));
            }
        }
    }

    template <class T1, class T2, ChannelEnum E>
        requires(ChannelTraits<E>::Shape.TwoPayloads)
    static void Raise(E evnt, T1 data, T2 data2) {
        using Param = const EventParam<E, Payload<T1>, Payload<T2>>;
        Internal::ChannelOf<E>().Payload.Value(std::allocate_shared<Param>(
            Internal::ParamAllocator<Param>(), evnt, Payload<T1>(std::move(data)), Payload<T2>(std::move(data2))));
    }

    // Gives an event of a network channel to the local subscribers only, on a later tick. An
    // absent payload (an empty std::any, as the relay hands over a bare message) makes it bare.
    template <class T, ChannelEnum E>
        requires IsNetworkChannel<E>
    static void RaiseLocal(E evnt, T data) {
        if (IsAbsent(data)) {
            RaiseLocal(evnt);
        } else {
            Internal::ChannelOf<E>().PayloadQueue.push_back(MakeParam<E, Payload<T>>(evnt, std::move(data)));
        }
    }

    // ---- subscribing

    template <ChannelEnum E>
        requires(ChannelTraits<E>::Shape.BareSubscribe)
    static Disposable Subscribe(E evntType, std::function<void()> callback) {
        return Internal::ChannelOf<E>().Bare.Subscribe([evntType, callback = std::move(callback)](const E& value) {
            if (value == evntType) callback();
        });
    }

    // The payload is read with Get<T>(); a payload of another type fails in the delivery.
    template <class T, ChannelEnum E>
    static Disposable Subscribe(E evntType, std::function<void(const T&)> callback) {
        return Internal::ChannelOf<E>().Payload.Subscribe(
            [evntType, callback = std::move(callback)](const ParamPtr<E>& param) {
                if (param->Type == evntType) callback(param->template Get<T>());
            });
    }

    template <class T1, class T2, ChannelEnum E>
        requires(ChannelTraits<E>::Shape.TwoPayloads)
    static Disposable Subscribe(E evntType, std::function<void(const T1&, const T2&)> callback) {
        return Internal::ChannelOf<E>().Payload.Subscribe(
            [evntType, callback = std::move(callback)](const ParamPtr<E>& param) {
                if (param->Type == evntType) callback(param->template Get<T1>(), param->template Get<T1, T2>());
            });
    }

    // The payloads of one event for which the predicate holds. A payload that cannot be read as
    // T ends that one subscription and goes to its error callback (rethrown without one).
    template <class T, ChannelEnum E>
    static Observable<T> Where(E evntType, std::function<bool(const T&)> predicate) {
        return Filter<T>(
            evntType, [predicate](const EventParam<E>& param) { return predicate(param.template Get<T>()); },
            [](const ParamPtr<E>& param) -> const T& { return param->template Get<T>(); });
    }

    // Filters on and yields the second payload.
    template <class T1, class T2, ChannelEnum E>
        requires(ChannelTraits<E>::Shape.TwoPayloads)
    static Observable<T2> Where(E evntType, std::function<bool(const T2&)> predicate) {
        return Filter<T2>(
            evntType, [predicate](const EventParam<E>& param) { return predicate(param.template Get<T1, T2>()); },
            [](const ParamPtr<E>& param) -> const T2& { return param->template Get<T1, T2>(); });
    }

    // The bare events of one value, for callers that add operators of their own.
    template <ChannelEnum E>
        requires(ChannelTraits<E>::Shape.AsObservable)
    static Observable<E> AsObservable(E evntType) {
        return Observable<E>([evntType](Platform::Reactive::Observer<E> observer) {
            return Internal::ChannelOf<E>().Bare.Subscribe([evntType, observer](const E& value) {
                if (value == evntType) observer.Next(value);
            });
        });
    }

    // Scene: the parameters themselves, filtered on the event value or on the payload; read
    // them with the Subscribe<T>(source, callback) below.
    static Observable<ParamPtr<SceneEvent>> Where(SceneEvent evntType, std::function<bool(SceneEvent)> predicate);
    template <class T>
    static Observable<ParamPtr<SceneEvent>> WhereParam(SceneEvent evntType, std::function<bool(const T&)> predicate) {
        return Filter<ParamPtr<SceneEvent>>(
            evntType,
            [predicate](const EventParam<SceneEvent>& param) { return predicate(param.template Get<T>()); },
            [](const ParamPtr<SceneEvent>& param) -> const ParamPtr<SceneEvent>& { return param; });
    }
    template <class T>
    static Disposable Subscribe(const Observable<ParamPtr<SceneEvent>>& source, std::function<void(const T&)> callback) {
        return source.Subscribe(
            [callback = std::move(callback)](const ParamPtr<SceneEvent>& param) { callback(param->template Get<T>()); });
    }

    // ---- hub-wide

    template <class... Subscriptions>
        requires(std::is_convertible_v<Subscriptions, Disposable> && ...)
    static void AddRange(Platform::Reactive::CompositeDisposable& group, Subscriptions... subscriptions) {
        (group.Add(std::move(subscriptions)), ...);
    }

    // One pass of the pump: Server, Scene, NetMaster, NetOpponent, NetGlobal, NetPlayer in this
    // order, each delivering at most its oldest payload event, then its oldest bare event. A
    // subscriber that throws is logged at exception level; the delivery goes on with the next.
    static void ProcessQueue();
    static bool IsQueueEmpty();
    static constexpr bool DebugMode() { return false; }

    // The relay seam for the sent channels; nullptr (the start) sends nothing.
    static void SetNetSender(INetEventSender* sender);

    // The streams of the network channels are public; the others are the hub's own.
    static ReactiveStream<ParamPtr<NetMasterEvent>>& NetMaster() { return Internal::ChannelOf<NetMasterEvent>().Payload; }
    static ReactiveStream<NetMasterEvent>& NetMasterEnum() { return Internal::ChannelOf<NetMasterEvent>().Bare; }
    static ReactiveStream<ParamPtr<NetOpponentEvent>>& NetOpponent() {
        return Internal::ChannelOf<NetOpponentEvent>().Payload;
    }
    static ReactiveStream<NetOpponentEvent>& NetOpponentEnum() { return Internal::ChannelOf<NetOpponentEvent>().Bare; }
    static ReactiveStream<ParamPtr<NetPlayerEvent>>& NetPlayer() { return Internal::ChannelOf<NetPlayerEvent>().Payload; }
    static ReactiveStream<NetPlayerEvent>& NetPlayerEnum() { return Internal::ChannelOf<NetPlayerEvent>().Bare; }
    static ReactiveStream<ParamPtr<NetGlobalEvent>>& NetGlobal() { return Internal::ChannelOf<NetGlobalEvent>().Payload; }
    static ReactiveStream<NetGlobalEvent>& NetGlobalEnum() { return Internal::ChannelOf<NetGlobalEvent>().Bare; }

    // Test support: empties every queue, drops every subscription, restores the initial values
    // and removes the sender.
    static void ResetForTests();

private:
    template <ChannelEnum E>
        requires IsNetworkChannel<E>
    static void RaiseLocal(E evnt) {
        Internal::ChannelOf<E>().BareQueue.push_back(evnt);
    }

    template <class E, class T, class U>
    static ParamPtr<E> MakeParam(E evnt, U&& data) {
        using Param = const EventParam<E, T>;
        return std::allocate_shared<Param>(Internal::ParamAllocator<Param>(), evnt, T(std::forward<U>(data)));
    }

    template <class E>
    static std::uint8_t Code(E evnt) {
        return static_cast<std::uint8_t>(static_cast<std::int32_t>(evnt));
    }

    template <class E>
    static std::string RaiseLine(E evnt) {
        return "Raise " + EnumFullName(evnt) + " (" + PayloadText(static_cast<std::int32_t>(evnt)) + ")";
    }

    static void Send(std::uint8_t code, const std::any& content);

    // An observable over the payload stream: parameters of evntType that pass test, yielded
    // through project. A failing test ends its own subscription and goes to the error callback.
    template <class Out, class E, class Test, class Project>
    static Observable<Out> Filter(E evntType, Test test, Project project) {
        return Observable<Out>([evntType, test, project](Platform::Reactive::Observer<Out> observer) {
            auto self = std::make_shared<std::weak_ptr<Platform::Reactive::IDisposable>>();
            auto node = Internal::ChannelOf<E>().Payload.Attach(Platform::Reactive::Observer<ParamPtr<E>>{
                .OnNext = [evntType, test, project, observer, self](const ParamPtr<E>& param) {
                    if (param->Type != evntType) return;
                    bool passed = false;
                    try {
                        passed = test(*param);
                    } catch (...) {
                        if (auto own = self->lock()) own->Dispose();
                        observer.Error(std::current_exception());
                        return;
                    }
                    if (passed) observer.Next(project(param));
                }});
            *self = node;
            return Disposable(std::move(node));
        });
    }
};

}  // namespace Modules::Streams::Core
