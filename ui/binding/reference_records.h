#pragma once
// The records of a view's role lists: a role value and one widget each. Records hold their
// widgets weakly: a record whose widget was destroyed is still found by its role and reads as
// empty; its operations then do nothing and its streams never fire.

#include <functional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rich_dropdown.h"
#include "platform/ui/rich_input_field.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/video_player.h"
#include "ui/binding/animator_role.h"
#include "ui/binding/button_role.h"
#include "ui/binding/container_role.h"
#include "ui/binding/dropdown_role.h"
#include "ui/binding/image_role.h"
#include "ui/binding/inner_ref_role.h"
#include "ui/binding/object_role.h"
#include "ui/binding/slider_role.h"
#include "ui/binding/text_input_role.h"
#include "ui/binding/text_role.h"
#include "ui/binding/toggle_role.h"
#include "ui/binding/video_player_role.h"

namespace Modules::UI {

class ContainerView;
class ReferenceView;

template <class T>
using Ref = Platform::Engine::Ref<T>;
using Unit = Platform::Reactive::Unit;

struct ButtonReference {
    ButtonRole Role = ButtonRole::Unknown;
    Ref<Platform::UI::Button> Button{};

    bool Interactable() const;
    void SetInteractable(bool value) const;
    // Whether the button's object is active by itself.
    bool IsActive() const;
    // The canvas group on the button's object (added when missing): not interactable dims to 0.5.
    bool CanvasInteractable() const;
    void SetCanvasInteractable(bool value) const;

    Platform::Reactive::Observable<Unit> OnClickAsObservable() const;
    Platform::Reactive::Observable<Unit> Where(std::function<bool(const Unit&)> predicate) const;
    [[nodiscard]] Platform::Reactive::Disposable Subscribe(std::function<void()> action) const;
    [[nodiscard]] Platform::Reactive::Disposable SubscribePointerDown(std::function<void()> action) const;
    // One event per press held for the long-press interval.
    Platform::Reactive::Observable<Unit> OnLongPointerDownAsObservable() const;
    [[nodiscard]] Platform::Reactive::Disposable SubscribeLongTap(std::function<void()> action) const;
    void SetActive(bool value) const;
    void CopyUniversalLink() const;
};

struct TextReference {
    TextRole Role = TextRole::Unknown;
    // The localization code; empty when the text is not localized.
    std::string Identificator{};
    bool IsRichText = false;
    Ref<Platform::UI::Text> Text{};
    Ref<Platform::UI::RichText> RichText{};
    bool SkipLocalization = false;
    // Marks of the design tools.
    bool ContainsInInnerRef = false;
    int LocalizedTimes = 0;

    // The shown text, "[empty]" without a text component.
    std::string Value() const;
    bool IsEmpty() const { return !Text && !RichText; }
    void SetText(std::string text) const;
    void SetActive(bool isActive) const;
    // Design tools: the code's phrase from the store the tools handed over, "---" when missing.
    std::string StorageValue() const;
    Platform::Math::Color GetIdGuiColor() const;
    void CopyUniversalLink() const;
};

struct ImageReference {
    ImageRole Role = ImageRole::Unknown;
    Ref<Platform::UI::Image> Image{};
    void CopyUniversalLink() const;
};

struct AnimatorReference {
    AnimatorRole Role = AnimatorRole::Unknown;
    Ref<Platform::Animation::Animator> Animator{};

    // Each acts only while the animator's object is active in the hierarchy.
    void SetBool(int param, bool value) const;
    void SetTrigger(int param) const;
    void SetTrigger(std::string_view param) const;
};

struct ContainerReference {
    ContainerRole Role = ContainerRole::Unknown;
    Ref<ContainerView> Container{};

    const Platform::Engine::GameObject* Template() const;
    // Design tools.
    void Add() const;
    void Clear() const;
};

struct SliderReference {
    SliderRole Role = SliderRole::Unknown;
    Ref<Platform::UI::Slider> Slider{};
    void CopyUniversalLink() const;
};

struct ToggleReference {
    ToggleRole Role = ToggleRole::Unknown;
    Ref<Platform::UI::Toggle> Toggle{};
    void CopyUniversalLink() const;
};

struct InnerRefReference {
    InnerRefRole Role = InnerRefRole::Unknown;
    Ref<ReferenceView> InnerRef{};
};

struct VideoPlayerReference {
    VideoPlayerRole Role = VideoPlayerRole::Unknown;
    Ref<Platform::UI::VideoPlayer> VideoPlayer{};
};

struct DropdownReference {
    DropdownRole Role = DropdownRole::Unknown;
    Ref<Platform::UI::RichDropdown> DropdownFieldRich{};
    Ref<Platform::UI::Dropdown> DropdownField{};
    bool IsRich = false;

    // The selected index of the dropdown chosen by IsRich (0 without one).
    int Value() const;
    void SetValue(int value) const;
    bool IsEmpty() const { return !DropdownFieldRich && !DropdownField; }
    void SetActive(bool isActive) const;
    void CopyUniversalLink() const;
};

struct TextInputReference {
    TextInputRole Role = TextInputRole::Unknown;
    Ref<Platform::UI::RichInputField> InputFieldRich{};
    Ref<Platform::UI::InputField> InputField{};
    bool IsRich = false;

    std::string Text() const;
    bool IsEmpty() const { return !InputFieldRich && !InputField; }
    void SetText(std::string text) const;
    void SetActive(bool isActive) const;
    void CopyUniversalLink() const;
};

struct ObjectReference {
    ObjectRole Role = ObjectRole::Unknown;
    Ref<Platform::Engine::GameObject> Object{};
    void CopyUniversalLink() const;
};

}  // namespace Modules::UI
