#pragma once
// What the tutorial dialog screen (ScreenType::TutorialDialog) is given: the dialog, where its
// hand points and moves, the shadow positions, the widget its mask follows and the rectangle
// around which the UI is blocked. Unset members are zero or empty. The home screens' tutorial
// and the battle's director both fill it.

#include <memory>

#include "platform/engine/ref.h"
#include "platform/math/vector3.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
}

namespace ORV::Data {

class DialogInfo;

struct TutorialWindowContext {
    // Lives in the tutorial phase, which the tutorial controller holds while the dialog shows.
    const Data::DialogInfo* DialogInfo = nullptr;
    ::Platform::Math::Vector3 HandPosition{};
    ::Platform::Math::Vector3 HandFromScreenPos{};
    ::Platform::Math::Vector3 HandToScreenPos{};
    ::Platform::Math::Vector3 ShadowScreenPos1{};
    ::Platform::Math::Vector3 ShadowScreenPos2{};
    ::Platform::Math::Vector3 ShadowScreenPos3{};
    // The button's object, whose graphic the dialog's mask follows.
    ::Platform::Engine::Ref<::Platform::Engine::GameObject> FollowGraphic;
    ::Platform::Engine::Ref<::Platform::UI::RectTransform> FollowScale;
    ::Platform::Engine::Ref<::Platform::UI::RectTransform> BlockUiAroundRect;
};

}  // namespace ORV::Data
