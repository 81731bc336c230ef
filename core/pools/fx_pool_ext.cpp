/*
 * Takes an instance from the shared pool and starts its effect.
 */
#include "core/pools/fx_pool_ext.h"

#include "core/utils/scene_utils.h"

namespace ORV::Project {

FxCacheObserver& FxPoolExt::GetFxObserver(SharedPool& pool, Platform::Engine::GameObject& original) {
    Platform::Engine::GameObject& effect = pool.Get(original);
    // Activation comes before Init, whose component lookup leaves out inactive children.
    effect.SetActive(true);
    FxCacheObserver& observer = Utils::GetComponentAlways<FxCacheObserver>(effect);
    observer.Init();
    return observer;
}

}  // namespace ORV::Project
