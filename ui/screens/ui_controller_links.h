#pragma once
// The manager's link operations, generic over the role enumeration. The universal links fill
// in how a link's text is made; until then the text is empty and copying only logs it.

#include <string>

#include "platform/log/log.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {

template <class T>
std::string UIController::GetUniversalLinkString(const ViewPredicate& /*predicate*/, T /*role*/) const {
    return {};
}

template <class T>
void UIController::CopyLink(const ViewPredicate& predicate, T role) const {
    Platform::Log::Info("path = " + GetUniversalLinkString(predicate, role));
}

}  // namespace Modules::UI
