/*
 * Runs OnActivate on the first IPoolObject found; an instance without one is left alone.
 */
#include "core/pools/pool_object.h"

#include "platform/engine/game_object.h"

namespace ORV::Project {

void ActivateFirstPoolObject(Platform::Engine::GameObject& instance) {
    if (IPoolObject* poolObject = instance.GetComponentInChildren<IPoolObject>(true)) poolObject->OnActivate();
}

}  // namespace ORV::Project
