/*
 * Works out the usable screen area, choosing by Android platform level between the engine's own
 * answer and a calculation from the phone maker's notch size. On the older path
 * GetOldAndroidsSafeArea asks GetAndroidModel for the maker, forms a Java class name from it and
 * trims the screen by the two numbers that class returns. Nothing is cached: each call queries the
 * Java side again. Errors on that path end in the engine's area, but one from the level query
 * itself passes out of GetSafeArea.
 */
#include "ui/style/safe_area_enhanced.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/screen.h"
#include "platform/log/log.h"

namespace Modules::UI {
namespace {

using Model = SafeAreaEnhanced::Model;

// Indexed by the value of Model, so the order must follow the enum. The names also go into Java
// class names, so changing one can change which class is looked up.
constexpr std::array<std::string_view, 21> MODEL_NAMES = {
    "Unknown", "Huawei", "Vivo",  "Xiaomi", "Oppo",  "Leeco",     "Qiku", "Zte",  "Oneplus", "Nubia",   "Coolpad",
    "Lg",      "Google", "Samsung", "Meizu", "Lenovo", "Smartisan", "Htc",  "Sony", "Gionee",  "Motorola"};

// In the order the Java side is asked.
constexpr std::array<std::pair<std::string_view, Model>, 20> MAKER_TESTS = {{
    {"isHuawei", Model::Huawei},     {"isVivo", Model::Vivo},       {"isXiaomi", Model::Xiaomi},
    {"isOppo", Model::Oppo},         {"isLeeco", Model::Leeco},     {"is360", Model::Qiku},
    {"isZte", Model::Zte},           {"isOneplus", Model::Oneplus}, {"isNubia", Model::Nubia},
    {"isCoolpad", Model::Coolpad},   {"isLg", Model::Lg},           {"isGoogle", Model::Google},
    {"isSamsung", Model::Samsung},   {"isMeizu", Model::Meizu},     {"isLenovo", Model::Lenovo},
    {"isSmartisan", Model::Smartisan}, {"isHtc", Model::Htc},       {"isSony", Model::Sony},
    {"isGionee", Model::Gionee},     {"isMotorola", Model::Motorola},
}};

// Only these makers are asked for a notch size; the others keep {0, 0} and get the full screen.
bool HasNotchClass(Model model) {
    return model == Model::Huawei || model == Model::Vivo || model == Model::Xiaomi || model == Model::Oppo ||
           model == Model::Meizu;
}

std::string JavaClass(std::string_view name) {
    return std::string(SafeAreaEnhanced::JAVA_PACKAGE).append(".").append(name);
}

}  // namespace

std::string_view SafeAreaEnhanced::ModelName(Model model) {
    const auto index = static_cast<std::size_t>(model);
    // A negative value becomes a huge std::size_t, so this one comparison covers both ends.
    return index < MODEL_NAMES.size() ? MODEL_NAMES[index] : std::string_view("Unknown");
}

Platform::Math::Rect SafeAreaEnhanced::GetSafeArea() {
    // Level 27 takes the maker path, 28 the engine's.
    if (GetSdkNumber() < NOTCH_AWARE_SDK) return GetOldAndroidsSafeArea();
    return Platform::Engine::Screen::SafeArea();
}

int SafeAreaEnhanced::GetSdkNumber() {
    const Platform::Engine::AndroidJavaClass version("android.os.Build$VERSION");
    return version.GetStaticInt("SDK_INT");
}

SafeAreaEnhanced::Model SafeAreaEnhanced::GetAndroidModel() {
    const Platform::Engine::AndroidJavaClass manager(JavaClass("ModelManager"));
    // A match ends the loop, so a phone that no test recognises costs the most, all 20 Java calls.
    for (const auto& [method, model] : MAKER_TESTS) {
        if (manager.CallStaticBool(method)) return model;
    }
    return Model::Unknown;
}

Platform::Math::Rect SafeAreaEnhanced::GetOldAndroidsSafeArea() {
    // Read before the try block so that the handler can return it.
    const Platform::Math::Rect fallback = Platform::Engine::Screen::SafeArea();
    try {
        const Model model = GetAndroidModel();
        std::array<int, 2> notch{0, 0};
        if (HasNotchClass(model)) {
            const Platform::Engine::AndroidJavaClass utils(JavaClass(std::string(ModelName(model)).append("NotchUtils")));
            const std::vector<int> size = utils.CallStaticIntArray("getNotchSize", GetCurrentActivity());
            // Guards the two reads below; elements past the second are ignored. The handler at the
            // end of this method catches the throw.
            if (size.size() < 2) throw std::out_of_range("the notch size has fewer than two elements");
            notch = {size[0], size[1]};
        }
        const auto w = static_cast<float>(Platform::Engine::Screen::Width());
        const auto h = static_cast<float>(Platform::Engine::Screen::Height());
        const auto notchWidth = static_cast<float>(notch[0]);
        const auto notchHeight = static_cast<float>(notch[1]);
        // Portrait uses only the second element: 1080 by 1920 with {40, 80} gives a height of
        // 1840. The origin is at the bottom, so y stays 0 and the cut is at the top.
        if (h > w) return {0.0F, 0.0F, w, h - notchHeight};
        // Landscape or square, as the notch classes measure: the first element comes off the
        // width, and turned left the area starts the second element in.
        if (Platform::Engine::Screen::Orientation() == Platform::Engine::ScreenOrientation::LandscapeLeft) {
            return {notchHeight, 0.0F, w - notchWidth, h};
        }
        return {0.0F, 0.0F, w - notchWidth, h};
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("SafeAreaEnhanced. Handled Error ") + error.what());
        return fallback;
    }
}

Platform::Engine::AndroidJavaObject SafeAreaEnhanced::GetCurrentActivity() {
    return Platform::Engine::AndroidJavaClass::CurrentActivity();
}

}  // namespace Modules::UI
