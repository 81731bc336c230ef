#pragma once
// Sounds of battle units; delivered at once. Every member carries a payload: the channel has
// no bare form.
// After each member its payload type.

#include "core/events/enum_names.h"

#define CB_BATTLE_SOUND_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                                                \
    X(Create, 1)       /* UnitView */                                              \
    X(AttackStart, 2)  /* UnitView */                                              \
    X(AttackImpact, 3) /* UnitView */                                              \
    X(Hit, 4)          /* UnitView */                                              \
    X(Death, 5)        /* UnitView */                                              \
    X(Talent, 6)       /* UnitView and CardTalents */                              \
    X(LevelUp, 7)      /* UnitView */                                              \
    X(PingEffect, 8)   /* untyped object */                                        \
    X(RoundWin, 9)     /* untyped object (the battle HUD screen that raised it) */ \
    X(RoundDefeat, 10) /* untyped object (the battle HUD screen that raised it) */

CB_DEFINE_ENUM(BattleSoundEvent, CB_BATTLE_SOUND_EVENT_MEMBERS);
