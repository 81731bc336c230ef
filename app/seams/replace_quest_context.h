#pragma once
// What the quest controller opens the replace-quest popup (ScreenType::PopupReplaceQuest) with;
// the popup's class names it as its Context. Its confirm button raises
// UiEvent.ShowAdForQuestReroll for the quest with the placement "questReroll".

#include <cstdint>

namespace ORV::Base::Views::Screens {

struct PopupReplaceQuestContext {
    std::int32_t QuestId = 0;
};

}  // namespace ORV::Base::Views::Screens
