#pragma once
// The scene-wide pool of the battlefield: units, bullets and effects are taken from it through
// the battle scene's container, which the battle scene's installer sets (Init) for every battle
// scene; only battle code takes objects from it. Lives for the whole process; its instances
// belong to the scene they were made in and end with it.

#include "core/pools/scene_pool.h"

namespace ORV::Project {

class SharedPool final : public ScenePool<SharedPool> {
public:
    SharedPool() = default;
    SharedPool(const SharedPool& other) = default;
};

}  // namespace ORV::Project
