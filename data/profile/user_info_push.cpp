/*
 * Applies a server push to the profile by walking a fixed table of keys, not the push itself, so
 * the order of application does not depend on how the server arranged them. For each key present
 * the walk checks the value's shape and calls the key's applier, which converts the value, writes
 * it into UserInfo and in some cases raises an event. Absent keys leave their fields as they were,
 * which lets a push carry only what changed. Some appliers rely on earlier ones having run, so
 * rows cannot be moved freely. The season-end push bypasses the table and calls two rating
 * appliers directly.
 */
#include "data/profile/user_info_push.h"

#include <algorithm>
#include <utility>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/utils/time_utils.h"
#include "data/profile/server_object.h"
#include "data/profile/user_info.h"
#include "data/profile/user_info_log.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_log_info.h"
#include "data/tables/leagues.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/skills.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

using Modules::Streams::Core::Streams;
using Context = UserInfoPushContext;

// The setters share one signature, field then value, so that CB_PUSH_FIELD can take any of them by
// name. IntValue also reads numeric strings: "2" gives 2.
void SetInt(Platform::Reactive::ReactiveProperty<std::int32_t>& field, const Amf& value) {
    field.SetValue(value.IntValue());
}
// The server counts from 1, the client from 0; wrapping, as INT32_MIN - 1 must not be undefined.
void SetIndex(Platform::Reactive::ReactiveProperty<std::int32_t>& field, const Amf& value) {
    // 1 becomes 0 and 0 becomes -1, which selects no deck. INT32_MIN wraps round to INT32_MAX.
    field.SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.IntValue()) - 1u));
}
// The server sends flags as integers: non-zero is true.
void SetFlag(Platform::Reactive::ReactiveProperty<bool>& field, const Amf& value) {
    field.SetValue(value.IntValue() != 0);
}
void SetTime(Platform::Reactive::ReactiveProperty<Platform::DateTime>& field, const Amf& value) {
    field.SetValue(UnixTimeOrMin(value.IntValue()));
}
// Reading a double lets a number too large for 32 bits reach UnixTimeOrMin, which turns one beyond
// the calendar, such as 1e300, into the default DateTime.
void SetPreciseTime(Platform::Reactive::ReactiveProperty<Platform::DateTime>& field, const Amf& value) {
    field.SetValue(UnixTimeOrMin(value.DoubleValue()));
}
// Only the keys matter and the values are ignored: {"3": 1, "5": 1} gives 3 and 5. The list is
// cleared before the type check, so a value that is no array leaves it empty instead of keeping
// the old ids.
void SetKeys(std::vector<std::int32_t>& list, const Amf& object) {
    list.clear();
    if (!object.IsArray()) return;
    for (const Amf::Item& item : object)
        if (const auto id = KeyId(item)) list.push_back(*id);
}

// Generates an applier with the signature the table expects, for keys that need a conversion and
// nothing more. Name follows the push key and Field the profile member, and the two may differ:
// Uid writes Id. These appliers raise no stream event, so a key that needs one gets a handwritten
// function.
#define CB_PUSH_FIELD(Name, Setter, Field) \
    void Apply##Name(UserInfo& u, const Amf& v, const Context&) { Setter(u.Field, v); }
