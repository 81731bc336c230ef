#pragma once
// The kind of one hop of a universal link's path: into an inner view, into a container's item,
// or into a list's cell.

#include "ui/binding/role_enum.h"

#define CB_TRANSITION_MEMBERS(S, H, F) S(Unknown) S(InnerRef) S(Container) S(Scroller)

CB_DEFINE_ROLE_ENUM(Transition, CB_TRANSITION_MEMBERS);
