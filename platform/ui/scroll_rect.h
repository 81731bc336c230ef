#pragma once
// A scrollable area: Content moves inside Viewport (the scroll rect's own rectangle when there is
// none). Positions are the content's placement within the viewport: 0..1 per axis, vertical
// 1 = top, horizontal 0 = left. An axis whose content fits the viewport doesn't scroll and
// reads 0. Movement is clamped (no elastic overshoot). ScrollBy is the user's drag: only on the
// enabled axes, only while running and while the UI event system lets the pointer through; SetNormalizedPosition is code and moves both axes.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/reactive/subject.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

class ScrollRect final : public Engine::ComponentOf<ScrollRect> {
public:
    ScrollRect() : ComponentOf(false) {}
    ScrollRect(const ScrollRect& other)
        : ComponentOf(other),
          Content(other.Content),
          Viewport(other.Viewport),
          Horizontal(other.Horizontal),
          Vertical(other.Vertical) {}

    Engine::Ref<RectTransform> Content, Viewport;
    bool Horizontal = false, Vertical = true;

    Math::Vector2 NormalizedPosition() const;
    // Clamped to 0..1; notifies when the content moved.
    void SetNormalizedPosition(Math::Vector2 position);
    // Moves the content by pixels (positive y moves it up, showing what lies below), clamped so
    // the content keeps covering the viewport; notifies when the content moved.
    void ScrollBy(Math::Vector2 pixels);
    Reactive::Observable<Math::Vector2> OnValueChanged();

private:
    struct Bounds {
        Math::Vector2 Min, Max;
    };
    // Content and view rectangles in the space of the content's parent.
    bool Measure(Bounds& view, Bounds& content) const;
    void MoveContent(Math::Vector2 delta);

    Reactive::Subject<Math::Vector2> _onValueChanged;
};

}  // namespace Platform::UI
