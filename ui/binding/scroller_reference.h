#pragma once
// A recycling list of a view, keyed by its role. The list adapter reads and fills the rest.

#include "ui/binding/scroller_role.h"

namespace Modules::UI {

struct ScrollerReference {
    ScrollerRole Role = ScrollerRole::Unknown;

    // Raises EditorEvent.CopyScrollerLink with the record (design tools).
    void CopyUniversalLink();
};

}  // namespace Modules::UI
