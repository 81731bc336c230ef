#pragma once
// The roles of a view's images.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_IMAGE_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Avatar) S(Icon) S(Money) S(Thumbnail) S(Preview) S(Top) S(Bottom) S(StateActive)        \
    S(StateEmpty) S(StateFilled) S(EffectGlow) S(PlayerUnderlay) S(OpponentUnderlay) S(Lang) S(Frame)    \
    S(AttackClass) S(DefenseClass) S(Bubble) S(Rarity) S(Lootbox) S(League) H(DefenceClassExtra) H(Gold) \
    H(Gems) H(Header) H(Card) H(Resources) H(VideoChest) H(ChestProgress) H(ArrowUp)                     \
    F(XImage, 627514975) H(ChestBase) H(ChestCover) H(ChestShadow) H(SeasonChestReward) H(NewLeague)     \
    H(BattlePass) H(Background) H(OfferArt)

CB_DEFINE_ROLE_ENUM(ImageRole, CB_IMAGE_ROLE_MEMBERS);
