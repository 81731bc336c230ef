/*
 * Runs the life of a window from opening to destruction and, while it is open, connects it to the
 * event streams. SetOpened localizes and activates the object, builds fresh subscription groups,
 * calls OnOpen and then binds click relays and query responders; Close ends all of that. The
 * groups hold the subscriptions, and a shared flag tells responders whether their opening still
 * lasts. The static lookups use the same channel: an open window answers the GetWindow query with
 * itself.
 */
#include "ui/screens/window.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/scene_utils.h"
#include "platform/di/di_container.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "ui/screens/click_info.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {

using Modules::Streams::Core::Streams;
using Platform::Reactive::CompositeDisposable;

namespace {

// The records of one kind across the window's views, in the order they answer.
template <class R>
using InfoList = std::vector<Window::ScreenRefInfo<R>>;

// Records whose role is 0 are skipped, so a query gets no answer for them. The list is made at
// binding time, and records added to a view later are not in it.
template <class R>
void Collect(InfoList<R>& infos, ReferenceView& view, const std::vector<R>& records, ScreenType screen) {
    for (const R& record : records) {
        if (static_cast<std::uint32_t>(record.Role) == 0) continue;
        infos.push_back({Platform::Engine::Ref<ReferenceView>(&view), screen, record});
    }
}

// One responder per kind and opening answers for each record in turn, exactly as one responder
// per record subscribed in that order would; the channel then has a few observers per window
// instead of one per record. A responder whose opening has ended (an answer closed the window)
// stops answering at once.
template <class R>
void Respond(CompositeDisposable& group, ::UiEvent query, InfoList<R> infos, const std::shared_ptr<bool>& bound) {
    using Info = Window::ScreenRefInfo<R>;
    if (infos.empty()) return;
    group.Add(Streams::Subscribe<Window::InfoCallback<Info>>(
        query, [infos = std::move(infos), bound](const Window::InfoCallback<Info>& callback) {
            if (!callback) return;
            for (const Info& info : infos) {
                // Disposing the group cannot stop a loop that is already running, so the flag is
                // read before each answer. The responder has its own share of it, which keeps it
                // readable after Close has reset _bound.
                if (!*bound) return;
                callback(info);
            }
        }));
}

}  // namespace

// The after-close action, both subscription groups and the bound flag are left out, so a copy
// starts as a window that is not open.
Window::Window(const Window& other)
    : ComponentOf(other),
      ScreenType(other.ScreenType),
      SkipDeactivating(other.SkipDeactivating),
      Refs(other.Refs),
      Fullscreen(other.Fullscreen),
      Storage(other.Storage) {}

Window::~Window() = default;

// Keeps the view it finds in Refs, so later calls skip the search. When there is none it returns
// nullptr and the next call searches again.
ReferenceView* Window::FindRefs() {
    if (!Refs) Refs = GetGameObject().GetComponent<ReferenceView>();
    return Refs.Get();
}

ReferenceView& Window::View() {
    ReferenceView* view = FindRefs();
    if (view == nullptr) throw std::logic_error("Window " + GetGameObject().Name() + " has no reference view");
    return *view;
}

// The screen is stored first, so the hooks and subscriptions already see the new one. When
// closing, Close runs before OnClose, which therefore finds the groups gone.
void Window::SetOpened(bool active, const std::any& context, Modules::UI::ScreenType screenType) {
    ScreenType = screenType;
    if (!active) {
        Close();
        OnClose();
        return;
    }
    Localize();
    auto& object = GetGameObject();
    object.SetActive(true);
    object.GetTransform().SetAsLastSibling();

    // A window may be opened again without a close in between. The old groups are disposed first,
    // or one click would be relayed twice. The old flag is set to false and a new one made, so a
    // responder of the former opening that is still looping stops instead of going on under the
    // new opening.
    if (WhileOpened) WhileOpened->Dispose();
    WhileOpened = std::make_unique<CompositeDisposable>();
    if (_innerWhileOpened) _innerWhileOpened->Dispose();
    _innerWhileOpened = std::make_unique<CompositeDisposable>();
    if (_bound) *_bound = false;
    _bound = std::make_shared<bool>(true);
    _innerWhileOpened->Add(Streams::Subscribe<std::shared_ptr<ORV::Data::IStorage>>(
        UiEvent::ForceUpdateStorage,
        [this](const std::shared_ptr<ORV::Data::IStorage>& storage) { ForceUpdateStorage(storage); }));
    _innerWhileOpened->Add(Streams::Subscribe<WindowCallback>(UiEvent::GetWindow, [this](const WindowCallback& callback) {
        if (callback) callback(this);
    }));

    // Drops an action left from an earlier opening without running it. This has to come before
    // OnOpen, which may set one of its own.
    OnAfterClose = {};
    // Comes before the binding, so views and buttons that the hook creates are found by the scan.
    OnOpen(context);
    BindRelaysAndResponders();
}

void Window::Localize() {
    ReferenceView* view = FindRefs();
    if (view == nullptr) return;
    view->Localize();
    for (const auto& inner : view->InnerRefs) {
        if (inner.InnerRef) inner.InnerRef->Localize();
    }
}

void Window::ForceUpdateStorage(const std::shared_ptr<ORV::Data::IStorage>& storage) {
    ReferenceView* view = FindRefs();
    if (view == nullptr) return;
    view->ForceUpdateStorage(storage);
    for (const auto& inner : view->InnerRefs) {
        if (inner.InnerRef) inner.InnerRef->ForceUpdateStorage(storage);
    }
    // Runs after the views and their inner views have been given the new storage, so the texts are
    // not refreshed halfway through.
    Localize();
}

