/*
 * Keeps the stack of open screens and serves the requests that arrive as UiEvent messages. The
 * static methods merely raise those events; the handlers subscribed in Initialize act on them, so
 * a controller needs Create and then Initialize before it responds. Opening takes windows from a
 * cache or instantiates them, pushes an entry, restores the sibling order and schedules the
 * activation notice; closing takes entries off and ends with the same two steps. Unless loading is
 * lazy, the FillCache routine fills the same cache ahead of time, a screen per frame, and holds
 * back scene changes meanwhile.
 */
#include "ui/screens/ui_controller.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/env/app_phase.h"
#include "core/events/editor_event.h"
#include "core/events/sync_event.h"
#include "core/pools/ui_shared_pool.h"
#include "core/utils/scene_utils.h"
#include "core/utils/waits.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/log/log.h"
#include "platform/text/composite_format.h"
#include "ui/binding/container_view.h"
#include "ui/screens/internal/controller_instance.h"
#include "ui/screens/internal/last_activated_screen.h"
#include "ui/screens/live_view_facts.h"
// Last: its Platform enumeration would hide the namespace in the core headers above.
#include "core/env/build_config.h"

namespace Modules::UI {

using Modules::Streams::Core::Streams;

namespace {

// Rethrowing is the way to look inside an exception_ptr. The pointer must not be null; anything
// not derived from std::exception yields the fixed text.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Whether two records of one kind are the same record: the same role and the same widgets.
bool SameRecord(const ButtonReference& a, const ButtonReference& b) { return a.Role == b.Role && a.Button == b.Button; }
bool SameRecord(const TextReference& a, const TextReference& b) {
    return a.Role == b.Role && a.Text == b.Text && a.RichText == b.RichText;
}
bool SameRecord(const ToggleReference& a, const ToggleReference& b) { return a.Role == b.Role && a.Toggle == b.Toggle; }
bool SameRecord(const TextInputReference& a, const TextInputReference& b) {
    return a.Role == b.Role && a.InputField == b.InputField && a.InputFieldRich == b.InputFieldRich;
}
bool SameRecord(const SliderReference& a, const SliderReference& b) { return a.Role == b.Role && a.Slider == b.Slider; }
bool SameRecord(const ObjectReference& a, const ObjectReference& b) { return a.Role == b.Role && a.Object == b.Object; }
bool SameRecord(const ImageReference& a, const ImageReference& b) { return a.Role == b.Role && a.Image == b.Image; }
bool SameRecord(const DropdownReference& a, const DropdownReference& b) {
    return a.Role == b.Role && a.DropdownField == b.DropdownField && a.DropdownFieldRich == b.DropdownFieldRich;
}
bool SameRecord(const ScrollerReference& a, const ScrollerReference& b) { return a.Role == b.Role; }


}  // namespace

// ---- static requests

void UIController::OpenScreen(Modules::UI::ScreenType screen, std::any context, bool unique) {
    // The unique flag picks the event, not a field of the query. The query's callback stays empty,
    // as it is used by OpenScreenWithType alone.
    Streams::Raise(unique ? UiEvent::OpenScreenUnique : UiEvent::OpenScreen, ScreenQuery{std::move(context), screen, {}});
}

void UIController::CloseScreen(Modules::UI::ScreenType screen) {
    // Passing Undefined closes whatever is on top; a real type closes all entries of that type.
    Streams::Raise(UiEvent::CloseScreen, CloseScreenRequest(screen));
}

void UIController::GoBackToScreen(Modules::UI::ScreenType screenType) {
    Streams::Raise(UiEvent::GoBackToScreen, screenType);
}

UIController::ScreenInfoPtr UIController::GetScreenInfo(Modules::UI::ScreenType type) {
    // Shared, so that a manager keeping the callback past this call writes nowhere harmful.
    auto answer = std::make_shared<ScreenInfoPtr>();
    // The answer is read right after Raise, so it depends on the handler running inside that call.
    // Null means that nobody answered or that the type is not on the stack.
    Streams::Raise(UiEvent::GetScreenInfo,
                   ScreenInfoRequest([answer](const ScreenInfoPtr& entry) { *answer = entry; }, type));
    return *answer;
}

std::shared_ptr<std::vector<Modules::UI::ScreenType>> UIController::GetOpenedScreens() {
    // Two levels of pointer tell two results apart: null when nobody answered, an empty list when
    // a controller answered and nothing is open.
    auto answer = std::make_shared<std::shared_ptr<std::vector<Modules::UI::ScreenType>>>();
    Streams::Raise(UiEvent::GetOpenedScreens, OpenedScreensCallback([answer](const std::vector<Modules::UI::ScreenType>& list) {
                       *answer = std::make_shared<std::vector<Modules::UI::ScreenType>>(list);
                   }));
    return *answer;
}

// Written by ActivateLastScreen a frame after a change, so it can lag behind the stack.
UIController::ScreenInfoPtr UIController::LastActivatedScreen() { return Internal::LastActivatedScreenEntry(); }

// The slot does not own the controller: the result is null before Create and again once the last
// owner has let go.
std::shared_ptr<UIController> UIController::Instance() { return Internal::ControllerInstance().lock(); }

// ---- construction

UIController::UIController(Token, Ref<Platform::UI::Canvas> canvas, std::shared_ptr<std::vector<ScreenData>> screens,
                           Platform::DI::DiContainer& container, std::shared_ptr<NotificationSettings> settings,
                           std::shared_ptr<ORV::Project::AppContext> appContext,
                           std::shared_ptr<Modules::UI::UiConfig> uiConfig,
                           std::shared_ptr<ScreenInstaller> screenInstaller)
    : _canvas(std::move(canvas)),
      _screens(screens ? std::move(screens) : std::make_shared<std::vector<ScreenData>>()),
      _container(container),
      _settings(std::move(settings)),
      _appContext(appContext ? std::move(appContext) : std::make_shared<ORV::Project::AppContext>()),
      _uiConfig(uiConfig ? std::move(uiConfig) : std::make_shared<Modules::UI::UiConfig>()),
      _screenInstaller(screenInstaller ? std::move(screenInstaller) : std::make_shared<ScreenInstaller>()) {}

UIController::~UIController() = default;

std::shared_ptr<UIController> UIController::Create(Ref<Platform::UI::Canvas> canvas,
                                                   std::shared_ptr<std::vector<ScreenData>> screens,
                                                   Platform::DI::DiContainer& container,
                                                   std::shared_ptr<NotificationSettings> settings,
                                                   std::shared_ptr<ORV::Project::AppContext> appContext,
                                                   std::shared_ptr<Modules::UI::UiConfig> uiConfig,
                                                   std::shared_ptr<ScreenInstaller> screenInstaller) {
    auto manager = std::make_shared<UIController>(Token{}, std::move(canvas), std::move(screens), container,
                                                  std::move(settings), std::move(appContext), std::move(uiConfig),
                                                  std::move(screenInstaller));
    // The latest controller created takes over the slot, even while an earlier one is still alive.
    Internal::ControllerInstance() = manager;
    // Without a running frame driver the shared pool is not touched, so a controller can be
    // created without one.
    if (Platform::Engine::FrameDriver::Current() != nullptr) {
        if (auto* pool = ORV::Project::UiSharedPool::Instance()) pool->Init(&container);
    }
    // The constructor replaces a null installer with a default one, so its name can be read here
    // without a check.
    Platform::Log::Info("#ui# UIController created, installer: " + manager->_screenInstaller->Name);
    return manager;
}

void UIController::Bind(Platform::DI::DiContainer& container) {
    container.BindSingle<UIController>(
        [](Platform::DI::DiContainer& c) {
            auto canvas = c.Resolve<Platform::UI::Canvas>();
            // The notification settings are the one optional part: without them OnShowNotification
            // does nothing, whereas the others go through Resolve.
            return Create(Ref<Platform::UI::Canvas>(canvas.get()), c.Resolve<std::vector<ScreenData>>(), c,
                          c.TryResolve<NotificationSettings>(), c.Resolve<ORV::Project::AppContext>(),
                          c.Resolve<Modules::UI::UiConfig>(), c.Resolve<ScreenInstaller>());
        },
        Platform::DI::Laziness::NonLazy);
}

// One body serves all record kinds: the member pointer picks the list inside a view, and overload
// resolution picks the SameRecord that compares its records. The handler passes CopyLink a
// predicate that holds its own copies of the record and the list pointer.
template <class R>
void UIController::SubscribeCopyLink(::EditorEvent event, std::vector<R> ReferenceView::*list) {
    _subscription.Add(Streams::Subscribe<R>(event, [this, list](const R& record) {
        CopyLink(
            [record, list](const ReferenceView& view) {
                const auto& records = view.*list;
                return std::any_of(records.begin(), records.end(), [&](const R& r) { return SameRecord(r, record); });
            },
            record.Role);
    }));
}

// Call it once, on a controller held by a shared_ptr. Otherwise weak_from_this is empty and
// FillCache ends at once, and a second call would handle each request twice.
void UIController::Initialize() {
    if (!_uiConfig->LazyScreenLoading) {
        auto* driver = Platform::Engine::FrameDriver::Current();
        // Thrown before anything is subscribed, so a failed Initialize leaves no handlers behind.
        if (driver == nullptr) throw std::logic_error("#ui# preloading needs a running frame driver");
        driver->Routines().Start(FillCache(weak_from_this()));
    }
    // Held apart from the request handlers because OnSceneUnloaded disposes this one by itself;
    // the others stay until Dispose.
    _sceneSubscription.Add(Streams::Subscribe(SyncEvent::SceneUnloaded, [this] { OnSceneUnloaded(); }));

    auto& s = _subscription;
    s.Add(Streams::Subscribe<ScreenQuery>(UiEvent::OpenScreen, [this](const ScreenQuery& q) { OnOpenScreen(q, false); }));
    s.Add(Streams::Subscribe<ScreenQuery>(UiEvent::OpenScreenUnique,
                                          [this](const ScreenQuery& q) { OnOpenScreen(q, true); }));
    // The caller gets the entry after it has been opened and pushed. This path is not unique: a
    // type already open gets a second entry.
    s.Add(Streams::Subscribe<ScreenQuery>(UiEvent::OpenScreenWithType, [this](const ScreenQuery& q) {
        auto entry = OnOpenScreen(q, false);
        if (q.Callback) q.Callback(entry);
    }));
    s.Add(Streams::Subscribe<CloseScreenRequest>(UiEvent::CloseScreen,
                                                 [this](const CloseScreenRequest& r) { OnCloseScreen(std::get<0>(r)); }));
    s.Add(Streams::Subscribe(UiEvent::CloseAllScreens, [this] { OnCloseAllScreens(); }));
    s.Add(Streams::Subscribe(UiEvent::DumpScreens, [this] { OnDumpScreens(); }));
    s.Add(Streams::Subscribe<std::string>(UiEvent::ShowNotification,
                                          [this](const std::string& message) { OnShowNotification(message); }));
    s.Add(Streams::Subscribe<ScreenInfoRequest>(UiEvent::GetScreenInfo,
                                                [this](const ScreenInfoRequest& r) { OnGetScreenInfo(r); }));
    s.Add(Streams::Subscribe(UiEvent::DebugGoBack, [this] { OnDebugGoBack(); }));
    s.Add(Streams::Subscribe(UiEvent::DebugDisableUiObjects, [this] { OnDebugDisableUiObjects(); }));
    s.Add(Streams::Subscribe<Modules::UI::ScreenType>(UiEvent::GoBackToScreen,
                                                      [this](const Modules::UI::ScreenType& t) { OnGoBackToScreen(t); }));
    s.Add(Streams::Subscribe<OpenedScreensCallback>(UiEvent::GetOpenedScreens,
                                                    [this](const OpenedScreensCallback& c) { OnGetOpenedScreens(c); }));
    s.Add(Streams::Subscribe(UiEvent::RestoreSiblings, [this] { RestoreSiblings(); }));
    SubscribeCopyLink(EditorEvent::CopyTextLink, &ReferenceView::Texts);
    SubscribeCopyLink(EditorEvent::CopyImageLink, &ReferenceView::Images);
    SubscribeCopyLink(EditorEvent::CopyButtonLink, &ReferenceView::Buttons);
    SubscribeCopyLink(EditorEvent::CopyToggleLink, &ReferenceView::Toggles);
    SubscribeCopyLink(EditorEvent::CopySliderLink, &ReferenceView::Sliders);
    SubscribeCopyLink(EditorEvent::CopyObjectLink, &ReferenceView::Objects);
    SubscribeCopyLink(EditorEvent::CopyDropdownLink, &ReferenceView::Dropdowns);
    SubscribeCopyLink(EditorEvent::CopyScrollerLink, &ReferenceView::Scrollers);
    SubscribeCopyLink(EditorEvent::CopyTextInputLink, &ReferenceView::TextsInputs);
}

void UIController::Dispose() {
    // An activation already waiting for its frame is not part of _subscription; this flag is what
    // makes it give up.
    _disposed = true;
    _subscription.Dispose();
}

// ---- opening

const ScreenData* UIController::FindScreenData(Modules::UI::ScreenType screen) const {
    // The first row of a type wins. The result points into the list and holds only while the list
    // is unchanged, so BuildEntry copies the row.
    auto found = std::find_if(_screens->begin(), _screens->end(), [screen](const ScreenData& d) { return d.Screen == screen; });
    return found == _screens->end() ? nullptr : &*found;
}

UIController::ScreenInfoPtr UIController::OnOpenScreen(const ScreenQuery& query, bool unique) {
    // Searches from the bottom, so with several entries of one type a unique request gets the
    // lowest.
    auto existing = std::find_if(_uiStack.begin(), _uiStack.end(),
                                 [&](const ScreenInfoPtr& e) { return e->Screen == query.ScreenType; });
    ScreenInfoPtr entry;
    if (existing == _uiStack.end() || !unique) {
        const double started = Now();
        // The entry's open hooks run in here, before it is pushed: a stack query made from a hook
        // does not find it, and a screen opened from a hook lands beneath it. If this throws,
        // nothing is pushed.
        entry = BuildEntry(query);
        const double elapsed = Now() - started;
        _uiStack.push_back(entry);
        Streams::Raise(UiEvent::ScreenOpened,
                       ScreenOpeningInfo{Platform::TimeSpan(static_cast<std::int64_t>(elapsed * Platform::TimeSpan::TicksPerSecond)),
                                         query.ScreenType});
    } else {
        // The existing entry keeps its place and its old context; the new query's context is not
        // used, and no ScreenOpened is raised.
        entry = *existing;
    }
    RestoreSiblings();
    ActivateLastScreen();
    return entry;
}

UIController::ScreenInfoPtr UIController::BuildEntry(const ScreenQuery& query) {
    const Modules::UI::ScreenType type = query.ScreenType;
    std::shared_ptr<WindowList> views;
    // Entries of one type share the same window list, so opening a type twice makes two entries
    // over one set of windows.
    if (auto cached = _cache.find(type); cached != _cache.end()) {
        views = cached->second;
    } else {
        Platform::UI::Canvas* canvas = _canvas.Get();
        // The canvas is needed to instantiate, so a screen already cached gets past this step
        // without one.
        if (canvas == nullptr) throw std::logic_error("#ui# the canvas of installer " + _screenInstaller->Name + " is gone");
        views = AddToCache(type, canvas->GetTransform());
        // Reached only if all elements were made, so a failed screen is not cached and its next
        // opening tries again.
        _cache[type] = views;
    }
    auto entry = std::make_shared<ScreenInfo>();
    entry->Screen = type;
    entry->Views = views;
    entry->Context = query.Context;
    if (const ScreenData* data = FindScreenData(type)) entry->ScreenData = *data;
    // Done on each opening, not just the first, and before SetOpened, so the windows have their
    // dependencies when they open. A window destroyed since it was cached is skipped.
    for (const auto& window : *views) {
        if (Window* w = window.Get()) _container.InjectGameObject(w->GetGameObject());
    }

    std::vector<ScreenInfoPtr> hidden;
    if (entry->IsFullScreen()) {
        for (const auto& below : _uiStack) {
            // Remembers just the entries that were showing, so that a failed open brings back
            // those and not the ones an earlier full-screen entry had hidden.
            if (below->IsVisible()) hidden.push_back(below);
            below->SetVisible(false);
        }
    }
    entry->SetVisible(true);
    try {
        entry->SetOpened(true);
    } catch (...) {
        // Never half in the stack: close what opened, show again what this open hid, and let
        // the raiser see the failure.
        const auto error = std::current_exception();
        Platform::Log::Exception("#ui# Exception while opening " + EnumText(type) + ": " + ErrorText(error));
        // A failure while closing is logged and dropped, so that it cannot take the place of the
        // error that caused it.
        try {
            entry->SetOpened(false);
        } catch (...) {
            Platform::Log::Exception("#ui# Exception while closing " + EnumText(type) + ": " + ErrorText(std::current_exception()));
        }
        for (const auto& below : hidden) below->SetVisible(true);
        std::rethrow_exception(error);
    }
    return entry;
}

// ---- closing

void UIController::OnCloseScreen(Modules::UI::ScreenType screen) {
    if (screen == Modules::UI::ScreenType::Undefined) {
        CloseTop();
        return;
    }
    if (_uiStack.empty()) return;
    std::vector<ScreenInfoPtr> matching;
    // Collected from the top down, so the uppermost entry of the type closes first.
    for (auto it = _uiStack.rbegin(); it != _uiStack.rend(); ++it) {
        if ((*it)->Screen == screen) matching.push_back(*it);
    }
    if (matching.empty()) return;
    bool fullscreen = false;
    for (const auto& entry : matching) {
        // A close hook of an entry above may have closed this one already.
        auto at = std::find(_uiStack.begin(), _uiStack.end(), entry);
        if (at == _uiStack.end()) continue;
        // One full-screen entry among those closed is enough to have hidden the screens beneath,
        // so the flag gathers over all of them.
        fullscreen = fullscreen || entry->IsFullScreen();
        // Off the stack before the close hooks run, so that a hook asking for the same type to
        // close does not meet this entry again.
        _uiStack.erase(at);
        entry->SetOpened(false);
    }
    // Raised once per request, however many entries were closed, and before hidden screens return.
    Streams::Raise(UiEvent::ScreenClosed, screen);
    if (fullscreen) ReactivateHiddenScreens();
    RestoreSiblings();
    ActivateLastScreen();
}

void UIController::CloseTop() {
    if (_uiStack.empty()) return;
    // The copy keeps the entry alive after pop_back has dropped the stack's reference.
    ScreenInfoPtr entry = _uiStack.back();
    _uiStack.pop_back();
    entry->SetOpened(false);
    // Carries Undefined, as the request did, and not the type of the entry that was closed.
    Streams::Raise(UiEvent::ScreenClosed, Modules::UI::ScreenType::Undefined);
    RestoreSiblings();
    ActivateLastScreen();
}

void UIController::ReactivateHiddenScreens() {
    // Gathers entries from the top down to the first full-screen one, inclusive, then shows them
    // from the bottom up. With a full-screen A, then B, a full-screen C and D, just C and D are
    // shown; without any full-screen entry the whole stack is.
    std::vector<ScreenInfoPtr> shown;
    for (auto it = _uiStack.rbegin(); it != _uiStack.rend(); ++it) {
        shown.push_back(*it);
        if ((*it)->IsFullScreen()) break;
    }
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->SetVisible(true);
}

void UIController::OnCloseAllScreens() {
    // A copy, because a close hook can open or close screens and so change _uiStack during the
    // loop.
    const std::vector<ScreenInfoPtr> closing = _uiStack;
    for (const auto& entry : closing) entry->SetOpened(false);
    // What a close hook opened meanwhile stays.
    std::erase_if(_uiStack, [&](const ScreenInfoPtr& e) { return std::find(closing.begin(), closing.end(), e) != closing.end(); });
    // Set at once, without the one-frame wait of ActivateLastScreen, and without a ScreenClosed
    // event for the entries.
    _appContext->TopScreen.SetValue(Modules::UI::ScreenType::Undefined);
}

void UIController::OnSceneUnloaded() {
    Platform::Log::Info("#ui# UIController OnSceneUnloaded, installer: " + _screenInstaller->Name);
    OnCloseAllScreens();
    _sceneSubscription.Dispose();
}

void UIController::OnGoBackToScreen(Modules::UI::ScreenType screenType) {
    // The bottom entry is never closed here. If the wanted type is not on the stack, the loop goes
    // on until a single entry or none is left.
    while (_uiStack.size() > 1) {
        const Modules::UI::ScreenType top = _uiStack.back()->Screen;
        if (top == screenType) return;
        const std::size_t before = _uiStack.size();
        // Goes through the event, so all entries of the type go in one step: with Deck, Bank, Bank
        // on top, going back to Deck takes a single round.
        CloseScreen(top);
        // A close hook that opened the type again would loop for ever.
        if (_uiStack.size() >= before) return;
    }
}

void UIController::OnDebugGoBack() {
    // With fewer than three entries this does nothing, and a tutorial dialog on top is not closed
    // this way.
    if (_uiStack.size() < 3) return;
    const Modules::UI::ScreenType top = _uiStack.back()->Screen;
    if (top != Modules::UI::ScreenType::TutorialDialog) CloseScreen(top);
}

// ---- order and activation

void UIController::RestoreSiblings() {
    // Works in two passes: first all opened entries in stack order, then once more those with a
    // sorting order of their own, lowest first. For orders none, 5, none, 2 the calls go to
    // entries 1, 2, 3, 4 and then 4, 2. The copy keeps the loop valid if a call changes the stack.
    const std::vector<ScreenInfoPtr> stack = _uiStack;
    for (const auto& entry : stack) {
        if (entry->IsOpened) entry->RestoreSiblings();
    }
    _tmpUiStack = stack;
    // Stable, so that entries of equal sorting orders keep their stack order and runs repeat.
    std::stable_sort(_tmpUiStack.begin(), _tmpUiStack.end(),
                     [](const ScreenInfoPtr& a, const ScreenInfoPtr& b) { return a->SortingOrder() < b->SortingOrder(); });
    for (const auto& entry : _tmpUiStack) {
        if (entry->IsOpened && entry->SortingOrder() != ScreenInfo::NoSortingOverride) entry->RestoreSiblings();
    }
    // Emptied so that this scratch member does not keep closed entries alive until the next run.
    _tmpUiStack.clear();
    Streams::Raise(UiEvent::SiblingRestored);
}

void UIController::ActivateLastScreen() {
    // Weak, so that the waiting callback does not prolong the controller's life. The stack is
    // examined when the callback runs, so several changes within one frame all report the final
    // top.
    std::weak_ptr<UIController> weak = weak_from_this();
    ORV::Project::Utils::WaitOneFrame().Then([weak] {
        auto self = weak.lock();
        // A manager whose scene has been torn down publishes nothing more.
        if (!self || self->_disposed) return;
        ScreenInfoPtr last;
        for (auto it = self->_uiStack.rbegin(); it != self->_uiStack.rend(); ++it) {
            if ((*it)->IsOpened) {
                last = *it;
                break;
            }
        }
        // Stored before the event, so a ScreenActivated handler that asks for LastActivatedScreen
        // gets the new entry, while TopScreen still has its former value. With nothing open, the
        // entry is cleared and TopScreen becomes Undefined without an event.
        Internal::LastActivatedScreenEntry() = last;
        if (last) Streams::Raise(UiEvent::ScreenActivated, last->Screen);
        self->_appContext->TopScreen.SetValue(last ? last->Screen : Modules::UI::ScreenType::Undefined);
    });
}

// ---- queries and tools

void UIController::OnGetScreenInfo(const ScreenInfoRequest& request) const {
    const auto& callback = std::get<0>(request);
    if (!callback) return;
    const Modules::UI::ScreenType type = std::get<1>(request);
    // The lowest entry of the type, the same one that a unique open would return.
    auto found = std::find_if(_uiStack.begin(), _uiStack.end(), [type](const ScreenInfoPtr& e) { return e->Screen == type; });
    callback(found == _uiStack.end() ? nullptr : *found);
}

void UIController::OnGetOpenedScreens(const OpenedScreensCallback& callback) const {
    if (!callback) return;
    std::vector<Modules::UI::ScreenType> opened;
    for (const auto& entry : _uiStack) {
        // Listed from the bottom up; a type with two opened entries appears twice.
        if (entry->IsOpened) opened.push_back(entry->Screen);
    }
    callback(opened);
}

void UIController::OnShowNotification(const std::string& message) {
    Platform::UI::Canvas* canvas = _canvas.Get();
    // A notification is dropped silently when the canvas, the settings, the effect or, just below,
    // the pool is not there.
    if (canvas == nullptr || !_settings || !_settings->FxDisabled) return;
    auto* pool = ORV::Project::UiSharedPool::Instance();
    if (pool == nullptr) return;
    auto& effect = pool->GetEffect(*_settings->FxDisabled, *canvas, false);
    if (auto* view = effect.GetComponent<ReferenceView>()) view->SetText(TextRole::Title, message);
}

void UIController::OnDebugDisableUiObjects() {
    Platform::UI::Canvas* canvas = _canvas.Get();
    if (canvas == nullptr) return;
    auto& root = canvas->GetTransform();
    // The children are collected first, because switching one off can run code that alters the
    // child list. The references are checked again below, in case one has been destroyed by then.
    std::vector<Ref<Platform::Engine::GameObject>> children;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) children.emplace_back(&root.GetChild(i).GetGameObject());
    for (const auto& child : children) {
        if (child) child->SetActive(false);
    }
}


