#pragma once
// The base of every screen and popup: a component on the root object of a window template.
// The screen manager opens and closes windows only through their stack entries; a window never
// opens itself. Each screen's class derives from it through ComponentOf<Derived, Window>.
//
// While open, a window answers GetWindow and the eight widget queries (GetScreenButton...) for
// every role-bound record of every view below it, relays the clicks of its role-bound buttons
// as ScreenButtonClick, and re-localizes on ForceUpdateStorage. All of that lives in one group
// per opening and ends at the next close.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/content/storage.h"
#include "platform/di/injectable.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/text/composite_format.h"
#include "ui/binding/reference_records.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/scroller_reference.h"
#include "ui/binding/screen_type.h"
#include "ui/binding/view_window.h"

namespace Modules::UI {

class Window : public Platform::Engine::ComponentOf<Window, ViewWindow>, public Platform::DI::IInjectable {
public:
    // What a widget query answers: the view that holds the record, the window's screen type at
    // the opening that bound the responder, and the record.
    template <class R>
    struct ScreenRefInfo {
        Platform::Engine::Ref<ReferenceView> View;
        Modules::UI::ScreenType Screen = Modules::UI::ScreenType::Undefined;
        R Ref{};
    };
    using ScreenButtonInfo = ScreenRefInfo<ButtonReference>;
    using ScreenTextInfo = ScreenRefInfo<TextReference>;
    using ScreenImageInfo = ScreenRefInfo<ImageReference>;
    using ScreenTextInputInfo = ScreenRefInfo<TextInputReference>;
    using ScreenDropdownInfo = ScreenRefInfo<DropdownReference>;
    using ScreenToggleInfo = ScreenRefInfo<ToggleReference>;
    using ScreenVideoPlayerInfo = ScreenRefInfo<VideoPlayerReference>;
    using ScreenScrollerInfo = ScreenRefInfo<ScrollerReference>;
    // The payloads of the query events: where each answer goes.
    template <class Info>
    using InfoCallback = std::function<void(const Info&)>;
    using WindowCallback = std::function<void(Window*)>;

    Window() = default;
    // A copy keeps the designer's settings; its groups are fresh and it has never opened.
    Window(const Window& other);
    ~Window() override;

    // The type of the stack entry that last opened or closed the window; Undefined before
    // the first open.
    Modules::UI::ScreenType ScreenType = Modules::UI::ScreenType::Undefined;
    // Closing leaves the object active.
    bool SkipDeactivating = false;
    // The window's own view, on the same object; found there when left empty.
    Platform::Engine::Ref<ReferenceView> Refs;
    // Called once at the next close, then cleared; every open clears it before the open hook.
    std::function<void()> OnAfterClose;
    // Opening an entry that holds this window hides every entry below.
    bool Fullscreen = false;
    // The content store handed over at injection.
    std::shared_ptr<ORV::Data::IStorage> Storage;

    // ---- life cycle (the stack entries call SetOpened; nothing else should)
    void SetOpened(bool active, const std::any& context, Modules::UI::ScreenType screenType);
    // The close steps: the after-close action, the groups, the deactivation.
    void Close();
    // Closes every stack entry of this window's current type.
    void CloseSelf();
    void Construct(std::shared_ptr<ORV::Data::IStorage> storage);
    void Inject(Platform::DI::DiContainer& container) override;
    Modules::UI::ScreenType GetScreenType() const override { return ScreenType; }

    // ---- queries answered by every open window
    // The most recently opened window of the type, or nullptr.
    static Window* GetWindow(Modules::UI::ScreenType screenType);
    // With a tag: the first object of the window's hierarchy that carries it, when its name
    // equals `name` or no name is given. Without one: the child named `name`.
    static Platform::Engine::GameObject* GetUIObject(Modules::UI::ScreenType screenType, std::string_view tag,
                                                     std::string_view name);

