#pragma once
// Sizes its own rectangle to what its content asks along each axis (its group's or its text's
// min or preferred size). Under a layout group that already controls that axis the two would
// size each other: the fitter then leaves the axis alone and logs an error naming the object.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace Platform::UI {

class ContentSizeFitter final : public Engine::ComponentOf<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() : ComponentOf(false) {}
    ContentSizeFitter(const ContentSizeFitter& other)
        : ComponentOf(other), HorizontalFit(other.HorizontalFit), VerticalFit(other.VerticalFit) {}

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    // Queues a layout of the tree around this object for the driver's next layout pass.
    void MarkForRebuild();
    // Called by the layout pass after the object's own sizes along the axis are known.
    void SetLayout(int axis);

protected:
    void OnEnable() override { MarkForRebuild(); }
    void OnDestroy() override { _pass.Dispose(); }

private:
    bool _marked = false;
    bool _reported = false;
    Reactive::Disposable _pass;
};

}  // namespace Platform::UI
