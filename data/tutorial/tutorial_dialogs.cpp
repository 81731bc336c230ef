/*
 * Fills dialog records from JSON and builds their short description. A derived dialog first lets
 * DialogInfo read the common fields, including the nested Properties record, and then reads its
 * two triggers. Each key equals its member's name, so changing a key here means changing the
 * assets with it.
 */
#include "data/tutorial/tutorial_dialogs.h"

#include <nlohmann/json.hpp>

#include "core/facts/fact_fields.h"
#include "data/facts/fact_json.h"
#include "data/tutorial/ui_fields.h"

namespace ORV::Data {
namespace {

// Shared by both Description overrides; the labels are Russian for appearing and disappearing,
// each on its own line.
std::string DialogText(const std::string& show, const std::string& hide) {
    return "появление: " + show + "\nисчезание: " + hide;
}

}  // namespace

void DialogProperties::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "DisableUnitMoving", DisableUnitMoving);
    Facts::ReadField(fields, "DisableUnitInfo", DisableUnitInfo);
    Facts::ReadField(fields, "DisableUnitSelling", DisableUnitSelling);
    Facts::ReadField(fields, "DisableFightButton", DisableFightButton);
    Facts::ReadField(fields, "DisableSummonClick", DisableSummonClick);
    Facts::ReadField(fields, "DisableSummonDrag", DisableSummonDrag);
    Facts::ReadField(fields, "DisablePings", DisablePings);
    Facts::ReadField(fields, "ShowHeartsArrow", ShowHeartsArrow);
    Facts::ReadField(fields, "ShowTapHint", ShowTapHint);
    Facts::ReadField(fields, "TriggerTeammateBotLogicOnHide", TriggerTeammateBotLogicOnHide);
    Facts::ReadField(fields, "AppearDelay", AppearDelay);
    // Uses the name table that CB_CONTENT_ENUM makes beside the type. The numbers of HandTypeE
    // jump from 0 to 3, so they cannot serve as positions in a list of its members.
    FactJson::ReadEnum(fields, "HandType", HandType, HandTypeENames);
    // The cells and selectors are read whatever HandType, MaskType and UiBlockerType say, so a
    // record can hold values for several types at once.
    TutorialFields::ReadCell(fields, "From", From);
    TutorialFields::ReadCell(fields, "To", To);
    TutorialFields::ReadButtonSelector(fields, "HandTypeScreenButtonSelector", HandTypeScreenButtonSelector);
    TutorialFields::ReadCell(fields, "AnimateFromDeckToCellCoords", AnimateFromDeckToCellCoords);
    TutorialFields::ReadCell(fields, "CellCoords", CellCoords);
    Facts::ReadField(fields, "RotatedHand", RotatedHand);
    Facts::ReadField(fields, "RotatedHandVertical", RotatedHandVertical);
    Facts::ReadField(fields, "PlayHandAnimation", PlayHandAnimation);
    FactJson::ReadEnum(fields, "MaskType", MaskType, MaskTypeENames);
    TutorialFields::ReadCell(fields, "Cell1", Cell1);
    TutorialFields::ReadCell(fields, "Cell2", Cell2);
    TutorialFields::ReadCell(fields, "Cell3", Cell3);
    TutorialFields::ReadButtonSelector(fields, "MaskScreenButtonSelector", MaskScreenButtonSelector);
    FactJson::ReadEnum(fields, "UiBlockerType", UiBlockerType, UiBlockerTypeENames);
    TutorialFields::ReadButtonSelector(fields, "UiBlockerTypeButtonSelector", UiBlockerTypeButtonSelector);
}

void DialogInfo::Read(const nlohmann::json& fields) {
    Facts::ReadField(fields, "TechnicalName", TechnicalName);
    Facts::ReadField(fields, "HideDialog", HideDialog);
    Facts::ReadField(fields, "PhraseCode", PhraseCode);
    FactJson::ReadEnum(fields, "Position", Position, DialogPositionNames);
    FactJson::ReadEnum(fields, "Size", Size, DialogSizeNames);
    // Properties is a record under its own key, so its keys do not mix with the dialog's.
    FactJson::ReadRecord(fields, "Properties", Properties);
}

// Virtual, unlike Read, so a DialogInfo reference still gives the text of the real dialog type.
std::string BattleDialogInfo::Description() const { return DialogText(ShowTrigger.Description(), HideTrigger.Description()); }

// This hides DialogInfo::Read rather than overriding it: a call through a DialogInfo reference
// would leave the triggers unread.
void BattleDialogInfo::Read(const nlohmann::json& fields) {
    DialogInfo::Read(fields);
    FactJson::ReadRecord(fields, "ShowTrigger", ShowTrigger);
    FactJson::ReadRecord(fields, "HideTrigger", HideTrigger);
}

std::string BaseDialogInfo::Description() const { return DialogText(ShowTrigger.Description(), HideTrigger.Description()); }

// The keys are the same as for a battle dialog but the trigger types differ, so the caller must
// know which kind of dialog the JSON holds.
void BaseDialogInfo::Read(const nlohmann::json& fields) {
    DialogInfo::Read(fields);
    FactJson::ReadRecord(fields, "ShowTrigger", ShowTrigger);
    FactJson::ReadRecord(fields, "HideTrigger", HideTrigger);
}

}  // namespace ORV::Data