    // ---- role accessors, forwarded to Refs
    ReferenceView* GetInnerRef(InnerRefRole role) { return View().GetInnerRef(role); }
    ContainerView* GetContainer(ContainerRole role) { return View().GetContainer(role); }
    Platform::UI::Toggle* GetToggle(ToggleRole role) { return View().GetToggle(role); }
    Platform::UI::Slider* GetSlider(SliderRole role) { return View().GetSlider(role); }
    ButtonReference* GetButton(ButtonRole role) { return View().GetButton(role); }
    Platform::Engine::GameObject* GetObject(ObjectRole role) { return View().GetObject(role); }
    Platform::UI::Image* GetImage(ImageRole role) { return View().GetImage(role); }
    AnimatorReference* GetAnimator(AnimatorRole role) { return View().GetAnimator(role); }
    TextReference* GetText(TextRole role) { return View().GetText(role); }
    TextInputReference* GetTextInput(TextInputRole role) { return View().GetTextInput(role); }
    DropdownReference* GetDropdown(DropdownRole role) { return View().GetDropdown(role); }
    ScrollerReference* GetScroller(ScrollerRole role) { return View().GetScroller(role); }
    Platform::UI::VideoPlayer* GetVideoPlayer(VideoPlayerRole role) { return View().GetVideoPlayer(role); }

    ReferenceView* Get(InnerRefRole role) { return GetInnerRef(role); }
    ContainerView* Get(ContainerRole role) { return GetContainer(role); }
    Platform::UI::Toggle* Get(ToggleRole role) { return GetToggle(role); }
    Platform::UI::Slider* Get(SliderRole role) { return GetSlider(role); }
    ButtonReference* Get(ButtonRole role) { return GetButton(role); }
    Platform::Engine::GameObject* Get(ObjectRole role) { return GetObject(role); }
    Platform::UI::Image* Get(ImageRole role) { return GetImage(role); }
    AnimatorReference* Get(AnimatorRole role) { return GetAnimator(role); }
    TextReference* Get(TextRole role) { return GetText(role); }
    TextInputReference* Get(TextInputRole role) { return GetTextInput(role); }
    DropdownReference* Get(DropdownRole role) { return GetDropdown(role); }
    ScrollerReference* Get(ScrollerRole role) { return GetScroller(role); }
    Platform::UI::VideoPlayer* Get(VideoPlayerRole role) { return GetVideoPlayer(role); }

    void SetText(TextRole role, const std::string& text) { View().SetText(role, text); }
    void SetTextValues(TextRole role, const Platform::Text::FormatArg& val) { View().SetTextValues(role, val); }
    void SetTextValues(TextRole role, const Platform::Text::FormatArg& val, const Platform::Text::FormatArg& val2) {
        View().SetTextValues(role, val, val2);
    }
    void SetTextValues(TextRole role, const Platform::Text::FormatArg& val, const Platform::Text::FormatArg& val2,
                       const Platform::Text::FormatArg& val3) {
        View().SetTextValues(role, val, val2, val3);
    }
    void SetImage(ImageRole role, std::string_view spritePath) { View().SetImage(role, spritePath); }
    void SetImage(ImageRole role, const std::shared_ptr<Platform::UI::Sprite>& sprite) { View().SetImage(role, sprite); }
    Platform::Promises::Promise<> SetState(StateRole role) { return View().SetState(role); }
    float FinishAnimationsForState(StateRole role) { return View().FinishAnimationsForState(role); }
    Platform::UI::RectTransform* RectTransform() { return View().RectTransform(); }
    Platform::Reactive::CompositeDisposable& WhileEnabled() { return View().WhileEnabled(); }
    StateRole LastState() { return View().LastState; }

protected:
    // Called with the entry's context at every open, once the window is shown and its groups
    // are fresh.
    virtual void OnOpen(const std::any& /*context*/) {}
    // Called at every close, after the close steps.
    virtual void OnClose() {}
    // Called when the object is destroyed, after the close steps (OnClose is not called then).
    virtual void OnInternalDestroy() {}

    void OnDestroy() override;

    // The subscriptions and resources of one opening: fresh at every open, disposed and
    // cleared at close.
    std::unique_ptr<Platform::Reactive::CompositeDisposable> WhileOpened =
        std::make_unique<Platform::Reactive::CompositeDisposable>();

private:
    // Refs, filled from the same object when empty; nullptr when the object has no view.
    ReferenceView* FindRefs();
    // The same for the accessors, which throw without a view.
    ReferenceView& View();
    void Localize();
    void ForceUpdateStorage(const std::shared_ptr<ORV::Data::IStorage>& storage);
    void BindRelaysAndResponders();

    // The base class's own per-open subscriptions.
    std::unique_ptr<Platform::Reactive::CompositeDisposable> _innerWhileOpened =
        std::make_unique<Platform::Reactive::CompositeDisposable>();
    // True while the responders of the current opening may answer.
    std::shared_ptr<bool> _bound;
};

}  // namespace Modules::UI
