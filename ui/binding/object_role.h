#pragma once
// The roles of a view's plain objects, reached to show, hide or move them.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_OBJECT_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Container) S(Buttons) S(Interface) S(Panel) S(Decor) S(PhaseOne) S(PhaseTwo) S(Waiting) \
    S(Victory) S(Defeat) S(Reward) S(EnergyTimer) S(PhaseThree) S(Circle) S(Top) S(Bottom) S(Left)       \
    S(Right) S(Video) S(Gold) S(Noise) S(BattlePass) S(Bubble) S(Countdown) S(Hand) S(MountPoint)        \
    S(FxUpgrade) S(StatDamage) S(StatHp) S(StatDPS) H(Separator) H(BottomPanel) H(OpponentHpMask)        \
    H(PlayerHpMask) H(BubbleAnchor) F(StatAbility, -799300273)

CB_DEFINE_ROLE_ENUM(ObjectRole, CB_OBJECT_ROLE_MEMBERS);
