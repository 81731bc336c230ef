/*
 * Runs the two walks of the layout pass and answers the layout questions asked during it or on
 * their own. A pass keeps its component casts in one cache, reached through a thread-local
 * pointer, so the static queries share it without taking it as a parameter. The cache remembers
 * which components an object has, while enabled and active states are read anew for each question.
 * Components must therefore not be added to or removed from the tree while a pass runs.
 */
#include "platform/ui/layout_rebuilder.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

namespace {

bool Working(const Engine::Component& component) {
    return component.Enabled() && component.GetGameObject().ActiveInHierarchy();
}

// One component that the pass asks something of, cast once.
struct Part {
    const Engine::Component* Component = nullptr;
    const LayoutElement* Element = nullptr;
    // Not const, since the pass makes the group calculate and place, while the element and source
    // are only read.
    LayoutGroup* Group = nullptr;
    // Left null for a group, so a component that is both group and source answers once, through
    // Totals.
    const LayoutSource* Source = nullptr;
};

// The layout parts of one object, in component order.
struct ObjectParts {
    RectTransform* Rect = nullptr;
    // The first fitter in component order, enabled or not; WorkingFitter checks its state when
    // asked.
    ContentSizeFitter* Fitter = nullptr;
    // The first live LayoutElement, whether enabled or not.
    const LayoutElement* FirstElement = nullptr;
    // Half-open range into the cache's shared part list; Begin equals End for an object with no
    // parts.
    std::size_t Begin = 0, End = 0;
};

// The casts of a pass: the pass asks the same objects the same questions many times per axis,
// and the components don't change while it runs, so each object's are found once.
class PartsCache {
public:
    // The reference stays good while other objects are added, because an unordered_map doesn't
    // move its elements when it grows. Objects are keyed by address, so they must outlive the
    // cache.
    const ObjectParts& Of(const Engine::GameObject& object) {
        auto [it, added] = _objects.try_emplace(&object);
        if (!added) return it->second;
        ObjectParts& parts = it->second;
        parts.Rect = dynamic_cast<RectTransform*>(&object.GetTransform());
        // Nothing in the loop below calls Of again, so one object's parts lie side by side. With
        // three parts already stored, an object with a group and an element gets the range 3 to 5.
        parts.Begin = _parts.size();
        bool fitterSeen = false;
        for (const auto& owned : object.Components()) {
            Engine::Component* component = owned.get();
            Part part;
            part.Component = component;
            part.Element = dynamic_cast<const LayoutElement*>(component);
            part.Group = dynamic_cast<LayoutGroup*>(component);
            if (part.Group == nullptr) part.Source = dynamic_cast<const LayoutSource*>(component);
            if (!fitterSeen) {
                if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component)) {
                    parts.Fitter = fitter;
                    fitterSeen = true;
                }
            }
            if (parts.FirstElement == nullptr && part.Element != nullptr && !component->IsDestroyed()) parts.FirstElement = part.Element;
            if (part.Element != nullptr || part.Group != nullptr || part.Source != nullptr) _parts.push_back(part);
        }
        parts.End = _parts.size();
        return parts;
    }
    // By value: a question asked meanwhile may add objects and move the parts.
    Part At(std::size_t index) const { return _parts[index]; }

private:
    std::unordered_map<const Engine::GameObject*, ObjectParts> _objects;
    std::vector<Part> _parts;
};

// The cache of the pass running on this thread; none outside a pass.
thread_local PartsCache* ActiveCache = nullptr;

