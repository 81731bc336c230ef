#pragma once
// The tutorial's dialogs: a localized phrase in a bubble, the input locks, hints, pointing hand,
// mask and UI blocker while it is shown, and (for battle and base dialogs) the triggers that
// show and hide it. Cells here are x the column, y the row.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/content/content_enum.h"
#include "data/tutorial/tutorial_enums.h"
#include "data/tutorial/tutorial_triggers.h"
#include "ui/screens/reference_selector.h"

namespace ORV::Data {

class DialogProperties {
public:
#define CB_HAND_TYPE(X) X(None, 0) X(AnimateFromCellToCell, 3) X(ScreenButton, 4) X(AnimateFromDeckToCell, 5) X(Cell, 6)
    CB_CONTENT_ENUM(HandTypeE, CB_HAND_TYPE);
#undef CB_HAND_TYPE
#define CB_MASK_TYPE(X)                                                                                   \
    X(None, 0) X(TwoCells, 1) X(Progression, 2) X(FightButton, 3) X(FromDeckToCell, 4) X(ThreeCells, 5) \
    X(ScreenButton, 6) X(OneCell, 7)
    CB_CONTENT_ENUM(MaskTypeE, CB_MASK_TYPE);
#undef CB_MASK_TYPE
#define CB_UI_BLOCKER_TYPE(X) X(None, 0) X(AroundScreenButton, 1)
    CB_CONTENT_ENUM(UiBlockerTypeE, CB_UI_BLOCKER_TYPE);
#undef CB_UI_BLOCKER_TYPE

    bool DisableUnitMoving = false;
    bool DisableUnitInfo = false;
    bool DisableUnitSelling = false;
    bool DisableFightButton = false;
    bool DisableSummonClick = false;
    bool DisableSummonDrag = false;
    bool DisablePings = false;
    bool ShowHeartsArrow = false;
    bool ShowTapHint = false;
    // Closing the dialog starts the bot teammate's placing.
    bool TriggerTeammateBotLogicOnHide = false;
    float AppearDelay = 0.0F;
    HandTypeE HandType = HandTypeE::None;
    Vector2Int From;
    Vector2Int To;
    Modules::UI::ButtonSelector HandTypeScreenButtonSelector;
    Vector2Int AnimateFromDeckToCellCoords;
    Vector2Int CellCoords;
    bool RotatedHand = false;
    bool RotatedHandVertical = false;
    bool PlayHandAnimation = true;
    MaskTypeE MaskType = MaskTypeE::None;
    Vector2Int Cell1;
    Vector2Int Cell2;
    Vector2Int Cell3;
    Modules::UI::ButtonSelector MaskScreenButtonSelector;
    UiBlockerTypeE UiBlockerType = UiBlockerTypeE::None;
    Modules::UI::ButtonSelector UiBlockerTypeButtonSelector;

    void Read(const nlohmann::json& fields);
};

class DialogInfo {
public:
    virtual ~DialogInfo() = default;

    std::string TechnicalName;
    // The bubble is not shown.
    bool HideDialog = false;
    std::string PhraseCode;
    DialogPosition Position = DialogPosition::Top;
    DialogSize Size = DialogSize::Small;
    DialogProperties Properties;

    // "появление: <show>\nисчезание: <hide>" for battle and base dialogs; empty here.
    virtual std::string Description() const { return {}; }
    void Read(const nlohmann::json& fields);
};

class BattleDialogInfo : public DialogInfo {
public:
    BattleShowTriggerInfo ShowTrigger;
    BattleHideTriggerInfo HideTrigger;

    std::string Description() const override;
    void Read(const nlohmann::json& fields);
};

class BaseDialogInfo : public DialogInfo {
public:
    BaseShowTriggerInfo ShowTrigger;
    BaseHideTriggerInfo HideTrigger;

    std::string Description() const override;
    void Read(const nlohmann::json& fields);
};

}  // namespace ORV::Data
