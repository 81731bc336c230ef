#pragma once
// The session rig's stand-in for the intro window: it answers the intro's open with a bare
// window and closes it once the master's battle start reached the client, as the intro's
// animation outlasts the start (a skipped intro would not wait for the co-op master's start).
// Its own unit: the screen manager's header is heavy. Made and disposed in the client's context.

#include <memory>

#include "platform/reactive/composite_disposable.h"

namespace Platform::Engine {
class GameObject;
}

namespace ORV::Battle::Controllers::Testing {

class RigIntro {
public:
    RigIntro();
    ~RigIntro();
    RigIntro(const RigIntro&) = delete;
    RigIntro& operator=(const RigIntro&) = delete;

private:
    Platform::Reactive::CompositeDisposable _subscriptions;
    std::shared_ptr<Platform::Engine::GameObject> _window;
};

}  // namespace ORV::Battle::Controllers::Testing