// Makes its own cache the active one and puts the previous one back when it ends, also when an
// exception unwinds the pass. A pass started inside another gets a fresh cache and the outer one
// then carries on with its own. Copying is barred because ActiveCache points into this object.
class PassScope {
public:
    PassScope() : _previous(ActiveCache) { ActiveCache = &_cache; }
    ~PassScope() { ActiveCache = _previous; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    PartsCache _cache;
    PartsCache* _previous;
};

// Walks the components in place: the layout pass asks this of every element, twice per axis.
LayoutGroup* WorkingGroup(PartsCache& cache, const RectTransform& rect) {
    const ObjectParts& parts = cache.Of(rect.GetGameObject());
    for (std::size_t k = parts.Begin; k < parts.End; ++k) {
        LayoutGroup* group = cache.At(k).Group;
        // A disabled group is passed over, so a later enabled one on the same object can still do
        // the work.
        if (group != nullptr && Working(*group)) return group;
    }
    return nullptr;
}

ContentSizeFitter* WorkingFitter(PartsCache& cache, const RectTransform& rect) {
    ContentSizeFitter* fitter = cache.Of(rect.GetGameObject()).Fitter;
    return fitter != nullptr && Working(*fitter) ? fitter : nullptr;
}

template <class Visit>
void ForEachRectChild(PartsCache& cache, RectTransform& rect, Visit&& visit) {
    for (std::size_t i = 0; i < rect.ChildCount(); ++i) {
        const Engine::GameObject& object = rect.GetChild(i).GetGameObject();
        RectTransform* child = cache.Of(object).Rect;
        // A child that is inactive or has no RectTransform hides its whole subtree from the pass,
        // even rectangles further down.
        if (child != nullptr && object.ActiveInHierarchy()) visit(*child);
    }
}

// Recurses before asking the group here, so the working groups reached below have calculated this
// axis by the time their parent does.
void CalculateInputs(PartsCache& cache, RectTransform& rect, int axis) {
    ForEachRectChild(cache, rect, [&cache, axis](RectTransform& child) { CalculateInputs(cache, child, axis); });
    if (LayoutGroup* group = WorkingGroup(cache, rect)) group->CalculateLayoutInput(axis);
}

void SetLayouts(PartsCache& cache, RectTransform& rect, int axis) {
    // The fitter goes before the group so that the group arranges its children in the fitted
    // rectangle, not the old one. The children come last for the same reason: their own groups
    // need the sizes set here.
    if (ContentSizeFitter* fitter = WorkingFitter(cache, rect)) fitter->SetLayout(axis);
    if (LayoutGroup* group = WorkingGroup(cache, rect)) group->SetLayout(axis);
    ForEachRectChild(cache, rect, [&cache, axis](RectTransform& child) { SetLayouts(cache, child, axis); });
}

// The pass's cache, or a fresh one for a question asked outside a pass.
template <class Ask>
auto WithCache(Ask&& ask) {
    if (ActiveCache != nullptr) return ask(*ActiveCache);
    // This cache dies with the call, so an answer must not point into it; component pointers,
    // flags and sizes by value are fine.
    PartsCache cache;
    return ask(cache);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    PassScope pass;
    // An axis finishes both walks before the next begins. Calculating both axes up front would
    // give a source asked for its height the widths from before the pass.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(*ActiveCache, root, axis);
        SetLayouts(*ActiveCache, root, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    PartsCache cache;
    for (auto* parent = dynamic_cast<RectTransform*>(root->Parent()); parent != nullptr;
         parent = dynamic_cast<RectTransform*>(parent->Parent())) {
        // The climb ends at the first ancestor with neither a working group nor a working fitter.
        // For a rect in group A, in group B, in a plain panel, the root is B, even if another
        // group holds the panel.
        if (WorkingGroup(cache, *parent) == nullptr && WorkingFitter(cache, *parent) == nullptr) break;
        root = parent;
    }
    ForceRebuildLayoutImmediate(*root);
}

RectTransform* LayoutRebuilder::RectOf(const Engine::Transform& transform) {
    return WithCache([&](PartsCache& cache) { return cache.Of(transform.GetGameObject()).Rect; });
}

bool LayoutRebuilder::TakesPartInLayout(const RectTransform& rect) {
    if (!rect.GetGameObject().ActiveSelf()) return false;
    return WithCache([&](PartsCache& cache) {
        const LayoutElement* element = cache.Of(rect.GetGameObject()).FirstElement;
        // A disabled element's IgnoreLayout has no effect, and later elements on the object aren't
        // consulted.
        return element == nullptr || !element->Enabled() || !element->IgnoreLayout;
    });
}

// Takes the largest answer per field, then lets the element replace fields. Answers of min 10,
// preferred 50 and min 20, preferred 40 give 20 and 50; an element with min 60 and preferred -1
// makes that 60 and, after the last step, 60.
LayoutSizes LayoutRebuilder::GetLayoutSizes(const RectTransform& rect, int axis) {
    return WithCache([&](PartsCache& cache) {
        LayoutSizes sizes;
        const ObjectParts& parts = cache.Of(rect.GetGameObject());
        const LayoutElement* element = nullptr;
        for (std::size_t k = parts.Begin; k < parts.End; ++k) {
            const Part part = cache.At(k);
            if (!part.Component->Enabled()) continue;
            if (element == nullptr) element = part.Element;
            const LayoutSizes* answer = nullptr;
            // Declared outside the branch because answer may point to it until the maxima are
            // taken.
            LayoutSizes content;
            if (part.Group != nullptr) {
                answer = &part.Group->Totals(axis);
            } else if (part.Source != nullptr) {
                content = part.Source->LayoutInput(axis);
                answer = &content;
            }
            if (answer == nullptr) continue;
            sizes.Min = std::max(sizes.Min, answer->Min);
            sizes.Preferred = std::max(sizes.Preferred, answer->Preferred);
            sizes.Flexible = std::max(sizes.Flexible, answer->Flexible);
        }
        if (element != nullptr) {
            const float min = axis == 0 ? element->MinWidth : element->MinHeight;
            const float preferred = axis == 0 ? element->PreferredWidth : element->PreferredHeight;
            const float flexible = axis == 0 ? element->FlexibleWidth : element->FlexibleHeight;
            // A negative value means not set. Zero is a real override and can lower a min that a
            // source asked for.
            if (min >= 0.0f) sizes.Min = min;
            if (preferred >= 0.0f) sizes.Preferred = preferred;
            if (flexible >= 0.0f) sizes.Flexible = flexible;
        }
        sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
        return sizes;
    });
}

}  // namespace Platform::UI