// ---- the cache

std::shared_ptr<UIController::WindowList> UIController::AddToCache(Modules::UI::ScreenType screen,
                                                                   Platform::Engine::Transform& root,
                                                                   const ScreenData* screenData) {
    // BuildEntry passes no row and has it looked up; preloading hands over the row it is working
    // on.
    if (screenData == nullptr) screenData = FindScreenData(screen);
    if (screenData == nullptr) throw std::runtime_error("#ui# Screen " + EnumText(screen) + " not found in _screens");
    // The row may live in the list that instantiation could touch; read it whole first.
    const std::vector<Ref<Window>> elements = screenData->Elements;
    auto list = std::make_shared<WindowList>();
    for (const auto& element : elements) {
        Window* original = element.Get();
        if (original == nullptr) {
            throw std::runtime_error("#ui# Screen " + EnumText(screen) + " has an element without a window template");
        }
        const Platform::Engine::GameObject* key = &original->GetGameObject();
        // The key is the template object, so a template listed by two screens is instantiated once
        // and both share the copy. If that copy has been destroyed, the check fails and a new one
        // replaces it.
        if (auto found = _windowCache.find(key); found != _windowCache.end() && found->second) {
            list->push_back(found->second);
            continue;
        }
        auto& copy = _container.InstantiatePrefab(original->GetGameObject(), &root);
        Window* window = copy.GetComponent<Window>();
        if (window == nullptr) {
            throw std::runtime_error("#ui# Screen " + EnumText(screen) + ": template " + key->Name() + " has no window");
        }
        // Recorded straight away: if a later element fails, the next attempt reuses this copy
        // instead of making another.
        _windowCache[key] = Ref<Window>(window);
        // The copy stays inactive while it is merely cached.
        copy.SetActive(false);
        list->push_back(Ref<Window>(window));
    }
    return list;
}

