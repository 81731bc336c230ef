/*
 * Fixes the number behind each screen in a single list, which the macro at the end expands into
 * the enumeration, its name table and a compile-time check of the values. Reordering or renaming
 * entries can therefore change stored numbers.
 */
#pragma once
// Every screen and popup; Undefined (0) means none.
// Completes the declaration that core holds for the app context's top screen. Screen lists,
// selectors and other designer data store these values.

#include "core/env/screen_type.h"
#include "ui/binding/role_enum.h"

// Add new screens as H entries at the end: an S entry inserted into the run shifts each later one,
// and one placed after BattleUpdate fails the check. Renaming an H entry changes its value; to
// keep the old number, write it as F with that number, as Waiting does with 1644070551.
#define CB_SCREEN_TYPE_MEMBERS(S, H, F) \
    S(Undefined) S(LoadingSplashScreen) S(Base) S(MainMenu) S(PopupNetworkError) S(SearchOpponent)       \
    S(DeckManagement) S(PopupAlert) S(Settings) S(BattleHud) S(BattleFinish) S(RoundPrepare)             \
    S(RoundFight) S(VideoTutorial) S(Home) S(Lang) S(HudNew) S(RoundPopup) S(TutorialDialog)             \
    S(CardPopup) S(Deck) S(CardReward) S(BattleCardInfo) S(Leagues) S(BattlePass) S(Lootbox)             \
    S(DailyBonus) S(NewLeague) S(NewVersion) S(FightEscape) S(BonusCards) S(Console) S(YourTurn)         \
    S(BattleIntro) S(BpLevelBuy) S(BpOffer) S(TestPayments) S(FightConfigurator) H(BattleUpdate)         \
    H(PopupMessage) H(CoopFinish) H(Bank) H(PopupCommon) H(PurchaseConfirm) H(Reward) H(FightFinish)     \
    H(FightRewards) H(VideoStub) H(Quests) H(PopupReplaceQuest) H(LockScreen) H(PopupOffer)              \
    H(PopupVideoOffer) H(NewCastleLevel) F(PopupLike, 1464219336) H(PopupReview) H(PopupRateUs)          \
    F(Waiting, 1644070551) F(Testify, 1997914620) H(TechWorks) H(BattlePassPremiumPopup)                 \
    H(SeasonLeagueChest) H(InfoBubble) H(MailList) H(MailMessage) H(NewChestPopup)                       \
    H(ReplacementChestPurchasePopup) H(LuckChestPurchasePopup) H(ChoiceChestPurchasePopup)               \
    H(AddCardsCheatPanel) H(UserProfile) F(CardPopupWithTopPanel, 1997236556) H(PopupDeleteAccount)      \
    H(PopupCancelAccountDeletion) H(PopupNotEnoughResources) H(PopupConfirmPurchase)                     \
    H(KeysChestPurchasePopup) H(BonusCardsMortal)

CB_DEFINE_ROLE_ENUM(ScreenType, CB_SCREEN_TYPE_MEMBERS);
