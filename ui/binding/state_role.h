/*
 * Turns one list of state names into the StateRole enumeration and the name lookup that goes with
 * it. The list is a macro that takes three other macros, and CB_DEFINE_ROLE_ENUM from role_enum.h
 * supplies them. TemplateFields::ReadRole can read such a role by name or by number, and
 * StateReference::Role and NodeData::ParentRole carry the result. An entry's spelling and its
 * value are therefore both part of stored data: after a rename, a template with the old name fails
 * to load, while a shifted value quietly points a stored number at another state.
 */
#pragma once
// The roles of a view's visual states. Init (-1) stands before the sequential run.
// Templates, tutorial assets, scripted tests and the palette store these values.

#include "ui/binding/role_enum.h"

// S entries count on from the entry before them, so Init at -1 makes Unknown 0, Active 1, Inactive
// 2 and so on to TwoByTwo at 88. Inserting, removing or reordering one renumbers each S entry
// behind it; a new one fits only straight after TwoByTwo, as 89. F entries carry their number in
// the list, which must fit 32 signed bits and differ from the other values. H entries give only a
// name, and role_enum.h settles their value. Keep line comments out of the list: the backslashes
// join its lines, so such a comment would swallow the rest.
#define CB_STATE_ROLE_MEMBERS(S, H, F) \
    F(Init, -1) S(Unknown) S(Active) S(Inactive) S(Ready) S(Undo) S(Prepare) S(Fight) S(Fold) S(Unfold)  \
    S(HurryUp) S(New) S(Victory) S(Defeat) S(Tutorial) S(TopSmall) S(TopLarge) S(CenterSmall)            \
    S(CenterLarge) S(BottomSmall) S(BottomLarge) S(Reset) S(Arrow) S(HandSummon) S(HandAnimated)         \
    S(HandStatic) S(Common) S(Rare) S(Legend) S(Empty) S(Hero) S(Buff) S(Short) S(Long) S(Shadow)        \
    S(BuffByLines) S(BuffByCards) S(Enabled) S(Disabled) S(Visible) S(Invisible) S(ShadowMaskCell)       \
    S(ShadowMaskProgression) S(ShadowMaskFight) S(HandStraight) S(HandRotated) S(ShadowThreeCells)       \
    S(Hint) S(HideHint) S(Money) S(Cards) S(Notification) S(ProgressBlue) S(ProgressGreen)               \
    S(ProgressDisabled) S(Info) S(Upgrade) S(Video) S(Cut) S(Full) S(Selectable) S(NotSelectable)        \
    S(Upgradable) S(NotUpgradable) S(Circle) S(Even) S(Odd) S(Collectable) S(Collected) S(Locked)        \
    S(Unlocked) S(Lootbox) S(Closed) S(Opened) S(Rating) S(Points) S(HintLeague) S(HintBattlePass)       \
    S(BattlePassActive) S(BattlePassInactive) S(StorageActive) S(StorageInactive) S(StorageBubbleActive) \
    S(StorageBubbleInactive) S(HandVertical) S(PrepareReady) S(FadeOut) S(FadeIn) S(OneOnOne)            \
    S(TwoByTwo) H(ConnectionBad) H(ConnectionGood) H(CoopLocked) H(CoopUnlocked) H(PlayerTurn)           \
    H(TeammateTurn) H(HasExtraClass) H(NoExtraClass) H(Premium) H(Ordinary) H(BattlePassReward) H(Hide)  \
    H(Show) H(Gems) H(Gold) H(Token) H(Watchable) H(Watched) H(Reward) H(ButtonOk) H(ButtonBuy)          \
    H(ContentText) H(ContentTextWithImage) H(NotEnough) H(Intro) H(Cycle) H(Results) H(PriceFree)        \
    H(PriceMoney) H(PriceReal) F(Purchased, -2104009781) H(PriceGold) H(PriceGems) H(BestPrice)          \
    H(Profitable) H(CardsLong) H(Small) H(Medium) H(PlusOn) H(PlusOff) H(Old) H(Discount) H(DiscountNot) \
    H(Mixed) H(Blue) H(Cherry) H(Art) H(RaysOn) H(RaysOff) H(RaysBlue) H(RaysCherry) H(Percentage)       \
    H(Count) H(OfferMoney1) H(OfferMoney2) H(Duel) H(Coop) H(Quests) H(Star1) H(Star2) H(Star3) H(Star4) \
    H(Star5) H(SocialNetwork) H(Facebook) H(Complete) H(Daily) H(Seasonal) H(Unavailable) H(Draw)        \
    F(Waiting, -2057523846) H(Regular) H(SingleButton) H(Epic) H(HideClasses) H(ShowClasses)             \
    H(HideLevel) H(ShowLevel) H(ProgressMax) H(Slot0) H(Slot1) H(Slot2) H(Slot3) H(ShadowMaskOneCell)    \
    H(EmptyReward) H(Battle) H(Pulse) H(HintFight) H(ReadyTeam) H(GoTeam) H(RewardLocked)                \
    H(RewardStandard) H(RewardReversed) H(Bonus) H(ActivateBanners) H(DeactivateBanners)                 \
    H(FirstPurchaseActive) H(FirstPurchaseInactive) H(Unreached) H(SeasonLeague)                         \
    F(ArrowLeft, 1702178944) F(ArrowRight, -1227230127) H(ArrowTop) H(ArrowBottom) H(SeasonLastItem)     \
    H(SeasonLastItemFinished) H(Reached) H(SeasonEnded) H(NewSeason) H(SeasonEndedShow)                  \
    H(SeasonEndedHide) H(NewSeasonShow) H(NewSeasonHide) H(SingleLine) H(DoubleLine) H(TriplePlusLine)   \
    H(SmallRowSeparator) H(HiddenSmallRowSeparator) H(TechWorks) H(WinRate) H(UnlockedNoBP)              \
    H(BattlePassFree) H(BattlePassPremium) H(BPLastItem) H(BPAllCompleted) H(BpNotCompleted)             \
    H(BPPremiumUnlocked) H(ProgressBarGoldCoin) H(ProgressBarCompleted) H(SeasonIntro) H(CommonIntro)    \
    H(CommonLeague) H(BubbleActive) H(BubbleInactive) H(Tip) H(TipAlternative) H(HiddenInfoButton)       \
    H(VisibleInfoButton) H(MailImportantIcon) H(MailEnvelopeIcon) H(TimerRed) H(TimerNormal)             \
    H(AppearLeft) H(AppearRight) H(DisappearLeft) H(DisappearRight) H(ShowFirstRow) H(ShowSecondRow)     \
    H(HideBothRows) H(MailShowMessages) H(MailNoMessages) H(MessageRead) H(MessageNew)                   \
    H(MessageEnvelopeOpened) H(MessageEnvelopeClosed) H(MessageGiftOpened)                               \
    F(MessageGiftClosed, 636254207) H(ShowNotificationBadge) H(HideNotificationBadge) H(ShowProfileMenu) \
    H(HideProfileMenu) H(Chest) H(ReplacementChest) H(LuckChest) H(ChoiceChest) H(HideSecondRow)         \
    H(PurchasePossible) H(PurchaseImpossible) H(MiddleNameIntro) H(Replacement) H(LuckCycle)             \
    H(NormalCycle) H(ForceRebuildRows) F(Jump, 842947042) F(Shake, 371760912) H(ChoiceCard)              \
    H(ChoiceCardRight) H(SeasonInfoAvailable) H(SeasonInfoUnavailable) H(ShowSpecialCellsRow)            \
    H(HideSpecialCellsRow) H(ShowCardsRow) H(HideCardsRow) H(UnitInfo) H(CellInfo) H(RarityCommon)       \
    H(RarityRare) H(RarityEpic) H(RarityLegendary) H(ChoiceCardLeft) H(ShakeStop) H(Root) H(Choice)      \
    H(SingleObject) H(ObjectsList) H(Overcup) H(ExtraLong) H(DeleteAccount) H(CancelAccountDeletion)     \
    H(DeletionInProgress) H(Ally) H(Opponent) H(LowerLevelCard) H(HigherLevelCard) H(CommonLevelCard)    \
    H(OpponentLeftCards) H(OpponentRightCards) H(AllyLeftCards) H(AllyRightCards) H(HideCards)           \
    H(NormalBackground) H(PurchasedBackground) H(NoBonus) H(Enough) H(Available) H(ShowVideo)            \
    H(HideVideo) H(PriceKeys) H(Keys) H(RotationEnabled) H(RotationDisabled) H(DisableVideo) H(Selected) \
    H(Normal) H(SelectedInactive) H(NormalInactive) H(RandomCard) H(ArrowCenter) H(ShowChestItem)        \
    H(HideChestItem) H(LeftText) H(MiddleText) H(ShowTimer) H(HideTimer) H(ShowImage) H(HideImage)       \
    H(Score) H(IdleAnimation) H(HideSocialButton) F(ShowSocialButton, 1356582604)

// The list's name is passed without parentheses, so it is not expanded here but inside the
// definition, which can run it with its own S, H and F. One edit to the list thus reaches both the
// enumeration and its names. Unknown has to stay at zero: ReadRole returns zero for a role that is
// absent or null, and NodeData::HasParentState takes Unknown as no parent even when HasParent is
// set. ReadRole does not check that a number belongs to a member, so code that receives a
// StateRole must cope with a value that has no name.
CB_DEFINE_ROLE_ENUM(StateRole, CB_STATE_ROLE_MEMBERS);
