#pragma once
// The enumerations of the tutorial's assets, with their member names for the asset files.

#include <cstdint>

#include "data/content/content_enum.h"

namespace ORV::Data {

#define CB_PHASE_TYPE(X) X(Fight, 0) X(Base, 1)
CB_CONTENT_ENUM(PhaseType, CB_PHASE_TYPE);
#undef CB_PHASE_TYPE

#define CB_ACTIVATION_CONDITION(X) X(None, 0) X(ReceivedCard, 1) X(CanUpgradeAnyCard, 2)
CB_CONTENT_ENUM(ActivationCondition, CB_ACTIVATION_CONDITION);
#undef CB_ACTIVATION_CONDITION

#define CB_FINISH_CONDITION(X) X(FightFinish, 0) X(GetCard, 1) X(ReplaceDeckCard, 2) X(UpgradeAnyCard, 3) X(DialogsComplete, 4)
CB_CONTENT_ENUM(FinishCondition, CB_FINISH_CONDITION);
#undef CB_FINISH_CONDITION

#define CB_BOT_TYPE(X) X(FirstEnemy, 0) X(SecondEnemy, 1) X(Teammate, 2)
CB_CONTENT_ENUM(BotType, CB_BOT_TYPE);
#undef CB_BOT_TYPE

#define CB_DIALOG_POSITION(X) X(Top, 0) X(Center, 1) X(Bottom, 2) X(Battle, 3)
CB_CONTENT_ENUM(DialogPosition, CB_DIALOG_POSITION);
#undef CB_DIALOG_POSITION

#define CB_DIALOG_SIZE(X) X(Small, 0) X(Large, 1)
CB_CONTENT_ENUM(DialogSize, CB_DIALOG_SIZE);
#undef CB_DIALOG_SIZE

// An integer cell of the dialogs and triggers: x the column, y the row.
struct Vector2Int {
    int X = 0;
    int Y = 0;
    bool operator==(const Vector2Int&) const = default;
};

}  // namespace ORV::Data
