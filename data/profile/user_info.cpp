/*
 * Keeps the local profile: it builds currencies and skills from the content tables, applies
 * changes to money, cards and preferences, and answers questions about them. SetStorage has to run
 * before the accessors that require an entry, since it creates the entries. The card and tip
 * setters change PrefsData in memory and raise SaveUserPrefs; the write itself goes through
 * SavePrefs. Settings are looked up in the current store at each call, with a fallback when the
 * store or the table is absent.
 */
#include "data/profile/user_info.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/utils/time_utils.h"
#include "data/profile/prefs_data_store.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/money_type.h"
#include "data/tables/battle_pass_settings.h"
#include "data/tables/pending_rows.h"
#include "data/tables/quest_types.h"
#include "data/tables/skills.h"
#include "platform/log/log.h"
#include "platform/random/generator.h"

namespace ORV::Data {

namespace {

using Modules::Streams::Core::Streams;

// Creates the list on the first write. Holds reads an absent list as empty, so a mere query leaves
// the preferences unchanged.
std::vector<std::int32_t>& ListOf(PrefsData::IdList& list) {
    if (!list) list.emplace();
    return *list;
}
bool Holds(const PrefsData::IdList& list, std::int32_t id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}
// Adds or removes one id; true when the list changed.
bool Toggle(PrefsData::IdList& list, std::int32_t id, bool present) {
    // Leaving when the state already matches keeps duplicates out and lets callers skip the save
    // event.
    if (Holds(list, id) == present) return false;
    auto& ids = ListOf(list);
    if (present) ids.push_back(id);
    else ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    return true;
}

}  // namespace

void UserInfo::Initialize(const IPrefsDataReader* prefs, std::string_view systemLanguage) {
    if (prefs != nullptr) {
        if (auto stored = prefs->GetPrefsData()) PrefsData = std::move(*stored);
    }
    // Has to follow the move above, which overwrites the whole record; it also runs when nothing
    // was stored.
    PrefsDataStore::Complete(PrefsData, systemLanguage);
    BattlePassLastSeasonsRewards.clear();
}

void UserInfo::SavePrefs() {
    if (_prefsStore) _prefsStore->Save(PrefsData);
}

void UserInfo::SetStorage(ORV::Data::Storage* storage) {
    if (storage != _storage) {
        _storage = storage;
        UpdateFromStorage();
    }
    // Clearing destroys the observables, so a reference taken earlier from Gems or GetSkill must
    // not be used after this call. With a null store the maps stay empty and those required
    // lookups throw.
    Money.clear();
    MoneyRegeneration.clear();
    Skills.clear();
    if (_storage == nullptr) return;
    if (const auto* moneyTypes = _storage->MoneyTypes()) {
        for (const ServerData::MoneyType& type : *moneyTypes) {
            Money[type.Code] = std::make_unique<ObservableInt>(0);
            auto regeneration = std::make_unique<MoneyRegenerationInfo>();
            // Points into the store's own table, so the row must stay in place until the next
            // SetStorage.
            regeneration->MoneyType = &type;
            MoneyRegeneration[type.Code] = std::move(regeneration);
        }
    }
    if (const auto* skills = _storage->Skills()) {
        std::vector<std::pair<const ServerData::Skill*, std::int32_t>> base;
        if (const auto* baseSkills = _storage->BaseSkills()) base = baseSkills->Skills();
        for (const ServerData::Skill& skill : *skills) {
            std::int32_t value = 0;
            // There is no break, so the last matching base entry wins; a skill without one starts
            // at 0.
            for (const auto& [baseSkill, baseValue] : base)
                if (baseSkill != nullptr && baseSkill->Code == skill.Code) value = baseValue;
            Skills[skill.Code] = std::make_unique<ObservableInt>(value);
        }
    }
    if (const auto* game = _storage->GameSettings()) {
        // Without a default reward, DailyRewardId keeps the value it had.
        if (const auto* reward = game->DefaultDailyRewardId()) DailyRewardId.SetValue(reward->Id);
    }
}

void UserInfo::StorageContentsChanged() {
    ORV::Data::Storage* storage = _storage;
    // SetStorage rebuilds the quest kinds only for a different pointer; clearing it first makes
    // the same store look new.
    _storage = nullptr;
    SetStorage(storage);
}

void UserInfo::UpdateFromStorage() {
    if (_storage == nullptr) return;
    QuestTypeToId.clear();
    const auto* types = _storage->QuestTypes();
    if (types == nullptr) return;
    // One type per kind: a second daily or season type replaces the first, with a warning.
    for (const ServerData::QuestTypes& type : *types) {
        const auto kind = type.IsDaily ? QuestInfo::QuestTypeE::Daily : QuestInfo::QuestTypeE::Season;
        // A failed emplace leaves the old entry in place, so the warning can still name it. With
        // daily types 1 and then 3, it says 3 replaces 1 and the map ends with 3.
        if (const auto [it, added] = QuestTypeToId.emplace(kind, type.Id); !added) {
            Platform::Log::Warning("Quest type " + std::to_string(type.Id) + " replaces " + std::to_string(it->second) +
                                   " of the same kind");
            it->second = type.Id;
        }
    }
}

bool UserInfo::IsHardTutorialComplete() const {
    const auto* settings = _storage == nullptr ? nullptr : _storage->BattlePassSettings();
    return settings != nullptr && TutorialPhaseIndex.Value() >= settings->MinTutorialPhaseIndex;
}

void UserInfo::Reset(Platform::Random::Generator& random) {
    Id.SetValue(random.Range(1000, 10000));
    // Built from the Id set just before: 4821 gives "Player4821".
    Nick.SetValue("Player" + std::to_string(Id.Value()));
    WinCount.SetValue(0);
    FightsCount.SetValue(0);
    WinStreak.SetValue(0);
    DefeatStreak.SetValue(0);
    TutorialPhaseIndex.SetValue(0);
    IsMusicOn.SetValue(true);
    IsSoundOn.SetValue(true);
    ForceNextFightWithBot.SetValue(false);
    Decks.clear();
    AvailCards.clear();
    // One empty deck remains, so index 0 is valid. Currencies, skills and the server's collections
    // are not touched by a reset.
    Decks.emplace_back();
    PrefsData = ORV::Data::PrefsData{};
}

// Throws for an unknown code, where GetSkill would create the entry.
UserInfo::ObservableInt& UserInfo::SkillAt(std::string_view code) const {
    const auto it = Skills.find(code);
    if (it == Skills.end()) throw std::out_of_range("No skill " + std::string(code));
    return *it->second;
}

const DeckInfo* UserInfo::Deck() const {
    const std::int32_t index = DeckIndex.Value();
    if (index < 0 || static_cast<std::size_t>(index) >= Decks.size()) {
        Platform::Log::Warning("No deck at index " + std::to_string(index) + " of " + std::to_string(Decks.size()));
        return nullptr;
    }
    // Points into Decks, so it holds only until that vector changes.
    return &Decks[static_cast<std::size_t>(index)];
}

const ServerData::Leagues* UserInfo::LastLeagueSeason() const {
    return _storage == nullptr ? nullptr : _storage->FindLeagueByRating(SeasonLastRatingMax.Value());
}

void UserInfo::SetCardVideoExpanded(std::int32_t cardId, bool isExpanded) {
    // The list holds the collapsed cards.
    if (Toggle(PrefsData.CardVideoExpanded, cardId, !isExpanded)) Streams::Raise(UiEvent::SaveUserPrefs);
}
// A card missing from the list counts as expanded, which is thus the default for cards the player
// never collapsed.
bool UserInfo::GetCardVideoExpanded(std::int32_t cardId) const { return !Holds(PrefsData.CardVideoExpanded, cardId); }

void UserInfo::MarkAsViewed(std::int32_t cardId, bool isViewed) {
    if (Toggle(PrefsData.ViewedCardIds, cardId, isViewed)) Streams::Raise(UiEvent::SaveUserPrefs);
}
bool UserInfo::IsMarkedAsViewed(std::int32_t cardId) const { return Holds(PrefsData.ViewedCardIds, cardId); }

void UserInfo::MarkTipAsViewed(std::int32_t tipId) {
    if (!Holds(PrefsData.ViewedTipIds, tipId)) ListOf(PrefsData.ViewedTipIds).push_back(tipId);
    // Raised even when the tip was already in the list, unlike for the card setters.
    Streams::Raise(UiEvent::SaveUserPrefs);
}
bool UserInfo::IsTipViewed(std::int32_t tipId) const { return Holds(PrefsData.ViewedTipIds, tipId); }

bool UserInfo::HasCard(std::int32_t cardId) const { return FindCard(cardId) != nullptr; }

// Dereferences each entry, so AvailCards must hold no null; AddCard keeps to this by ignoring a
// null card.
std::shared_ptr<CardInfo> UserInfo::FindCard(std::int32_t cardId) const {
    for (const auto& card : AvailCards)
        if (card->CardId == cardId) return card;
    return nullptr;
}

UserInfo::ObservableInt& UserInfo::GetSkill(std::string_view code) {
    auto it = Skills.find(code);
    if (it == Skills.end()) it = Skills.emplace(std::string(code), std::make_unique<ObservableInt>(0)).first;
    return *it->second;
}

void UserInfo::AddMoney(const MoneyCount& money) {
    const auto it = Money.find(money.Code);
    if (it == Money.end()) return;
    // Summed in 64 bits and then clamped: adding 5 to 2147483647 stays there instead of wrapping
    // to a negative amount.
    const std::int64_t sum = std::int64_t{it->second->Value()} + money.Count.Value();
    it->second->SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void UserInfo::SpendMoney(const MoneyCount& money) {
    const auto it = Money.find(money.Code);
    if (it == Money.end()) return;
    const std::int64_t left = std::int64_t{it->second->Value()} - money.Count.Value();
    // A price above the balance is not refused: 30 owned less 50 gives 0. Callers that must refuse
    // have to ask GetNotEnoughMoney first, which gives 20 here.
    it->second->SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX)));
}

