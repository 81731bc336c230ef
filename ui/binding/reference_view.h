#pragma once
// The component on every screen, popup, cell and effect through which code reaches widgets:
// designer-filled role lists, each record a role and one widget. A getter gives the first
// record with the role, in list order, and logs a miss naming the view, the role and the scene
// path; a setter acts on every record with the role and is silent without one. The view also
// localizes its texts, applies its visual states through its state processor, makes the data
// sources of its recycling lists and exports its localization codes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/storage.h"
#include "core/env/app_context.h"
#include "platform/di/injectable.h"
#include "platform/engine/component.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/reactive_property.h"
#include "platform/text/composite_format.h"
#include "platform/ui/rect_transform.h"
#include "ui/binding/path_item.h"
#include "ui/binding/reference_records.h"
#include "ui/binding/scroller_reference.h"
#include "ui/binding/state_reference.h"
#include "ui/binding/view_processors.h"
#include "ui/binding/view_window.h"

namespace Modules::UI {

class ReferenceView final : public Platform::Engine::ComponentOf<ReferenceView>, public Platform::DI::IInjectable {
public:
    using PhraseGetter = std::function<std::string(std::string_view)>;

    ReferenceView() = default;
    ReferenceView(const ReferenceView& other);
    ~ReferenceView() override;

    // Never read by the framework: a list cell keeps its data record here.
    std::shared_ptr<void> CustomData;
    Platform::Reactive::ReactiveProperty<std::string> Id{std::string()};
    // The last animation event received (OnAnimatorEvent); every event notifies, a repeated one too.
    Platform::Reactive::ReactiveProperty<std::string> AnimationEvent{std::string()};
    std::vector<std::string> Tags;

    std::vector<ButtonReference> Buttons;
    std::vector<TextReference> Texts;
    std::vector<AnimatorReference> Animators;
    std::vector<ContainerReference> Containers;
    std::vector<SliderReference> Sliders;
    std::vector<ToggleReference> Toggles;
    std::vector<InnerRefReference> InnerRefs;
    std::vector<ImageReference> Images;
    std::vector<VideoPlayerReference> VideoPlayers;
    std::vector<DropdownReference> Dropdowns;
    std::vector<TextInputReference> TextsInputs;
    std::vector<ScrollerReference> Scrollers;
    std::vector<ObjectReference> Objects;
    std::vector<StateReference> States;

    bool LocalizeWhenEnabled = false;
    bool SetIdWhenEnabled = false;
    bool ApplyInitialStateWhenEnabled = false;
    // Log every SetState call.
    bool DebugMode = false;

    // Subscriptions that live while the view is enabled; windows and cells add theirs.
    Platform::Reactive::CompositeDisposable& WhileEnabled() { return *_whileEnabled; }
    StateRole LastState = StateRole::Unknown;
    // The window that owns the view, found when the view is enabled.
    ViewWindow* Window() const { return _window.Get(); }
    ORV::Project::AppContext* AppContext() const { return _appContext.get(); }

    // The designer's fields, set by the template reader.
    void SetDesignerId(std::string id) { _setId = std::move(id); }
    const std::string& DesignerId() const { return _setId; }
    void SetInitialState(StateReference state) { _initialState = std::move(state); }
    const StateReference& InitialState() const { return _initialState; }
    StateReference& InitialState() { return _initialState; }
    std::vector<StatePhraseReference>& PhrasesFromStates() { return _phrasesFromStates; }

    // ---- lookups
    ButtonReference* GetButton(ButtonRole role);
    TextReference* GetText(TextRole role);
    Platform::UI::Image* GetImage(ImageRole role);
    AnimatorReference* GetAnimator(AnimatorRole role);
    ContainerView* GetContainer(ContainerRole role);
    bool TryGetContainer(ContainerRole role, ContainerView*& container);
    Platform::UI::Slider* GetSlider(SliderRole role);
    Platform::UI::Toggle* GetToggle(ToggleRole role);
    ReferenceView* GetInnerRef(InnerRefRole role);
    ScrollerReference* GetScroller(ScrollerRole role);
    Platform::UI::VideoPlayer* GetVideoPlayer(VideoPlayerRole role);
    Platform::Engine::GameObject* GetObject(ObjectRole role);
    TextInputReference* GetTextInput(TextInputRole role);
    DropdownReference* GetDropdown(DropdownRole role);
    bool HasButton(ButtonRole role) const;
    bool HasImage(ImageRole role) const;
    bool HasState(StateRole role) const;

