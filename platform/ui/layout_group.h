#pragma once
// A layout group: arranges its children when rebuilt. Marking it queues one rebuild for the
// driver's next layout pass (however often it is marked); Rebuild does it at once. Enabling a
// group marks it, as the toolkit does; a group that is not running when the pass comes skips it
// (its next enable marks it again). A headless client arranges nothing itself: the rebuilds are
// counted and announced, and the arranging kinds of the UI toolkit hook OnRebuild.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace Platform::UI {

class RectTransform;

class LayoutGroup : public Engine::ComponentOf<LayoutGroup> {
public:
    LayoutGroup() : ComponentOf(false) {}
    LayoutGroup(const LayoutGroup& other) : ComponentOf(other), ReverseArrangement(other.ReverseArrangement) {}

    // Lays the children out from the last to the first.
    bool ReverseArrangement = false;

    void MarkForRebuild();
    bool IsMarkedForRebuild() const { return _marked; }
    void Rebuild();
    std::int64_t RebuildCount() const { return _rebuilds; }

    // The children the group arranges, in arrangement order: the active ones with a
    // RectTransform, reversed with ReverseArrangement.
    std::vector<RectTransform*> ArrangedChildren() const;

protected:
    virtual void OnRebuild() {}
    void OnEnable() override { MarkForRebuild(); }
    void OnDestroy() override;

private:
    bool _marked = false;
    std::int64_t _rebuilds = 0;
    Reactive::Disposable _pass;
};

}  // namespace Platform::UI
