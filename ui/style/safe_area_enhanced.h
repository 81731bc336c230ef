#pragma once
// The area of the screen that content may use, also on Android phones older than platform
// level 28, where the engine knows nothing of a notch: there the phone maker's own Java notch
// query (through the engine's Java bridge) says how much to cut. The developer overlay places
// its line in it; SafeAreaView fits a panel to it. Main thread; the Java calls are synchronous.

#include <string_view>

#include "platform/engine/android_java.h"
#include "platform/math/rect.h"

namespace Modules::UI {

class SafeAreaEnhanced {
public:
    SafeAreaEnhanced() = delete;

    // The phone makers the Java side recognises.
    enum class Model : int {
        Unknown = 0, Huawei = 1, Vivo = 2, Xiaomi = 3, Oppo = 4, Leeco = 5, Qiku = 6, Zte = 7,
        Oneplus = 8, Nubia = 9, Coolpad = 10, Lg = 11, Google = 12, Samsung = 13, Meizu = 14,
        Lenovo = 15, Smartisan = 16, Htc = 17, Sony = 18, Gionee = 19, Motorola = 20,
    };

    // The Java package of the maker tests and the notch classes.
    static constexpr std::string_view JAVA_PACKAGE = "safearea.compat";
    // Below this platform level the engine's safe area ignores notches.
    static constexpr int NOTCH_AWARE_SDK = 28;

    static std::string_view ModelName(Model model);

    // In screen pixels, origin bottom left.
    static Platform::Math::Rect GetSafeArea();
    // SDK_INT; bridge errors reach the caller.
    static int GetSdkNumber();
    // The first maker test of the Java ModelManager that answers true; bridge errors reach the
    // caller.
    static Model GetAndroidModel();
    // Never fails: any error is logged and the engine's safe area given instead.
    static Platform::Math::Rect GetOldAndroidsSafeArea();
    static Platform::Engine::AndroidJavaObject GetCurrentActivity();
    static bool IsAndroid() { return true; }
};

}  // namespace Modules::UI
