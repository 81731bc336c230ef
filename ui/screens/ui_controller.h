#pragma once
// The scene's screen manager, as the rest of the client reaches it: static requests raised on
// the Ui channel, which delivers them at once to every listening manager, so a query has its
// answer when the call returns. Other subsystems go through ScreenTypeExt.

#include <any>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/env/promise_ext.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/engine/ref.h"
#include "platform/promise/promise.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/window.h"

namespace Modules::UI {

class UIController {
public:
    using ScreenInfoCallback = std::function<void(const std::shared_ptr<ScreenInfo>&)>;

    // The payload of OpenScreen, OpenScreenUnique and OpenScreenWithType.
    struct ScreenQuery {
        std::any Context;
        Modules::UI::ScreenType ScreenType = Modules::UI::ScreenType::Undefined;
        // Called with the resulting entry; only OpenScreenWithType carries one.
        ScreenInfoCallback Callback;
    };
    // The payload of CloseScreen.
    using CloseScreenRequest = std::tuple<Modules::UI::ScreenType>;
    // The payload of GetScreenInfo: where the answer goes, and the type asked about.
    using ScreenInfoRequest = std::tuple<ScreenInfoCallback, Modules::UI::ScreenType>;

    // Raises OpenScreenUnique when unique (an open entry of the type is kept as it is), else
    // OpenScreen.
    static void OpenScreen(Modules::UI::ScreenType screen, std::any context = {}, bool unique = false);
    // Closes every entry of the type; Undefined closes the top entry.
    static void CloseScreen(Modules::UI::ScreenType screen);
    // The bottom-most entry of the type, as the manager that answered last gave it; none when no
    // manager listens or none holds the type.
    static std::shared_ptr<ScreenInfo> GetScreenInfo(Modules::UI::ScreenType type);
    // Opens a plain (not unique) entry; the promise resolves, once the open has completed, with
    // the entry's first window that is a T, or an empty reference. It stays pending while no
    // manager listens.
    template <class T>
    static Platform::Promises::Promise<Platform::Engine::Ref<T>> OpenScreenWithType(Modules::UI::ScreenType screen,
                                                                                   std::any context = {});
    // The entry that was on top at the last activation (one frame after each open or close).
    static std::shared_ptr<ScreenInfo> LastActivatedScreen();

private:
    template <class T>
    static Platform::Engine::Ref<T> Fetch(const std::shared_ptr<ScreenInfo>& entry) {
        if (!entry || !entry->Views) return {};
        for (const auto& view : *entry->Views) {
            if (T* window = dynamic_cast<T*>(view.Get())) return Platform::Engine::Ref<T>(window);
        }
        return {};
    }
};

template <class T>
Platform::Promises::Promise<Platform::Engine::Ref<T>> UIController::OpenScreenWithType(Modules::UI::ScreenType screen,
                                                                                       std::any context) {
    static_assert(std::is_base_of_v<Window, T>, "a screen's windows derive from Window");
    Platform::Promises::Promise<Platform::Engine::Ref<T>> promise;
    // Each listening manager answers; the first answer settles the promise.
    ScreenQuery query{std::move(context), screen, [promise](const std::shared_ptr<ScreenInfo>& entry) {
                          ORV::Project::PromiseExt::ResolvePending(promise, Fetch<T>(entry));
                      }};
    Modules::Streams::Core::Streams::Raise(::UiEvent::OpenScreenWithType, std::move(query));
    return promise;
}

}  // namespace Modules::UI
