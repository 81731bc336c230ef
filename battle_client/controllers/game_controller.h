#pragma once
// The battle's authority as the rest of the session sees it. Every client has one; only the
// activated one (the room's master, or the client that took over) starts and judges rounds.

namespace ORV::Battle::Payloads {
struct SharedState;
}

namespace ORV::Battle::Controllers {

class IGameController {
public:
    virtual ~IGameController() = default;
    virtual bool IsActivated() const = 0;
    // No state starts the battle; a state continues one after a take-over.
    virtual void Activate(const Payloads::SharedState* state) = 0;
    virtual void Deactivate() = 0;
    virtual void BotActivated() = 0;
};

}  // namespace ORV::Battle::Controllers
