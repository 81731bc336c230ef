#pragma once
// The two ways battle views, bullets, talents and castle damage take an effect from the shared
// pool: the instance is activated and its FxCacheObserver (added when missing) initialised, so
// it hands itself back once its animations have run.

#include "core/pools/fx_cache_observer.h"
#include "core/pools/shared_pool.h"

namespace ORV::Project {

class FxPoolExt {
public:
    static Platform::Engine::GameObject& GetFx(SharedPool& pool, Platform::Engine::GameObject& original) {
        return GetFxObserver(pool, original).GetGameObject();
    }
    static FxCacheObserver& GetFxObserver(SharedPool& pool, Platform::Engine::GameObject& original);
};

}  // namespace ORV::Project
