#pragma once
// How a selector names its widget: by screen, role, id and tag, or by a universal link.

#include <cstdint>

namespace Modules::UI {

enum class LinkType : std::int32_t { Common = 0, Universal = 1 };

}  // namespace Modules::UI
