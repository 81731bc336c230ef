/*
 * Pins the numbers and printed names of the event hub's enumerations, so that a member renumbered,
 * renamed, added or dropped fails a check or stops the build. The short enumerations are checked
 * row by row: Member turns an enumerator into a Case, and ExpectAll compares its two halves. The
 * two long ones go through ExpectSequential, which walks the EnumNames table by position. The
 * remaining tests cover table sizes, the ranges of the network codes and values that are no
 * member.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/channel_traits.h"
#include "core/events/process.h"

namespace Modules::Streams::Core {
namespace {

// One checked member. Both halves are reduced to a plain number and a string, so rows from
// different enumerations fit in one vector.
struct Case {
    std::int32_t Value;     // the enumerator, as compiled
    std::int32_t Expected;  // the value the channel table fixes
    std::string Name;       // the name the log lines print
    std::string Expect;
};

// E is deduced from the enumerator, so a row cannot be checked against another enumeration's
// table. Member(NetPlayerEvent::BattleStarted, 101, "BattleStarted") yields 101, 101 and twice
// "NetPlayerEvent.BattleStarted". The part before the point comes from EnumNames<E>::TypeName on
// both sides, so the name comparison tests the member part.
template <class E>
Case Member(E member, std::int32_t expected, std::string_view name) {
    // Filled by position, and Value and Expected, like Name and Expect, have the same type:
    // reordering the fields of Case without this line still compiles.
    return {static_cast<std::int32_t>(member), expected, EnumFullName(member),
            std::string(EnumNames<E>::TypeName) + "." + std::string(name)};
}

// The EXPECT checks do not stop at a failure, so one run reports every wrong row.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.Value, c.Expected) << c.Expect;
        EXPECT_EQ(c.Name, c.Expect);
    }
}

// A sequential enumeration: its members, in declaration order, have their position as value.
template <class E>
void ExpectSequential(const std::vector<std::string_view>& names) {
    // Must be an ASSERT: the loop indexes Entries up to names.size(), and a shorter table would be
    // read past its end. It returns from this helper alone, not from the calling test. An added or
    // missing member is reported here as a difference in size, before any position is compared.
    ASSERT_EQ(std::size(EnumNames<E>::Entries), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& entry = EnumNames<E>::Entries[i];
        // The position is the expected number: "CloseScreen", fourth in the UiEvent list, has i =
        // 3 and must be 3. Two members swapped in the table fail at both positions.
        EXPECT_EQ(static_cast<std::int32_t>(entry.Value), static_cast<std::int32_t>(i)) << names[i];
        EXPECT_EQ(entry.Name, names[i]);
    }
}

// Each row names its enumerator in code, so a removed or renamed member stops the build, while a
// changed value fails at run time. EnumText returns the first entry whose value matches; if two
// members of one enumeration shared a number, the later one would print the earlier one's name and
// its row would fail. Rows are independent, so their order does not matter.
TEST(ChannelEnums, EveryTabledMemberHasItsValueAndName) {
    ExpectAll({
        Member(EditorEvent::Undefined, 0, "Undefined"),
        Member(EditorEvent::RunCommand, 1, "RunCommand"),
        Member(EditorEvent::GetStorage, 2, "GetStorage"),
        Member(EditorEvent::ApplyState, 3, "ApplyState"),
        Member(EditorEvent::AddContainer, 4, "AddContainer"),
        Member(EditorEvent::AddScrollerItem, 5, "AddScrollerItem"),
        Member(EditorEvent::ValidateReferenceView, 6, "ValidateReferenceView"),
        Member(EditorEvent::CopyButtonLink, 7, "CopyButtonLink"),
        Member(EditorEvent::CopyTextLink, 8, "CopyTextLink"),
        Member(EditorEvent::CopyToggleLink, 9, "CopyToggleLink"),
        Member(EditorEvent::CopyTextInputLink, 10, "CopyTextInputLink"),
        Member(EditorEvent::CopySliderLink, 11, "CopySliderLink"),
        Member(EditorEvent::CopyObjectLink, 12, "CopyObjectLink"),
        Member(EditorEvent::CopyImageLink, 13, "CopyImageLink"),
        Member(EditorEvent::CopyDropdownLink, 14, "CopyDropdownLink"),
        Member(EditorEvent::CopyScrollerLink, 15, "CopyScrollerLink"),
        Member(SoundEvent::Undefined, 0, "Undefined"),
        Member(SoundEvent::ExecuteChain, 1, "ExecuteChain"),
        Member(SoundEvent::ExecuteAction, 2, "ExecuteAction"),
        Member(SoundEvent::PlayContainer, 3, "PlayContainer"),
        Member(SoundEvent::StopChain, 4, "StopChain"),
        Member(SoundEvent::StopContainer, 5, "StopContainer"),
        Member(SoundEvent::Stop, 6, "Stop"),
        Member(SoundEvent::StopMusics, 7, "StopMusics"),
        Member(SoundEvent::StopSounds, 8, "StopSounds"),
        Member(SoundEvent::PauseAllSounds, 9, "PauseAllSounds"),
        Member(SoundEvent::PauseCurrentSounds, 10, "PauseCurrentSounds"),
        Member(SoundEvent::BackgroundTo, 11, "BackgroundTo"),
        Member(SoundEvent::BackgroundToPrevious, 12, "BackgroundToPrevious"),
        Member(SoundEvent::BackgroundResetTo, 13, "BackgroundResetTo"),
        Member(SoundEvent::BackgroundReset, 14, "BackgroundReset"),
        Member(BattleSoundEvent::Undefined, 0, "Undefined"),
        Member(BattleSoundEvent::Create, 1, "Create"),
        Member(BattleSoundEvent::AttackStart, 2, "AttackStart"),
        Member(BattleSoundEvent::AttackImpact, 3, "AttackImpact"),
        Member(BattleSoundEvent::Hit, 4, "Hit"),
        Member(BattleSoundEvent::Death, 5, "Death"),
        Member(BattleSoundEvent::Talent, 6, "Talent"),
        Member(BattleSoundEvent::LevelUp, 7, "LevelUp"),
        Member(BattleSoundEvent::PingEffect, 8, "PingEffect"),
        Member(BattleSoundEvent::RoundWin, 9, "RoundWin"),
        Member(BattleSoundEvent::RoundDefeat, 10, "RoundDefeat"),
        Member(ServerEvent::Undefined, 0, "Undefined"),
        Member(ServerEvent::AbortBattleRound, 1, "AbortBattleRound"),
        Member(ServerEvent::ClientBecomeMaster, 2, "ClientBecomeMaster"),
        Member(ServerEvent::PlayerLeftRoom, 3, "PlayerLeftRoom"),
        Member(ServerEvent::MasterSwitched, 4, "MasterSwitched"),
        Member(SceneEvent::Undefined, 0, "Undefined"),
        Member(SceneEvent::BaseLoaded, 1, "BaseLoaded"),
        Member(SceneEvent::BattleLoaded, 2, "BattleLoaded"),
        Member(ProfilerEvent::Undefined, 0, "Undefined"),
        Member(ProfilerEvent::ProcessStarted, 1, "ProcessStarted"),
        Member(ProfilerEvent::ProcessFinished, 2, "ProcessFinished"),
        Member(NetMasterEvent::Undefined, 0, "Undefined"),
        Member(NetMasterEvent::BuyCardUnit, 1, "BuyCardUnit"),
        Member(NetMasterEvent::SellCardUnit, 2, "SellCardUnit"),
        Member(NetMasterEvent::FightNotReady, 3, "FightNotReady"),
        Member(NetMasterEvent::OpponentEscape, 4, "OpponentEscape"),
        Member(NetMasterEvent::ReadyForBattle, 5, "ReadyForBattle"),
        Member(NetMasterEvent::MasterPing, 6, "MasterPing"),
        Member(NetOpponentEvent::Undefined, 50, "Undefined"),
        Member(NetPlayerEvent::Undefined, 100, "Undefined"),
        Member(NetPlayerEvent::BattleStarted, 101, "BattleStarted"),
        Member(NetPlayerEvent::RoundFinished, 102, "RoundFinished"),
        Member(NetPlayerEvent::BattleFinish, 103, "BattleFinish"),
        Member(NetPlayerEvent::TeammateDeck, 104, "TeammateDeck"),
        Member(NetPlayerEvent::ResetSharedState, 105, "ResetSharedState"),
        Member(NetPlayerEvent::TeammatePing, 106, "TeammatePing"),
        Member(NetPlayerEvent::PingAccept, 107, "PingAccept"),
        Member(NetGlobalEvent::Undefined, 150, "Undefined"),
        Member(NetGlobalEvent::RoundPreparationFinished, 151, "RoundPreparationFinished"),
        Member(NetGlobalEvent::PlayerReady, 152, "PlayerReady"),
        Member(NetGlobalEvent::SquadUpdate, 153, "SquadUpdate"),
        Member(NetGlobalEvent::SendSmile, 154, "SendSmile"),
        Member(NetGlobalEvent::FightReady, 155, "FightReady"),
        Member(NetGlobalEvent::PlayerPicked, 156, "PlayerPicked"),
        Member(NetGlobalEvent::RoundStarted, 157, "RoundStarted"),
        Member(NetGlobalEvent::PlayerFocusChanged, 158, "PlayerFocusChanged"),
        Member(NetGlobalEvent::UpdateRoomInfo, 159, "UpdateRoomInfo"),
        Member(Modules::Streams::Process::Undefined, 0, "Undefined"),
        Member(Modules::Streams::Process::AppLoading, 1, "AppLoading"),
        Member(Modules::Streams::Process::PhpAuth, 2, "PhpAuth"),
        Member(Modules::Streams::Process::KvadInit, 3, "KvadInit"),
        Member(Modules::Streams::Process::StorageLoading, 4, "StorageLoading"),
        Member(Modules::Streams::Process::EsrvConnection, 5, "EsrvConnection"),
        Member(Modules::Streams::Process::LanguageChanging, 6, "LanguageChanging"),
        Member(Modules::Streams::Process::AppReloading, 7, "AppReloading"),
        Member(Modules::Streams::Process::CoreGameplayLoading, 8, "CoreGameplayLoading"),
        Member(Modules::Streams::Process::BaseSceneLoading, 9, "BaseSceneLoading"),
        Member(Modules::Streams::Process::Battle, 10, "Battle"),
        Member(Modules::Streams::Process::Agreement, 11, "Agreement"),
        Member(Modules::Streams::Process::Launching, 12, "Launching"),
    });
}

// The rows above cannot notice a member that has no row, so the sizes are fixed here. A new member
// therefore needs a row above and a higher count here. UiEvent and SyncEvent are absent because
// ExpectSequential compares their size itself.
TEST(ChannelEnums, TablesListNoMemberBeyondTheTabledOnes) {
    EXPECT_EQ(std::size(EnumNames<EditorEvent>::Entries), 16u);
    EXPECT_EQ(std::size(EnumNames<SoundEvent>::Entries), 15u);
    EXPECT_EQ(std::size(EnumNames<BattleSoundEvent>::Entries), 11u);
    EXPECT_EQ(std::size(EnumNames<ServerEvent>::Entries), 5u);
    EXPECT_EQ(std::size(EnumNames<SceneEvent>::Entries), 3u);
    EXPECT_EQ(std::size(EnumNames<ProfilerEvent>::Entries), 3u);
    EXPECT_EQ(std::size(EnumNames<NetMasterEvent>::Entries), 7u);
    EXPECT_EQ(std::size(EnumNames<NetOpponentEvent>::Entries), 1u);
    EXPECT_EQ(std::size(EnumNames<NetPlayerEvent>::Entries), 8u);
    EXPECT_EQ(std::size(EnumNames<NetGlobalEvent>::Entries), 10u);
    EXPECT_EQ(std::size(EnumNames<Modules::Streams::Process>::Entries), 13u);
}

// The list gives the expected names and, by position, the expected values, so a new name belongs
// at the index equal to its value; putting one in the middle raises the number expected of each
// name after it by one.
TEST(ChannelEnums, UiEventMembersRunFromZeroInOrder) {
    ExpectSequential<UiEvent>({
        "Undefined", "OpenScreen", "OpenScreenWithType", "CloseScreen", "CloseAllScreens",
        "DumpScreens", "MatchingCancel", "BuyCardUnit", "SellCardUnit", "SquadManagementDisable",
        "ReturnToBase", "ResetUser", "ShowDamageLog", "StartBotFight", "SquadManagementEnable",
        "SaveUserPrefs", "PlayOpponentFadeOut", "StartTutorialFight", "DisableFightButton",
        "EnableFightButton", "SetUnitMovingState", "SetSummonClicksDisabled",
        "SetSummonDragDisabled", "TutorialRoundPreparationStarted", "TutorialRoundFightStarted",
        "TutorialRoundFinishWindowOpened", "TutorialUnitFirstAttack", "TutorialFightButtonPressed",
        "TutorialSquadUnitMoved", "EnableMovingConstraints", "DisableMovingConstraints",
        "BattleScreenTouch", "UserReplaceCard", "SetHudButtonsDisabled", "LocalSmileShown",
        "CardDragBegin", "CardDrag", "CardDragEnd", "ActivateBaseTutorial", "ScreenOpened",
        "ScreenClosed", "ScreenButtonClick", "GetUIObject", "GetScreenButton", "GetScreenText",
        "GetScreenTextInput", "GetScreenDropdown", "GetScreenToggle", "GetScreenImage",
        "GetScreenVideoPlayer", "GetScreenScroller", "FightButtonClick", "GetWindow",
        "UpgradeCard", "SelectDeckCard", "CardViewed", "DebugWinFight", "DebugLoseFight",
        "PrintSoundStatuses", "LeagueCardCellClick", "LeagueMoneyCellClick",
        "LeagueLootboxCellClick", "ClientHandlerAddUserCard", "ClientHandlerGetLeagueReward",
        "ClientHandlerAddUserGold", "ClientHandlerAddUserMoney", "ClientHandlerAddUserBonus",
        "ClientHandlerAddUserBonusInfo", "ClientHandlerAddUserBonusList",
        "ClientHandlerGetBattlePassReward", "BattlePassCardCellClick", "BattlePassMoneyCellClick",
        "BattlePassLootboxCellClick", "ClientHandlerGetFreeLootbox", "TutorialNextPhase",
        "ScreenActivated", "ClientHandlerDailyBonusCollected", "NetworkError",
        "BattlePassProgressShown", "LootboxCooldownUpdated", "QuestsUpdated",
        "QuestsNotificationUpdated", "TakeQuest", "RerollQuest", "ShowAdForQuestReroll",
        "StartEsrvMatchingClick", "CancelEsrvMatchingClick", "ButtonRefIdUpdated",
        "OfflinePlayerEscape", "SlavePlayerEscape", "TeammateCardBuy", "MainMenuTabActivated",
        "MainMenuTabSwitched", "ShowNotification", "TeamsReady", "AppFocusChanged",
        "AppPausedChanged", "BattleFocusChanged", "BattlePassCellClick", "StartDuelFightWithBotId",
        "StartIntro", "FinishIntro", "ResetNexuses", "DisableHud", "EnableHud", "PlayVideoAd",
        "DebugUserImportNotFound", "TestifyWaitWindowOpenedFailed",
        "ClientHandlerAddUserBattlePassScoreIgnoreCap", "BuyConsumable", "BuyConsumableBankItem",
        "ClientHandlerCheckPvpDailyVideo", "AddTurnPopup", "OffersUpdated", "GetScreenInfo",
        "TutorialPingShown", "SetPingsDisabled", "TutorialTriggerTeammateBot", "BaseScreenTouch",
        "SetBattleUnitSellingDisabled", "AcceptLike", "CancelLike", "AcceptRateUs", "CancelRateUs",
        "AcceptReview", "CancelReview", "StartCoopFightWithBotId",
        "BattleBackgroundTimeLimitReached", "PhotonDisconnected", "CollapseLimitReached",
        "CoopMatchingError", "DebugGoBack", "GoBackToScreen", "DebugDisableUiObjects",
        "DeviceShaken", "TouchCountChanged", "OpenScreenUnique", "TimerSinceDialogStartComplete",
        "LoadBase", "LoadCoreGameplay", "ShowMatchingWarning", "ForceUpdateStorage",
        "GetOpenedScreens", "DebugUseBattleCard", "BattleEscape", "Swipe", "BotReplace",
        "BattleUnhandledError", "DelaySceneChanging", "DevCriticalError", "ShowOffersChain",
        "RestoreSiblings", "SiblingRestored", "ReserveBuyCardUnit", "RestartOffline"
    });
}

// The 43 names stand for 0 to 42, from Undefined to RoundFightStarted. QuestIsUpdated (27) and
// QuestsUpdated (28) are separate neighbours, and names such as OffersUpdated also exist in
// UiEvent with another number, so a name without its enumeration does not identify an event.
TEST(ChannelEnums, SyncEventMembersRunFromZeroInOrder) {
    ExpectSequential<SyncEvent>({
        "Undefined", "BattleUnitDamage", "BattleUnitsReady", "BattleUnitDead", "BattleUnitSpawn",
        "UpdateUserInfo", "ProcessAmfData", "CardsUpdated", "DailyOffersUpdated",
        "PurchasedBankItemsUpdated", "MatchingDuelSuccess", "CollectedRatingRewardsUpdated",
        "CollectedBattlePassRewardsUpdated", "FightResult", "AppReset", "MatchingCoopSuccess",
        "ArbitraryRequest", "MatchingCoopError", "BattlePassChanged", "BankPaymentResult",
        "OfferPaymentResult", "KvadBankProductLoaded", "KvadBankProductLoadingFailed",
        "KvadBankPurchaseSuccess", "KvadBankCancelPurchase", "KvadBankPendingPurchase",
        "KvadBankPurchaseFailed", "QuestIsUpdated", "QuestsUpdated", "UserAuthorized",
        "UnitChangeCol", "BattleSubUnitDeath", "OfferExpired", "OffersUpdated", "SeasonEnd",
        "UserMailUpdated", "MailBoxUpdated", "BankChestsUpdated", "RunRoomInfoConf", "ReloadApp",
        "SendEsrvCommand", "SceneUnloaded", "RoundFightStarted"
    });
}

// The four network channels get separate blocks of fifty codes. The blocks do not overlap, so a
// number belongs to one channel at most: 107 can be a NetPlayerEvent but none of the others. The
// highest limit, 199, is below 255, so the codes also fit an unsigned byte.
TEST(ChannelEnums, NetworkCodesFitOneByteWithinTheirChannelsRange) {
    struct Range {
        std::vector<std::int32_t> Values;
        std::int32_t Low, High;
    };
    // Generic because the Entries array of each enumeration has its own element type. Plain
    // numbers come out, so the four channels can share one vector and one loop. Taking the array
    // by reference keeps its length, which the range loop needs.
    auto values = [](const auto& entries) {
        std::vector<std::int32_t> v;
        for (const auto& e : entries) v.push_back(static_cast<std::int32_t>(e.Value));
        return v;
    };
    const std::vector<Range> ranges = {
        {values(EnumNames<NetMasterEvent>::Entries), 0, 49},
        {values(EnumNames<NetOpponentEvent>::Entries), 50, 99},
        {values(EnumNames<NetPlayerEvent>::Entries), 100, 149},
        {values(EnumNames<NetGlobalEvent>::Entries), 150, 199},
    };
    // Goes over the tables themselves rather than a written list, so a member added later is
    // range-checked without a change here.
    for (const auto& r : ranges) {
        for (auto v : r.Values) {
            EXPECT_GE(v, r.Low);
            EXPECT_LE(v, r.High);
        }
    }
    // The loop would accept any number inside a block; these three fix the highest code in use by
    // each of their channels.
    EXPECT_EQ(static_cast<int>(NetMasterEvent::MasterPing), 6);
    EXPECT_EQ(static_cast<int>(NetPlayerEvent::PingAccept), 107);
    EXPECT_EQ(static_cast<int>(NetGlobalEvent::UpdateRoomInfo), 159);
}

// On the later network channels Undefined is the start of the block, not zero. A value-initialised
// NetPlayerEvent holds 0, which is no member, so it does not equal Undefined and prints as
// "NetPlayerEvent.0".
TEST(ChannelEnums, UndefinedIsTheFirstMemberOfEveryChannel) {
    // Reads the table's first entry, so it depends on declaration order; the lines below check the
    // compiled values instead.
    EXPECT_EQ(EnumNames<UiEvent>::Entries[0].Name, "Undefined");
    EXPECT_EQ(static_cast<int>(NetOpponentEvent::Undefined), 50);
    EXPECT_EQ(static_cast<int>(NetPlayerEvent::Undefined), 100);
    EXPECT_EQ(static_cast<int>(NetGlobalEvent::Undefined), 150);
}

// The cast is well defined for numbers outside the member list because the enumeration has
// std::int32_t as its fixed underlying type. EnumText finds no entry and falls through to
// std::to_chars.
TEST(ChannelEnums, ValueThatIsNoMemberPrintsAsItsNumber) {
    EXPECT_EQ(EnumText(static_cast<ServerEvent>(77)), "77");
    // The type name and point are put in front even when there is no member name, and the minus
    // sign follows the point unchanged.
    EXPECT_EQ(EnumFullName(static_cast<ServerEvent>(-3)), "ServerEvent.-3");
}

}  // namespace
}  // namespace Modules::Streams::Core
