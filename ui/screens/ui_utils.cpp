/*
 * Ends a tween through a fixed sequence of calls and leaves the caller with an empty handle.
 */
#include "ui/screens/ui_utils.h"

namespace Modules::UI {

void UiUtils::StopTweener(Platform::Tween::Tween& tweener) {
    if (tweener.Core() == nullptr) return;
    tweener.Rewind();
    tweener.Restart();
    tweener.Pause();
    tweener.Kill(false);
    // Clears the caller's handle alone; other copies stay non-empty but report inactive.
    tweener = Platform::Tween::Tween();
}

}  // namespace Modules::UI