    ContainerView* Get(ContainerRole role) { return GetContainer(role); }
    Platform::UI::Toggle* Get(ToggleRole role) { return GetToggle(role); }
    Platform::UI::Slider* Get(SliderRole role) { return GetSlider(role); }
    ButtonReference* Get(ButtonRole role) { return GetButton(role); }
    Platform::Engine::GameObject* Get(ObjectRole role) { return GetObject(role); }
    Platform::UI::Image* Get(ImageRole role) { return GetImage(role); }
    AnimatorReference* Get(AnimatorRole role) { return GetAnimator(role); }
    TextReference* Get(TextRole role) { return GetText(role); }
    ScrollerReference* Get(ScrollerRole role) { return GetScroller(role); }

    // ---- texts and images
    void SetText(TextRole role, const std::string& text);
    // Each text's own phrase used as a format pattern; a phrase that does not fit the values is
    // logged and shown as it is.
    void SetTextValues(TextRole role, const Platform::Text::FormatArg& val);
    void SetTextValues(TextRole role, const Platform::Text::FormatArg& val, const Platform::Text::FormatArg& val2);
    void SetTextValues(TextRole role, const Platform::Text::FormatArg& val, const Platform::Text::FormatArg& val2,
                       const Platform::Text::FormatArg& val3);
    void SetImage(ImageRole role, const std::shared_ptr<Platform::UI::Sprite>& sprite);
    void SetImage(ImageRole role, std::string_view spritePath);
    void Localize();
    std::string GetPhrase(std::string_view localizationCode);
    // The phrase function of the view at this moment.
    PhraseGetter Getter();
    static std::string GetBuiltInPhrase(std::string_view code);
    void ForceUpdateStorage(std::shared_ptr<ORV::Data::IStorage> storage) { _storage = std::move(storage); }

    // ---- states
    Platform::Promises::Promise<> SetState(StateRole role);
    Platform::Promises::Promise<> ApplyState(StateReference& state);
    float FinishAnimationsForState(StateRole role);

    // ---- identity and plumbing
    std::string RefId() const { return Id.Value(); }
    Modules::UI::ScreenType ScreenType() const;
    Platform::UI::RectTransform* RectTransform() const;
    // The own store, else the one the design tools handed over (then kept).
    ORV::Data::IStorage* Storage();
    void Construct(std::shared_ptr<ORV::Data::IStorage> storage, std::shared_ptr<ORV::Project::AppContext> appContext);
    void Inject(Platform::DI::DiContainer& container) override;
    void OnAnimatorEvent(std::string_view eventName) { AnimationEvent.SetValueAndForceNotify(std::string(eventName)); }
    // A clip event "OnAnimatorEvent" with a text argument reaches the views on the object it is
    // played on; InstallUiFramework registers it.
    static void RegisterMessages();
    std::string CopyLocalization() const;
    // The hops from this view to a view nested in it (through inner views, container items and
    // visible list cells), the last one found in walk order; empty when not found or when the
    // target is this view.
    std::vector<PathItem> GetPathToView(const ReferenceView* target);
    IStateProcessor* StateProcessor() const { return _stateProcessor.get(); }
    const std::vector<std::unique_ptr<IScrollerProcessor>>& ScrollerProcessors() const { return _scrollerProcessors; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void LogMissing(std::string_view kind, std::string_view role) const;
    void OnIdChanged(const std::string& newId);
    void ResetScrollerProcessors();
    void DisposeScrollerProcessors();
    void ExportLocalization(std::string& out, std::vector<const ReferenceView*>& branch) const;
    void FindPath(const ReferenceView* target, std::vector<PathItem>& hops, std::vector<const ReferenceView*>& branch,
                  std::vector<PathItem>& result);
    template <class... Args>
    void SetTextValuesImpl(TextRole role, const Args&... args);

    std::vector<StatePhraseReference> _phrasesFromStates;
    std::string _setId;
    StateReference _initialState;
    std::unique_ptr<Platform::Reactive::CompositeDisposable> _whileEnabled =
        std::make_unique<Platform::Reactive::CompositeDisposable>();
    // Delivers Id changes while _watchingId; made once, ended with the view.
    Platform::Reactive::Disposable _idWatch;
    bool _watchingId = false;
    Platform::Engine::Ref<ViewWindow> _window;
    std::shared_ptr<ORV::Project::AppContext> _appContext;
    std::unique_ptr<IStateProcessor> _stateProcessor;
    std::shared_ptr<ORV::Data::IStorage> _storage;
    std::vector<std::unique_ptr<IScrollerProcessor>> _scrollerProcessors;
};

}  // namespace Modules::UI
