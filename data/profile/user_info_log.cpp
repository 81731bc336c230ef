/*
 * Turns a parsed profile into text for the log. LogParsedUserInfo is the entry point and picks the
 * form by build flavour: the whole profile as indented JSON when debugging is enabled, otherwise
 * just the number and names of the keys that were applied. The JSON is built by UserInfoLogText,
 * which reads the profile without changing it and leaves times, cards and keyed containers to the
 * small helpers above it. Members appear in the order in which they are assigned, because the JSON
 * type used here keeps insertion order.
 */
#include "data/profile/user_info_log.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "data/profile/prefs_data_store.h"
#include "data/profile/user_info.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

using Json = nlohmann::ordered_json;

// Gives second precision, for example 2023-11-14T22:13:20Z; any fraction is dropped. The Z is
// written as a plain letter and no zone conversion happens here. The usual result takes 21 bytes
// with its terminator, and snprintf would cut a longer one to fit the buffer.
std::string TimeText(Platform::DateTime time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

Json CardJson(const CardInfo& card) {
    // The library reads a braced list made only of pairs that start with a string as an object,
    // not as an array. The other records below rely on the same rule.
    return Json{{"CardId", card.CardId}, {"Count", card.Count}, {"LevelIndex", card.LevelIndex}};
}

// Works for any container that iterates as key and item; the caller supplies the function that
// renders one item. JSON object keys must be strings, so integer keys are converted. The choice
// has to be made at compile time, since std::to_string does not accept a string key.
template <class Map, class Value>
Json MapJson(const Map& map, Value value) {
    // A default Json is null, so without this an empty container would be logged as null and not
    // as {}.
    Json json = Json::object();
    for (const auto& [key, item] : map) {
        if constexpr (std::is_integral_v<std::decay_t<decltype(key)>>) json[std::to_string(key)] = value(item);
        else json[key] = value(item);
    }
    return json;
}

}  // namespace

