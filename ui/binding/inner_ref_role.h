#pragma once
// The roles of the reference views nested inside a view.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_INNER_REF_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Summon) S(Right) S(Fight) S(MovableCard) S(Card) S(Teammate) S(Self) H(Money)           \
    H(DailyOffers) H(VideoChest) H(Discount) H(DiscountResources) H(DiscountLootbox) H(Lootbox)          \
    H(PopupSize) H(Top) H(Bottom) H(PlateOpponentDuel) H(PlatePlayerDuel) H(PlateOpponentCoop)           \
    H(PlatePlayerCoop) H(Quests) H(Daily) H(Seasonal) H(Deck) H(SpecialOffers) H(Notification)           \
    H(SmallRawSeparator) H(ChestItem) H(Profile) H(Settings) H(Mail) H(ChoiceLeftCard)                   \
    H(ChoiceRightCard) H(SpecialCellIcon) H(SingleItem) H(OriginalCard) H(FinalCard) H(Left)

CB_DEFINE_ROLE_ENUM(InnerRefRole, CB_INNER_REF_ROLE_MEMBERS);
