#pragma once
// The client's copy of the player's profile. The shell's profile synchronisation writes it from
// server pushes and local changes; screens, controllers and the battle read it and observe its
// fields. This holds identity, currencies and skills, cards and decks, counters and times, the
// server's key/value store, the local preferences and the server-driven collections (quests,
// offers, mail, chests in progress, end-of-season battle-pass rewards).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/prefs_data.h"
#include "data/profile/bank_lootbox_info.h"
#include "data/profile/card_info.h"
#include "data/profile/daily_offers_state.h"
#include "data/profile/deck_info.h"
#include "data/profile/id_map.h"
#include "data/profile/mail_info.h"
#include "data/profile/money_count.h"
#include "data/profile/money_regeneration_info.h"
#include "data/profile/offer_info.h"
#include "data/profile/quest_info.h"
#include "data/profile/quest_reset_time.h"
#include "platform/reactive/reactive_property.h"
#include "platform/time/date_time.h"

class Amf;

namespace Platform::Random {
class Generator;
}

namespace ServerData {
class Bonus;
class Leagues;
class Money;
}  // namespace ServerData

namespace ORV::Data {

class BonusInfo;
class IProfileRequests;
class PrefsDataStore;
class Storage;

class UserInfo {
public:
    template <class T>
    using Observable = Platform::Reactive::ReactiveProperty<T>;
    using ObservableInt = Observable<std::int32_t>;
    using ObservableTime = Observable<Platform::DateTime>;

    static constexpr std::string_view ACCOUNT_DELETE_START_KEY = "AccountDeleteStart";
    static constexpr std::string_view LEAGUE_RATING = "LEAGUE_RATING";
    static constexpr std::string_view LEAGUE_RATING_MAX = "LEAGUE_RATING_MAX";
    static constexpr std::string_view BATTLE_PASS_SCORES = "BATLLE_PASS_SCORES";
    static constexpr std::string_view BATTLE_PASS_SCORES_CAP = "BATLLE_PASS_SCORES_CAP";
    static constexpr std::string_view BATTLE_PASS_PREMIUM = "BATLLE_PASS_PREMIUM";

    ObservableInt Id;
    // Currency code -> amount. SetStorage replaces the instances: old subscriptions hear nothing.
    std::map<std::int32_t, std::unique_ptr<ObservableInt>> Money;
    std::map<std::int32_t, std::unique_ptr<MoneyRegenerationInfo>> MoneyRegeneration;
    // Skill code -> value; replaced by SetStorage like Money.
    std::map<std::string, std::unique_ptr<ObservableInt>, std::less<>> Skills;
    Observable<std::string> Nick;
    std::vector<DeckInfo> Decks;
    std::vector<std::shared_ptr<CardInfo>> AvailCards;
    std::vector<DailyOffersState> DailyOffers;
    // Bank item ids.
    std::vector<std::int32_t> PurchasedBankItems;
    ObservableInt WinCount;
    ObservableInt FightsCount;
    ObservableInt SeasonLastRating;
    ObservableInt SeasonLastRatingMax;
    ObservableInt SeasonBestRating;
    ObservableInt FlawlessFightsCount;
    Observable<bool> IsMusicOn{true};
    Observable<bool> IsSoundOn{true};
    ObservableInt TutorialPhaseIndex;
    ObservableInt BotId;
    ObservableInt BotLevel;
    ObservableInt WinStreak;
    ObservableInt DefeatStreak;
    Observable<bool> ForceNextFightWithBot{false};
    // Counted from 0; the server counts from 1.
    ObservableInt DeckIndex;
    std::vector<std::int32_t> CollectedRatingRewards;
    std::vector<std::int32_t> CollectedBattlePassRewards;
    std::vector<std::int32_t> CollectedBattlePassPremiumRewards;
    // Chest id -> end of its cooldown.
    IdMap<Platform::DateTime> LootboxCooldown;
    std::int32_t AppRateShown = 0;
    std::int32_t AppRate = 0;
    Platform::DateTime AppRateTime;
    ObservableInt TotalPaymentsCount;
    ORV::Data::PrefsData PrefsData;
    ObservableTime DailyOffersAdResetTime;
    ObservableTime DailyOffersResetTime;
    ObservableInt DailyRewardId;
    ObservableInt DailyRewardsIndex;
    ObservableTime DailyRewardsTime;
    ObservableTime RegisterTime;
    ObservableTime ChestAdResetTime;
    ObservableInt ChestAdProgress;
    ObservableInt PvpVideoCounter;
    ObservableTime PvpVideoCounterLastResetTime;
    IdMap<QuestInfo> Quests;
    // Offer id -> state; an AdOfferInfo for offers of the video kind.
    IdMap<std::shared_ptr<OfferInfo>> Offers;
    // One quest type id per kind, from the content.
    std::map<QuestInfo::QuestTypeE, std::int32_t> QuestTypeToId;
    // The server's free key/value store, in key order.
    std::map<std::string, std::string, std::less<>> KeyValue;
    // Card id -> times used in fights.
    IdMap<std::int32_t> CardsUsage;
    std::vector<std::shared_ptr<MailInfo>> MailBox;
    ObservableInt CastleLevel;
    ObservableInt CastleExperience;
    ObservableTime BattlePassLastSeasonTime;
    ObservableInt BattlePassLastSeasonId;
    // A stack of pending end-of-season amounts.
    std::vector<std::int32_t> BattlePassLastSeasonsRewards;
    Platform::DateTime LastVideoErrorStatSentTime;
    Platform::DateTime LastPingsUpdateTime;
    // The rewards of the last season end, until the season reward screen has shown them.
    std::optional<std::vector<std::shared_ptr<const BonusInfo>>> LastLeagueSeasonReward;
    IdMap<std::shared_ptr<BankLootboxInfo>> BankLootboxesInProgress;
    // Minimum time while no account deletion is pending.
    Platform::DateTime AccountDeletionTime;

