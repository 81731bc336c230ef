#pragma once
// What the meta-game screens add to the base scene's context: the one video chest widget
// (row 7) and the factories of the quest, offer, offer item, bank offer and offer chest item
// widgets (row 11). The screens bind it in the project context at start-up; without it the
// base scene has neither.

namespace Platform::DI {
class DiContainer;
}

namespace ORV::Project {

class IBaseSceneExtensions {
public:
    virtual ~IBaseSceneExtensions() = default;
    virtual void BindVideoChestWidget(::Platform::DI::DiContainer& scene) = 0;
    virtual void BindWidgetFactories(::Platform::DI::DiContainer& scene) = 0;
};

}  // namespace ORV::Project
