#include "data/profile/user_info_push.h"

#include <array>
#include <string>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/profile/quest_reset_time.h"
#include "data/profile/user_info.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

using Modules::Streams::Core::Streams;

void SetInt(Platform::Reactive::ReactiveProperty<std::int32_t>& field, const Amf& value) {
    field.SetValue(value.IntValue());
}
// The server sends flags as integers: non-zero is true.
void SetFlag(Platform::Reactive::ReactiveProperty<bool>& field, const Amf& value) {
    field.SetValue(value.IntValue() != 0);
}

void ApplyUid(UserInfo& u, const Amf& v, std::int32_t) { SetInt(u.Id, v); }
void ApplyName(UserInfo& u, const Amf& v, std::int32_t) { u.Nick.SetValue(v.StringValue()); }
void ApplyIsMusicOn(UserInfo& u, const Amf& v, std::int32_t) { SetFlag(u.IsMusicOn, v); }
void ApplyIsSoundOn(UserInfo& u, const Amf& v, std::int32_t) { SetFlag(u.IsSoundOn, v); }
void ApplyTutorialPhaseIndex(UserInfo& u, const Amf& v, std::int32_t) { SetInt(u.TutorialPhaseIndex, v); }
void ApplyFightsCount(UserInfo& u, const Amf& v, std::int32_t) { SetInt(u.FightsCount, v); }
void ApplyWinCount(UserInfo& u, const Amf& v, std::int32_t) { SetInt(u.WinCount, v); }
void ApplyWinStreak(UserInfo& u, const Amf& v, std::int32_t) { SetInt(u.WinStreak, v); }
void ApplyDefeatStreak(UserInfo& u, const Amf& v, std::int32_t) { SetInt(u.DefeatStreak, v); }
void ApplyForceNextFightWithBot(UserInfo& u, const Amf& v, std::int32_t) { SetFlag(u.ForceNextFightWithBot, v); }

void ApplyDeckIndex(UserInfo& u, const Amf& v, std::int32_t) {
    // Wrapping, as 0 - 1 and INT32_MIN - 1 must not be undefined; Deck() checks the range.
    u.DeckIndex.SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.IntValue()) - 1u));
    Streams::Raise(SyncEvent::CardsUpdated);
}

void ApplyQuestTypeResetTime(UserInfo& u, const Amf& v, std::int32_t) {
    if (QuestResetTime::Apply(u.PrefsData, v).empty()) return;
    Streams::Raise(UiEvent::SaveUserPrefs);
    Streams::Raise(UiEvent::QuestsNotificationUpdated);
}

void ApplyValues(UserInfo& u, const Amf& v, std::int32_t accountDeletionSeconds) {
    u.UpdateKeyValue(v, accountDeletionSeconds);
}

using S = UserInfoPushKey::Shape;
constexpr std::array k_Keys = std::to_array<UserInfoPushKey>({
    {"uid", S::Scalar, ApplyUid},
    {"name", S::Scalar, ApplyName},
    {"isMusicOn", S::Scalar, ApplyIsMusicOn},
    {"isSoundOn", S::Scalar, ApplyIsSoundOn},
    {"tutorialPhaseIndex", S::Scalar, ApplyTutorialPhaseIndex},
    {"fightsCount", S::Scalar, ApplyFightsCount},
    {"winCount", S::Scalar, ApplyWinCount},
    {"winStreak", S::Scalar, ApplyWinStreak},
    {"defeatStreak", S::Scalar, ApplyDefeatStreak},
    {"botId", S::Scalar, nullptr},
    {"botLevel", S::Scalar, nullptr},
    {"dailyOffersAdResetTime", S::Scalar, nullptr},
    {"dailyOffers", S::Object, nullptr},
    {"purchasedBankItems", S::Object, nullptr},
    {"dailyRewardsId", S::Scalar, nullptr},
    {"dailyRewardsIndex", S::Scalar, nullptr},
    {"dailyRewardsTime", S::Scalar, nullptr},
    {"forceNextFightWithBot", S::Scalar, ApplyForceNextFightWithBot},
    {"deckIndex", S::Scalar, ApplyDeckIndex},
    {"rating", S::Scalar, nullptr},
    {"ratingMax", S::Scalar, nullptr},
    {"money", S::Object, nullptr},
    {"cards", S::Object, nullptr},
    {"decks", S::Object, nullptr},
    {"leagueRewardsCollected", S::Object, nullptr},
    {"battlePassRewardCollected", S::Object, nullptr},
    {"skills", S::Object, nullptr},
    {"regeneration", S::Object, nullptr},
    {"lootboxCooldown", S::Object, nullptr},
    {"registerTime", S::Scalar, nullptr},
    {"chestAdResetTime", S::Scalar, nullptr},
    {"chestAdProgress", S::Scalar, nullptr},
    {"pvpVideoCounter", S::Scalar, nullptr},
    {"pvpTimeLastResetVideoCounter", S::Scalar, nullptr},
    {"quests", S::Object, nullptr},
    {"questTypeResetTime", S::Object, ApplyQuestTypeResetTime},
    {"offers", S::Object, nullptr},
    {"castleLevel", S::Scalar, nullptr},
    {"castleExp", S::Scalar, nullptr},
    {"appRateTime", S::Scalar, nullptr},
    {"paymentsCount", S::Scalar, nullptr},
    {"battlePassLastSeasonTime", S::Scalar, nullptr},
    {"battlePassLastSeasonId", S::Scalar, nullptr},
    {"battlePassLastSeasonReward", S::Object, nullptr},
    {"mail", S::Object, nullptr},
    {"bankChests", S::Object, nullptr},
    {"values", S::Object, ApplyValues},
    {"seasonLastRating", S::Scalar, nullptr},
    {"seasonLastRatingMax", S::Scalar, nullptr},
    {"seasonBestRating", S::Scalar, nullptr},
    {"flawlessFightsCount", S::Scalar, nullptr},
    {"fightUsedCardsInfo", S::Object, nullptr},
});

}  // namespace

std::span<const UserInfoPushKey> UserInfoPushKeys() { return k_Keys; }

void ApplyUserInfoPush(UserInfo& user, const Amf& push, std::int32_t accountDeletionSeconds) {
    if (!push.IsArray()) {
        Platform::Log::Error("Profile push is no object: skipped");
        return;
    }
    for (const UserInfoPushKey& key : k_Keys) {
        if (key.Apply == nullptr || !push.ContainsKey(key.Key)) continue;
        const Amf value = push[key.Key];
        const bool isObject = value.IsArray();
        if (isObject != (key.Expected == S::Object)) {
            Platform::Log::Error("Profile push key \"" + std::string(key.Key) + "\" has the wrong type: skipped");
            continue;
        }
        key.Apply(user, value, accountDeletionSeconds);
    }
}

}  // namespace ORV::Data
