/*
 * Keeps the player's local preferences as one JSON text under a single key. GetPrefsData loads and
 * parses it, and Save writes it and flushes. Parse is all or nothing: a value of the wrong type
 * discards the whole text, while an absent list merely stays unset. Complete fills such gaps with
 * defaults; GetPrefsData does not call it, so that step is the caller's.
 */
#include "data/profile/prefs_data_store.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/text/json_depth.h"

namespace ORV::Data {

namespace {

using Json = nlohmann::json;

// The serializer's own conversions cast out-of-range numbers; stored text is checked instead.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes only JSON integers that fit 32 bits: 2147483648, 5.0 and "5" all throw.
std::int32_t ToInt(const Json& value, const char* name) {
    if (value.is_number_integer()) {
        // The parser holds non-negative integers as unsigned. Read as signed, 18446744073709551615
        // would become -1 and pass the range check.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<std::int32_t>(number);
        } else {
            const auto number = value.get<std::int64_t>();
            if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<std::int32_t>(number);
        }
    }
    throw Unreadable(std::string(name) + " holds " + value.dump() + ", not a 32-bit integer");
}

// Absent and null both read as 0; any other non-integer throws.
std::int32_t IntMember(const Json& json, const char* name) {
    const auto it = json.find(name);
    return it == json.end() || it->is_null() ? 0 : ToInt(*it, name);
}

// Numbers do not stand in for booleans: a stored 1 throws.
bool BoolMember(const Json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw Unreadable(std::string(name) + " is no boolean");
    return it->get<bool>();
}

// Null means absent, which differs from an empty list. The pointer leads into json and is valid
// only as long as json is.
const Json* ArrayMember(const Json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw Unreadable(std::string(name) + " is no list");
    return &*it;
}

// An absent key leaves the list unset, while [] sets it to an empty one; WriteList keeps that
// difference. A bad element throws out of Parse, so a half-read list never reaches the caller.
void ReadList(const Json& json, const char* name, PrefsData::IdList& into) {
    const Json* array = ArrayMember(json, name);
    if (array == nullptr) return;
    into.emplace();
    into->reserve(array->size());
    for (const Json& element : *array) into->push_back(ToInt(element, name));
}

std::vector<FightConfiguratorData::SummonData> ReadSummons(const Json& json, const char* name) {
    std::vector<FightConfiguratorData::SummonData> summons;
    const Json* array = ArrayMember(json, name);
    if (array == nullptr) return summons;
    for (const Json& element : *array) {
        // Looking up a member in a non-object finds nothing, so without this check an element such
        // as 7 would pass as card 0 at level 0.
        if (!element.is_object()) throw Unreadable(std::string(name) + " holds no record");
        FightConfiguratorData::SummonData summon;
        summon.CardId = IntMember(element, "CardId");
        summon.LevelIndex = IntMember(element, "LevelIndex");
        summons.push_back(summon);
    }
    return summons;
}

// Keeps two parallel lists the same length, since entry i of one belongs to entry i of the other.
// Three ids with two values lose the third id; three ids with no value list lose all three. When
// both are unset they stay so, for Complete to fill.
void AlignPair(PrefsData::IdList& ids, PrefsData::IdList& values, const char* idsName, const char* valuesName) {
    if (!ids && !values) return;
    // A list missing beside its partner counts as empty.
    if (!ids) ids.emplace();
    if (!values) values.emplace();
    if (ids->size() == values->size()) return;
    const std::size_t shorter = std::min(ids->size(), values->size());
    Platform::Log::Warning(std::string("Stored preferences: ") + idsName + " has " + std::to_string(ids->size()) +
                           " entries, " + valuesName + " " + std::to_string(values->size()) + "; both cut to " +
                           std::to_string(shorter));
    ids->resize(shorter);
    values->resize(shorter);
}

void WriteList(Json& json, const char* name, const PrefsData::IdList& list) {
    if (list) json[name] = *list;
}

// Starting from Json::array() makes an empty sequence come out as [] and not null. Each summon
// becomes an object because its braces hold only pairs that begin with a string.
Json WriteSummons(const std::vector<FightConfiguratorData::SummonData>& summons) {
    Json array = Json::array();
    for (const auto& summon : summons) array.push_back({{"CardId", summon.CardId}, {"LevelIndex", summon.LevelIndex}});
    return array;
}

}  // namespace

