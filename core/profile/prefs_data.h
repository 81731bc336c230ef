#pragma once
// The player's local-only preferences (the record the profile model stores as JSON under
// "UserInfoController.local"), and the seam through which core reads them: the profile model
// implements IPrefsDataReader over its static UserInfo.GetPrefsData().
// A member missing from stored text leaves its field absent; the profile's start-up creates the
// missing lists, so absent and empty differ only until then.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/fight_configurator_data.h"

namespace ORV::Data {

struct PrefsData {
    using IdList = std::optional<std::vector<std::int32_t>>;

    IdList HighlightedCardIds;
    IdList ViewedCardIds;
    // Cards whose video panel is collapsed.
    IdList CardVideoExpanded;
    // A quest id may occur more than once.
    IdList ViewedQuestsIds;
    // Paired by position with QuestResetTimeByType (unix seconds).
    IdList QuestResetType;
    IdList QuestResetTimeByType;
    IdList HighlightedLeagues;
    IdList ViewedTipIds;
    std::int32_t LastHighlightedFightNumber = 0;
    // The player's chosen language code; absent when none was chosen (empty is a choice).
    std::optional<std::string> Lang;
    bool BattlePassProgressShown = false;
    bool StorageEmptyWarningShown = false;
    bool StorageHasBeenNotEmpty = false;
    // Paired by position with OffersDisplayResetTime (unix seconds).
    IdList OffersDisplayResetTimeId;
    IdList OffersDisplayResetTime;
    std::optional<ORV::Data::FightConfiguratorData> FightConfiguratorData;

    bool operator==(const PrefsData&) const = default;
};

class IPrefsDataReader {
public:
    virtual ~IPrefsDataReader() = default;
    // Read afresh from the stored preferences on every call; absent when nothing readable is stored.
    virtual std::optional<PrefsData> GetPrefsData() const = 0;
};

}  // namespace ORV::Data
