#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

void LayoutGroup::MarkForRebuild() {
    if (_marked) return;
    Engine::FrameDriver* driver = Driver();
    if (driver == nullptr) return;  // a template is laid out when instantiated
    _marked = true;
    Engine::Ref<LayoutGroup> self(this);
    _pass = driver->Phase(Engine::FramePhase::Layout).Subscribe([self](const std::int64_t&) {
        LayoutGroup* group = self.Get();
        if (group == nullptr || !group->_marked) return;
        if (group->IsActiveAndEnabled()) {
            group->Rebuild();
        } else {
            group->_marked = false;
            group->_pass.Dispose();
        }
    });
}

void LayoutGroup::Rebuild() {
    _marked = false;
    _pass.Dispose();
    ++_rebuilds;
    OnRebuild();
}

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const {
    std::vector<RectTransform*> children;
    const Engine::Transform& own = GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        Engine::Transform& child = own.GetChild(i);
        auto* rect = dynamic_cast<RectTransform*>(&child);
        if (rect != nullptr && child.GetGameObject().ActiveSelf()) children.push_back(rect);
    }
    if (ReverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

void LayoutGroup::OnDestroy() { _pass.Dispose(); }

}  // namespace Platform::UI
