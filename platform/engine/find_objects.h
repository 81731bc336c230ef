#pragma once
// The components of a kind on the active objects of every loaded scene, the survivors' scene
// included: scene order, then roots in order, then each subtree in pre-order. Scene-wide
// singletons find their instance this way.

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace Platform::Engine {

template <class T>
std::vector<T*> FindObjectsOfType(const SceneManager& scenes) {
    std::vector<T*> found;
    std::vector<Scene*> all = scenes.LoadedScenes();
    all.push_back(&scenes.SurvivorScene());
    for (Scene* scene : all) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
        }
    }
    return found;
}

}  // namespace Platform::Engine
