/*
 * These records wrap references to widgets that may be absent, so a view's code can call them
 * without testing each one first. Reads on a missing widget give a fixed default, writes do
 * nothing, and event streams stay silent. Records with a plain and a rich field choose between
 * them by a flag. The CopyUniversalLink methods only raise an editor event that carries the
 * record, and leave the rest to whoever listens.
 */
#include "ui/binding/reference_records.h"

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/utils/scene_utils.h"
#include "platform/context/client_context.h"
#include "platform/reactive/operators.h"
#include "platform/ui/canvas_group.h"
#include "ui/binding/container_view.h"
#include "ui/binding/editor_storage.h"
#include "ui/binding/long_pointer_down_trigger.h"
#include "ui/binding/scroller_reference.h"

namespace Modules::UI {

namespace {

using Modules::Streams::Core::Streams;
using Platform::Reactive::Disposable;
using Platform::Reactive::Observable;

// A stream that neither emits nor completes; its subscription has nothing to release. Callers get
// it in place of a missing button's stream, so chaining and subscribing work the same way.
template <class T>
Observable<T> Never() {
    return Observable<T>([](Platform::Reactive::Observer<T>) { return Platform::Reactive::EmptyDisposable(); });
}

// Switches the component's whole object, so everything else on that object and below it is shown
// or hidden too.
void SetObjectActive(Platform::Engine::Component* component, bool value) {
    if (component != nullptr) component->GetGameObject().SetActive(value);
}

}  // namespace

// ---- ButtonReference

bool ButtonReference::Interactable() const { return Button && Button->Interactable(); }
void ButtonReference::SetInteractable(bool value) const {
    if (Button) Button->SetInteractable(value);
}
// Looks at the object's own flag, so a button under a hidden parent still counts as active.
bool ButtonReference::IsActive() const { return Button && Button->GetGameObject().ActiveSelf(); }

bool ButtonReference::CanvasInteractable() const {
    if (!Button) return false;
    // The group is added when the object has none, so even this read can change the object.
    return ORV::Project::Utils::GetComponentAlways<Platform::UI::CanvasGroup>(Button->GetGameObject()).Interactable;
}

void ButtonReference::SetCanvasInteractable(bool value) const {
    if (!Button) return;
    auto& group = ORV::Project::Utils::GetComponentAlways<Platform::UI::CanvasGroup>(Button->GetGameObject());
    group.Interactable = value;
    // Half opacity marks the blocked state. The alpha is overwritten on each call, so a value set
    // elsewhere on this group does not last. The button's own interactable flag is left alone.
    group.Alpha = value ? 1.0f : 0.5f;
}

Observable<Unit> ButtonReference::OnClickAsObservable() const {
    return Button ? Button->OnClick() : Never<Unit>();
}

// The predicate is never called when the button is missing, because the source stream emits
// nothing.
Observable<Unit> ButtonReference::Where(std::function<bool(const Unit&)> predicate) const {
    return Platform::Reactive::Where(OnClickAsObservable(), std::move(predicate));
}

Disposable ButtonReference::Subscribe(std::function<void()> action) const {
    return OnClickAsObservable().Subscribe([action = std::move(action)](const Unit&) {
        // Calling an empty std::function throws, so a subscription made without an action ignores
        // the click instead.
        if (action) action();
    });
}

Disposable ButtonReference::SubscribePointerDown(std::function<void()> action) const {
    if (!Button) return Platform::Reactive::EmptyDisposable();
    return Button->OnPointerDown().Subscribe([action = std::move(action)](const Platform::UI::PointerEventData&) {
        if (action) action();
    });
}

Observable<Unit> ButtonReference::OnLongPointerDownAsObservable() const {
    if (!Button) return Never<Unit>();
    // The first request puts a trigger on the button's object, and later ones share it and its
    // stream.
    return ObservableLongPointerDownTrigger::OnLongPointerDownAsObservable(*Button);
}

Disposable ButtonReference::SubscribeLongTap(std::function<void()> action) const {
    return OnLongPointerDownAsObservable().Subscribe([action = std::move(action)](const Unit&) {
        if (action) action();
    });
}

void ButtonReference::SetActive(bool value) const { SetObjectActive(Button.Get(), value); }
void ButtonReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyButtonLink, *this); }

// ---- TextReference

std::string TextReference::Value() const {
    // With the flag set but no rich field, reading falls through to the plain one, and "[empty]"
    // is returned only when neither can be read.
    if (IsRichText && RichText) return static_cast<const Platform::UI::TextBase&>(*RichText).Text();
    if (Text) return static_cast<const Platform::UI::TextBase&>(*Text).Text();
    return "[empty]";
}

