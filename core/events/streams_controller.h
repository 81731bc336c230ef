#pragma once
// The per-frame pump of the event hub. Bound once for the whole process as a tickable, it
// delivers queued events on the main thread within a budget of FrameLimitMilliseconds per frame:
// passes of Streams::ProcessQueue until the queues are empty or the budget is spent. The budget
// is tested before each pass, so the first pass always runs and a pass is never cut short;
// whatever is left waits for the next frame.

#include "platform/engine/tickable.h"
#include "platform/time/clock.h"

namespace Modules::Streams::Core {

class StreamsController final : public Platform::Engine::ITickable {
public:
    static constexpr int FrameLimitMilliseconds = 2;

    explicit StreamsController(const Platform::IClock& clock) : _clock(clock) {}

    void Tick() override;

private:
    const Platform::IClock& _clock;
};

}  // namespace Modules::Streams::Core
