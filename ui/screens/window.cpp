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
#include "ui/screens/click_info.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {

using Modules::Streams::Core::Streams;
using Platform::Reactive::CompositeDisposable;

namespace {

// Subscribes a responder to the kind's query event for every record of the list whose role is
// set; each answers with the view, the screen type of this opening and the record.
template <class R>
void Respond(CompositeDisposable& group, ::UiEvent query, ReferenceView& view, const std::vector<R>& records,
             ScreenType screen) {
    using Info = Window::ScreenRefInfo<R>;
    for (const R& record : records) {
        if (static_cast<std::uint32_t>(record.Role) == 0) continue;
        group.Add(Streams::Subscribe<Window::InfoCallback<Info>>(
            query, [info = Info{Platform::Engine::Ref<ReferenceView>(&view), screen, record}](
                       const Window::InfoCallback<Info>& callback) {
                if (callback) callback(info);
            }));
    }
}

}  // namespace

Window::Window(const Window& other)
    : ComponentOf(other),
      ScreenType(other.ScreenType),
      SkipDeactivating(other.SkipDeactivating),
      Refs(other.Refs),
      Fullscreen(other.Fullscreen),
      Storage(other.Storage) {}

Window::~Window() = default;

ReferenceView* Window::FindRefs() {
    if (!Refs) Refs = GetGameObject().GetComponent<ReferenceView>();
    return Refs.Get();
}

ReferenceView& Window::View() {
    ReferenceView* view = FindRefs();
    if (view == nullptr) throw std::logic_error("Window " + GetGameObject().Name() + " has no reference view");
    return *view;
}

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

    if (WhileOpened) WhileOpened->Dispose();
    WhileOpened = std::make_unique<CompositeDisposable>();
    if (_innerWhileOpened) _innerWhileOpened->Dispose();
    _innerWhileOpened = std::make_unique<CompositeDisposable>();
    _innerWhileOpened->Add(Streams::Subscribe<std::shared_ptr<ORV::Data::IStorage>>(
        UiEvent::ForceUpdateStorage,
        [this](const std::shared_ptr<ORV::Data::IStorage>& storage) { ForceUpdateStorage(storage); }));
    _innerWhileOpened->Add(Streams::Subscribe<WindowCallback>(UiEvent::GetWindow, [this](const WindowCallback& callback) {
        if (callback) callback(this);
    }));

    OnAfterClose = {};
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
    Localize();
}

void Window::BindRelaysAndResponders() {
    // The open hook may have closed the window again; then nothing is bound.
    if (!_innerWhileOpened) return;
    CompositeDisposable& group = *_innerWhileOpened;
    const Modules::UI::ScreenType screen = ScreenType;
    for (ReferenceView* view : GetGameObject().GetComponentsInChildren<ReferenceView>(true)) {
        Platform::Engine::Ref<ReferenceView> viewRef(view);
        for (const ButtonReference& button : view->Buttons) {
            if (button.Role == ButtonRole::Unknown) continue;
            group.Add(button.Subscribe([this, viewRef, role = button.Role] {
                ReferenceView* holder = viewRef.Get();
                Streams::Raise(UiEvent::ScreenButtonClick,
                               ClickInfo(ScreenType, role, holder != nullptr ? holder->Id.Value() : std::string(),
                                         holder != nullptr ? holder->Tags : std::vector<std::string>()));
            }));
        }
        Respond(group, UiEvent::GetScreenButton, *view, view->Buttons, screen);
        Respond(group, UiEvent::GetScreenText, *view, view->Texts, screen);
        Respond(group, UiEvent::GetScreenImage, *view, view->Images, screen);
        Respond(group, UiEvent::GetScreenTextInput, *view, view->TextsInputs, screen);
        Respond(group, UiEvent::GetScreenDropdown, *view, view->Dropdowns, screen);
        Respond(group, UiEvent::GetScreenToggle, *view, view->Toggles, screen);
        Respond(group, UiEvent::GetScreenVideoPlayer, *view, view->VideoPlayers, screen);
        Respond(group, UiEvent::GetScreenScroller, *view, view->Scrollers, screen);
    }
}

void Window::Close() {
    if (auto action = std::exchange(OnAfterClose, {})) action();
    if (WhileOpened) WhileOpened->Dispose();
    WhileOpened.reset();
    if (_innerWhileOpened) _innerWhileOpened->Dispose();
    _innerWhileOpened.reset();
    if (!IsDestroyed() && !GetGameObject().IsDestroyed() && !SkipDeactivating) GetGameObject().SetActive(false);
}

void Window::CloseSelf() { UIController::CloseScreen(ScreenType); }

void Window::Construct(std::shared_ptr<ORV::Data::IStorage> storage) { Storage = std::move(storage); }

void Window::Inject(Platform::DI::DiContainer& container) { Construct(container.TryResolve<ORV::Data::IStorage>()); }

void Window::OnDestroy() {
    Close();
    OnInternalDestroy();
}

Window* Window::GetWindow(Modules::UI::ScreenType screenType) {
    Window* found = nullptr;
    Streams::Raise(UiEvent::GetWindow, WindowCallback([&found, screenType](Window* window) {
                       if (window != nullptr && window->ScreenType == screenType) found = window;
                   }));
    return found;
}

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
