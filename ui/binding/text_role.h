/*
 * Builds the TextRole enumeration and its names from one list, by the same scheme as StateRole.
 * Each role enumeration numbers its own members, so a stored number means nothing without its
 * type: Info is 3 here but 54 in StateRole.
 */
#pragma once
// The roles of a view's text widgets.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

// There is no negative entry, so the S run starts with Unknown at 0, Ok at 1 and Cancel at 2, and
// ends with UID at 59. A further S entry belongs right after UID, as 60; anywhere earlier it would
// shift stored numbers.
#define CB_TEXT_ROLE_MEMBERS(S, H, F) \
    S(Unknown) S(Ok) S(Cancel) S(Info) S(Counter) S(Question) S(Description) S(Content) S(Title)         \
    S(Prompt) S(Count) S(Amount) S(Close) S(MoneyCount) S(Answer) S(Price) S(Label) S(Invite) S(Name)    \
    S(Time) S(TimerPrepare) S(TimerBattle) S(Balance) S(Top) S(Bottom) S(PlayerPower) S(EnemyPower)      \
    S(Reward) S(OpponentNick) S(EnergyCurrent) S(Lang) S(EnergyAppend) S(EnergyTimer) S(StatTarget)      \
    S(StatDamage) S(StatSpeed) S(StatRange) S(StatHp) S(StatRate) S(Line4Cost) S(Line3Cost) S(Line2Cost) \
    S(Line1Cost) S(SummonCost) S(OpponentWinRate) S(PlayerWinRate) S(Level) S(Gold) S(IncHp)             \
    S(IncDamage) S(Rating) S(Number) S(Timer) S(NextLevel) S(Progress) S(Storage) S(Notification)        \
    S(League) S(OpponenRating) S(UID) H(TeammateNick) H(SecondOpponentNick) F(Gems, -1273338097)         \
    H(PingsCount) H(MoneyTitle) H(Discount) H(Ready) H(New) H(CardRarity) F(LootboxRarity, 328070373)    \
    H(Percentage) H(LootboxTitle) H(GoldCount) H(GemCount) H(CardCount) H(Header) H(CardTimer)           \
    H(MoneyTimer) H(LootboxTimer) H(CardDiscount) H(MoneyDiscount) H(LootboxDiscount) H(CardDiscount2)   \
    H(MoneyDiscount2) H(LootboxDiscount2) H(DiscountX) H(Continue) H(Got) H(Available) H(Open)           \
    H(PrevValue) H(NextValue) H(Exp) H(PlayerLevel) H(TeammateLevel) H(OpponentLevel)                    \
    F(SecondOpponentLevel, 1266842973) H(Page) H(Timer1) H(Timer2) H(Timer3) H(Timer4)                   \
    F(Counter1, 1816731367) H(Counter2) H(Discount1) H(Discount2) H(DiscountX1) H(DiscountX2) H(Header1) \
    H(Header2) H(Header3) H(Header4) H(RareCard) H(CommonCard) H(LegendaryCard) H(Ad1) H(Ad2) H(Ad3)     \
    H(Ad4) H(Ad5) H(DescriptionFull) H(BattlePassTitle) H(Exp2) H(EpicCard) H(BankBonusValue)            \
    H(CurrentLeague) H(Tip) H(SeasonEndsTimer) H(CurrentLeagueFinished) H(TimerTechWorks)                \
    H(MaximumAmount) H(MaximumValueDesc) H(MaximumValueGold) H(LastRating) H(RatingAfterReset)           \
    H(TipAlternative) H(MessageItemTitle) H(MessageBodyText) H(ReplacesCount) H(SkipReplacesText)        \
    H(WinCount) H(LegendaryWinCount) H(DefeatCount) H(MaxRatingCount) H(FavoriteCard)                    \
    H(CardCollectedCount) H(BestRating) H(MaxRating) H(CellInfoTitle) H(SpecialCellDesc) H(Value)        \
    H(BonusCount) H(AbilityDesc) H(Class) H(KeysCounter) H(TalentTitle)

// Needs the list defined above it, and needs Unknown to remain the zero member, since ReadRole
// gives zero when a template leaves the role out.
CB_DEFINE_ROLE_ENUM(TextRole, CB_TEXT_ROLE_MEMBERS);