// Fills a local record and returns it only when everything was readable. "{}" is valid and gives
// unset lists, zeros and false flags.
std::optional<PrefsData> PrefsDataStore::Parse(std::string_view text) {
    PrefsData data;
    try {
        // Must come before Json::parse, so that no tree is built from text nested too deeply. This
        // refusal is not logged here, nor is that of a text whose top level is no object.
        if (::Platform::Text::JsonTooDeep(text)) return std::nullopt;
        const Json json = Json::parse(text);
        if (!json.is_object()) return std::nullopt;
        ReadList(json, "HighlightedCardIds", data.HighlightedCardIds);
        ReadList(json, "ViewedCardIds", data.ViewedCardIds);
        ReadList(json, "CardVideoExpanded", data.CardVideoExpanded);
        ReadList(json, "ViewedQuestsIds", data.ViewedQuestsIds);
        ReadList(json, "QuestResetType", data.QuestResetType);
        ReadList(json, "QuestResetTimeByType", data.QuestResetTimeByType);
        ReadList(json, "HighlightedLeagues", data.HighlightedLeagues);
        ReadList(json, "ViewedTipIds", data.ViewedTipIds);
        data.LastHighlightedFightNumber = IntMember(json, "LastHighlightedFightNumber");
        // A language that is not a string makes get throw a Json::exception, which the first
        // handler below turns into no result.
        if (const auto lang = json.find("Lang"); lang != json.end() && !lang->is_null())
            data.Lang = lang->get<std::string>();
        data.BattlePassProgressShown = BoolMember(json, "BattlePassProgressShown");
        data.StorageEmptyWarningShown = BoolMember(json, "StorageEmptyWarningShown");
        data.StorageHasBeenNotEmpty = BoolMember(json, "StorageHasBeenNotEmpty");
        ReadList(json, "OffersDisplayResetTimeId", data.OffersDisplayResetTimeId);
        ReadList(json, "OffersDisplayResetTime", data.OffersDisplayResetTime);
        if (const auto fight = json.find("FightConfiguratorData"); fight != json.end() && !fight->is_null()) {
            // Needed because member lookups on a non-object find nothing: a stored number would
            // otherwise read as an empty set-up.
            if (!fight->is_object()) return std::nullopt;
            FightConfiguratorData setUp;
            setUp.PlayerSummonSequence = ReadSummons(*fight, "PlayerSummonSequence");
            setUp.EnemySummonSequence = ReadSummons(*fight, "EnemySummonSequence");
            setUp.NumCardsInRoundPlayer = IntMember(*fight, "NumCardsInRoundPlayer");
            setUp.NumCardsInRoundEnemy = IntMember(*fight, "NumCardsInRoundEnemy");
            data.FightConfiguratorData = std::move(setUp);
        }
    } catch (const Json::exception& e) {
        Platform::Log::Warning(std::string("Stored preferences unreadable: ") + e.what());
        return std::nullopt;
    } catch (const Unreadable& e) {
        Platform::Log::Warning(std::string("Stored preferences unreadable: ") + e.what());
        return std::nullopt;
    }
    // Runs after all lists are read, as each pair needs both halves.
    AlignPair(data.QuestResetType, data.QuestResetTimeByType, "QuestResetType", "QuestResetTimeByType");
    AlignPair(data.OffersDisplayResetTimeId, data.OffersDisplayResetTime, "OffersDisplayResetTimeId",
              "OffersDisplayResetTime");
    return data;
}