CB_PUSH_FIELD(Uid, SetInt, Id)
CB_PUSH_FIELD(IsMusicOn, SetFlag, IsMusicOn)
CB_PUSH_FIELD(IsSoundOn, SetFlag, IsSoundOn)
CB_PUSH_FIELD(TutorialPhaseIndex, SetInt, TutorialPhaseIndex)
CB_PUSH_FIELD(FightsCount, SetInt, FightsCount)
CB_PUSH_FIELD(WinCount, SetInt, WinCount)
CB_PUSH_FIELD(WinStreak, SetInt, WinStreak)
CB_PUSH_FIELD(DefeatStreak, SetInt, DefeatStreak)
CB_PUSH_FIELD(BotId, SetInt, BotId)
CB_PUSH_FIELD(BotLevel, SetInt, BotLevel)
CB_PUSH_FIELD(DailyOffersAdResetTime, SetTime, DailyOffersAdResetTime)
CB_PUSH_FIELD(DailyRewardsId, SetInt, DailyRewardId)
CB_PUSH_FIELD(DailyRewardsIndex, SetIndex, DailyRewardsIndex)
CB_PUSH_FIELD(DailyRewardsTime, SetTime, DailyRewardsTime)
CB_PUSH_FIELD(ForceNextFightWithBot, SetFlag, ForceNextFightWithBot)
CB_PUSH_FIELD(RegisterTime, SetPreciseTime, RegisterTime)
CB_PUSH_FIELD(ChestAdResetTime, SetTime, ChestAdResetTime)
CB_PUSH_FIELD(ChestAdProgress, SetInt, ChestAdProgress)
CB_PUSH_FIELD(PvpVideoCounter, SetInt, PvpVideoCounter)
CB_PUSH_FIELD(PvpTimeLastResetVideoCounter, SetTime, PvpVideoCounterLastResetTime)
CB_PUSH_FIELD(CastleLevel, SetInt, CastleLevel)
CB_PUSH_FIELD(CastleExp, SetInt, CastleExperience)
CB_PUSH_FIELD(PaymentsCount, SetInt, TotalPaymentsCount)
CB_PUSH_FIELD(BattlePassLastSeasonTime, SetTime, BattlePassLastSeasonTime)
CB_PUSH_FIELD(BattlePassLastSeasonId, SetInt, BattlePassLastSeasonId)
CB_PUSH_FIELD(SeasonLastRating, SetInt, SeasonLastRating)
CB_PUSH_FIELD(SeasonLastRatingMax, SetInt, SeasonLastRatingMax)
CB_PUSH_FIELD(SeasonBestRating, SetInt, SeasonBestRating)
CB_PUSH_FIELD(FlawlessFightsCount, SetInt, FlawlessFightsCount)
#undef CB_PUSH_FIELD

void ApplyName(UserInfo& u, const Amf& v, const Context&) { u.Nick.SetValue(v.StringValue()); }

// The index decides which deck is current, so listeners of the cards are told even though no card
// changed. A login push with both the index and the cards raises the event twice, the first time
// before the decks are rebuilt.
void ApplyDeckIndex(UserInfo& u, const Amf& v, const Context&) {
    SetIndex(u.DeckIndex, v);
    Streams::Raise(SyncEvent::CardsUpdated);
}

// The ratings live among the skills. The value is stored as sent, without the base value
// ApplySkills adds, and a "skills" entry for the same code in the same push overwrites it, since
// that key comes later in the table.
void ApplyRating(UserInfo& u, const Amf& v, const Context&) { u.GetSkill(UserInfo::LEAGUE_RATING).SetValue(v.IntValue()); }
void ApplyRatingMax(UserInfo& u, const Amf& v, const Context&) {
    u.GetSkill(UserInfo::LEAGUE_RATING_MAX).SetValue(v.IntValue());
}

// Updates only the currencies the profile already holds and creates none. Currencies the push does
// not list keep their amounts.
void ApplyMoney(UserInfo& u, const Amf& v, const Context&) {
    for (const Amf::Item& item : v) {
        const auto code = KeyId(item);
        // A key that is no id takes the same path as an unknown currency: both end at end(), get a
        // warning and are passed over.
        const auto money = code ? u.Money.find(*code) : u.Money.end();
        if (money == u.Money.end()) {
            Platform::Log::Warning("Profile push money of an unknown currency \"" + std::string(item.Key) + "\"");
            continue;
        }
        const std::int32_t amount = item.Value.IntValue();
        money->second->SetValue(amount);
        // A regenerating currency also keeps the amount the server last sent. "money" precedes
        // "regeneration" in the table, so this is already current when ApplyRegeneration calls
        // UpdateMoneyRegeneration.
        if (const auto regen = u.MoneyRegeneration.find(*code); regen != u.MoneyRegeneration.end())
            regen->second->ServerValue = amount;
    }
}

const ContentTable<ServerData::Cards>* CardsTable(const UserInfo& u) {
    return u.Storage() == nullptr ? nullptr : u.Storage()->Cards();
}