void UIController::AddToCache(const ScreenData& screenData, Platform::Engine::Transform& root,
                              const ScenePromise& promise, std::map<Modules::UI::ScreenType, float>& screensTimes) {
    const Modules::UI::ScreenType type = screenData.Screen;
    // A screen opened on request before preloading reached it is already here; it is skipped and
    // gets no entry in the times.
    if (_cache.contains(type)) return;
    _appContext->IsUiPreloading.SetValue(true);
    try {
        const double started = Now();
        auto list = AddToCache(type, root, &screenData);
        _cache[type] = std::move(list);
        screensTimes[type] = static_cast<float>(Now() - started);
        _appContext->IsUiPreloading.SetValue(false);
    } catch (...) {
        const auto error = std::current_exception();
        // The success path clears the flag as well; without this line a failed screen would leave
        // the application marked as preloading.
        _appContext->IsUiPreloading.SetValue(false);
        const std::string text = "#ui# Exception while AddToCache! \nScreen: " + EnumText(type) + ", \ninstaller: " +
                                 _screenInstaller->Name + ", \ncanvas: " + CanvasPath() + ", \nException: " +
                                 ErrorText(error);
        Streams::Raise(UiEvent::DevCriticalError, text);
        ORV::Project::PromiseExt::RejectPending(promise, error);
        // Stops FillCache too, so the rows after this one are not preloaded; BuildEntry can still
        // make them when they are opened.
        std::rethrow_exception(error);
    }
}

