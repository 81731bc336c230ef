/*
 * Resolves roles to widgets by scanning record lists, and drives a view's texts, states and
 * processors through the enable, disable and destroy callbacks. Phrases come from the view's
 * store, or from the built-in phrases when there is none; localizing, formatting and phrase
 * getters share that choice. Enabling finds the owning window, resumes the Id watch, then applies
 * the designer's id, texts and initial state, and finally rebuilds the scroller processors. The
 * order matters because announcing an id needs the window. Processors come from factories in one
 * process-wide registry, and a view works without them.
 */
#include "ui/binding/reference_view.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/scene_utils.h"
#include "core/utils/waits.h"
#include "platform/animation/message.h"
#include "platform/context/client_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/application.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"
#include "ui/binding/builtin_storage.h"
#include "ui/binding/container_view.h"
#include "ui/binding/editor_storage.h"
#include "ui/binding/search_button_info.h"

namespace Modules::UI {

namespace {

using Modules::Streams::Core::Streams;

// Returns a pointer into the list itself, so callers can change the record; adding to or removing
// from the list can invalidate it. A miss is a silent null, and each caller decides whether to log
// it.
template <class Record, class Role>
Record* FindFirst(std::vector<Record>& list, Role role) {
    for (auto& record : list) {
        if (record.Role == role) return &record;
    }
    return nullptr;
}

template <class Record, class Role>
bool Contains(const std::vector<Record>& list, Role role) {
    return std::any_of(list.begin(), list.end(), [role](const Record& record) { return record.Role == role; });
}

// The line break of the platform the client runs on.
constexpr std::string_view LINE_BREAK = "\n";

// Turns the two characters backslash and n, as written in phrase content, into a real line break.
// The four characters a, backslash, n, b become a, break, b; a backslash before another character
// stays.
std::string ReplaceEscapedLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length check keeps a backslash at the very end of the text from looking past it; it
        // is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += LINE_BREAK;
            // Steps over the n, which the break has already replaced.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Writes one row: quoted code, tab, quoted value, line feed. Code ok with value Yes gives "ok", a
// tab, then "Yes".
void AppendExportLine(std::string& out, std::string_view code, std::string_view value) {
    out += '"';
    out += code;
    out += "\"\t\"";
    out += value;
    out += "\"\n";
}

}  // namespace

// Copies the designer's data and the present values of Id and AnimationEvent, and shares the
// store, the app context and CustomData with the source. The runtime parts are left out on purpose
// of the lists above: window, Id watch, enabled group and processors start at their defaults, so
// the copy gets its own when it is first enabled. A new field has to be added here by hand, or
// copies silently lose its value.
ReferenceView::ReferenceView(const ReferenceView& other)
    : ComponentOf(other),
      IInjectable(other),
      CustomData(other.CustomData),
      Id(other.Id.Value()),
      AnimationEvent(other.AnimationEvent.Value()),
      Tags(other.Tags),
      Buttons(other.Buttons),
      Texts(other.Texts),
      Animators(other.Animators),
      Containers(other.Containers),
      Sliders(other.Sliders),
      Toggles(other.Toggles),
      InnerRefs(other.InnerRefs),
      Images(other.Images),
      VideoPlayers(other.VideoPlayers),
      Dropdowns(other.Dropdowns),
      TextsInputs(other.TextsInputs),
      Scrollers(other.Scrollers),
      Objects(other.Objects),
      States(other.States),
      LocalizeWhenEnabled(other.LocalizeWhenEnabled),
      SetIdWhenEnabled(other.SetIdWhenEnabled),
      ApplyInitialStateWhenEnabled(other.ApplyInitialStateWhenEnabled),
      DebugMode(other.DebugMode),
      LastState(other.LastState),
      _phrasesFromStates(other._phrasesFromStates),
      _setId(other._setId),
      _initialState(other._initialState),
      _appContext(other._appContext),
      _storage(other._storage) {}

ReferenceView::~ReferenceView() = default;

// ---- lookups

void ReferenceView::LogMissing(std::string_view kind, std::string_view role) const {
    std::string line = "View ";
    line += GetGameObject().Name();
    line += " does not contain ";
    line += kind;
    line += " with role ";
    line += role;
    line += ", scene path: ";
    line += ORV::Project::Utils::GetScenePath(GetGameObject());
    Platform::Log::Error(line);
}

// Gives the record, not the widget: a non-null result can still hold a destroyed button, which the
// record's own operations tolerate.
ButtonReference* ReferenceView::GetButton(ButtonRole role) {
    if (auto* found = FindFirst(Buttons, role)) return found;
    LogMissing("button", EnumText(role));
    return nullptr;
}

TextReference* ReferenceView::GetText(TextRole role) {
    if (auto* found = FindFirst(Texts, role)) return found;
    LogMissing("text", EnumText(role));
    return nullptr;
}

// Null has two causes here: no record with the role, which is logged, or a record whose image is
// gone, which is not. The other getters that return a bare widget behave the same way.
Platform::UI::Image* ReferenceView::GetImage(ImageRole role) {
    if (auto* found = FindFirst(Images, role)) return found->Image.Get();
    LogMissing("image", EnumText(role));
    return nullptr;
}

AnimatorReference* ReferenceView::GetAnimator(AnimatorRole role) {
    if (auto* found = FindFirst(Animators, role)) return found;
    LogMissing("animator", EnumText(role));
    return nullptr;
}

ContainerView* ReferenceView::GetContainer(ContainerRole role) {
    if (auto* found = FindFirst(Containers, role)) return found->Container.Get();
    LogMissing("container", EnumText(role));
    return nullptr;
}

// The result tells whether a record exists, not whether the container is alive: true can come with
// a null container. A miss is not logged, which suits optional containers.
bool ReferenceView::TryGetContainer(ContainerRole role, ContainerView*& container) {
    auto* found = FindFirst(Containers, role);
    // Written on both outcomes, so the caller's pointer never keeps an earlier value.
    container = found != nullptr ? found->Container.Get() : nullptr;
    return found != nullptr;
}

Platform::UI::Slider* ReferenceView::GetSlider(SliderRole role) {
    if (auto* found = FindFirst(Sliders, role)) return found->Slider.Get();
    LogMissing("slider", EnumText(role));
    return nullptr;
}

Platform::UI::Toggle* ReferenceView::GetToggle(ToggleRole role) {
    if (auto* found = FindFirst(Toggles, role)) return found->Toggle.Get();
    LogMissing("toggle", EnumText(role));
    return nullptr;
}

ReferenceView* ReferenceView::GetInnerRef(InnerRefRole role) {
    if (auto* found = FindFirst(InnerRefs, role)) return found->InnerRef.Get();
    LogMissing("inner reference view", EnumText(role));
    return nullptr;
}

ScrollerReference* ReferenceView::GetScroller(ScrollerRole role) {
    if (auto* found = FindFirst(Scrollers, role)) return found;
    LogMissing("scroller", EnumText(role));
    return nullptr;
}

Platform::UI::VideoPlayer* ReferenceView::GetVideoPlayer(VideoPlayerRole role) {
    if (auto* found = FindFirst(VideoPlayers, role)) return found->VideoPlayer.Get();
    LogMissing("video player", EnumText(role));
    return nullptr;
}

Platform::Engine::GameObject* ReferenceView::GetObject(ObjectRole role) {
    if (auto* found = FindFirst(Objects, role)) return found->Object.Get();
    LogMissing("object", EnumText(role));
    return nullptr;
}

// Unlike most getters, this one and GetDropdown return null on a miss without logging it.
TextInputReference* ReferenceView::GetTextInput(TextInputRole role) { return FindFirst(TextsInputs, role); }
DropdownReference* ReferenceView::GetDropdown(DropdownRole role) { return FindFirst(Dropdowns, role); }
bool ReferenceView::HasButton(ButtonRole role) const { return Contains(Buttons, role); }
bool ReferenceView::HasImage(ImageRole role) const { return Contains(Images, role); }
bool ReferenceView::HasState(StateRole role) const { return Contains(States, role); }

// ---- texts and images

void ReferenceView::SetText(TextRole role, const std::string& text) {
    for (auto& record : Texts) {
        if (record.Role == role) record.SetText(text);
    }
}

// Shared body of the three public overloads. The pattern is fetched anew from the record's code on
// each call, not read from the shown text, so calling again with new values works after the
// placeholders are gone.
template <class... Args>
void ReferenceView::SetTextValuesImpl(TextRole role, const Args&... args) {
    for (auto& record : Texts) {
        // Without a code there is no pattern to fill, so such a text keeps what it shows.
        // SkipLocalization is not consulted here, unlike in Localize.
        if (record.Role != role || record.Identificator.empty()) continue;
        std::string phrase = GetPhrase(record.Identificator);
        try {
            record.SetText(Platform::Text::Format(phrase, {args...}));
        } catch (const std::exception& error) {
            // Phrases are content: a pattern that does not fit the values must not stop the frame.
            Platform::Log::Error("Phrase " + record.Identificator + " is not a format for " +
                                 std::to_string(sizeof...(Args)) + " values: " + error.what());
            record.SetText(std::move(phrase));
        }
    }
}

void ReferenceView::SetTextValues(TextRole role, const Platform::Text::FormatArg& val) { SetTextValuesImpl(role, val); }
void ReferenceView::SetTextValues(TextRole role, const Platform::Text::FormatArg& val,
                                  const Platform::Text::FormatArg& val2) {
    SetTextValuesImpl(role, val, val2);
}
void ReferenceView::SetTextValues(TextRole role, const Platform::Text::FormatArg& val,
                                  const Platform::Text::FormatArg& val2, const Platform::Text::FormatArg& val3) {
    SetTextValuesImpl(role, val, val2, val3);
}

void ReferenceView::SetImage(ImageRole role, const std::shared_ptr<Platform::UI::Sprite>& sprite) {
    // Checked up front because the loop below cannot tell a missing role from a record whose image
    // was destroyed; only the first is logged.
    if (!HasImage(role)) {
        LogMissing("image", EnumText(role));
        return;
    }
    for (auto& record : Images) {
        if (record.Role == role && record.Image) record.Image->SetSprite(sprite);
    }
}

void ReferenceView::SetImage(ImageRole role, std::string_view spritePath) {
    // Testing the role before loading spares a resource load whose result no record would take.
    if (!HasImage(role)) {
        LogMissing("image", EnumText(role));
        return;
    }
    // When nothing loads, the images keep their present sprite.
    if (auto sprite = Platform::Engine::Resources::Default().Load<Platform::UI::Sprite>(spritePath)) SetImage(role, sprite);
}

void ReferenceView::Localize() {
    for (auto& record : Texts) {
        // Skips texts without a code, without a living text component, or marked to be left alone.
        // The component test comes before the phrase lookup, so no phrase is fetched for a text
        // that cannot show it.
        if (record.Identificator.empty() || record.IsEmpty() || record.SkipLocalization) continue;
        record.SetText(GetPhrase(record.Identificator));
    }
}

std::string ReferenceView::GetPhrase(std::string_view localizationCode) {
    // A store, once present, has the final word: whatever it returns is used, with no second try
    // among the built-in phrases.
    if (auto* storage = Storage()) return storage->GetPhrase(localizationCode, {});
    return GetBuiltInPhrase(localizationCode);
}

ReferenceView::PhraseGetter ReferenceView::Getter() {
    // The call does more than test: it may fill _storage with the store from the design tools, and
    // the lambda below then captures it. Without a store at this moment, the returned function
    // stays with the built-in phrases even if one arrives later.
    if (Storage() != nullptr) {
        // Holds the store it was made with, even if the view's store is replaced later.
        return [storage = _storage](std::string_view code) { return storage->GetPhrase(code, {}); };
    }
    return [](std::string_view code) { return GetBuiltInPhrase(code); };
}

// Loads the phrases of the current language and scans them for the code. If the phrases cannot be
// loaded or the code is not among them, the code itself is returned, so the gap is visible on
// screen.
std::string ReferenceView::GetBuiltInPhrase(std::string_view code) {
    auto phrases = BuiltinStorage::LoadTemplate("phrases", BuiltinStorage::LanguageCode());
    if (!phrases) return std::string(code);
    for (const auto& [key, entry] : phrases->Content()) {
        // An entry that exists but has no title gives an empty text, not the code.
        if (key == code) return ReplaceEscapedLineBreaks(entry.Get("title", std::string()));
    }
    return std::string(code);
}

// ---- states

Platform::Promises::Promise<> ReferenceView::SetState(StateRole role) {
    if (DebugMode) Platform::Log::Info(GetGameObject().Name() + " SetState(" + EnumText(role) + ")");
    auto* state = FindFirst(States, role);
    if (state == nullptr) {
        LogMissing("state", EnumText(role));
        // An already resolved promise lets callers that wait for the state carry on after a miss.
        return Platform::Promises::Promise<>::Resolved();
    }
    return ApplyState(*state);
}

Platform::Promises::Promise<> ReferenceView::ApplyState(StateReference& state) {
    // Recorded before the processor runs, and also when there is no processor, so LastState names
    // the state last requested, not one whose animation has finished.
    LastState = state.Role;
    const float duration = _stateProcessor ? _stateProcessor->ApplyState(state) : 0.0f;
    // The processor's result is taken as seconds to wait: 0.3 gives a promise that waits 0.3
    // seconds, while 0 resolves at once.
    if (duration > 0.0f) return ORV::Project::Utils::WaitSeconds(duration);
    return Platform::Promises::Promise<>::Resolved();
}

// Puts the state's animated objects into their final pose without playing anything: each clip the
// state would start is sampled at its full length, so a clip of length 1.5 is sampled at 1.5.
// LastState is untouched, a missing state is not logged, and the result is 0 on every path.
float ReferenceView::FinishAnimationsForState(StateRole role) {
    auto* state = FindFirst(States, role);
    if (state == nullptr) return 0.0f;
    for (const auto& change : state->Description) {
        if (change.Type != StateDescriptionTargetType::Animation ||
            change.AnimationImpact != AnimationImpactType::StartAnimation || !change.AnimationClip) {
            continue;
        }
        // The target is held weakly, so a change whose object was destroyed is passed over.
        if (auto* target = change.AnimationTarget.Get()) change.AnimationClip->SampleAnimation(*target, change.AnimationClip->Length());
    }
    return 0.0f;
}

// ---- identity and plumbing

void ReferenceView::RegisterMessages() {
    Platform::Animation::MessageHandlers::Default().Register(
        typeid(ReferenceView), "OnAnimatorEvent",
        [](Platform::Engine::Component& component, const Platform::Animation::MessageArgument& argument) {
            // An argument that is not text becomes an empty name, and AnimationEvent still
            // notifies with it.
            const auto* name = std::get_if<std::string>(&argument);
            // The cast has no check of its own; it relies on the handler being registered under
            // the type of ReferenceView.
            static_cast<ReferenceView&>(component).OnAnimatorEvent(name != nullptr ? *name : std::string());
        });
}

ScreenType ReferenceView::ScreenType() const {
    auto* window = _window.Get();
    // Undefined is the answer before the first enable, outside a window, or after the window is
    // destroyed. The enum needs its full name here because this method, also called ScreenType,
    // hides it inside the class.
    return window != nullptr ? window->GetScreenType() : Modules::UI::ScreenType::Undefined;
}

Platform::UI::RectTransform* ReferenceView::RectTransform() const {
    // Null when the object has a plain transform rather than a rectangular one.
    return dynamic_cast<Platform::UI::RectTransform*>(&GetTransform());
}

ORV::Data::IStorage* ReferenceView::Storage() {
    // Looked up on demand and kept, so later calls skip the search. While neither source has a
    // store, each call searches again.
    if (!_storage) {
        if (auto* handed = Platform::ClientContext::Current().Find<EditorStorage>()) _storage = handed->Storage;
    }
    return _storage.get();
}

void ReferenceView::Construct(std::shared_ptr<ORV::Data::IStorage> storage,
                              std::shared_ptr<ORV::Project::AppContext> appContext) {
    // Both members are replaced even when null is passed. A null store makes Storage() search
    // again; a null context keeps OnEnable from localizing and applying the initial state.
    _storage = std::move(storage);
    _appContext = std::move(appContext);
}

void ReferenceView::Inject(Platform::DI::DiContainer& container) {
    Construct(container.TryResolve<ORV::Data::IStorage>(), container.TryResolve<ORV::Project::AppContext>());
}

std::string ReferenceView::CopyLocalization() const {
    std::string out;
    std::vector<const ReferenceView*> branch;
    ExportLocalization(out, branch);
    return out;
}

void ReferenceView::ExportLocalization(std::string& out, std::vector<const ReferenceView*>& branch) const {
    // Nested views may point back up the tree; a view already on this branch ends it.
    if (std::find(branch.begin(), branch.end(), this) != branch.end()) return;
    // The branch holds the views from the root down to this one, not every view visited. If A
    // nests B and B nests A, the second A ends the walk; a view reached by two separate branches
    // is exported twice.
    branch.push_back(this);
    for (const auto& record : Texts) {
        if (record.Identificator.empty() || record.IsEmpty() || record.SkipLocalization) continue;
        AppendExportLine(out, record.Identificator, record.Value());
    }
    for (const auto& record : InnerRefs) {
        if (auto* inner = record.InnerRef.Get()) inner->ExportLocalization(out, branch);
    }
    for (const auto& record : Containers) {
        auto* container = record.Container.Get();
        // Exports the template's texts once instead of walking the items made from it.
        const auto* containerTemplate = container != nullptr ? container->Template() : nullptr;
        if (containerTemplate == nullptr) continue;
        if (auto* view = containerTemplate->GetComponent<ReferenceView>()) view->ExportLocalization(out, branch);
    }
    for (const auto& record : _phrasesFromStates) AppendExportLine(out, record.Identificator, record.Value());
    // Must match the push above, or a sibling branch that reaches this view would wrongly be cut
    // short.
    branch.pop_back();
}

// ---- lifecycle

void ReferenceView::OnEnable() {
    // Made at the first enable that finds a factory and then kept across disables until OnDestroy.
    if (!_stateProcessor) {
        if (auto& make = ViewProcessors::Installed().MakeStateProcessor) _stateProcessor = make(*this);
    }
    // Has to precede the Id handling below, since OnIdChanged announces nothing without a window.
    _window = GetGameObject().GetComponentInParent<ViewWindow>(true);
    // The group ended at the last disable starts afresh in place, and the Id subscription made
    // at the first enable is only paused while disabled: a recycled cell re-enabled every frame
    // allocates neither.
    if (_whileEnabled->IsDisposed()) _whileEnabled->Renew();
    if (!_watchingId) {
        // Set before subscribing, so that a value delivered during Subscribe already passes the
        // check in the callback.
        _watchingId = true;
        if (_idWatch) {
            // Id changes made while disabled were dropped by the callback, so the current id is
            // announced again on return.
            OnIdChanged(Id.Value());
        } else {
            _idWatch = Id.Subscribe([this](const std::string& id) {
                if (_watchingId) OnIdChanged(id);
            });
        }
    }
    // Comes after the watch is running, so a change to the designer's id reaches OnIdChanged.
    if (SetIdWhenEnabled) Id.SetValue(_setId);
    // Texts and the initial state wait for a real showing: they are skipped while quitting,
    // without an app context, or during UI preloading. Localizing goes first, so it cannot
    // overwrite what the initial state sets.
    if (!Platform::Engine::Application::IsQuitting() && _appContext && !_appContext->IsUiPreloading.Value()) {
        if (LocalizeWhenEnabled) Localize();
        if (ApplyInitialStateWhenEnabled) ApplyState(_initialState);
    }
    ResetScrollerProcessors();
}

void ReferenceView::OnDisable() {
    // Pauses the Id watch without ending its subscription. State and scroller processors also
    // survive a disable.
    _watchingId = false;
    _whileEnabled->Dispose();
}

void ReferenceView::OnDestroy() {
    if (_stateProcessor) {
        // Disposed explicitly before release, so the processor ends its work while the view's
        // members still exist.
        _stateProcessor->Dispose();
        _stateProcessor.reset();
    }
    DisposeScrollerProcessors();
}

void ReferenceView::Update() {
    if (_stateProcessor) _stateProcessor->Update();
}

void ReferenceView::OnIdChanged(const std::string& newId) {
    auto* window = _window.Get();
    if (window == nullptr) return;
    for (const auto& record : Buttons) {
        // One event per button record, so three buttons give three events for one id. The event
        // carries the address of the record inside Buttons; a receiver that keeps it depends on
        // that list not being resized.
        Streams::Raise(UiEvent::ButtonRefIdUpdated,
                       SearchButtonInfo{.RefId = newId,
                                        .ButtonRole = record.Role,
                                        .ScreenType = window->GetScreenType(),
                                        .Window = _window,
                                        .ReferenceView = this,
                                        .ButtonReference = &record});
    }
}

void ReferenceView::DisposeScrollerProcessors() {
    for (auto& processor : _scrollerProcessors) processor->Dispose();
    _scrollerProcessors.clear();
}

void ReferenceView::ResetScrollerProcessors() {
    // The old processors end before new ones are made, so a scroller is not served by two at once
    // after a repeated enable. This also leaves the list empty when no factory is installed.
    DisposeScrollerProcessors();
    auto& make = ViewProcessors::Installed().MakeScrollerProcessor;
    if (!make) return;
    for (auto& scroller : Scrollers) {
        // The factory may decline a scroller by returning null, so positions in
        // _scrollerProcessors need not match those in Scrollers.
        if (auto processor = make(*this, scroller)) _scrollerProcessors.push_back(std::move(processor));
    }
}

// One registry for the whole process, created at the first call. Views read the factories when
// they are enabled, so those should be set before the first view is; a view without a state
// processor asks again at its next enable.
ViewProcessors& ViewProcessors::Installed() {
    static ViewProcessors processors;
    return processors;
}

}  // namespace Modules::UI