    // ---- Life cycle ----

    // Stored preferences replace the empty record when readable; then the missing parts are
    // created, the language is settled and the season reward stack emptied.
    void Initialize(const IPrefsDataReader* prefs, std::string_view systemLanguage);
    // Where SavePrefs writes; a profile without one (a bot's, a test's) saves nothing.
    void SetPrefsStore(std::shared_ptr<PrefsDataStore> store) { _prefsStore = std::move(store); }
    // Writes PrefsData to the store at once, flushed.
    void SavePrefs();
    // At every content load: currencies at 0 and skills at their base values, as new instances;
    // the quest kinds and the default daily reward from the new store.
    void SetStorage(ORV::Data::Storage* storage);
    // The current store's tables were updated in place (SetStorage with the same store rebuilds
    // only the currencies and skills): everything is rebuilt as for a new store, the quest kinds
    // included.
    void StorageContentsChanged();
    ORV::Data::Storage* Storage() const { return _storage; }
    void UpdateFromStorage();
    // A fresh local profile with a random id from 1000 to 9999.
    void Reset(Platform::Random::Generator& random);

    // ---- Computed ----

    // Lookups that require the entry (std::out_of_range otherwise): SetStorage creates them.
    ObservableInt& Gems() const { return *Money.at(1); }
    ObservableInt& Gold() const { return *Money.at(2); }
    ObservableInt& Tokens() const { return *Money.at(3); }
    ObservableInt& Rating() const { return SkillAt(LEAGUE_RATING); }
    ObservableInt& RatingMax() const { return SkillAt(LEAGUE_RATING_MAX); }
    ObservableInt& BattlePassScores() const { return SkillAt(BATTLE_PASS_SCORES); }
    ObservableInt& BattlePassScoresCap() const { return SkillAt(BATTLE_PASS_SCORES_CAP); }
    ObservableInt& HasPremium() const { return SkillAt(BATTLE_PASS_PREMIUM); }
    bool WithPremium() const { return HasPremium().Value() > 0; }
    // False without a store or battle-pass settings.
    bool IsHardTutorialComplete() const;
    // The current deck, or none (with a warning) when DeckIndex is outside Decks.
    const DeckInfo* Deck() const;
    // The league that SeasonLastRatingMax reaches; null without a store or leagues.
    const ServerData::Leagues* LastLeagueSeason() const;

    // ---- Card view state (in PrefsData; raise SaveUserPrefs only when something changed) ----

    void SetCardVideoExpanded(std::int32_t cardId, bool isExpanded);
    bool GetCardVideoExpanded(std::int32_t cardId) const;
    void MarkAsViewed(std::int32_t cardId, bool isViewed);
    bool IsMarkedAsViewed(std::int32_t cardId) const;
    void MarkTipAsViewed(std::int32_t tipId);
    bool IsTipViewed(std::int32_t tipId) const;

    // ---- Cards and currencies ----

    bool HasCard(std::int32_t cardId) const;
    bool HasCard(const CardInfo* cardInfo) const { return cardInfo != nullptr && HasCard(cardInfo->CardId); }
    std::shared_ptr<CardInfo> FindCard(std::int32_t cardId) const;
    // A missing skill is created at 0 and kept.
    ObservableInt& GetSkill(std::string_view code);
    // A code that Money lacks is ignored.
    void AddMoney(const MoneyCount& money);
    // Never below 0; a code that Money lacks is ignored.
    void SpendMoney(const MoneyCount& money);
    // False for a price in a currency that Money lacks (or a price without data).
    bool IsMoneyEnough(const ServerData::Money& price) const;
    // max(0, requested - owned); 0 for an unknown code.
    std::int32_t GetNotEnoughMoney(std::int32_t code, std::int32_t requested) const;
    // An owned card only gains the count; a new one is marked new with its video expanded and
    // joins every deck shorter than the deck size. CardsUpdated is raised last either way.
    void AddCard(std::shared_ptr<CardInfo> cardInfo);

    // ---- Rewards applied on the client ----

    // Money and cards are added and skills changed at once; chests, nested reward tables and
    // battle-pass points come back with the server's push.
    void GiveBonus(const ServerData::Bonus& bonus);
    // The reward, then its compensation for cards over the cap.
    void GiveBonusInfo(const BonusInfo& bonusInfo);
    void GiveBonusInfoList(const std::vector<std::shared_ptr<const BonusInfo>>& list);

