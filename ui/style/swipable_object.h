#pragma once
// Tags a widget with the context its horizontal swipes belong to (the deck's cards swipe in
// the deck, everything else globally). The gesture recogniser reads it when a swipe starts.

#include <span>

#include "core/seams/swipe_context.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace Modules::UI {

class SwipableObject final : public Platform::Engine::ComponentOf<SwipableObject> {
public:
    SwipableObject() : ComponentOf(false) {}

    ORV::Project::SwipeContext Context = ORV::Project::SwipeContext::Global;

    // The context of the first object, topmost first, that carries a SwipableObject; Global
    // when none does.
    static ORV::Project::SwipeContext ContextUnder(std::span<Platform::Engine::GameObject* const> underFinger) {
        for (Platform::Engine::GameObject* object : underFinger) {
            if (object == nullptr) continue;
            if (const auto* swipable = object->GetComponent<SwipableObject>()) return swipable->Context;
        }
        return ORV::Project::SwipeContext::Global;
    }
};

}  // namespace Modules::UI
