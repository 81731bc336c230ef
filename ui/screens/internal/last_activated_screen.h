#pragma once
// The entry published by the last activation of any screen manager of this client. A client
// context slot rather than a process static, so clients sharing a process (and tests) never see
// one another's screens.

#include <memory>

#include "platform/context/client_context.h"
#include "ui/screens/screen_info.h"

namespace Modules::UI::Internal {

struct LastActivatedScreenSlot {
    std::shared_ptr<ScreenInfo> Entry;
};

inline std::shared_ptr<ScreenInfo>& LastActivatedScreenEntry() {
    return Platform::ClientContext::Current().Get<LastActivatedScreenSlot>().Entry;
}

}  // namespace Modules::UI::Internal
