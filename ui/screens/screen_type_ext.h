#pragma once
// The one way other subsystems reach the screen manager: opening, closing and asking about
// screens by type. Every call becomes a request on the Ui channel (UIController's statics).
// T below is the class of one of the screen's windows; the open request is handled at once, so
// a callback given to OpenWithCallback runs before the call returns.

#include <any>
#include <functional>
#include <utility>

#include "platform/engine/ref.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {

class ScreenTypeExt {
public:
    ScreenTypeExt() = delete;

    static void Open(ScreenType type, std::any context = {}, bool unique = false) {
        UIController::OpenScreen(type, std::move(context), unique);
    }
    // Closes every entry of the type; Undefined closes the top entry.
    static void Close(ScreenType type) { UIController::CloseScreen(type); }
    // True when the screen was on top at the last activation, which follows each open or
    // close by one frame.
    static bool IsTop(ScreenType type) {
        const auto last = UIController::LastActivatedScreen();
        return last != nullptr && last->Screen == type;
    }
    // False when no manager listens, as between scenes.
    static bool IsOpened(ScreenType type) {
        const auto entry = UIController::GetScreenInfo(type);
        return entry != nullptr && entry->IsOpened;
    }

    // Opens a plain entry, unless isUnique and the screen is open already (then nothing
    // happens), and calls back with the entry's first window that is a T, or nullptr.
    template <class T>
    static void OpenWithCallback(ScreenType type, std::function<void(T*)> callback, bool isUnique = false,
                                 std::any context = {}) {
        if (isUnique && IsOpened(type)) return;
        UIController::OpenScreenWithType<T>(type, std::move(context))
            .Then([callback = std::move(callback)](const Platform::Engine::Ref<T>& window) {
                if (callback) callback(window.Get());
            });
    }

    // The same open; the callback runs once, with the window, when that window next closes.
    template <class T>
    static void OpenWithOnCloseCallback(ScreenType type, std::function<void(T*)> callback, bool isUnique = false,
                                        std::any context = {}) {
        if (isUnique && IsOpened(type)) return;
        UIController::OpenScreenWithType<T>(type, std::move(context))
            .Then([callback = std::move(callback)](const Platform::Engine::Ref<T>& window) {
                T* opened = window.Get();
                if (opened == nullptr) return;
                opened->OnAfterClose = [callback, window] {
                    if (callback) callback(window.Get());
                };
            });
    }
};

}  // namespace Modules::UI
