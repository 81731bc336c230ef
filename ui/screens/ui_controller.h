#pragma once
// The scene's screen manager. One per scene that shows screens, built by the scene's container
// (Bind below) and reached by the rest of the client only through requests on the Ui channel,
// which delivers them at once to every listening manager, so a query has its answer when the
// call returns. Other subsystems go through ScreenTypeExt; the static operations here raise the
// requests.
//
// It owns the scene's stack of ScreenInfo entries over the windows it keeps in its cache (one
// instance per window template, made lazily on a first open or by the preloading routine, one
// screen per frame), hides what a full-screen entry covers, keeps the window objects' sibling
// order in step with the stack and publishes the top screen one frame after each open or close.
//
// The deferred work (the next-frame activation and the preloading routine) holds the manager
// weakly: it ends quietly once the scene has destroyed it.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/env/app_context.h"
#include "core/env/promise_ext.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/di/di_container.h"
#include "platform/di/initializable.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/time/time_span.h"
#include "platform/ui/canvas.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/notification_settings.h"
#include "ui/screens/screen_data.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_config.h"
#include "ui/screens/window.h"

namespace Modules::UI {

class UIController final : public std::enable_shared_from_this<UIController>,
                           public Platform::DI::IInitializable,
                           public Platform::Reactive::IDisposable {
    struct Token {};

public:
    using ScreenInfoPtr = std::shared_ptr<ScreenInfo>;
    using ScreenInfoCallback = std::function<void(const ScreenInfoPtr&)>;
    using WindowList = ScreenInfo::WindowList;
    using ViewPredicate = std::function<bool(const ReferenceView&)>;

    // The payload of OpenScreen, OpenScreenUnique and OpenScreenWithType.
    struct ScreenQuery {
        std::any Context;
        Modules::UI::ScreenType ScreenType = Modules::UI::ScreenType::Undefined;
        // Called with the resulting entry; only OpenScreenWithType carries one.
        ScreenInfoCallback Callback;
    };
    // The payload of ScreenOpened: the time spent building and opening the entry.
    struct ScreenOpeningInfo {
        Platform::TimeSpan Duration;
        Modules::UI::ScreenType Screen = Modules::UI::ScreenType::Undefined;
    };
    // The payload of CloseScreen.
    using CloseScreenRequest = std::tuple<Modules::UI::ScreenType>;
    // The payload of GetScreenInfo: where the answer goes, and the type asked about.
    using ScreenInfoRequest = std::tuple<ScreenInfoCallback, Modules::UI::ScreenType>;
    // The payload of GetOpenedScreens.
    using OpenedScreensCallback = std::function<void(const std::vector<Modules::UI::ScreenType>&)>;
    // The payload of DelaySceneChanging.
    using ScenePromise = Platform::Promises::Promise<>;

    // ---- static requests (each raises one event on the Ui channel)

    // Raises OpenScreenUnique when unique (an open entry of the type is kept as it is), else
    // OpenScreen.
    static void OpenScreen(Modules::UI::ScreenType screen, std::any context = {}, bool unique = false);
    // Closes every entry of the type; Undefined closes the top entry.
    static void CloseScreen(Modules::UI::ScreenType screen);
    static void GoBackToScreen(Modules::UI::ScreenType screenType);
    // The bottom-most entry of the type, as the manager that answered last gave it; none when no
    // manager listens or none holds the type.
    static ScreenInfoPtr GetScreenInfo(Modules::UI::ScreenType type);
    // The types of the open entries, bottom first; none when no manager listens.
    static std::shared_ptr<std::vector<Modules::UI::ScreenType>> GetOpenedScreens();
    // Opens a plain (not unique) entry; the promise resolves, once the open has completed, with
    // the entry's first window that is a T, or an empty reference. It stays pending while no
    // manager listens.
    template <class T>
    static Platform::Promises::Promise<Platform::Engine::Ref<T>> OpenScreenWithType(Modules::UI::ScreenType screen,
                                                                                   std::any context = {});
    // The entry that was on top at the last activation (one frame after each open or close) of
    // any manager of this client. It outlives its manager; its windows then read as gone.
    static ScreenInfoPtr LastActivatedScreen();
    // The manager constructed last in this client, while it is alive.
    static std::shared_ptr<UIController> Instance();
    // The first window of the entry that is a T.
    template <class T>
    static Platform::Engine::Ref<T> Fetch(const ScreenInfoPtr& entry);

    // ---- construction

    // The arguments in the order the scene's container passes them.
    static std::shared_ptr<UIController> Create(Platform::Engine::Ref<Platform::UI::Canvas> canvas,
                                                std::shared_ptr<std::vector<ScreenData>> screens,
                                                Platform::DI::DiContainer& container,
                                                std::shared_ptr<NotificationSettings> settings,
                                                std::shared_ptr<ORV::Project::AppContext> appContext,
                                                std::shared_ptr<Modules::UI::UiConfig> uiConfig,
                                                std::shared_ptr<ScreenInstaller> screenInstaller);
    // Binds the manager in a scene's container, single and non-lazy, resolving its arguments
    // there (the canvas, the screen list, the settings, the app context, the UI settings and
    // the screen-list asset).
    static void Bind(Platform::DI::DiContainer& container);

    UIController(Token, Platform::Engine::Ref<Platform::UI::Canvas> canvas,
                 std::shared_ptr<std::vector<ScreenData>> screens, Platform::DI::DiContainer& container,
                 std::shared_ptr<NotificationSettings> settings, std::shared_ptr<ORV::Project::AppContext> appContext,
                 std::shared_ptr<Modules::UI::UiConfig> uiConfig, std::shared_ptr<ScreenInstaller> screenInstaller);
    UIController(const UIController&) = delete;
    UIController& operator=(const UIController&) = delete;
    ~UIController() override;

    // Starts preloading (unless screens load lazily), then subscribes to the requests.
    void Initialize() override;
    // Ends the request subscriptions and the activations still pending; the scene-unload
    // subscription lasts until the first unload.
    void Dispose() override;

    // ---- what the universal links and the tools read

    // The screen stack, bottom entry first.
    const std::vector<ScreenInfoPtr>& UiStack() const { return _uiStack; }
    Platform::UI::Canvas* Canvas() const { return _canvas.Get(); }
    const std::vector<ScreenData>& Screens() const { return *_screens; }
    const ScreenInstaller& Installer() const { return *_screenInstaller; }
    // The instantiated windows of each type, and the instance of each template.
    const std::map<Modules::UI::ScreenType, std::shared_ptr<WindowList>>& Cache() const { return _cache; }
    std::size_t WindowCacheSize() const { return _windowCache.size(); }

    // The text of a link to the view under this manager's canvas that the predicate picks and
    // to the role in it (see ui_controller_links.h).
    template <class T>
    std::string GetUniversalLinkString(const ViewPredicate& predicate, T role) const;
    // Logs "path = " and the link's text and copies it.
    template <class T>
    void CopyLink(const ViewPredicate& predicate, T role) const;

    // ---- the cache

    // Instantiates the type's windows under root (those of templates made already are reused);
    // without screenData the first row of the list with the type is used. Throws when the list
    // has no such row.
    std::shared_ptr<WindowList> AddToCache(Modules::UI::ScreenType screen, Platform::Engine::Transform& root,
                                           const ScreenData* screenData = nullptr);
    // The timed form of preloading: nothing for a cached type; on failure reports the critical
    // error, rejects the promise and rethrows.
    void AddToCache(const ScreenData& screenData, Platform::Engine::Transform& root, const ScenePromise& promise,
                    std::map<Modules::UI::ScreenType, float>& screensTimes);

    // Recomputes the sibling order of the window objects from the stack.
    void RestoreSiblings();

private:
    ScreenInfoPtr OnOpenScreen(const ScreenQuery& query, bool unique);
    ScreenInfoPtr BuildEntry(const ScreenQuery& query);
    void OnCloseScreen(Modules::UI::ScreenType screen);
    void CloseTop();
    void ReactivateHiddenScreens();
    void OnCloseAllScreens();
    void OnSceneUnloaded();
    void OnGoBackToScreen(Modules::UI::ScreenType screenType);
    void OnDebugGoBack();
    void ActivateLastScreen();
    void OnGetScreenInfo(const ScreenInfoRequest& request) const;
    void OnGetOpenedScreens(const OpenedScreensCallback& callback) const;
    void OnShowNotification(const std::string& message);
    void OnDebugDisableUiObjects();
    void OnDumpScreens() const;
    const ScreenData* FindScreenData(Modules::UI::ScreenType screen) const;
    std::string CanvasPath() const;
    void WriteFillCacheLine(std::string_view state) const;
    template <class R>
    void SubscribeCopyLink(::EditorEvent event, std::vector<R> ReferenceView::*list);

    static Platform::Engine::Routine FillCache(std::weak_ptr<UIController> self);
    static void PrintInstantiationTimes(const std::map<Modules::UI::ScreenType, float>& screensTimes);
    // Real seconds since start-up, read from the running driver.
    static double Now();

    Platform::Engine::Ref<Platform::UI::Canvas> _canvas;
    std::shared_ptr<std::vector<ScreenData>> _screens;
    std::map<Modules::UI::ScreenType, std::shared_ptr<WindowList>> _cache;
    // By template: the template objects are owned by the resources, which outlive the scene.
    std::map<const Platform::Engine::GameObject*, Platform::Engine::Ref<Window>> _windowCache;
    std::vector<ScreenInfoPtr> _uiStack;
    std::vector<ScreenInfoPtr> _tmpUiStack;
    Platform::DI::DiContainer& _container;
    std::shared_ptr<NotificationSettings> _settings;
    std::shared_ptr<ORV::Project::AppContext> _appContext;
    std::shared_ptr<Modules::UI::UiConfig> _uiConfig;
    Platform::Reactive::CompositeDisposable _subscription;
    Platform::Reactive::CompositeDisposable _sceneSubscription;
    std::shared_ptr<ScreenInstaller> _screenInstaller;
    bool _disposed = false;
};

template <class T>
Platform::Engine::Ref<T> UIController::Fetch(const ScreenInfoPtr& entry) {
    if (!entry || !entry->Views) return {};
    for (const auto& view : *entry->Views) {
        if (T* window = dynamic_cast<T*>(view.Get())) return Platform::Engine::Ref<T>(window);
    }
    return {};
}

template <class T>
Platform::Promises::Promise<Platform::Engine::Ref<T>> UIController::OpenScreenWithType(Modules::UI::ScreenType screen,
                                                                                       std::any context) {
    static_assert(std::is_base_of_v<Window, T>, "a screen's windows derive from Window");
    Platform::Promises::Promise<Platform::Engine::Ref<T>> promise;
    // Each listening manager answers; the first answer settles the promise.
    ScreenQuery query{std::move(context), screen, [promise](const ScreenInfoPtr& entry) {
                          ORV::Project::PromiseExt::ResolvePending(promise, Fetch<T>(entry));
                      }};
    Modules::Streams::Core::Streams::Raise(::UiEvent::OpenScreenWithType, std::move(query));
    return promise;
}

}  // namespace Modules::UI

#include "ui/screens/ui_controller_links.h"
