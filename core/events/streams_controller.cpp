/*
 * Runs pump passes until the queues are empty or the elapsed seconds, converted to milliseconds,
 * reach the limit.
 */
#include "core/events/streams_controller.h"

#include "core/events/streams.h"

namespace Modules::Streams::Core {

void StreamsController::Tick() {
    const double start = _clock.Now();
    while (!Streams::IsQueueEmpty()) {
        if ((_clock.Now() - start) * 1000.0 >= FrameLimitMilliseconds) break;
        Streams::ProcessQueue();
    }
}

}  // namespace Modules::Streams::Core