std::int32_t UserInfo::GetNotEnoughMoney(std::int32_t code, std::int32_t requested) const {
    const auto it = Money.find(code);
    if (it == Money.end()) return 0;
    const std::int64_t missing = std::int64_t{requested} - it->second->Value();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(missing, 0, INT32_MAX));
}

void UserInfo::AddCard(std::shared_ptr<CardInfo> cardInfo) {
    if (cardInfo == nullptr) return;
    if (const auto owned = FindCard(cardInfo->CardId)) {
        const std::int64_t count = std::int64_t{owned->Count} + cardInfo->Count;
        owned->Count = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX));
    } else {
        // Clears view state the preferences may still hold for this id, so the card starts
        // expanded and unviewed.
        SetCardVideoExpanded(cardInfo->CardId, true);
        MarkAsViewed(cardInfo->CardId, false);
        const ServerData::GameSettings* game = _storage == nullptr ? nullptr : _storage->GameSettings();
        // Without game settings the size is 0 and no deck takes the card. With size 4, a deck of 3
        // takes it and a deck of 4 does not.
        const std::size_t deckSize = game == nullptr ? 0 : static_cast<std::size_t>(std::max(0, game->DeckSize));
        for (DeckInfo& deck : Decks)
            if (deck.Cards.size() < deckSize) deck.Cards.push_back(cardInfo);
        // The move comes after the loop, which still needs the pointer to fill the decks.
        AvailCards.push_back(std::move(cardInfo));
    }
    Streams::Raise(SyncEvent::CardsUpdated);
}

