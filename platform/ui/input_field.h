#pragma once
// The toolkit's input field.

#include "platform/ui/input_field_base.h"

namespace Platform::UI {

class InputField final : public Engine::ComponentOf<InputField, InputFieldBase> {};

}  // namespace Platform::UI
