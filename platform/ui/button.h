#pragma once
// A clickable widget. Screens subscribe to OnClick; tests and the UI test runner press it with
// Click and the pointer entry points instead of an input module. A click is delivered only to a
// running, interactable button that no enclosing CanvasGroup blocks; pointer events reach any
// running button, interactable or not (press visuals and drags of disabled buttons still work).
// While the UI event system is switched off (a recognised swipe) neither reaches it.

#include "platform/engine/component.h"
#include "platform/reactive/subject.h"
#include "platform/ui/pointer_event_data.h"

namespace Platform::UI {

class Button final : public Engine::ComponentOf<Button> {
public:
    Button() : ComponentOf(false) {}
    Button(const Button& other) : ComponentOf(other), _interactable(other._interactable) {}

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable and not blocked by a CanvasGroup on this object or an ancestor (the walk
    // stops at a group that ignores its parents); disabled groups don't count.
    bool IsInteractable() const;

    Reactive::Observable<Reactive::Unit> OnClick();
    Reactive::Observable<PointerEventData> OnPointerDown();
    Reactive::Observable<PointerEventData> OnPointerUp();
    Reactive::Observable<PointerEventData> OnDrag();
    // The first and the last drag step of a pointer (a card dragged out of its panel).
    Reactive::Observable<PointerEventData> OnBeginDrag();
    Reactive::Observable<PointerEventData> OnEndDrag();

    // Returns whether the click was delivered.
    bool Click();
    void PointerDown(PointerEventData event);
    void PointerUp(PointerEventData event);
    void Drag(PointerEventData event);
    void BeginDrag(PointerEventData event);
    void EndDrag(PointerEventData event);

private:
    bool _interactable = true;
    Reactive::Subject<Reactive::Unit> _onClick;
    Reactive::Subject<PointerEventData> _onPointerDown;
    Reactive::Subject<PointerEventData> _onPointerUp;
    Reactive::Subject<PointerEventData> _onDrag;
    Reactive::Subject<PointerEventData> _onBeginDrag;
    Reactive::Subject<PointerEventData> _onEndDrag;
};

}  // namespace Platform::UI
