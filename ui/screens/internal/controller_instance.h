#pragma once
// The screen manager constructed last in this client, held weakly: once that manager is
// destroyed with its scene it reads as none. A client context slot, so clients sharing a
// process (and tests) never reach one another's manager.

#include <memory>

#include "platform/context/client_context.h"

namespace Modules::UI {
class UIController;
}

namespace Modules::UI::Internal {

struct ControllerInstanceSlot {
    std::weak_ptr<UIController> Instance;
};

inline std::weak_ptr<UIController>& ControllerInstance() {
    return Platform::ClientContext::Current().Get<ControllerInstanceSlot>().Instance;
}

}  // namespace Modules::UI::Internal
