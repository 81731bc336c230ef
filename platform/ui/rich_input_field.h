#pragma once
// The rich-text renderer's input field.

#include "platform/ui/input_field_base.h"

namespace Platform::UI {

class RichInputField final : public Engine::ComponentOf<RichInputField, InputFieldBase> {};

}  // namespace Platform::UI