void TextReference::SetText(std::string text) const {
    // The flag alone decides here: when it is set the plain field is not touched, even if there is
    // no rich one.
    if (IsRichText) {
        if (RichText) RichText->SetText(std::move(text));
    } else if (Text) {
        Text->SetText(std::move(text));
    }
}

void TextReference::SetActive(bool isActive) const {
    if (IsRichText) {
        SetObjectActive(RichText.Get(), isActive);
    } else {
        SetObjectActive(Text.Get(), isActive);
    }
}

std::string TextReference::StorageValue() const {
    // The store is looked up on every call, so one handed over later is picked up. No slot and a
    // slot without a store both give "---".
    auto* handed = Platform::ClientContext::Current().Find<EditorStorage>();
    if (handed == nullptr || !handed->Storage) return "---";
    return handed->Storage->GetPhrase(Identificator, "---");
}

Platform::Math::Color TextReference::GetIdGuiColor() const {
    // Checked first, so a count of 2 or more gives the red tint even when the text is also in an
    // inner reference, which alone gives pale yellow.
    if (LocalizedTimes >= 2) return {1.0f, 0.44f, 0.46f, 1.0f};
    if (ContainsInInnerRef) return {1.0f, 0.94f, 0.73f, 1.0f};
    return Platform::Math::Color::White();
}

void TextReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyTextLink, *this); }

// ---- the other records

void ImageReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyImageLink, *this); }
void SliderReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopySliderLink, *this); }
void ToggleReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyToggleLink, *this); }
void ObjectReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyObjectLink, *this); }
void ScrollerReference::CopyUniversalLink() { Streams::Raise(EditorEvent::CopyScrollerLink, *this); }

// While the object or one of its parents is inactive the value is dropped, not queued, so a caller
// must set it again after showing the object. Both triggers below follow the same rule.
void AnimatorReference::SetBool(int param, bool value) const {
    if (Animator && Animator->GetGameObject().ActiveInHierarchy()) Animator->SetBool(param, value);
}
void AnimatorReference::SetTrigger(int param) const {
    if (Animator && Animator->GetGameObject().ActiveInHierarchy()) Animator->SetTrigger(param);
}
void AnimatorReference::SetTrigger(std::string_view param) const {
    if (Animator && Animator->GetGameObject().ActiveInHierarchy()) Animator->SetTrigger(param);
}

const Platform::Engine::GameObject* ContainerReference::Template() const {
    return Container ? Container->Template() : nullptr;
}
void ContainerReference::Add() const {
    if (Container) Container->AddTestItem();
}
void ContainerReference::Clear() const {
    // This runs the container's ClearTransform design tool, not its Clear, which hides the items
    // and keeps them for reuse.
    if (Container) Container->ClearTransform();
}

// A missing field reads as 0, which a caller cannot tell from a field whose value is 0.
int DropdownReference::Value() const {
    if (IsRich) return DropdownFieldRich ? DropdownFieldRich->Value() : 0;
    return DropdownField ? DropdownField->Value() : 0;
}

void DropdownReference::SetValue(int value) const {
    if (IsRich) {
        if (DropdownFieldRich) DropdownFieldRich->SetValue(value);
    } else if (DropdownField) {
        DropdownField->SetValue(value);
    }
}

// Acts on the field the flag selects and leaves the other one's object as it is.
void DropdownReference::SetActive(bool isActive) const {
    if (IsRich) {
        SetObjectActive(DropdownFieldRich.Get(), isActive);
    } else {
        SetObjectActive(DropdownField.Get(), isActive);
    }
}

void DropdownReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyDropdownLink, *this); }

// A missing field reads as an empty string, the same as a field in which nothing was typed.
std::string TextInputReference::Text() const {
    if (IsRich) return InputFieldRich ? InputFieldRich->Text() : std::string();
    return InputField ? InputField->Text() : std::string();
}

// The text is moved into the one field the flag selects, and is discarded when that field is
// missing.
void TextInputReference::SetText(std::string text) const {
    if (IsRich) {
        if (InputFieldRich) InputFieldRich->SetText(std::move(text));
    } else if (InputField) {
        InputField->SetText(std::move(text));
    }
}

void TextInputReference::SetActive(bool isActive) const {
    if (IsRich) {
        SetObjectActive(InputFieldRich.Get(), isActive);
    } else {
        SetObjectActive(InputField.Get(), isActive);
    }
}

void TextInputReference::CopyUniversalLink() const { Streams::Raise(EditorEvent::CopyTextInputLink, *this); }

}  // namespace Modules::UI