std::string UIController::CanvasPath() const {
    Platform::UI::Canvas* canvas = _canvas.Get();
    // Gives the text "null" instead of failing, as this goes into error messages that may be
    // written after the canvas has gone.
    return canvas != nullptr ? ORV::Project::Utils::GetScenePath(canvas->GetGameObject()) : std::string("null");
}

void UIController::WriteFillCacheLine(std::string_view state) const {
    Platform::Log::Info("#ui# fill cache " + std::string(state) + ", installer: " + _screenInstaller->Name + ", canvas: " +
              CanvasPath() + ", " + Platform::Text::Format("Time: {0}", {static_cast<float>(Now())}));
}

double UIController::Now() {
    const auto* driver = Platform::Engine::FrameDriver::Current();
    // Without a driver the time is always 0, so measured durations come out as 0 rather than
    // failing.
    return driver != nullptr ? driver->RealtimeSinceStartup() : 0.0;
}

void UIController::PrintInstantiationTimes(const std::map<Modules::UI::ScreenType, float>& screensTimes) {
    if (!ORV::Project::BuildConfig::IsDebugEnabled()) return;
    std::vector<std::pair<Modules::UI::ScreenType, float>> sorted(screensTimes.begin(), screensTimes.end());
    // Stable: equal times keep the order of the screen values, so runs repeat.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = "Screens instantiate times\n";
    for (const auto& [type, seconds] : sorted) {
        // Times are kept in seconds: 0.25 prints as 250.00 ms, after a name padded on the right to
        // 40 characters.
        text += Platform::Text::Format("{0,-40} {1:F2} ms", {EnumText(type), seconds * 1000.0F}) + "\n";
    }
    Platform::Log::Info(text);
}

