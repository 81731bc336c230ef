/*
 * Turns a progress value t into a change on a widget. Positions, sizes, scales and colours are
 * read from the widget, altered in the driven component and written back whole, so an x record and
 * a y record can run on one rectangle together. Only RectPosX keeps something between calls; the
 * other records work from t, their own fields and the widget as it stands, so they can be replayed
 * in any order of t.
 */
#include "ui/tween/tween_playables.h"

#include "core/utils/layout_utils.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Modules::UI {
namespace {

using Platform::Math::Mathf;

float Lerp(float from, float to, float t) { return Mathf::Lerp(from, to, t); }

}  // namespace

void ChangeImageAlpha::Play(float t) {
    auto* image = Image.Get();
    if (image == nullptr) return;
    Platform::Math::Color color = image->Color();
    color.A = Lerp(From, To, t);
    image->SetColor(color);
}

void CanvasGroupAlpha::Play(float t) {
    if (auto* group = Item.Get()) group->Alpha = Lerp(From, To, t);
}

void RectPosY::Play(float t) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    auto position = rect->AnchoredPosition();
    position.Y = Lerp(From, To, t);
    rect->SetAnchoredPosition(position);
}

void RectPosX::Play(float t) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    auto position = rect->AnchoredPosition();
    // Stored because Play itself moves the rectangle. From x 100 to 40, t 0.5 gives 70; if the
    // start were read again, a second play at 0.5 would give 55.
    if (!_startX) _startX = HasFrom ? From : position.X;
    position.X = Lerp(*_startX, To, t);
    rect->SetAnchoredPosition(position);
}

void RectWidth::Play(float t) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    auto size = rect->SizeDelta();
    size.X = Lerp(From, To, t);
    rect->SetSizeDelta(size);
}

void RectHeight::Play(float t) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    auto size = rect->SizeDelta();
    size.Y = Lerp(From, To, t);
    rect->SetSizeDelta(size);
}

void Scale::Play(float t) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    auto scale = rect->LocalScale();
    scale.X = scale.Y = Lerp(From, To, t);
    rect->SetLocalScale(scale);
}

void Top::Play(float t) {
    if (auto* rect = Item.Get()) ORV::Project::Utils::SetTop(*rect, Lerp(From, To, t));
}

// The anchors jump to their final values at the first play, even at t 0.
void Anchors::Play(float /*t*/) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    rect->SetAnchorMin(AnchorMin);
    rect->SetAnchorMax(AnchorMax);
}

void Pivot::Play(float /*t*/) {
    if (auto* rect = Item.Get()) rect->SetPivot(PivotVector);
}

void RectWidthPos::Play(float t) {
    auto* rect = Item.Get();
    if (rect == nullptr) return;
    // Read at every play, so a resize during the step counts. Width 200, From -1, To 0 and t 0.25
    // give x -150.
    const float width = rect->GetRect().Width;
    auto position = rect->AnchoredPosition();
    position.X = Lerp(width * From, width * To, t);
    rect->SetAnchoredPosition(position);
}

}  // namespace Modules::UI
