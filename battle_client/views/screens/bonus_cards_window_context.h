#pragma once
// What the summons popup between rounds is opened with.

#include <cstdint>
#include <functional>

namespace ORV::Battle::Views::Screens {

struct BonusCardsWindowContext {
    std::int32_t RoundNum = 0;
    // The base number of summons for the next round, and the summons on top of it.
    std::int32_t BaseValue = 0;
    std::int32_t ExtraValue = 0;
    // Becomes the window's after-close action.
    std::function<void()> OnAfterClose;
};

}  // namespace ORV::Battle::Views::Screens