// ---- preloading

Platform::Engine::Routine UIController::FillCache(std::weak_ptr<UIController> weak) {
    // A strong reference is taken inside short blocks that end before each co_yield, so the
    // suspended routine does not keep the controller alive. After each wait the controller and the
    // root must be checked again.
    ScenePromise promise;
    Ref<Platform::Engine::Transform> root;
    std::map<Modules::UI::ScreenType, float> times;
    // In battle these are opened once beneath the splash screen and closed again when the first
    // pass is over.
    constexpr std::array<Modules::UI::ScreenType, 2> preOpen = {Modules::UI::ScreenType::Deck, Modules::UI::ScreenType::Bank};
    // Whatever fails on the way, scene changes must not wait for ever.
    try {
        bool battle = false;
        {
            auto self = weak.lock();
            // Nobody has been given the promise yet, so this exit may leave it unsettled; the
            // later ones may not.
            if (!self) co_return;
            // From here on others may be waiting for the promise, so each way out has to resolve
            // or reject it.
            Streams::Raise(UiEvent::DelaySceneChanging, promise);
            self->WriteFillCacheLine("started");
            if (auto* canvas = self->_canvas.Get()) root = Ref<Platform::Engine::Transform>(&canvas->GetTransform());
            // Read once, at the start: a later change of phase does not alter the course of the
            // preloading.
            battle = self->_appContext->AppPhase.Value() == ORV::Project::AppPhase::Battle;
        }

        if (battle) {
            // An index, compared with the current size in each round, stays valid even if the list
            // changes between frames.
            for (std::size_t i = 0;; ++i) {
                {
                    auto self = weak.lock();
                    // The scene has gone: scene changes need not wait for it.
                    if (!self || !root) {
                        ORV::Project::PromiseExt::ResolvePending(promise);
                        co_return;
                    }
                    if (i >= self->_screens->size()) break;
                    const ScreenData data = (*self->_screens)[i];
                    // Skips the co_yield as well, so rows not meant for this pass cost no frame.
                    if (!data.PreloadUnderSplash) continue;
                    self->AddToCache(data, *root, promise, times);
                    if (std::find(preOpen.begin(), preOpen.end(), data.Screen) != preOpen.end()) {
                        // Closing and reopening the splash puts it back on top of the stack, above
                        // the screen just opened.
                        CloseScreen(Modules::UI::ScreenType::LoadingSplashScreen);
                        OpenScreen(data.Screen);
                        OpenScreen(Modules::UI::ScreenType::LoadingSplashScreen);
                    }
                }
                co_yield Platform::Engine::NextFrame();
            }
            {
                auto self = weak.lock();
                if (!self) {
                    ORV::Project::PromiseExt::ResolvePending(promise);
                    co_return;
                }
                self->WriteFillCacheLine("finished heavy");
            }
            for (const auto type : preOpen) CloseScreen(type);
        }
        // Also done outside battle. After this the remaining screens load without the splash.
        CloseScreen(Modules::UI::ScreenType::LoadingSplashScreen);

        for (std::size_t i = 0;; ++i) {
            {
                auto self = weak.lock();
                if (!self || !root) {
                    ORV::Project::PromiseExt::ResolvePending(promise);
                    co_return;
                }
                if (i >= self->_screens->size()) break;
                const ScreenData data = (*self->_screens)[i];
                // This pass covers all rows. Those cached by the first one return at once from
                // AddToCache but still take a frame each.
                self->AddToCache(data, *root, promise, times);
            }
            co_yield Platform::Engine::NextFrame();
        }

        auto self = weak.lock();
        if (!self) {
            ORV::Project::PromiseExt::ResolvePending(promise);
            co_return;
        }
        // Preloading has put new copies under the canvas, so the order of the open screens is set
        // again before scene changes are let go.
        self->RestoreSiblings();
        ORV::Project::PromiseExt::ResolvePending(promise);
        self->WriteFillCacheLine("finished");
        PrintInstantiationTimes(times);
    } catch (...) {
        ORV::Project::PromiseExt::RejectPending(promise, std::current_exception());
        // Rethrown so that the failure also reaches whatever runs the routine, not just those
        // waiting for the promise.
        throw;
    }
}

}  // namespace Modules::UI
