#pragma once
// The scene-wide pool of UI effects (notifications, fly-outs): effects are taken from it onto a
// canvas and hand themselves back through their FxCacheObserver. The screen manager sets its
// container when it is built. Lives for the whole process; its instances belong to the scene
// they were made in. Main thread.

#include "core/pools/scene_pool.h"

namespace Platform::UI {
class Canvas;
}

namespace ORV::Project {

class UiSharedPool final : public ScenePool<UiSharedPool> {
public:
    // The sorting order of an effect raised above its canvas.
    static constexpr int SORTING_VALUE = 10;

    UiSharedPool() = default;
    UiSharedPool(const UiSharedPool& other) = default;

    // Every instance becomes free (the battle-pass and leagues screens call it when they close).
    void ReleaseAll() { _pool.ReleaseAll(); }

    // An effect started on the canvas: its observer initialised, the last child of the canvas at
    // the canvas's origin with unit scale, and, with overrideSorting, drawn at SORTING_VALUE.
    Platform::Engine::GameObject& GetEffect(Platform::Engine::GameObject& original, Platform::UI::Canvas& canvas,
                                            bool overrideSorting);
};

}  // namespace ORV::Project
