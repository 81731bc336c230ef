#pragma once
// What sets the twelve channels of the event hub apart: how Raise delivers, and which of the
// hub's operations each channel has. Streams reads this table; nothing else should need it.

#include "core/events/battle_sound_event.h"
#include "core/events/editor_event.h"
#include "core/events/net_global_event.h"
#include "core/events/net_master_event.h"
#include "core/events/net_opponent_event.h"
#include "core/events/net_player_event.h"
#include "core/events/profiler_event.h"
#include "core/events/scene_event.h"
#include "core/events/server_event.h"
#include "core/events/sound_event.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"

namespace Modules::Streams::Core {

enum class Delivery {
    Immediate,    // Raise delivers before it returns
    Queued,       // Raise enqueues; the per-frame pump delivers
    Sent,         // Raise sends through the relay; RaiseLocal enqueues what comes back
    ReceiveOnly,  // no Raise: the battle's player objects send; RaiseLocal enqueues
};

struct ChannelShape {
    Delivery Mode;
    bool BareRaise;      // Raise(evnt)
    bool BareSubscribe;  // Subscribe(evnt, callback without arguments)
    bool TwoPayloads;    // Raise/Subscribe/Where with two payloads
    bool AsObservable;   // AsObservable(evnt)
};

template <class E>
struct ChannelTraits;

template <class E>
concept ChannelEnum = requires { ChannelTraits<E>::Shape; };

template <class E>
constexpr Delivery DeliveryOf = ChannelTraits<E>::Shape.Mode;

template <class E>
constexpr bool IsNetworkChannel = DeliveryOf<E> == Delivery::Sent || DeliveryOf<E> == Delivery::ReceiveOnly;

// The one list of channels: a channel is declared here once and gets its traits below and its
// parameter alias (UiEventParam...) in event_param.h from the same line. Only those two expand it.
//        name         delivery     bare raise  bare sub.  two payl.  AsObservable
#define CB_EVENT_CHANNELS(X)                                  \
    X(Ui,          Immediate,   true,       true,      false,     true)  \
    X(Sync,        Immediate,   true,       true,      false,     false) \
    X(Editor,      Immediate,   true,       true,      false,     false) \
    X(Sound,       Immediate,   true,       true,      true,      true)  \
    X(BattleSound, Immediate,   false,      false,     true,      true)  \
    X(Profiler,    Immediate,   true,       true,      false,     false) \
    X(Server,      Queued,      true,       true,      false,     false) \
    X(Scene,       Queued,      true,       true,      false,     false) \
    X(NetMaster,   Sent,        true,       true,      false,     false) \
    X(NetOpponent, Sent,        true,       true,      false,     false) \
    X(NetPlayer,   ReceiveOnly, false,      true,      false,     false) \
    X(NetGlobal,   Sent,        true,       true,      false,     false)

#define CB_CHANNEL_TRAITS(name, mode, bareRaise, bareSubscribe, twoPayloads, asObservable)            \
    template <>                                                                                   \
    struct ChannelTraits<name##Event> {                                                           \
        static constexpr ChannelShape Shape{Delivery::mode, bareRaise, bareSubscribe, twoPayloads, \
                                            asObservable};                                         \
    };

CB_EVENT_CHANNELS(CB_CHANNEL_TRAITS)

#undef CB_CHANNEL_TRAITS

}  // namespace Modules::Streams::Core
