/*
 * Finds what lies under a point by walking object trees depth first, computing each rectangle from
 * its parent's on the way down. Walk carries the rectangle, canvas state and sorting order into
 * the children and collects the hits, which FrontToBack then sorts. Placed computes one object's
 * rectangle by climbing instead, and has to follow the same placement rules as Walk::Visit so that
 * both agree.
 */
#include "platform/ui/raycaster.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {
namespace {

using Math::Rect;
using Math::Vector2;

// What of an object the raycast needs, in one pass over its components: the widget kinds are
// final, so comparing types is exact and cheaper than a cast per kind.
struct Traits {
    // The first canvas not destroyed, enabled or not; Visit checks that it is enabled.
    const Canvas* OwnCanvas = nullptr;
    bool Blocks = true;
};

Traits Read(const Engine::GameObject& object) {
    Traits traits;
    for (const auto& component : object.Components()) {
        const Engine::Component& held = *component;
        if (held.IsDestroyed()) continue;
        const std::type_info& type = typeid(held);
        if (type == typeid(CanvasGroup)) {
            const auto& group = static_cast<const CanvasGroup&>(held);
            // A disabled group has no say; one enabled group that doesn't block is enough to drop
            // the subtree.
            if (group.Enabled() && !group.BlocksRaycasts) traits.Blocks = false;
        } else if (type == typeid(Canvas) && traits.OwnCanvas == nullptr) {
            traits.OwnCanvas = static_cast<const Canvas*>(&held);
        }
    }
    return traits;
}

// A child's rectangle in screen space from its parent's, as RectTransform places it.
Rect Place(const RectTransform& rect, const Rect& parent) {
    // The part of the size that comes from the anchors: zero when they coincide, the parent's full
    // size when they run from 0 to 1. For a parent at (100, 100) sized 200 by 200, those full
    // anchors with a SizeDelta of -20, a centred pivot and no offset give size 180, pivot point
    // 200 and lower corner 110, a margin of 10 on each side.
    const Vector2 span = Vector2::Scale(parent.Size(), rect.AnchorMax() - rect.AnchorMin());
    const Vector2 size = rect.SizeDelta() + span;
    const Vector2 anchorMin = parent.Min() + Vector2::Scale(parent.Size(), rect.AnchorMin());
    const Vector2 pivot = anchorMin + Vector2::Scale(span, rect.Pivot()) + rect.AnchoredPosition();
    return {pivot - Vector2::Scale(size, rect.Pivot()), size};
}

// The upper edges are left out, so of two rectangles meeting at x = 300 only the right one holds
// that point, and an empty one holds none.
bool Holds(const Rect& r, Vector2 p) { return p.X >= r.XMin() && p.X < r.XMax() && p.Y >= r.YMin() && p.Y < r.YMax(); }

struct Walk {
    Vector2 Position;
    std::vector<RaycastResult>& Results;
    // Counts on across every root visited by the same Walk, so indices are unique within a
    // raycast.
    int Next = 0;

    // `parent` is null above the first rect transform of a branch; `inCanvas` once a canvas
    // is on the path.
    void Visit(const Engine::GameObject& object, const Rect* parent, bool inCanvas, int order) {
        if (!object.ActiveInHierarchy()) return;
        const Traits traits = Read(object);
        if (!traits.Blocks) return;
        if (const auto* canvas = traits.OwnCanvas; canvas != nullptr && canvas->Enabled()) {
            // The outermost canvas sets the order; a nested one changes it only with
            // OverrideSorting. Under a canvas of order 5, a nested order of 9 counts as 5 without
            // the override.
            if (!inCanvas || canvas->OverrideSorting) order = canvas->SortingOrder;
            inCanvas = true;
        }
        Rect own;
        // Stays null for a plain transform, so rects below it start again at the origin.
        const Rect* placed = nullptr;
        const Engine::Transform& transform = object.GetTransform();
        if (typeid(transform) == typeid(RectTransform)) {
            const auto* rect = static_cast<const RectTransform*>(&transform);
            own = parent != nullptr ? Place(*rect, *parent) : Rect(Vector2{}, rect->GetRect().Size());
            placed = &own;
            // Taken before the children are visited, and on a miss too, so a child's index exceeds
            // its parent's and a later sibling's exceeds an earlier one's.
            const int index = Next++;
            if (inCanvas && Holds(own, Position))
                Results.push_back({const_cast<Engine::GameObject*>(&object), order, index});
        }
        // Children are visited even when this rectangle misses the point, since they may reach
        // outside it.
        for (std::size_t i = 0; i < transform.ChildCount(); ++i)
            Visit(transform.GetChild(i).GetGameObject(), placed, inCanvas, order);
    }
};

void FrontToBack(std::vector<RaycastResult>& results) {
    std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
        return a.Index > b.Index;
    });
}

}  // namespace

void Raycaster::Raycast(const Engine::GameObject& root, Vector2 position, std::vector<RaycastResult>& results) {
    results.clear();
    Walk walk{position, results};
    walk.Visit(root, nullptr, false, 0);
    FrontToBack(results);
}

void Raycaster::RaycastPart(const Engine::GameObject& root, Vector2 position, std::vector<RaycastResult>& results) {
    results.clear();
    bool inCanvas = false;
    // Starts at the parent because Visit looks at root's own canvas itself.
    for (const Engine::Transform* t = root.GetTransform().Parent(); t != nullptr && !inCanvas; t = t->Parent()) {
        inCanvas = t->GetGameObject().GetComponent<Canvas>() != nullptr;
    }
    Walk walk{position, results};
    walk.Visit(root, nullptr, inCanvas, 0);
    FrontToBack(results);
}

Rect Raycaster::Placed(const Engine::GameObject& object, const Engine::GameObject* root) {
    const Engine::Transform& transform = object.GetTransform();
    if (typeid(transform) != typeid(RectTransform)) return Rect();
    const auto& rect = static_cast<const RectTransform&>(transform);
    const Engine::Transform* parent = rect.Parent();
    // Where the climb ends: at the top, at root, or below a plain transform. The rect then sits at
    // the origin with its own size, as in Visit.
    if (parent == nullptr || &object == root || typeid(*parent) != typeid(RectTransform)) {
        return {Vector2{}, rect.GetRect().Size()};
    }
    return Place(rect, Placed(parent->GetGameObject(), root));
}

void Raycaster::RaycastAll(const Engine::SceneManager& scenes, Vector2 position, std::vector<RaycastResult>& results) {
    results.clear();
    // One Walk serves all the scenes, so at equal sorting order a later scene lies in front of an
    // earlier one, and the survivors' scene in front of both.
    Walk walk{position, results};
    const auto visitScene = [&](const Engine::Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) walk.Visit(scene.RootAt(i), nullptr, false, 0);
    };
    for (std::size_t i = 0; i < scenes.LoadedSceneCount(); ++i) visitScene(scenes.LoadedSceneAt(i));
    visitScene(scenes.SurvivorScene());
    FrontToBack(results);
}

}  // namespace Platform::UI
