/*
 * Takes an effect from the pool and places it on a canvas, resetting what an earlier use may have
 * changed.
 */
#include "core/pools/ui_shared_pool.h"

#include "core/pools/fx_cache_observer.h"
#include "core/utils/scene_utils.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ORV::Project {

Platform::Engine::GameObject& UiSharedPool::GetEffect(Platform::Engine::GameObject& original,
                                                      Platform::UI::Canvas& canvas, bool overrideSorting) {
    Platform::Engine::GameObject& effect = Get(original);
    effect.SetActive(true);
    Utils::GetComponentAlways<FxCacheObserver>(effect).Init();
    Platform::Engine::Transform& transform = effect.GetTransform();
    // The parent comes first: sibling order and anchored position are both relative to it.
    transform.SetParent(&canvas.GetTransform());
    transform.SetAsLastSibling();
    // A transform that is no rect keeps its position.
    if (auto* rect = Utils::AsRect(transform)) rect->SetAnchoredPosition({0.0f, 0.0f});
    transform.SetLocalScale(Platform::Math::Vector3::One());
    if (overrideSorting) {
        // GetComponentAlways supplies the effect's own Canvas, so the sorting change leaves the
        // target canvas alone.
        auto& effectCanvas = Utils::GetComponentAlways<Platform::UI::Canvas>(effect);
        effectCanvas.OverrideSorting = true;
        effectCanvas.SortingOrder = SORTING_VALUE;
    }
    return effect;
}

}  // namespace ORV::Project
