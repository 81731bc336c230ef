#include "platform/ui/layout_rebuilder.h"

#include <algorithm>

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

// Walks the components in place: the layout pass asks this of every element, twice per axis.
LayoutGroup* WorkingGroup(const RectTransform& rect) {
    for (const auto& component : rect.GetGameObject().Components()) {
        auto* group = dynamic_cast<LayoutGroup*>(component.get());
        if (group != nullptr && Working(*group)) return group;
    }
    return nullptr;
}

ContentSizeFitter* WorkingFitter(const RectTransform& rect) {
    for (const auto& component : rect.GetGameObject().Components()) {
        auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get());
        if (fitter != nullptr) return Working(*fitter) ? fitter : nullptr;
    }
    return nullptr;
}

template <class Visit>
void ForEachRectChild(RectTransform& rect, Visit&& visit) {
    for (std::size_t i = 0; i < rect.ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&rect.GetChild(i));
        if (child != nullptr && child->GetGameObject().ActiveInHierarchy()) visit(*child);
    }
}

void CalculateInputs(RectTransform& rect, int axis) {
    ForEachRectChild(rect, [axis](RectTransform& child) { CalculateInputs(child, axis); });
    if (LayoutGroup* group = WorkingGroup(rect)) group->CalculateLayoutInput(axis);
}

void SetLayouts(RectTransform& rect, int axis) {
    if (ContentSizeFitter* fitter = WorkingFitter(rect)) fitter->SetLayout(axis);
    if (LayoutGroup* group = WorkingGroup(rect)) group->SetLayout(axis);
    ForEachRectChild(rect, [axis](RectTransform& child) { SetLayouts(child, axis); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (auto* parent = dynamic_cast<RectTransform*>(root->Parent()); parent != nullptr;
         parent = dynamic_cast<RectTransform*>(parent->Parent())) {
        if (WorkingGroup(*parent) == nullptr && WorkingFitter(*parent) == nullptr) break;
        root = parent;
    }
    ForceRebuildLayoutImmediate(*root);
}

bool LayoutRebuilder::TakesPartInLayout(const RectTransform& rect) {
    if (!rect.GetGameObject().ActiveSelf()) return false;
    const LayoutElement* element = rect.GetGameObject().GetComponent<LayoutElement>();
    return element == nullptr || !element->Enabled() || !element->IgnoreLayout;
}

LayoutSizes LayoutRebuilder::GetLayoutSizes(const RectTransform& rect, int axis) {
    LayoutSizes sizes;
    const Engine::GameObject& object = rect.GetGameObject();
    const LayoutElement* element = nullptr;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (element == nullptr) element = dynamic_cast<const LayoutElement*>(component.get());
        const LayoutSizes* answer = nullptr;
        LayoutSizes content;
        if (const auto* group = dynamic_cast<const LayoutGroup*>(component.get())) {
            answer = &group->Totals(axis);
        } else if (const auto* source = dynamic_cast<const LayoutSource*>(component.get())) {
            content = source->LayoutInput(axis);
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
        if (min >= 0.0f) sizes.Min = min;
        if (preferred >= 0.0f) sizes.Preferred = preferred;
        if (flexible >= 0.0f) sizes.Flexible = flexible;
    }
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

}  // namespace Platform::UI