void Window::BindRelaysAndResponders() {
    // The open hook may have closed the window again; then nothing is bound.
    if (!_innerWhileOpened) return;
    CompositeDisposable& group = *_innerWhileOpened;
    const Modules::UI::ScreenType screen = ScreenType;
    InfoList<ButtonReference> buttons;
    InfoList<TextReference> texts;
    InfoList<ImageReference> images;
    InfoList<TextInputReference> textInputs;
    InfoList<DropdownReference> dropdowns;
    InfoList<ToggleReference> toggles;
    InfoList<VideoPlayerReference> videoPlayers;
    InfoList<ScrollerReference> scrollers;
    // Takes the views that exist now; one added under the window later gets neither click relay
    // nor responder until the next opening.
    for (ReferenceView* view : GetGameObject().GetComponentsInChildren<ReferenceView>(true)) {
        Platform::Engine::Ref<ReferenceView> viewRef(view);
        for (const ButtonReference& button : view->Buttons) {
            if (button.Role == ButtonRole::Unknown) continue;
            // The role is copied because the record may be gone by the time of the click. Id and
            // tags are read from the view at that moment, so later changes count; if the view no
            // longer exists, the click still goes out with an empty id and no tags.
            group.Add(button.Subscribe([this, viewRef, role = button.Role] {
                ReferenceView* holder = viewRef.Get();
                Streams::Raise(UiEvent::ScreenButtonClick,
                               ClickInfo(ScreenType, role, holder != nullptr ? holder->Id.Value() : std::string(),
                                         holder != nullptr ? holder->Tags : std::vector<std::string>()));
            }));
        }
        Collect(buttons, *view, view->Buttons, screen);
        Collect(texts, *view, view->Texts, screen);
        Collect(images, *view, view->Images, screen);
        Collect(textInputs, *view, view->TextsInputs, screen);
        Collect(dropdowns, *view, view->Dropdowns, screen);
        Collect(toggles, *view, view->Toggles, screen);
        Collect(videoPlayers, *view, view->VideoPlayers, screen);
        Collect(scrollers, *view, view->Scrollers, screen);
    }
    Respond(group, UiEvent::GetScreenButton, std::move(buttons), _bound);
    Respond(group, UiEvent::GetScreenText, std::move(texts), _bound);
    Respond(group, UiEvent::GetScreenImage, std::move(images), _bound);
    Respond(group, UiEvent::GetScreenTextInput, std::move(textInputs), _bound);
    Respond(group, UiEvent::GetScreenDropdown, std::move(dropdowns), _bound);
    Respond(group, UiEvent::GetScreenToggle, std::move(toggles), _bound);
    Respond(group, UiEvent::GetScreenVideoPlayer, std::move(videoPlayers), _bound);
    Respond(group, UiEvent::GetScreenScroller, std::move(scrollers), _bound);
}

void Window::Close() {
    // The action is taken out of the field before it runs, so a nested Close started by it does
    // not run it again. It runs while the groups are still live. If it closes this window, the
    // null checks below let the outer call finish without harm.
    if (auto action = std::exchange(OnAfterClose, {})) action();
    if (WhileOpened) WhileOpened->Dispose();
    WhileOpened.reset();
    if (_innerWhileOpened) _innerWhileOpened->Dispose();
    _innerWhileOpened.reset();
    if (_bound) *_bound = false;
    _bound.reset();
    // Close is also called during destruction, when the object may already be gone and must not be
    // touched.
    if (!IsDestroyed() && !GetGameObject().IsDestroyed() && !SkipDeactivating) GetGameObject().SetActive(false);
}

void Window::CloseSelf() { UIController::CloseScreen(ScreenType); }

void Window::Construct(std::shared_ptr<ORV::Data::IStorage> storage) { Storage = std::move(storage); }

void Window::Inject(Platform::DI::DiContainer& container) { Construct(container.TryResolve<ORV::Data::IStorage>()); }

void Window::OnDestroy() {
    // Destruction runs inside a teardown (a scene unload, a destructor): an after-close action that
    // throws there, such as opening the next screen on a canvas already gone, is logged, and the
    // close still ends its groups.
    try {
        Close();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("#ui# the after-close action of a destroyed window failed: ") + error.what());
        // The action that threw has already been taken out of OnAfterClose, so this second call
        // skips it and goes straight on to ending the groups.
        Close();
    }
    OnInternalDestroy();
}

// Asks over the channel and relies on the answers arriving before Raise returns, since found is a
// local. Windows answer only while open, so a closed one gives nullptr; if several open windows
// match, the last to answer wins.
Window* Window::GetWindow(Modules::UI::ScreenType screenType) {
    Window* found = nullptr;
    Streams::Raise(UiEvent::GetWindow, WindowCallback([&found, screenType](Window* window) {
                       if (window != nullptr && window->ScreenType == screenType) found = window;
                   }));
    return found;
}

// Without a tag the name is looked up from the window's transform, and with neither the result is
// nullptr. With a tag the name is just a check on the child found: a different name gives nullptr,
// and no other child is tried.
Platform::Engine::GameObject* Window::GetUIObject(Modules::UI::ScreenType screenType, std::string_view tag,
                                                  std::string_view name) {
    Window* window = GetWindow(screenType);
    if (window == nullptr) return nullptr;
    auto& root = window->GetTransform();
    if (tag.empty()) {
        if (name.empty()) return nullptr;
        Platform::Engine::Transform* child = root.Find(name);
        return child != nullptr ? &child->GetGameObject() : nullptr;
    }
    Platform::Engine::Transform* tagged = ORV::Project::Utils::FindChildByTag(root, tag);
    if (tagged == nullptr) return nullptr;
    if (!name.empty() && tagged->GetGameObject().Name() != name) return nullptr;
    return &tagged->GetGameObject();
}

}  // namespace Modules::UI
