#pragma once
// The toolkit's dropdown.

#include "platform/ui/dropdown_base.h"

namespace Platform::UI {

class Dropdown final : public Engine::ComponentOf<Dropdown, DropdownBase> {};

}  // namespace Platform::UI