// Unset lists, language and fight set-up get no key, so Parse returns them unset again. Numbers
// and flags are written even at their defaults.
std::string PrefsDataStore::Write(const PrefsData& data) {
    Json json = Json::object();
    WriteList(json, "HighlightedCardIds", data.HighlightedCardIds);
    WriteList(json, "ViewedCardIds", data.ViewedCardIds);
    WriteList(json, "CardVideoExpanded", data.CardVideoExpanded);
    WriteList(json, "ViewedQuestsIds", data.ViewedQuestsIds);
    WriteList(json, "QuestResetType", data.QuestResetType);
    WriteList(json, "QuestResetTimeByType", data.QuestResetTimeByType);
    WriteList(json, "HighlightedLeagues", data.HighlightedLeagues);
    WriteList(json, "ViewedTipIds", data.ViewedTipIds);
    json["LastHighlightedFightNumber"] = data.LastHighlightedFightNumber;
    if (data.Lang) json["Lang"] = *data.Lang;
    json["BattlePassProgressShown"] = data.BattlePassProgressShown;
    json["StorageEmptyWarningShown"] = data.StorageEmptyWarningShown;
    json["StorageHasBeenNotEmpty"] = data.StorageHasBeenNotEmpty;
    WriteList(json, "OffersDisplayResetTimeId", data.OffersDisplayResetTimeId);
    WriteList(json, "OffersDisplayResetTime", data.OffersDisplayResetTime);
    if (data.FightConfiguratorData) {
        const auto& setUp = *data.FightConfiguratorData;
        json["FightConfiguratorData"] = {{"PlayerSummonSequence", WriteSummons(setUp.PlayerSummonSequence)},
                                         {"EnemySummonSequence", WriteSummons(setUp.EnemySummonSequence)},
                                         {"NumCardsInRoundPlayer", setUp.NumCardsInRoundPlayer},
                                         {"NumCardsInRoundEnemy", setUp.NumCardsInRoundEnemy}};
    }
    // Invalid UTF-8 in the language text must not throw while saving.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
    }
    return text;
}

// Gives every unset list and the fight set-up an empty value; what is already set stays, except an
// unsupported language.
void PrefsDataStore::Complete(PrefsData& data, std::string_view systemLanguage) {
    for (PrefsData::IdList* list : {&data.HighlightedLeagues, &data.HighlightedCardIds, &data.ViewedCardIds,
                                    &data.CardVideoExpanded, &data.ViewedQuestsIds, &data.QuestResetTimeByType,
                                    &data.QuestResetType}) {
        if (!*list) list->emplace();
    }
    if (!data.FightConfiguratorData) data.FightConfiguratorData.emplace();
    // The match is exact, so "RU" is replaced too. The system language is taken as given, without
    // the same check.
    if (!data.Lang || (*data.Lang != "ru" && *data.Lang != "en")) data.Lang = std::string(systemLanguage);
    // The times decide for the pair: when they are unset the ids are emptied as well, so the two
    // lists stay parallel.
    if (!data.OffersDisplayResetTime) {
        data.OffersDisplayResetTimeId.emplace();
        data.OffersDisplayResetTime.emplace();
    }
    if (!data.ViewedTipIds) data.ViewedTipIds.emplace();
}

// An absent key and an unreadable text both give no result, so the caller cannot tell them apart.
std::optional<PrefsData> PrefsDataStore::GetPrefsData() const {
    if (!_preferences.HasKey(Key)) return std::nullopt;
    return Parse(_preferences.GetString(Key));
}

// Replaces the whole stored text, so data must hold every preference to keep, not just the changed
// ones. The flush follows SetString so that it covers the new text.
void PrefsDataStore::Save(const PrefsData& data) {
    _preferences.SetString(Key, Write(data));
    _preferences.Save();
}

}  // namespace ORV::Data
