/*
 * Fits a rectangle to its content in two stages. Enabling the fitter or marking it queues a single
 * callback for the frame's layout phase, which asks for a rebuild; the rebuild then sets the size
 * one axis at a time.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

void ContentSizeFitter::MarkForRebuild() {
    if (_marked) return;
    Engine::FrameDriver* driver = Driver();
    // Returns before the mark is set, so a later call can still queue the layout.
    if (driver == nullptr) return;
    _marked = true;
    // The callback may run after the fitter is gone, so it holds a checked reference, not a bare
    // pointer.
    Engine::Ref<ContentSizeFitter> self(this);
    _pass = driver->Phase(Engine::FramePhase::Layout).Subscribe([self](const std::int64_t&) {
        ContentSizeFitter* fitter = self.Get();
        if (fitter == nullptr || !fitter->_marked) return;
        // Cleared and unsubscribed before the rebuild is requested: the callback runs once, and
        // the fitter can be marked again.
        fitter->_marked = false;
        fitter->_pass.Dispose();
        auto* rect = dynamic_cast<RectTransform*>(&fitter->GetTransform());
        if (rect != nullptr && fitter->IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
    });
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? HorizontalFit : VerticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) return;
    if (const Engine::Transform* parent = rect->Parent()) {
        for (const LayoutGroup* group : parent->GetGameObject().GetComponents<LayoutGroup>()) {
            if (!group->Enabled() || !group->ControlsChildSize(axis) || !LayoutRebuilder::TakesPartInLayout(*rect)) continue;
            // Layout repeats, so the error is logged once per fitter, whichever axis hit it first.
            if (!_reported) {
                Log::Error("ContentSizeFitter on '" + GetGameObject().Name() + "': its parent group '" +
                           parent->GetGameObject().Name() + "' sizes it already; the fitter leaves it alone");
                _reported = true;
            }
            return;
        }
    }
    const LayoutSizes sizes = LayoutRebuilder::GetLayoutSizes(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.Min : sizes.Preferred);
}

}  // namespace Platform::UI
