#pragma once
// The screen enumeration as core sees it: only declared here, so that the app context can hold
// the top screen; the UI framework defines its members. Undefined (0) means no screen.

#include <cstdint>

namespace Modules::UI {

enum class ScreenType : std::int32_t;

}  // namespace Modules::UI