// Owned cards keep their instances, updated in place, since the decks hold the same ones.
void ApplyCards(UserInfo& u, const Amf& cards) {
    // The old list is set aside and the new one filled in the push's order, so a card the push
    // does not list drops out of AvailCards. The clear gives the moved-from vector a defined empty
    // state.
    auto previous = std::move(u.AvailCards);
    u.AvailCards.clear();
    // Hands over the held instance and leaves null in its place, so one instance cannot be given
    // out twice. The search has to step over those nulls, hence the check of c before its id.
    const auto take = [&previous](std::int32_t id) {
        auto found = std::find_if(previous.begin(), previous.end(), [id](const auto& c) { return c && c->CardId == id; });
        if (found == previous.end()) return std::shared_ptr<CardInfo>();
        return std::exchange(*found, nullptr);
    };
    const auto* table = CardsTable(u);
    for (const Amf::Item& item : cards) {
        const auto id = KeyId(item);
        const ServerData::Cards* row = id && table != nullptr ? table->Find(*id) : nullptr;
        // Without a store no row is found, so every card is logged and dropped and the collection
        // ends empty.
        if (row == nullptr) {
            Platform::Log::Error("Card not found! ID: " + std::string(item.Key));
            continue;
        }
        auto card = take(*id);
        if (card == nullptr) card = std::make_shared<CardInfo>(row, *id, 0);
        // Set on reused instances too, so that a kept card points to the row of the present table.
        card->Card = row;
        card->LevelIndex = item.Value.GetInt("level");
        card->Count = item.Value.GetInt("count");
        u.AvailCards.push_back(std::move(card));
    }
}

// Expects AvailCards to be up to date. A deck's index is its position in the push and its key is
// not read: decks "1" and "2" become 0 and 1. A card without a content row is left out and
// shortens the deck, so ids 3, 1, 51 with 51 unknown give a deck of 3 and 1.
void ApplyDecks(UserInfo& u, const Amf& decks) {
    u.Decks.clear();
    const auto* table = CardsTable(u);
    for (const Amf::Item& deckItem : decks) {
        DeckInfo& deck = u.Decks.emplace_back();
        for (const Amf::Item& cardItem : deckItem.Value) {
            const std::int32_t id = cardItem.Value.IntValue();
            const ServerData::Cards* row = table != nullptr ? table->Find(id) : nullptr;
            if (row == nullptr) {
                Platform::Log::Error("Deck card not found! ID: " + cardItem.Value.StringValue());
                continue;
            }
            auto card = u.FindCard(id);
            // A card the collection lacks joins it with no copies, at its rarity's start level or
            // 0 without a rarity. Since it is added at once, another deck naming the same card
            // finds this instance and does not make a second one.
            if (card == nullptr) {
                const auto* rarity = row->Rarity();
                card = std::make_shared<CardInfo>(row, id, rarity == nullptr ? 0 : rarity->StartLevel);
                u.AvailCards.push_back(card);
            }
            deck.Cards.push_back(std::move(card));
        }
    }
}

// Cards without decks: a deck card the push no longer lists stays in the collection with no
// copies, as a deck card the collection lacks does, so decks never hold an unowned card.
void KeepDeckCardsOwned(UserInfo& u) {
    // Cards that ApplyCards kept are still the decks' own instances, so only the dropped ones need
    // work. Each goes back into the collection at once, so when a second deck holds the same card
    // FindCard finds it and it is not added twice.
    for (const DeckInfo& deck : u.Decks) {
        for (const auto& card : deck.Cards) {
            if (u.FindCard(card->CardId) != nullptr) continue;
            card->Count = 0;
            u.AvailCards.push_back(card);
        }
    }
}

// An absent key is false in silence, a wrongly typed one is false with a log line. The walk leaves
// this check to the pair's applier, because one key of the pair can be valid while the other is
// not.
bool ObjectOrSkipped(const Amf& push, std::string_view key) {
    if (!push.ContainsKey(key)) return false;
    if (push[key].IsArray()) return true;
    Platform::Log::Error("Profile push key \"" + std::string(key) + "\" has the wrong type: skipped");
    return false;
}

