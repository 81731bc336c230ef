#pragma once
// A service that works once per frame after every component's Update (follows a target that
// moved this frame, flushes what the frame produced). Its context calls LateTick in binding
// order, from the LateUpdate step.

namespace Platform::DI {

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace Platform::DI
