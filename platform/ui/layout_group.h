#pragma once
// A layout group: arranges its children when rebuilt. Marking it queues one rebuild for the
// driver's next layout pass (however often it is marked); Rebuild does it at once. A headless
// client arranges nothing itself: the rebuilds are counted and announced, and the arranging
// kinds of the UI toolkit hook OnRebuild.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace Platform::UI {

class LayoutGroup : public Engine::ComponentOf<LayoutGroup> {
public:
    LayoutGroup() : ComponentOf(false) {}
    LayoutGroup(const LayoutGroup& other) : ComponentOf(other) {}

    void MarkForRebuild();
    bool IsMarkedForRebuild() const { return _marked; }
    void Rebuild();
    std::int64_t RebuildCount() const { return _rebuilds; }

protected:
    virtual void OnRebuild() {}
    void OnDestroy() override;

private:
    bool _marked = false;
    std::int64_t _rebuilds = 0;
    Reactive::Disposable _pass;
};

}  // namespace Platform::UI
