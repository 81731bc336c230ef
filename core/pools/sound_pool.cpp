/*
 * Prepares sound emitters so that they outlive scene loads.
 */
#include "core/pools/sound_pool.h"

#include "core/pools/pool_object.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_manager.h"

namespace ORV::Project {

// The instance is marked to survive before its OnActivate runs; without a driver only the marking
// is skipped.
SoundPool::SoundPool()
    : _activator([](Platform::Engine::GameObject& instance) {
          if (Platform::Engine::FrameDriver* driver = instance.Driver()) driver->Scenes().DontDestroyOnLoad(instance);
          ActivateFirstPoolObject(instance);
      }) {}

// Create is not given the activator, so it is applied here by hand.
void SoundPool::Reserve(Platform::Engine::GameObject& original, int count) {
    for (int i = 0; i < count; ++i) _activator(_pool.Create(original));
}

Platform::Engine::GameObject& SoundPool::GetEmptyObject() {
    if (!_emptyTemplate) _emptyTemplate = Platform::Engine::GameObject::CreateTemplate("Empty");
    return Get(*_emptyTemplate);
}

}  // namespace ORV::Project
