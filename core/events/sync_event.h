#pragma once
// Changes that come from the server, the profile, the store and the battle simulation; the
// Sync channel delivers them at once inside Raise.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_SYNC_EVENT_MEMBERS(X) \
    X(Undefined, 0)                                                                                             \
    X(BattleUnitDamage, 1)                   /* BattleUnitDamageInfo */                                         \
    X(BattleUnitsReady, 2)                   /* list of BattleUnit */                                           \
    X(BattleUnitDead, 3)                     /* not used */                                                     \
    X(BattleUnitSpawn, 4)                    /* BattleUnit */                                                   \
    X(UpdateUserInfo, 5)                     /* Amf */                                                          \
    X(ProcessAmfData, 6)                     /* Amf */                                                          \
    X(CardsUpdated, 7)                                                                                          \
    X(DailyOffersUpdated, 8)                                                                                    \
    X(PurchasedBankItemsUpdated, 9)                                                                             \
    X(MatchingDuelSuccess, 10)               /* Amf */                                                          \
    X(CollectedRatingRewardsUpdated, 11)                                                                        \
    X(CollectedBattlePassRewardsUpdated, 12)                                                                    \
    X(FightResult, 13)                       /* Amf */                                                          \
    X(AppReset, 14)                          /* Amf */                                                          \
    X(MatchingCoopSuccess, 15)               /* Amf */                                                          \
    X(ArbitraryRequest, 16)                  /* Amf */                                                          \
    X(MatchingCoopError, 17)                 /* Amf */                                                          \
    X(BattlePassChanged, 18)                 /* BattlePassSettings::ScheduleStruct */                           \
    X(BankPaymentResult, 19)                 /* Amf */                                                          \
    X(OfferPaymentResult, 20)                /* Amf */                                                          \
    X(KvadBankProductLoaded, 21)                                                                                \
    X(KvadBankProductLoadingFailed, 22)      /* KVADError (the publisher SDK's error record) */                 \
    X(KvadBankPurchaseSuccess, 23)           /* KVADBankPurchaseResult (the publisher SDK's purchase result) */ \
    X(KvadBankCancelPurchase, 24)            /* KVADBankPurchaseResult (the publisher SDK's purchase result) */ \
    X(KvadBankPendingPurchase, 25)           /* KVADBankPurchaseResult (the publisher SDK's purchase result) */ \
    X(KvadBankPurchaseFailed, 26)            /* KVADBankPurchaseResult (the publisher SDK's purchase result) */ \
    X(QuestIsUpdated, 27)                    /* Amf */                                                          \
    X(QuestsUpdated, 28)                                                                                        \
    X(UserAuthorized, 29)                                                                                       \
    X(UnitChangeCol, 30)                     /* UnitChangeColInfo */                                            \
    X(BattleSubUnitDeath, 31)                /* BattleSubUnitDeathInfo */                                       \
    X(OfferExpired, 32)                      /* int (the id of the offer that was bought) */                    \
    X(OffersUpdated, 33)                                                                                        \
    X(SeasonEnd, 34)                         /* Amf */                                                          \
    X(UserMailUpdated, 35)                                                                                      \
    X(MailBoxUpdated, 36)                                                                                       \
    X(BankChestsUpdated, 37)                                                                                    \
    X(RunRoomInfoConf, 38)                   /* RoomInfoConfig */                                               \
    X(ReloadApp, 39)                                                                                            \
    X(SendEsrvCommand, 40)                   /* CommandBase (an event-server command to send) */                \
    X(SceneUnloaded, 41)                                                                                        \
    X(RoundFightStarted, 42)

CB_DEFINE_ENUM(SyncEvent, CB_SYNC_EVENT_MEMBERS);