std::string UserInfoLogText(const UserInfo& u) {
    // Money and Skills hold pointers to observable values; this reads the current value behind
    // each.
    const auto observed = [](const auto& property) { return property->Value(); };
    Json json;
    json["Id"] = u.Id.Value();
    json["Money"] = MapJson(u.Money, observed);
    json["MoneyRegeneration"] = MapJson(u.MoneyRegeneration, [](const auto& regen) {
        return Json{{"StartTime", TimeText(regen->StartTime.Value())},
                    {"NextAppendTime", TimeText(regen->NextAppendTime.Value())},
                    {"NextAppendValue", regen->NextAppendValue.Value()},
                    {"ServerValue", regen->ServerValue}};
    });
    json["Skills"] = MapJson(u.Skills, observed);
    json["Nick"] = u.Nick.Value();
    Json decks = Json::array();
    for (const DeckInfo& deck : u.Decks) {
        Json cards = Json::array();
        for (const auto& card : deck.Cards) cards.push_back(CardJson(*card));
        decks.push_back(Json{{"Cards", std::move(cards)}});
    }
    json["Decks"] = std::move(decks);
    Json cards = Json::array();
    for (const auto& card : u.AvailCards) cards.push_back(CardJson(*card));
    json["AvailCards"] = std::move(cards);
    json["PurchasedBankItems"] = u.PurchasedBankItems;
    // Pairs each output name with a pointer into the profile, so one loop can write them all. A
    // further integer counter needs only a new row, and the order of rows is the order in the
    // text.
    const std::pair<const char*, const UserInfo::ObservableInt*> counters[] = {
        {"WinCount", &u.WinCount},
        {"FightsCount", &u.FightsCount},
        {"SeasonLastRating", &u.SeasonLastRating},
        {"SeasonLastRatingMax", &u.SeasonLastRatingMax},
        {"SeasonBestRating", &u.SeasonBestRating},
        {"FlawlessFightsCount", &u.FlawlessFightsCount},
        {"TutorialPhaseIndex", &u.TutorialPhaseIndex},
        {"BotId", &u.BotId},
        {"BotLevel", &u.BotLevel},
        {"WinStreak", &u.WinStreak},
        {"DefeatStreak", &u.DefeatStreak},
        {"DeckIndex", &u.DeckIndex},
        {"TotalPaymentsCount", &u.TotalPaymentsCount},
        {"DailyRewardId", &u.DailyRewardId},
        {"DailyRewardsIndex", &u.DailyRewardsIndex},
        {"ChestAdProgress", &u.ChestAdProgress},
        {"PvpVideoCounter", &u.PvpVideoCounter},
        {"CastleLevel", &u.CastleLevel},
        {"CastleExperience", &u.CastleExperience},
        {"BattlePassLastSeasonId", &u.BattlePassLastSeasonId}};
    for (const auto& [name, counter] : counters) json[name] = counter->Value();
    json["IsMusicOn"] = u.IsMusicOn.Value();
    json["IsSoundOn"] = u.IsSoundOn.Value();
    json["ForceNextFightWithBot"] = u.ForceNextFightWithBot.Value();
    json["CollectedRatingRewards"] = u.CollectedRatingRewards;
    json["CollectedBattlePassRewards"] = u.CollectedBattlePassRewards;
    json["CollectedBattlePassPremiumRewards"] = u.CollectedBattlePassPremiumRewards;
    // TimeText itself serves as the item function, as the items are plain times and not
    // observables.
    json["LootboxCooldown"] = MapJson(u.LootboxCooldown, TimeText);
    json["AppRateShown"] = u.AppRateShown;
    json["AppRate"] = u.AppRate;
    json["AppRateTime"] = TimeText(u.AppRateTime);
    // The store writes its data as JSON text. Parsing it again nests it as real members, where
    // adding the text directly would give one long escaped string. The last argument turns
    // exceptions off, so text that does not parse yields a discarded value and the rest of the
    // profile is still logged.
    json["PrefsData"] = Json::parse(PrefsDataStore::Write(u.PrefsData), nullptr, false);
    const std::pair<const char*, const UserInfo::ObservableTime*> times[] = {
        {"DailyOffersAdResetTime", &u.DailyOffersAdResetTime},
        {"DailyOffersResetTime", &u.DailyOffersResetTime},
        {"DailyRewardsTime", &u.DailyRewardsTime},
        {"RegisterTime", &u.RegisterTime},
        {"ChestAdResetTime", &u.ChestAdResetTime},
        {"PvpVideoCounterLastResetTime", &u.PvpVideoCounterLastResetTime},
        {"BattlePassLastSeasonTime", &u.BattlePassLastSeasonTime}};
    for (const auto& [name, time] : times) json[name] = TimeText(time->Value());
    // Quests are held by value, unlike offers and chests, and their status is logged as the number
    // behind the enum.
    json["Quests"] = MapJson(u.Quests, [](const QuestInfo& quest) {
        return Json{{"Goal", quest.Goal},
                    {"Status", static_cast<std::int32_t>(quest.Status)},
                    {"Value", quest.Value},
                    {"Rerolled", quest.Rerolled},
                    {"IsDeleted", quest.IsDeleted}};
    });
    json["Offers"] = MapJson(u.Offers, [](const std::shared_ptr<OfferInfo>& offer) {
        Json state{{"OfferId", offer->OfferId},
                   {"Cooldown", TimeText(offer->Cooldown)},
                   {"Duration", TimeText(offer->Duration)}};
        // The view count and time exist only on the derived type, so these two members are present
        // for video offers and absent for the others.
        if (const auto* ad = dynamic_cast<const AdOfferInfo*>(offer.get())) {
            state["AdCount"] = ad->AdCount;
            state["AdUpdateTime"] = TimeText(ad->AdUpdateTime);
        }
        return state;
    });
    json["KeyValue"] = MapJson(u.KeyValue, [](const std::string& text) { return text; });
    json["CardsUsage"] = MapJson(u.CardsUsage, [](std::int32_t count) { return count; });
    json["BattlePassLastSeasonsRewards"] = u.BattlePassLastSeasonsRewards;
    json["LastVideoErrorStatSentTime"] = TimeText(u.LastVideoErrorStatSentTime);
    json["LastPingsUpdateTime"] = TimeText(u.LastPingsUpdateTime);
    json["BankLootboxesInProgress"] = MapJson(u.BankLootboxesInProgress, [](const auto& chest) {
        return Json{{"Id", chest->Id},
                    {"Type", std::string(BankLootboxInfo::ChestTypeName(chest->Type))},
                    {"GenerationTime", TimeText(chest->GenerationTime)},
                    {"LeftReplaceAttempts", chest->LeftReplaceAttempts},
                    {"IsPurchasedNow", chest->IsPurchasedNow}};
    });
    json["AccountDeletionTime"] = TimeText(u.AccountDeletionTime);
    // Texts from the server may hold any bytes: replaced rather than thrown on.
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Outside debug builds no profile values are written. Two applied keys, money and offers, give
// "parsed UserInfo: 2 keys applied (money, offers)"; an empty list gives "0 keys applied ()".
void LogParsedUserInfo(const UserInfo& user, std::span<const std::string_view> appliedKeys, Project::FlavourType flavour) {
    // The full text is built only inside this branch, so other flavours do not pay for serializing
    // the whole profile.
    if (Project::BuildConfig::IsDebugEnabled(flavour)) {
        Platform::Log::Info("parsed UserInfo = " + UserInfoLogText(user));
        return;
    }
    std::string keys;
    for (const std::string_view key : appliedKeys) {
        if (!keys.empty()) keys += ", ";
        keys += key;
    }
    Platform::Log::Info("parsed UserInfo: " + std::to_string(appliedKeys.size()) + " keys applied (" + keys + ")");
}

}  // namespace ORV::Data
