#pragma once
// Requests of the designer and UI inspection tools; delivered at once inside Raise.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_EDITOR_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                                      \
    X(RunCommand, 1)            /* text: a debug-console command line */ \
    X(GetStorage, 2)            /* callback taking Storage */            \
    X(ApplyState, 3)            /* StateReference */                     \
    X(AddContainer, 4)                                                   \
    X(AddScrollerItem, 5)       /* ScrollerItemReference */              \
    X(ValidateReferenceView, 6) /* not used */                           \
    X(CopyButtonLink, 7)        /* ButtonReference */                    \
    X(CopyTextLink, 8)          /* TextReference */                      \
    X(CopyToggleLink, 9)        /* ToggleReference */                    \
    X(CopyTextInputLink, 10)    /* TextInputReference */                 \
    X(CopySliderLink, 11)       /* SliderReference */                    \
    X(CopyObjectLink, 12)       /* ObjectReference */                    \
    X(CopyImageLink, 13)        /* ImageReference */                     \
    X(CopyDropdownLink, 14)     /* DropdownReference */                  \
    X(CopyScrollerLink, 15)     /* ScrollerReference */

CB_DEFINE_ENUM(EditorEvent, CB_EDITOR_EVENT_MEMBERS);
