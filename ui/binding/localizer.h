#pragma once
// Localizes the view beside it whenever its object is enabled.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {

class Localizer final : public Platform::Engine::ComponentOf<Localizer> {
public:
    Localizer() : ComponentOf(false) {}
    // The view on the same object; found when enabled if the template did not name it.
    Platform::Engine::Ref<ReferenceView> Ref;

protected:
    void OnEnable() override {
        if (!Ref) Ref = GetGameObject().GetComponent<ReferenceView>();
        if (auto* view = Ref.Get()) view->Localize();
    }
};

}  // namespace Modules::UI
