#include "app/input/gestures_controller.h"

#include <algorithm>
#include <cmath>

#include "app/input/swipe_data.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/ui/event_system.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/ui_controller.h"
#include "ui/style/swipable_object.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ::Platform::Engine::Input;
using ::Platform::Engine::TouchPhase;
using ::Platform::Math::Vector2;
using ::Platform::Math::Vector3;

bool Finite(Vector3 v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

}  // namespace

const std::array<ScreenType, 3> GesturesController::CompatibleScreens = {ScreenType::Bank, ScreenType::Deck, ScreenType::Home};

void GesturesController::Initialize() {
    _shakeDetectionThreshold *= _shakeDetectionThreshold;
    _lowPassFilterFactor = _accelerometerUpdateInterval / _lowPassKernelWidthInSeconds;
    const Vector3 a = Input::Pointer().Acceleration;
    if (Finite(a)) _lowPassValue = a;
}

void GesturesController::SetStorage(Data::Storage* storage) {
    const auto* settings = storage != nullptr ? storage->UiSettings() : nullptr;
    _hasSettings = false;
    if (settings == nullptr) return;
    if (!(settings->MinSwipeLength > 0) || !(settings->MaxSwipeDuration > 0) || !(settings->MaxSwipeHorizontalOffset > 0)) {
        ::Platform::Log::Warning("#app# UiSettings: MinSwipeLength " + std::to_string(settings->MinSwipeLength) +
                                 ", MaxSwipeDuration " + std::to_string(settings->MaxSwipeDuration) +
                                 ", MaxSwipeHorizontalOffset " + std::to_string(settings->MaxSwipeHorizontalOffset) +
                                 " must all be above 0: no swipes");
        return;
    }
    _uiSettings = {settings->MinSwipeLength, settings->MaxSwipeDuration, settings->MaxSwipeHorizontalOffset};
    _hasSettings = true;
}

void GesturesController::Tick() {
    const auto now = static_cast<float>(::Platform::Engine::Time::GameTime());
    DetectShake(now);
    CountTouches();
    ProcessSwipes(now);
}

void GesturesController::DetectShake(float now) {
    const Vector3 a = Input::Pointer().Acceleration;
    // A broken reading would stay in the filter for good.
    if (!Finite(a)) return;
    _lowPassValue = _lowPassValue + (a - _lowPassValue) * std::clamp(_lowPassFilterFactor, 0.0f, 1.0f);
    const Vector3 d = a - _lowPassValue;
    if (d.SqrMagnitude() >= _shakeDetectionThreshold && now > _lastShakeTime + 1.0f) {
        _lastShakeTime = now;
        Streams::Raise(UiEvent::DeviceShaken);
    }
}

void GesturesController::CountTouches() {
    const int n = Input::Pointer().TouchCount();
    if (n == _prevTouchesCount) return;
    _prevTouchesCount = n;
    Streams::Raise(UiEvent::TouchCountChanged, n);
}

void GesturesController::ProcessSwipes(float now) {
    if (!_hasSettings) return;
    const auto& pointer = Input::Pointer();
    bool active = false;
    TouchPhase phase = TouchPhase::Moved;
    Vector2 position;
    if (!pointer.Touches.empty()) {
        active = true;
        phase = pointer.Touches.front().Phase;
        position = pointer.Touches.front().Position;
    } else if (pointer.MouseButton || pointer.MouseButtonDown || pointer.MouseButtonUp) {
        active = true;
        phase = pointer.MouseButtonDown ? TouchPhase::Began : pointer.MouseButtonUp ? TouchPhase::Ended : TouchPhase::Moved;
        position = pointer.MousePosition;
    }

    bool counted = active && _swipesActive;
    if (counted) {
        const auto last = Modules::UI::UIController::LastActivatedScreen();
        counted = last != nullptr &&
                  std::find(CompatibleScreens.begin(), CompatibleScreens.end(), last->Screen) != CompatibleScreens.end();
    }
    if (!counted) {
        _swipeFailed = true;
        Release();
        return;
    }
    if (phase == TouchPhase::Began) {
        _swipeFailed = false;
        _startPosition = _lastPosition = position;
        _lastPositionDelta = Vector2();
        _swipeStartTime = now;
        _context = SwipeContext::Global;
        return;
    }
    if (_swipeFailed) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) Release();
        return;
    }

    const float width = static_cast<float>(::Platform::Engine::Screen::Width());
    if (!_recognised && std::fabs(position.X - _startPosition.X) > _uiSettings.MinSwipeLength * width) {
        _recognised = true;
        _disabledEventSystem = ::Platform::UI::EventSystem::Current();
        _context = SwipeContext::Global;
        if (auto* driver = ::Platform::Engine::FrameDriver::Current()) {
            ::Platform::UI::Raycaster::RaycastAll(driver->Scenes(), position, _raycastBuffer);
            for (const auto& hit : _raycastBuffer) {
                if (const auto* swipable = hit.GameObject->GetComponent<Modules::UI::SwipableObject>()) {
                    _context = swipable->Context;
                    break;
                }
            }
            _raycastBuffer.clear();
        }
        if (auto* system = _disabledEventSystem.Get()) system->SetEnabled(false);
        Streams::Raise(UiEvent::Swipe, SwipeData{position.X > _startPosition.X ? SwipeDirection::FromLeftToRight
                                                                               : SwipeDirection::FromRightToLeft,
                                                 _context});
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        Release();
        return;
    }
    constexpr float Still = 1e-10f;
    const Vector2 delta = position - _lastPosition;
    // A frame without movement neither fails nor advances the gesture.
    if (delta.SqrMagnitude() < Still) return;
    if (_lastPositionDelta.SqrMagnitude() < Still) _lastPositionDelta = delta;
    const Vector2 horizontal(_lastPositionDelta.X >= 0 ? 1.0f : -1.0f, 0.0f);
    if (now - _swipeStartTime > _uiSettings.MaxSwipeDuration ||
        Vector2::Angle(delta, horizontal) / 90.0f > _uiSettings.MaxSwipeHorizontalOffset ||
        Vector2::Dot(delta, _lastPositionDelta) < 0) {
        _swipeFailed = true;
        return;
    }
    _lastPosition = position;
    _lastPositionDelta = delta;
}

void GesturesController::Release() {
    if (!_recognised) return;
    _recognised = false;
    if (auto* system = _disabledEventSystem.Get()) system->SetEnabled(true);
    _disabledEventSystem.Reset();
}

}  // namespace ORV::Project
