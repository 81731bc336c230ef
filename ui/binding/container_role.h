#pragma once
// The roles of a view's container views, which repeat one item template.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

#define CB_CONTAINER_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Items) S(Maps) S(Separators) S(Plate) S(OpponentHearts) S(PlayerHearts) S(Smiles)       \
    S(OpponentSmiles) S(PlayerSmiles) S(ContainerSmall) S(Upgrades) S(Cards) S(Money) S(Rewards)         \
    S(Common) S(Rare) S(Legend) H(TeammateSmiles) H(SecondOpponentSmiles) H(Top) H(Bottom)               \
    H(DailyOffers) H(Chests) H(Gems) H(Gold) H(Offers) H(LootboxItems) H(CardRewards)                    \
    F(LootboxRewards, 879980683) H(ResourcesRewards) H(RewardsTop) H(RewardsMid) H(RewardsMidTop)        \
    H(RewardsMidBot) H(RewardsMidTop2) H(RewardsMidBot2) H(DoubleRewards) F(LeftItems, 317352872)        \
    F(RightItems, -1954319677) H(DeckButtons) F(BannersContainer, 412070909) H(Leagues)                  \
    H(AdditionalCardRow) H(FirstItemsRow) H(SecondItemsRow) H(ReplacementChestContainer) H(CardRow)      \
    H(SpecialCellItemsRow) H(CardOfferRewards) H(LootboxBonusRewards) H(OvercupContainer) H(CardsLeft)   \
    H(CardsRight)

CB_DEFINE_ROLE_ENUM(ContainerRole, CB_CONTAINER_ROLE_MEMBERS);