    // ---- Currency regeneration ----

    // Each frame: a regenerating currency whose next step is due grows from the server's amount
    // by the steps elapsed since the regeneration start, up to the cap skill's value.
    void Tick(Platform::DateTime now);
    // One currency's amount recomputed from the server's schedule and its step after now (the
    // push reader calls it once the server has named the regeneration start).
    void UpdateMoneyRegeneration(std::int32_t code, Platform::DateTime now);

    // ---- Server key/value store ----

    // Makes KeyValue equal to the server's "values" object, then derives the deletion time with
    // the content's grace period in seconds.
    void UpdateKeyValue(const Amf& values, std::int32_t accountDeletionSeconds);
    void UpdateAccountDeletionTime(std::int32_t accountDeletionSeconds);

    // ---- Castle and cooldowns (0 or false without the settings) ----

    std::int32_t GetCastleLevelCapExperience() const;
    bool MaxCastleLevelReached() const;
    bool CanSendVideoErrorStat(Platform::DateTime now) const;
    bool CanUpdatePings(Platform::DateTime now) const;

    // ---- Collections refilled from the server ----

    void UpdatePurchasedBankItems(const Amf& object);
    // Replaces the daily offers, computes their next reset from now and raises DailyOffersUpdated.
    void UpdateDailyOffers(const Amf& object, Platform::DateTime now);
    // An unbought daily offer whose offer costs nothing in game currency.
    bool HasFreeOffer() const;
    // ReplaceOffers, then UiEvent.OffersUpdated (replies); the push reader raises its own event.
    void UpdateOffers(const Amf& object);
    // Refills Offers without an event; ids the offers table lacks are skipped.
    void ReplaceOffers(const Amf& object);
    // Slot (0 to 3) -> the first live offer of that group; only slots that have one.
    std::map<std::int32_t, std::shared_ptr<OfferInfo>> GetCurrentOffersList(Platform::DateTime now) const;
    void UpdateQuests(const Amf& object);
    void UpdateMailBox(const Amf& object);
    void UpdateBankChests(const Amf& object, bool isPurchasedNow);
    // The first chest of the Choice or Replace type, else none.
    std::shared_ptr<BankLootboxInfo> GetLootboxToShow() const;
    std::shared_ptr<BankLootboxInfo> GetLuckLootbox() const;
    // No fortune chest, or one generated on another day than now's.
    bool NeedUpdateFortuneLootbox(Platform::DateTime now) const;
    // Asks the server to start the fortune chest of the bank item; its reply's chests replace
    // the chests in progress and the callback (when given) gets the fortune chest, when there is
    // one. Nothing happens on an error, nor without requests.
    void UpdateLuckLootbox(std::int32_t bankItemId, std::function<void(std::shared_ptr<BankLootboxInfo>)> callback);
    // The server requests the profile sends; they outlive the profile's requests in flight.
    void SetRequests(IProfileRequests* requests) { _requests = requests; }

    // Takes the announced reset times (quest type id -> unix seconds) that are new or later; the
    // quests of a daily type that moved on count as new again.
    void UpdateQuestResetTime(const Amf& object);
    // The next reset of the kind's quests; the maximum time (never) for a kind without a quest
    // type or a type without weekdays.
    Platform::DateTime GetQuestsUpdateTime(QuestInfo::QuestTypeE type, Platform::DateTime now);
    // In list order: all for Any, else those of daily or of other types.
    std::vector<const QuestInfo*> GetQuests(QuestInfo::QuestTypeE type) const;
    int NewQuestsNumber(QuestInfo::QuestTypeE type) const;
    // Premium quests count only with the battle-pass premium.
    int CompleteQuestsNumber(QuestInfo::QuestTypeE type) const;
    bool HasAdQuestAvailable(QuestInfo::QuestTypeE type) const;
    bool IsQuestViewed(std::int32_t questId) const;
    void MarkQuestAsViewed(std::int32_t questId);
    void RemoveQuestFromViewed(std::int32_t questId, bool allowSave);
    // Snapshot of every quest's progress, taken when a battle starts.
    void PushQuestsState();
    // Quests, in list order, that advanced since the snapshot.
    std::vector<std::int32_t> GetQuestsProgress() const;

    void UpdateLastBattlePassSeasonReward(const Amf& object);
    std::int32_t GetLastBattlePassSeasonRewardValue() const;
    bool HasLastBattlePassSeasonReward() const { return GetLastBattlePassSeasonRewardValue() > 0; }
    void ClaimBattlePassReward();

private:
    ObservableInt& SkillAt(std::string_view code) const;

    ORV::Data::Storage* _storage = nullptr;
    IProfileRequests* _requests = nullptr;
    std::shared_ptr<PrefsDataStore> _prefsStore;
    QuestResetTime _questResetTime;
    std::map<std::int32_t, std::int32_t> _pushedQuestsProgress;
};

}  // namespace ORV::Data