// Decks hold the collection's own instances, so the cards go first and one event follows both.
void ApplyCardsAndDecks(UserInfo& u, const Amf&, const Context& context) {
    // Each key counts only if it is well formed. Cards alone repair the decks' ownership, decks
    // alone are rebuilt from the held collection, and if neither is usable nothing changes and no
    // event is raised.
    const bool hasCards = ObjectOrSkipped(context.Push, "cards");
    const bool hasDecks = ObjectOrSkipped(context.Push, "decks");
    if (hasCards) ApplyCards(u, context.Push["cards"]);
    if (hasDecks) ApplyDecks(u, context.Push["decks"]);
    if (hasCards && !hasDecks) KeepDeckCardsOwned(u);
    if (hasCards || hasDecks) Streams::Raise(SyncEvent::CardsUpdated);
}

void ApplyLeagueRewardsCollected(UserInfo& u, const Amf& v, const Context&) {
    SetKeys(u.CollectedRatingRewards, v);
    Streams::Raise(SyncEvent::CollectedRatingRewardsUpdated);
}

void ApplyBattlePassRewardCollected(UserInfo& u, const Amf& v, const Context&) {
    SetKeys(u.CollectedBattlePassRewards, v["free"]);
    SetKeys(u.CollectedBattlePassPremiumRewards, v["premium"]);
    Streams::Raise(SyncEvent::CollectedBattlePassRewardsUpdated);
}

// The server sends a skill without its base value, which the content adds here: 20 from the server
// and a base of 100 give 120. Without a store the value is taken as it is. Skills the push does
// not list are untouched.
void ApplySkills(UserInfo& u, const Amf& v, const Context&) {
    std::vector<std::pair<const ServerData::Skill*, std::int32_t>> base;
    if (u.Storage() != nullptr) {
        if (const auto* baseSkills = u.Storage()->BaseSkills()) base = baseSkills->Skills();
    }
    for (const Amf::Item& item : v) {
        // The key is the skill's code, so an entry without one names no skill.
        if (!item.HasKey) continue;
        std::int64_t value = item.Value.IntValue();
        for (const auto& [skill, baseValue] : base)
            if (skill != nullptr && skill->Code == item.Key) value += baseValue;
        // The sum is built in 64 bits and clamped, so INT32_MAX plus a base of 1 stays INT32_MAX
        // instead of overflowing.
        u.GetSkill(item.Key).SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
    }
}

// Sets the start time before asking the profile to update the regeneration, so the update works
// from the new start. It uses the push's own Now, the same moment the daily offers' reset is
// computed from.
void ApplyRegeneration(UserInfo& u, const Amf& v, const Context& context) {
    for (const Amf::Item& item : v["money"]) {
        const auto code = KeyId(item);
        const auto regen = code ? u.MoneyRegeneration.find(*code) : u.MoneyRegeneration.end();
        if (regen == u.MoneyRegeneration.end()) {
            Platform::Log::Warning("Profile push regeneration of an unknown currency \"" + std::string(item.Key) + "\"");
            continue;
        }
        regen->second->StartTime.SetValue(UnixTimeOrMin(item.Value.IntValue()));
        u.UpdateMoneyRegeneration(*code, context.Now);
    }
}

// The push carries the complete set: a cooldown it does not list is gone. Keys that are no ids are
// skipped.
void ApplyLootboxCooldown(UserInfo& u, const Amf& v, const Context&) {
    u.LootboxCooldown.clear();
    for (const Amf::Item& item : v)
        if (const auto id = KeyId(item)) u.LootboxCooldown.Set(*id, UnixTimeOrMin(item.Value.DoubleValue()));
    Streams::Raise(UiEvent::LootboxCooldownUpdated);
}

void ApplyDailyOffers(UserInfo& u, const Amf& v, const Context& context) { u.UpdateDailyOffers(v, context.Now); }

// Calls ReplaceOffers and not UpdateOffers, which would raise the UI event in addition to the sync
// event here.
void ApplyOffers(UserInfo& u, const Amf& v, const Context&) {
    u.ReplaceOffers(v);
    Streams::Raise(SyncEvent::OffersUpdated);
}

void ApplyPurchasedBankItems(UserInfo& u, const Amf& v, const Context&) { u.UpdatePurchasedBankItems(v); }
void ApplyQuests(UserInfo& u, const Amf& v, const Context&) { u.UpdateQuests(v); }