void UserInfo::UpdateKeyValue(const Amf& values, std::int32_t accountDeletionSeconds) {
    std::map<std::string, std::string, std::less<>> next;
    if (values.IsArray()) {
        for (const Amf::Item& item : values) {
            if (item.HasKey) next[std::string(item.Key)] = item.Value.StringValue();
        }
    }
    // Drops the keys the server no longer sends. With {a:1, b:2} stored and {b:3, c:4} sent, a
    // goes here; below, b becomes 3 and c is added. Values that are not an array leave next empty
    // and so clear the store.
    for (auto it = KeyValue.begin(); it != KeyValue.end();) {
        it = next.contains(it->first) ? std::next(it) : KeyValue.erase(it);
    }
    for (auto& [key, text] : next) {
        const auto it = KeyValue.find(key);
        if (it == KeyValue.end()) KeyValue.emplace(key, std::move(text));
        else if (it->second != text) it->second = std::move(text);
    }
    // Reads KeyValue, so it must come after the update.
    UpdateAccountDeletionTime(accountDeletionSeconds);
}

void UserInfo::UpdateAccountDeletionTime(std::int32_t accountDeletionSeconds) {
    // Set to the minimum first, so each early return and the failed conversion below leave no
    // deletion pending.
    AccountDeletionTime = Platform::DateTime();
    const auto it = KeyValue.find(ACCOUNT_DELETE_START_KEY);
    if (it == KeyValue.end() || it->second.empty()) return;
    const std::string& text = it->second;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) {
        // A text that is no time is no pending request: showing one would alarm the player.
        Platform::Log::Warning("Account deletion request time is no integer: \"" + text + "\"");
        return;
    }
    try {
        // Request time plus grace period: 1700000000 and 86400 give 1700086400. Adding as doubles
        // avoids integer overflow for a huge request time, which then ends in the catch.
        AccountDeletionTime =
            Project::Utils::CreateFromUnixTime(static_cast<double>(seconds) + accountDeletionSeconds);
    } catch (const std::out_of_range&) {
        Platform::Log::Warning("Account deletion request time out of range: " + text);
    }
}

