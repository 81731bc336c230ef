#include "platform/ui/layout_group.h"

#include "platform/engine/frame_driver.h"

namespace Platform::UI {

void LayoutGroup::MarkForRebuild() {
    if (_marked) return;
    Engine::FrameDriver* driver = Driver();
    if (driver == nullptr) return;  // a template is laid out when instantiated
    _marked = true;
    Engine::Ref<LayoutGroup> self(this);
    _pass = driver->Phase(Engine::FramePhase::Layout).Subscribe([self](const std::int64_t&) {
        if (LayoutGroup* group = self.Get(); group != nullptr && group->_marked) group->Rebuild();
    });
}

void LayoutGroup::Rebuild() {
    _marked = false;
    _pass.Dispose();
    ++_rebuilds;
    OnRebuild();
}

void LayoutGroup::OnDestroy() { _pass.Dispose(); }

}  // namespace Platform::UI
