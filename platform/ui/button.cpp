/*
 * Decides which input reaches a button and publishes it to subscribers through one subject per
 * event kind. A click must pass the running, interactable and pointer checks; the other pointer
 * events skip the interactable one, and a drag's end skips them all. Subscribers get their streams
 * tied to the widget by a shared helper.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

bool Button::IsInteractable() const {
    if (!_interactable) return false;
    // Starts at the button's own object, so a group placed there counts too.
    for (Engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->Interactable) return false;
            // Noted rather than acted on at once, so the remaining groups on this object are still
            // checked: a blocking one listed after a group that ignores its parents still blocks.
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

Reactive::Observable<Reactive::Unit> Button::OnClick() { return Internal::WidgetStream(*this, _onClick); }
Reactive::Observable<PointerEventData> Button::OnPointerDown() { return Internal::WidgetStream(*this, _onPointerDown); }
Reactive::Observable<PointerEventData> Button::OnPointerUp() { return Internal::WidgetStream(*this, _onPointerUp); }
Reactive::Observable<PointerEventData> Button::OnDrag() { return Internal::WidgetStream(*this, _onDrag); }
Reactive::Observable<PointerEventData> Button::OnBeginDrag() { return Internal::WidgetStream(*this, _onBeginDrag); }
Reactive::Observable<PointerEventData> Button::OnEndDrag() { return Internal::WidgetStream(*this, _onEndDrag); }

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable() || !EventSystem::PointerEnabled()) return false;
    // The result is true from here on, whether or not anyone is subscribed.
    _onClick.OnNext({});
    return true;
}

void Button::PointerDown(PointerEventData event) {
    if (IsActiveAndEnabled() && EventSystem::PointerEnabled()) _onPointerDown.OnNext(event);
}

void Button::PointerUp(PointerEventData event) {
    if (IsActiveAndEnabled() && EventSystem::PointerEnabled()) _onPointerUp.OnNext(event);
}

void Button::Drag(PointerEventData event) {
    if (IsActiveAndEnabled() && EventSystem::PointerEnabled()) _onDrag.OnNext(event);
}

void Button::BeginDrag(PointerEventData event) {
    if (IsActiveAndEnabled() && EventSystem::PointerEnabled()) _onBeginDrag.OnNext(event);
}

// An end reaches the button even when it went inactive during the drag, so a drag never
// stays open.
void Button::EndDrag(PointerEventData event) { _onEndDrag.OnNext(event); }

}  // namespace Platform::UI
