#pragma once
// The state of the event hub: the twelve channels and the relay seam. Created all together on
// first use, one hub per client context, and destroyed with that context. Only the hub's own
// source reaches it.

#include <tuple>

#include "core/events/internal/channel.h"
#include "core/events/net_event_sender.h"

namespace Modules::Streams::Core::Internal {

struct Hub {
    std::tuple<Channel<UiEvent>, Channel<SyncEvent>, Channel<EditorEvent>, Channel<SoundEvent>,
               Channel<BattleSoundEvent>, Channel<ProfilerEvent>, Channel<ServerEvent>, Channel<SceneEvent>,
               Channel<NetMasterEvent>, Channel<NetOpponentEvent>, Channel<NetPlayerEvent>,
               Channel<NetGlobalEvent>>
        Channels;
    INetEventSender* Sender = nullptr;
};

Hub& TheHub();

}  // namespace Modules::Streams::Core::Internal
