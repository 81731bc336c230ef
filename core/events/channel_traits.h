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

#define CB_CHANNEL(E, mode, bareRaise, bareSubscribe, twoPayloads, asObservable)                    \
    template <>                                                                                   \
    struct ChannelTraits<E> {                                                                     \
        static constexpr ChannelShape Shape{Delivery::mode, bareRaise, bareSubscribe, twoPayloads, \
                                            asObservable};                                         \
    }

//         enumeration       delivery     bare raise  bare sub.  two payl.  AsObservable
CB_CHANNEL(UiEvent,          Immediate,   true,       true,      false,     true);
CB_CHANNEL(SyncEvent,        Immediate,   true,       true,      false,     false);
CB_CHANNEL(EditorEvent,      Immediate,   true,       true,      false,     false);
CB_CHANNEL(SoundEvent,       Immediate,   true,       true,      true,      true);
CB_CHANNEL(BattleSoundEvent, Immediate,   false,      false,     true,      true);
CB_CHANNEL(ProfilerEvent,    Immediate,   true,       true,      false,     false);
CB_CHANNEL(ServerEvent,      Queued,      true,       true,      false,     false);
CB_CHANNEL(SceneEvent,       Queued,      true,       true,      false,     false);
CB_CHANNEL(NetMasterEvent,   Sent,        true,       true,      false,     false);
CB_CHANNEL(NetOpponentEvent, Sent,        true,       true,      false,     false);
CB_CHANNEL(NetPlayerEvent,   ReceiveOnly, false,      true,      false,     false);
CB_CHANNEL(NetGlobalEvent,   Sent,        true,       true,      false,     false);

#undef CB_CHANNEL

}  // namespace Modules::Streams::Core
