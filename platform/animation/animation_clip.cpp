/*
 * Sampling walks the curves in order: At finds the object a curve's path names, the curve is
 * evaluated at the time, and Apply writes the number to one property. The constructor does the
 * work sampling and players rely on, sorting the events and deriving the length. Nothing is cached
 * between samples, so paths are looked up anew and follow changes in the tree.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Platform::Animation {
namespace {

// Null tells SampleAnimation to skip the curve.
Engine::GameObject* At(Engine::GameObject& target, const std::string& path) {
    if (path.empty()) return &target;
    Engine::Transform* node = target.GetTransform().Find(path);
    return node != nullptr ? &node->GetGameObject() : nullptr;
}

// Reads the whole vector, changes one component and writes it back, so the other axes keep their
// values. The Z branch is compiled only for types that have a Z, which lets two-component vectors
// use the same helper.
template <class Get, class Set>
void SetAxis(int axis, float value, Get get, Set set) {
    auto v = get();
    if (axis == 0) v.X = value;
    if (axis == 1) v.Y = value;
    if constexpr (requires { v.Z; }) {
        if (axis == 2) v.Z = value;
    }
    set(v);
}

void Apply(Engine::GameObject& object, ClipProperty property, float value) {
    Engine::Transform& transform = object.GetTransform();
    // Null for a plain transform; the rectangle cases below then return without writing.
    auto* rect = dynamic_cast<UI::RectTransform*>(&transform);
    switch (property) {
        case ClipProperty::LocalPositionX:
        case ClipProperty::LocalPositionY:
        case ClipProperty::LocalPositionZ:
            // The distance from the X enumerator is the axis, so LocalPositionY gives 1. This
            // needs X, Y and Z to stay adjacent and in that order in ClipProperty.
            SetAxis(static_cast<int>(property) - static_cast<int>(ClipProperty::LocalPositionX), value,
                    [&] { return transform.LocalPosition(); }, [&](auto v) { transform.SetLocalPosition(v); });
            return;
        case ClipProperty::LocalScaleX:
        case ClipProperty::LocalScaleY:
        case ClipProperty::LocalScaleZ:
            SetAxis(static_cast<int>(property) - static_cast<int>(ClipProperty::LocalScaleX), value,
                    [&] { return transform.LocalScale(); }, [&](auto v) { transform.SetLocalScale(v); });
            return;
        case ClipProperty::AnchoredPositionX:
        case ClipProperty::AnchoredPositionY:
            if (rect == nullptr) return;
            SetAxis(static_cast<int>(property) - static_cast<int>(ClipProperty::AnchoredPositionX), value,
                    [&] { return rect->AnchoredPosition(); }, [&](auto v) { rect->SetAnchoredPosition(v); });
            return;
        case ClipProperty::SizeDeltaX:
        case ClipProperty::SizeDeltaY:
            if (rect == nullptr) return;
            SetAxis(static_cast<int>(property) - static_cast<int>(ClipProperty::SizeDeltaX), value,
                    [&] { return rect->SizeDelta(); }, [&](auto v) { rect->SetSizeDelta(v); });
            return;
        case ClipProperty::Alpha:
            if (auto* group = object.GetComponent<UI::CanvasGroup>()) group->Alpha = value;
            return;
        case ClipProperty::ColorR:
        case ClipProperty::ColorG:
        case ClipProperty::ColorB:
        case ClipProperty::ColorA:
            if (auto* image = object.GetComponent<UI::Image>()) {
                Math::Color color = image->Color();
                // Same order as ColorR to ColorA in the enum: ColorB is 2 past ColorR and picks B.
                float* channels[] = {&color.R, &color.G, &color.B, &color.A};
                *channels[static_cast<int>(property) - static_cast<int>(ClipProperty::ColorR)] = value;
                image->SetColor(color);
            }
            return;
        case ClipProperty::Active:
            object.SetActive(value >= 0.5f);
            return;
    }
}

}  // namespace

MessageArgument AnimationEvent::Argument() const {
    // Presence decides, not content: a string parameter that is set but empty still wins over the
    // int.
    if (ObjectParameter) return *ObjectParameter;
    if (StringParameter) return *StringParameter;
    return IntParameter;
}

AnimationClip::AnimationClip(std::string name, std::vector<ClipCurve> curves, std::vector<AnimationEvent> events,
                             bool loop)
    : _name(std::move(name)), _curves(std::move(curves)), _events(std::move(events)), _loop(loop) {
    std::stable_sort(_events.begin(), _events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    for (const auto& curve : _curves) {
        // The curve keeps its keys sorted, so the last one is the latest. Keys ending at 0.5 and
        // 1.25 give a length of 1.25.
        if (!curve.Curve.Keys().empty()) _length = std::max(_length, curve.Curve.Keys().back().Time);
    }
}

void AnimationClip::SampleAnimation(Engine::GameObject& target, float time) const {
    for (const auto& curve : _curves) {
        // Evaluate returns 0 without keys, which would overwrite the property with 0.
        if (curve.Curve.Keys().empty()) continue;
        if (Engine::GameObject* object = At(target, curve.Path)) Apply(*object, curve.Property, curve.Curve.Evaluate(time));
    }
}

}  // namespace Platform::Animation
