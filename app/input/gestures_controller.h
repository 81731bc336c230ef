#pragma once
// Turns the engine's pointer into gesture events once per frame: a shake of the device
// (UiEvent.DeviceShaken, at most once a second), a change in the number of fingers
// (UiEvent.TouchCountChanged) and a horizontal one-finger swipe on the Bank, Deck and Home
// screens (UiEvent.Swipe with SwipeData). While a recognised swipe lasts the UI event system is
// switched off, so the finger no longer presses buttons or scrolls lists; it is held weakly: a
// scene change mid-swipe takes it away and leaves nothing to switch back on. Everything runs on
// the engine's game time (a time scale of 0 stops the swipe clock). A single service of the
// project context; the installer's BindStorage hands it each store's UI settings. Main thread.

#include <array>
#include <cstdint>
#include <vector>

#include "core/seams/swipe_context.h"
#include "platform/di/initializable.h"
#include "platform/engine/ref.h"
#include "platform/engine/tickable.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/raycaster.h"

namespace ORV::Data {
class Storage;
}
namespace Modules::UI {
enum class ScreenType : std::int32_t;
}
namespace Platform::UI {
class EventSystem;
}

namespace ORV::Project {

class GesturesController final : public ::Platform::DI::IInitializable, public ::Platform::Engine::ITickable {
public:
    static const std::array<Modules::UI::ScreenType, 3> CompatibleScreens;

    GesturesController() = default;

    void Initialize() override;
    // The store's UiSettings; none, or one with a length, duration or offset not above 0 (with
    // a warning), turns swipes off for that store.
    void SetStorage(Data::Storage* storage);
    void SetSwipesActive(bool active) { _swipesActive = active; }
    bool SwipesActive() const { return _swipesActive; }
    void Tick() override;

private:
    struct Settings {
        float MinSwipeLength = 0, MaxSwipeDuration = 0, MaxSwipeHorizontalOffset = 0;
    };

    void DetectShake(float now);
    void CountTouches();
    void ProcessSwipes(float now);
    void Release();

    std::vector<::Platform::UI::RaycastResult> _raycastBuffer;
    bool _hasSettings = false;
    Settings _uiSettings;
    bool _swipesActive = true;
    // Set from the recognition to the end of the gesture.
    bool _recognised = false;
    ::Platform::Engine::Ref<::Platform::UI::EventSystem> _disabledEventSystem;
    ::Platform::Math::Vector2 _startPosition, _lastPosition, _lastPositionDelta;
    bool _swipeFailed = true;
    float _swipeStartTime = 0;
    SwipeContext _context = SwipeContext::Global;
    ::Platform::Math::Vector3 _lowPassValue;
    float _accelerometerUpdateInterval = 1.0f / 60.0f;
    float _lowPassKernelWidthInSeconds = 1.0f;
    float _shakeDetectionThreshold = 2.0f;
    float _lowPassFilterFactor = _accelerometerUpdateInterval / _lowPassKernelWidthInSeconds;
    float _lastShakeTime = 0;
    int _prevTouchesCount = 0;
};

}  // namespace ORV::Project
