#pragma once
// The rich-text renderer's dropdown.

#include "platform/ui/dropdown_base.h"

namespace Platform::UI {

class RichDropdown final : public Engine::ComponentOf<RichDropdown, DropdownBase> {};

}  // namespace Platform::UI
