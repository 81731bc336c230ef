#pragma once
// A service that works once per frame on the main thread (the pump of the event hub, the
// server controller, the battle clock...). The frame driver calls Tick in registration order.

namespace Platform::Engine {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace Platform::Engine
