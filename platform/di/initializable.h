#pragma once
// A service that starts working once its context is built: subscribes, reads settings, arms
// timers. The context calls Initialize once, in binding order, after every non-lazy service
// has been made.

namespace Platform::DI {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace Platform::DI