void ApplyQuestTypeResetTime(UserInfo& u, const Amf& v, const Context&) { u.UpdateQuestResetTime(v); }

// The pair is read only with the time, so a push without it keeps the pair.
void ApplyAppRateTime(UserInfo& u, const Amf& v, const Context& context) {
    u.AppRateShown = context.Push.GetInt("appRateShown");
    u.AppRate = context.Push.GetInt("appRate");
    u.AppRateTime = UnixTimeOrMin(v.IntValue());
}

void ApplyBattlePassLastSeasonReward(UserInfo& u, const Amf& v, const Context&) {
    u.UpdateLastBattlePassSeasonReward(v);
}
void ApplyMail(UserInfo& u, const Amf& v, const Context&) { u.UpdateMailBox(v); }
void ApplyBankChests(UserInfo& u, const Amf& v, const Context&) { u.UpdateBankChests(v, false); }

// The grace period goes along because the start of an account deletion arrives among these values,
// as "AccountDeleteStart".
void ApplyValues(UserInfo& u, const Amf& v, const Context& context) {
    u.UpdateKeyValue(v, context.AccountDeletionSeconds);
}

void ApplyFightUsedCardsInfo(UserInfo& u, const Amf& v, const Context&) {
    u.CardsUsage.clear();
    for (const Amf::Item& item : v)
        if (const auto id = KeyId(item)) u.CardsUsage.Set(*id, item.Value.IntValue());
}

using S = UserInfoPushKey::Shape;
// Rows are applied from top to bottom. "money" must stay before "regeneration", and "skills" after
// "rating" decides which of the two wins for the same code. A pair takes a single row, so "decks"
// has none of its own and would be applied twice if it had.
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
    {"botId", S::Scalar, ApplyBotId},
    {"botLevel", S::Scalar, ApplyBotLevel},
    {"dailyOffersAdResetTime", S::Scalar, ApplyDailyOffersAdResetTime},
    {"dailyOffers", S::Object, ApplyDailyOffers},
    {"purchasedBankItems", S::Object, ApplyPurchasedBankItems},
    {"dailyRewardsId", S::Scalar, ApplyDailyRewardsId},
    {"dailyRewardsIndex", S::Scalar, ApplyDailyRewardsIndex},
    {"dailyRewardsTime", S::Scalar, ApplyDailyRewardsTime},
    {"forceNextFightWithBot", S::Scalar, ApplyForceNextFightWithBot},
    {"deckIndex", S::Scalar, ApplyDeckIndex},
    {"rating", S::Scalar, ApplyRating},
    {"ratingMax", S::Scalar, ApplyRatingMax},
    {"money", S::Object, ApplyMoney},
    {"cards", S::ObjectPair, ApplyCardsAndDecks, "decks"},
    {"leagueRewardsCollected", S::Object, ApplyLeagueRewardsCollected},
    {"battlePassRewardCollected", S::Object, ApplyBattlePassRewardCollected},
    {"skills", S::Object, ApplySkills},
    {"regeneration", S::Object, ApplyRegeneration},
    {"lootboxCooldown", S::Object, ApplyLootboxCooldown},
    {"registerTime", S::Scalar, ApplyRegisterTime},
    {"chestAdResetTime", S::Scalar, ApplyChestAdResetTime},
    {"chestAdProgress", S::Scalar, ApplyChestAdProgress},
    {"pvpVideoCounter", S::Scalar, ApplyPvpVideoCounter},
    {"pvpTimeLastResetVideoCounter", S::Scalar, ApplyPvpTimeLastResetVideoCounter},
    {"quests", S::Object, ApplyQuests},
    {"questTypeResetTime", S::Object, ApplyQuestTypeResetTime},
    {"offers", S::Object, ApplyOffers},
    {"castleLevel", S::Scalar, ApplyCastleLevel},
    {"castleExp", S::Scalar, ApplyCastleExp},
    {"appRateTime", S::Scalar, ApplyAppRateTime},
    {"paymentsCount", S::Scalar, ApplyPaymentsCount},
    {"battlePassLastSeasonTime", S::Scalar, ApplyBattlePassLastSeasonTime},
    {"battlePassLastSeasonId", S::Scalar, ApplyBattlePassLastSeasonId},
    {"battlePassLastSeasonReward", S::Object, ApplyBattlePassLastSeasonReward},
    {"mail", S::Object, ApplyMail},
    {"bankChests", S::Object, ApplyBankChests},
    {"values", S::Object, ApplyValues},
    {"seasonLastRating", S::Scalar, ApplySeasonLastRating},
    {"seasonLastRatingMax", S::Scalar, ApplySeasonLastRatingMax},
    {"seasonBestRating", S::Scalar, ApplySeasonBestRating},
    {"flawlessFightsCount", S::Scalar, ApplyFlawlessFightsCount},
    {"fightUsedCardsInfo", S::Object, ApplyFightUsedCardsInfo},
});

}  // namespace

