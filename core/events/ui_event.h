/*
 * Lists the UI events once, as name and number pairs, and hands that list to a macro that builds
 * the UiEvent enum from it. The payload type stands only in a comment, so the compiler does not
 * tie an event to its type: the raiser and every subscriber have to agree on it by hand. A
 * disagreement shows up when the event is raised, as a std::bad_cast for a wrong type or as
 * silence when one side uses the bare form and the other a payload.
 */
#pragma once
// Events of the screens, touches, tutorial, local rewards and most commands of the client
// to itself; the Ui channel delivers them at once inside Raise.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

// Each entry applies X to a name and its number, so whoever expands the list decides what an entry
// becomes. The numbers are written out and run from 0 to 154 without gaps or repeats; a new event
// takes the next one, and the entry before it then needs a trailing backslash. Payload notes must
// stay in block comments: the lines are joined before comments are removed, so a line comment
// would swallow all the entries after it. Undefined is paired with 0, the value a zero-initialised
// enum holds.
#define CB_UI_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                                                                                  \
    X(OpenScreen, 1)                                     /* UIController::ScreenQuery */                             \
    X(OpenScreenWithType, 2)                             /* UIController::ScreenQuery */                             \
    X(CloseScreen, 3)                                    /* one-element tuple holding a ScreenType */                \
    X(CloseAllScreens, 4)                                                                                            \
    X(DumpScreens, 5)                                                                                                \
    X(MatchingCancel, 6)                                                                                             \
    X(BuyCardUnit, 7)                                    /* BuyCardUnitInfo */                                       \
    X(SellCardUnit, 8)                                   /* ShopCard */                                              \
    X(SquadManagementDisable, 9)                                                                                     \
    X(ReturnToBase, 10)                                                                                              \
    X(ResetUser, 11)                                                                                                 \
    X(ShowDamageLog, 12)                                                                                             \
    X(StartBotFight, 13)                                 /* FightMode */                                             \
    X(SquadManagementEnable, 14)                                                                                     \
    X(SaveUserPrefs, 15)                                                                                             \
    X(PlayOpponentFadeOut, 16)                           /* float */                                                 \
    X(StartTutorialFight, 17)                            /* TutorialPhaseConf */                                     \
    X(DisableFightButton, 18)                                                                                        \
    X(EnableFightButton, 19)                                                                                         \
    X(SetUnitMovingState, 20)                            /* bool */                                                  \
    X(SetSummonClicksDisabled, 21)                       /* bool */                                                  \
    X(SetSummonDragDisabled, 22)                         /* bool */                                                  \
    X(TutorialRoundPreparationStarted, 23)                                                                           \
    X(TutorialRoundFightStarted, 24)                                                                                 \
    X(TutorialRoundFinishWindowOpened, 25)                                                                           \
    X(TutorialUnitFirstAttack, 26)                       /* text */                                                  \
    X(TutorialFightButtonPressed, 27)                                                                                \
    X(TutorialSquadUnitMoved, 28)                        /* SquadUnit */                                             \
    X(EnableMovingConstraints, 29)                       /* PlacementConstraints */                                  \
    X(DisableMovingConstraints, 30)                                                                                  \
    X(BattleScreenTouch, 31)                                                                                         \
    X(UserReplaceCard, 32)                               /* ReplaceCardInfo */                                       \
    X(SetHudButtonsDisabled, 33)                         /* bool */                                                  \
    X(LocalSmileShown, 34)                                                                                           \
    X(CardDragBegin, 35)                                 /* ScreenCardInfo */                                        \
    X(CardDrag, 36)                                      /* CardDragInfo */                                          \
    X(CardDragEnd, 37)                                   /* ScreenCardInfo */                                        \
    X(ActivateBaseTutorial, 38)                          /* TutorialPhaseConf */                                     \
    X(ScreenOpened, 39)                                  /* ScreenOpeningInfo */                                     \
    X(ScreenClosed, 40)                                  /* ScreenType */                                            \
    X(ScreenButtonClick, 41)                             /* ClickInfo */                                             \
    X(GetUIObject, 42)                                   /* not used */                                              \
    X(GetScreenButton, 43)                               /* callback taking Window::ScreenButtonInfo */              \
    X(GetScreenText, 44)                                 /* callback taking Window::ScreenTextInfo */                \
    X(GetScreenTextInput, 45)                            /* callback taking Window::ScreenTextInputInfo */           \
    X(GetScreenDropdown, 46)                             /* callback taking Window::ScreenDropdownInfo */            \
    X(GetScreenToggle, 47)                               /* callback taking Window::ScreenToggleInfo */              \
    X(GetScreenImage, 48)                                /* callback taking Window::ScreenImageInfo */               \
    X(GetScreenVideoPlayer, 49)                          /* callback taking Window::ScreenVideoPlayerInfo */         \
    X(GetScreenScroller, 50)                             /* callback taking Window::ScreenScrollerInfo */            \
    X(FightButtonClick, 51)                              /* FightMode */                                             \
    X(GetWindow, 52)                                     /* callback taking a Window */                              \
    X(UpgradeCard, 53)                                   /* CardInfo */                                              \
    X(SelectDeckCard, 54)                                /* CardInfo */                                              \
    X(CardViewed, 55)                                                                                                \
    X(DebugWinFight, 56)                                                                                             \
    X(DebugLoseFight, 57)                                                                                            \
    X(PrintSoundStatuses, 58)                            /* callback taking a text */                                \
    X(LeagueCardCellClick, 59)                           /* ORV::Base::Views::Screens::League::DataClickInfo */      \
    X(LeagueMoneyCellClick, 60)                          /* ORV::Base::Views::Screens::League::DataClickInfo */      \
    X(LeagueLootboxCellClick, 61)                        /* ORV::Base::Views::Screens::League::DataClickInfo */      \
    X(ClientHandlerAddUserCard, 62)                      /* CardInfo */                                              \
    X(ClientHandlerGetLeagueReward, 63)                  /* int */                                                   \
    X(ClientHandlerAddUserGold, 64)                      /* int */                                                   \
    X(ClientHandlerAddUserMoney, 65)                     /* MoneyCount */                                            \
    X(ClientHandlerAddUserBonus, 66)                     /* Bonus */                                                 \
    X(ClientHandlerAddUserBonusInfo, 67)                 /* BonusInfo */                                             \
    X(ClientHandlerAddUserBonusList, 68)                 /* list of BonusInfo */                                     \
    X(ClientHandlerGetBattlePassReward, 69)              /* ORV::Base::Views::Screens::BattlePass::DataClickInfo */  \
    X(BattlePassCardCellClick, 70)                       /* not used */                                              \
    X(BattlePassMoneyCellClick, 71)                      /* not used */                                              \
    X(BattlePassLootboxCellClick, 72)                    /* not used */                                              \
    X(ClientHandlerGetFreeLootbox, 73)                   /* int */                                                   \
    X(TutorialNextPhase, 74)                             /* FinishCondition */                                       \
    X(ScreenActivated, 75)                               /* ScreenType */                                            \
    X(ClientHandlerDailyBonusCollected, 76)                                                                          \
    X(NetworkError, 77)                                                                                              \
    X(BattlePassProgressShown, 78)                                                                                   \
    X(LootboxCooldownUpdated, 79)                                                                                    \
    X(QuestsUpdated, 80)                                                                                             \
    X(QuestsNotificationUpdated, 81)                                                                                 \
    X(TakeQuest, 82)                                     /* pair of an int and a callback without arguments */       \
    X(RerollQuest, 83)                                   /* int */                                                   \
    X(ShowAdForQuestReroll, 84)                          /* QuestController::QuestRerollContext */                   \
    X(StartEsrvMatchingClick, 85)                                                                                    \
    X(CancelEsrvMatchingClick, 86)                                                                                   \
    X(ButtonRefIdUpdated, 87)                            /* SearchButtonInfo */                                      \
    X(OfflinePlayerEscape, 88)                                                                                       \
    X(SlavePlayerEscape, 89)                                                                                         \
    X(TeammateCardBuy, 90)                                                                                           \
    X(MainMenuTabActivated, 91)                          /* MainMenuTabs */                                          \
    X(MainMenuTabSwitched, 92)                           /* MainMenuTabSwitchData */                                 \
    X(ShowNotification, 93)                              /* text */                                                  \
    X(TeamsReady, 94)                                                                                                \
    X(AppFocusChanged, 95)                               /* bool */                                                  \
    X(AppPausedChanged, 96)                              /* bool */                                                  \
    X(BattleFocusChanged, 97)                            /* bool */                                                  \
    X(BattlePassCellClick, 98)                           /* ORV::Base::Views::Screens::BattlePass::DataClickInfo */  \
    X(StartDuelFightWithBotId, 99)                       /* int */                                                   \
    X(StartIntro, 100)                                                                                               \
    X(FinishIntro, 101)                                                                                              \
    X(ResetNexuses, 102)                                                                                             \
    X(DisableHud, 103)                                                                                               \
    X(EnableHud, 104)                                                                                                \
    X(PlayVideoAd, 105)                                  /* VideoAdContext */                                        \
    X(DebugUserImportNotFound, 106)                      /* int */                                                   \
    X(TestifyWaitWindowOpenedFailed, 107)                /* ScreenType */                                            \
    X(ClientHandlerAddUserBattlePassScoreIgnoreCap, 108) /* int */                                                   \
    X(BuyConsumable, 109)                                /* PaymentData */                                           \
    X(BuyConsumableBankItem, 110)                        /* PurchaseConfirmContext */                                \
    X(ClientHandlerCheckPvpDailyVideo, 111)                                                                          \
    X(AddTurnPopup, 112)                                 /* StateRole */                                             \
    X(OffersUpdated, 113)                                                                                            \
    X(GetScreenInfo, 114)                                /* pair of a callback taking ScreenInfo and a ScreenType */ \
    X(TutorialPingShown, 115)                                                                                        \
    X(SetPingsDisabled, 116)                             /* bool */                                                  \
    X(TutorialTriggerTeammateBot, 117)                                                                               \
    X(BaseScreenTouch, 118)                                                                                          \
    X(SetBattleUnitSellingDisabled, 119)                 /* bool */                                                  \
    X(AcceptLike, 120)                                                                                               \
    X(CancelLike, 121)                                                                                               \
    X(AcceptRateUs, 122)                                 /* int */                                                   \
    X(CancelRateUs, 123)                                                                                             \
    X(AcceptReview, 124)                                                                                             \
    X(CancelReview, 125)                                                                                             \
    X(StartCoopFightWithBotId, 126)                      /* int */                                                   \
    X(BattleBackgroundTimeLimitReached, 127)                                                                         \
    X(PhotonDisconnected, 128)                           /* the relay service's disconnect cause */                  \
    X(CollapseLimitReached, 129)                                                                                     \
    X(CoopMatchingError, 130)                                                                                        \
    X(DebugGoBack, 131)                                                                                              \
    X(GoBackToScreen, 132)                               /* ScreenType */                                            \
    X(DebugDisableUiObjects, 133)                                                                                    \
    X(DeviceShaken, 134)                                                                                             \
    X(TouchCountChanged, 135)                            /* int */                                                   \
    X(OpenScreenUnique, 136)                             /* UIController::ScreenQuery */                             \
    X(TimerSinceDialogStartComplete, 137)                                                                            \
    X(LoadBase, 138)                                                                                                 \
    X(LoadCoreGameplay, 139)                                                                                         \
    X(ShowMatchingWarning, 140)                                                                                      \
    X(ForceUpdateStorage, 141)                           /* Storage */                                               \
    X(GetOpenedScreens, 142)                             /* callback taking a list of ScreenType */                  \
    X(DebugUseBattleCard, 143)                                                                                       \
    X(BattleEscape, 144)                                                                                             \
    X(Swipe, 145)                                        /* SwipeData */                                             \
    X(BotReplace, 146)                                   /* ORV::Battle::Logic::Player */                            \
    X(BattleUnhandledError, 147)                                                                                     \
    X(DelaySceneChanging, 148)                           /* a promise */                                             \
    X(DevCriticalError, 149)                             /* text */                                                  \
    X(ShowOffersChain, 150)                              /* list of OfferInfo */                                     \
    X(RestoreSiblings, 151)                                                                                          \
    X(SiblingRestored, 152)                                                                                          \
    X(ReserveBuyCardUnit, 153)                                                                                       \
    X(RestartOffline, 154)                               /* BattleContext */

// The list is passed by its name, without arguments, so that the defining macro can expand it with
// an X of its own. Some names, such as QuestsUpdated and OffersUpdated, are also in SyncEvent with
// other numbers (80 and 113 here, 28 and 33 there). They are separate events of separate types, so
// a subscriber has to name the enum that the raiser uses.
CB_DEFINE_ENUM(UiEvent, CB_UI_EVENT_MEMBERS);