std::int32_t UserInfo::GetCastleLevelCapExperience() const {
    const auto* castle = _storage == nullptr ? nullptr : _storage->CastleSettings();
    if (castle == nullptr || castle->Levels.empty()) return 0;
    // Relies on Levels rising. With experience 10, 30 and 60 for levels 1 to 3, castle level 2
    // gives 30, and a level past the last falls through to 60.
    for (const auto& level : castle->Levels)
        if (level->Level >= CastleLevel.Value()) return level->Exp;
    return castle->Levels.back()->Exp;
}

bool UserInfo::MaxCastleLevelReached() const {
    const auto* castle = _storage == nullptr ? nullptr : _storage->CastleSettings();
    if (castle == nullptr || castle->Levels.empty()) return false;
    // The last entry is taken as the highest level, so this too needs the list in rising order.
    return CastleLevel.Value() >= castle->Levels.back()->Level;
}

bool UserInfo::CanSendVideoErrorStat(Platform::DateTime now) const {
    const auto* stat = _storage == nullptr ? nullptr : _storage->StatSettings();
    const std::int64_t cooldown = stat == nullptr ? 0 : stat->QlikVideoErrorsStatCooldown;
    // With a cooldown of 60, a stat sent at 12:00:00 allows the next from 12:01:00 on. The sent
    // time is not updated here; the caller has to set it.
    return (now - LastVideoErrorStatSentTime).Ticks >= cooldown * Platform::TimeSpan::TicksPerSecond;
}

bool UserInfo::CanUpdatePings(Platform::DateTime now) const {
    const auto* match = _storage == nullptr ? nullptr : _storage->MatchSettings();
    const std::int64_t cooldown = match == nullptr ? 0 : match->RelayPingsUpdateCooldown;
    // The tutorial condition is false without a store, so no pings are due then, although the
    // cooldown falls back to 0.
    return (now - LastPingsUpdateTime).Ticks >= cooldown * Platform::TimeSpan::TicksPerSecond &&
           IsHardTutorialComplete();
}

}  // namespace ORV::Data