// The array is static, so the span stays valid for the whole run.
std::span<const UserInfoPushKey> UserInfoPushKeys() { return k_Keys; }

// Reads the clock once, so all the keys of a push see the same now. The overload below takes the
// time from its caller.
void ApplyUserInfoPush(UserInfo& user, const Amf& push, std::int32_t accountDeletionSeconds) {
    ApplyUserInfoPush(user, push, accountDeletionSeconds, ORV::Project::ServerTime::UtcNow());
}

// A wrong value costs only its own key and the walk goes on. A push that is no object is refused
// before anything is written, so the profile stays as it was and no parsed line is logged.
void ApplyUserInfoPush(UserInfo& user, const Amf& push, std::int32_t accountDeletionSeconds, Platform::DateTime now) {
    if (!push.IsArray()) {
        Platform::Log::Error("Profile push is no object: skipped");
        return;
    }
    // Holds the push by reference, so it is good only while this call runs and an applier must not
    // keep it.
    const Context context{push, accountDeletionSeconds, now};
    // The views point to the table's string literals, not into the push.
    std::vector<std::string_view> applied;
    for (const UserInfoPushKey& key : k_Keys) {
        if (key.Apply == nullptr) continue;
        // The applier gets the whole push, as neither key alone is its value. The pair is recorded
        // under its first key, so a push with only "decks" is logged as "cards".
        if (key.Expected == S::ObjectPair) {
            if (push.ContainsKey(key.Key) || push.ContainsKey(key.PairedKey)) {
                key.Apply(user, push, context);
                applied.push_back(key.Key);
            }
            continue;
        }
        if (!push.ContainsKey(key.Key)) continue;
        const Amf value = push[key.Key];
        // Compares being an array with having to be one, so it catches both directions: a list
        // sent for "name" and a 5 sent for "values" are skipped. Among scalars the type is not
        // checked, and a "12" for an integer passes.
        if (value.IsArray() != (key.Expected == S::Object)) {
            Platform::Log::Error("Profile push key \"" + std::string(key.Key) + "\" has the wrong type: skipped");
            continue;
        }
        key.Apply(user, value, context);
        applied.push_back(key.Key);
    }
    LogParsedUserInfo(user, applied);
}

// Raises the reward event first, while the local list still holds the rewards, and only then moves
// the list into the profile.
void ApplySeasonEnd(UserInfo& user, const Amf& object) {
    auto rewards = BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", object, user.Storage());
    Streams::Raise(UiEvent::ClientHandlerAddUserBonusList, rewards);
    // Taken before the move below, after which the list's size can no longer be relied on for the
    // log line.
    const auto count = rewards.size();
    user.LastLeagueSeasonReward = std::move(rewards);
    // No grace period and no time are needed, because the two appliers called here do not read the
    // context.
    const Context context{object, 0, {}};
    if (object.ContainsKey("seasonLastRating")) ApplySeasonLastRating(user, object["seasonLastRating"], context);
    if (object.ContainsKey("seasonLastRatingMax"))
        ApplySeasonLastRatingMax(user, object["seasonLastRatingMax"], context);
    const ServerData::Leagues* league = user.LastLeagueSeason();
    Platform::Log::Info("Season end reward received for league " + std::to_string(league == nullptr ? 0 : league->Id) +
                        ". Count " + std::to_string(count));
}

}  // namespace ORV::Data
