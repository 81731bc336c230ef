#pragma once
// The roles of a view's input fields.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_TEXT_INPUT_ROLE_MEMBERS(S, H, F) \
    S(Unknown) H(Username)

CB_DEFINE_ROLE_ENUM(TextInputRole, CB_TEXT_INPUT_ROLE_MEMBERS);
