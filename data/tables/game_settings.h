/*
 * Declares four settings rows whose members are tied to their keys in the content data by
 * Fields(). Numbers start at zero, flags at false and lists empty, and the constructors give the
 * nested records an empty object. Links to cards, bots, skills, leagues and daily rewards are
 * stored as ids or codes in members with a leading underscore; the accessor of the same name
 * without it returns the row.
 */
#pragma once
// The single rows that tune the battle, matchmaking, the relay rooms, the rate-us window and touch
// gestures. Nothing here computes; the readers take the fields as they are. The duel and co-op
// pairs (shop limit, boosts, abort timers) are picked by the fight mode.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_intervals.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "data/tables/leagues.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/pending_rows.h"
#include "data/tables/skills.h"

namespace ServerData {

// A new setting needs two edits, the member and its entry in Fields(), and the helper there must
// fit the member's type: Int for std::int32_t, Real for float, Flag for bool, Nested for a single
// record and Records for a list.
class GameSettings final : public ORV::Data::ContentRow<GameSettings> {
public:
    // A card and a count. Its Fields() has no Id, so an entry is known only by its card or by its
    // place in Mobs.
    class MobData final : public ORV::Data::ContentRow<MobData> {
    public:
        static constexpr std::string_view Name = "MobData";
        ORV::Data::IdRef<Cards> _Card;
        std::int32_t Count = 0;
        const Cards* Card() const { return _Card.Get(*this, "Card"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            // Ref() takes three texts: the member as declared, the name without the underscore and
            // the data key. Int() and the other plain helpers take two, since their member has one
            // name.
            return MakeFields(Ref("_Card", "Card", "card", &MobData::_Card), Int("Count", "count", &MobData::Count));
        }
    };
    // One round of a co-op battle.
    class RoundInfo final : public ORV::Data::ContentRow<RoundInfo> {
    public:
        static constexpr std::string_view Name = "RoundInfo";
        // The record has no round number, so a round is told apart only by its place in
        // TeamModeRounds. Reordering that list changes which round gets which values.
        std::int32_t StartSummons = 0;
        std::int32_t WinSummons = 0;
        std::int32_t DefeatSummons = 0;
        std::int32_t CastleHp = 0;
        float PreparationTimer = 0;
        float FightTimer = 0;
        float RoundMod = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("StartSummons", "startSummons", &RoundInfo::StartSummons),
                              Int("WinSummons", "winSummons", &RoundInfo::WinSummons),
                              Int("DefeatSummons", "defeatSummons", &RoundInfo::DefeatSummons),
                              Int("CastleHp", "castleHp", &RoundInfo::CastleHp),
                              Real("PreparationTimer", "preparationTimer", &RoundInfo::PreparationTimer),
                              Real("FightTimer", "fightTimer", &RoundInfo::FightTimer),
                              Real("RoundMod", "roundMod", &RoundInfo::RoundMod));
        }
    };

    // Rows with a table of their own declare Table; the records nested in them, such as MobData
    // and RoundInfo, have only a Name.
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::GameSettings;
    static constexpr std::string_view Name = "GameSettings";
    // Makes the empty records the shared_ptr members start with (in the source file).
    GameSettings();
    std::int32_t DeckSize = 0;
    // Linked by the skill's Code and not by its row id, unlike the bot and league links in this
    // class, so the data must carry the code.
    ORV::Data::CodeRef<Skill, &Skill::Code> _SkillLeagueRatingMax;
    std::int32_t DeckCount = 0;
    ORV::Data::IdRef<BotLevels> _DefaultBotLevel;
    ORV::Data::IdRef<Bot> _DefaultBot;
    std::int32_t JoinAttemptsLimit = 0;
    float RoomWaitingTime = 0;
    ORV::Data::CodeRef<Skill, &Skill::Code> _SkillLeagueRating;
    std::int32_t MaxRoundsCount = 0;
    std::int32_t WinRoundsCount = 0;
    // The elements are shared and const: a copy of the row points to the same mob records, and a
    // reader cannot change them through the list.
    std::vector<std::shared_ptr<const MobData>> Mobs;
    // The duel half of a pair; CoopBattleShopLimit further down is the co-op half. Both have
    // Battle in their name, so the Coop prefix is what tells them apart.
    std::int32_t BattleShopLimit = 0;
    float DragOffset = 0;
    std::int32_t SquadRowsCount = 0;
    float PrepareTimerAlertSeconds = 0;
    float CardInfoLongTapDelay = 0;
    float RollWeightDivider = 0;
    // An interval of whole numbers, while BotThinkingTime further down is one of floats.
    std::shared_ptr<const IntInterval> BotFightUndoDelay;
    float SwipeDuration = 0;
    std::int32_t SameUnitsLimit = 0;
    float UnitsVerticalOffset = 0;
    std::int32_t HpInCell = 0;
    float EmptyBattlefieldTimer = 0;
    // A boost is a timer and a factor that belong together, and there are four such pairs:
    // BattleBoost, BattleFinalBoost, CoopBoost and CoopFinalBoost. Without data a factor is 0 and
    // not 1, so multiplying by it turns 10 into 0 instead of leaving it alone.
    float BattleBoostTimer = 0;
    float BattleBoostFactor = 0;
    std::int32_t BattleCollapseLimit = 0;
    std::int32_t PvpDailyVideoLimit = 0;
    std::int32_t FightsWithoutAds = 0;
    std::vector<std::shared_ptr<const RoundInfo>> TeamModeRounds;
    bool DisableTeammateField = false;
    std::int32_t CoopBattleShopLimit = 0;
    std::int32_t PingsLimit = 0;
    // The constructor has to make this record as well; a shared_ptr member left out of it would
    // start null.
    std::shared_ptr<const FloatInterval> BotThinkingTime;
    float MasterPingInterval = 0;
    // The member and its key in Fields() share this spelling. The key text has to stay as the data
    // writes it, even if the member is renamed.
    float RttTreshold = 0;
    // Its data key begins with another word than the member does, so a search for the member's
    // name does not lead to the key.
    float RelayRttTreshold = 0;
    float CoopBoostTimer = 0;
    float CoopBoostFactor = 0;
    ORV::Data::IdRef<Leagues> _MinUnlockLeague;
    std::int32_t RateWindowRating = 0;
    std::int32_t RateWindowCooldown = 0;
    std::int32_t RateWindowCountShow = 0;
    float BattleFinalBoostTimer = 0;
    float BattleFinalBoostFactor = 0;
    float CoopFinalBoostTimer = 0;
    float CoopFinalBoostFactor = 0;
    float KeepAliveInBackground = 0;
    std::int32_t DisconnectTimeout = 0;
    float BattleCryTimer = 0;
    std::int32_t HighlightFightsCount = 0;
    // Despite the ending Id this is a link like the others: DefaultDailyRewardId() returns the
    // DailyRewards row, not a number.
    ORV::Data::IdRef<DailyRewards> _DefaultDailyRewardId;
    // A plain number, with no link type and no accessor: nothing here looks up a row for it.
    std::int32_t PlaytestPresetId = 0;
    // Off until the data turns it on. The four abort timers below hold their values independently
    // of it, so a reader has to check the flag as well as the timer.
    bool EnableAbortSystem = false;
    float BattleAbortWaitForDamageTimer = 0;
    float CoopAbortWaitForDamageTimer = 0;
    float BattleAbortNoUnitsTimer = 0;
    float CoopAbortNoUnitsTimer = 0;
    bool ShowSocialSubscribeButton = false;

    // Code links are resolved with the row alone, while id links also pass the accessor's name as
    // text; keep that text in step when renaming one.
    const Skill* SkillLeagueRatingMax() const { return _SkillLeagueRatingMax.Get(*this); }
    const BotLevels* DefaultBotLevel() const { return _DefaultBotLevel.Get(*this, "DefaultBotLevel"); }
    const Bot* DefaultBot() const { return _DefaultBot.Get(*this, "DefaultBot"); }
    const Skill* SkillLeagueRating() const { return _SkillLeagueRating.Get(*this); }
    const Leagues* MinUnlockLeague() const { return _MinUnlockLeague.Get(*this, "MinUnlockLeague"); }
    const DailyRewards* DefaultDailyRewardId() const { return _DefaultDailyRewardId.Get(*this, "DefaultDailyRewardId"); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The list is built from pointers to members, so it exists without any row and holds no
        // values. Two keys are not simply the member's name with a small first letter: those of
        // RelayRttTreshold and ShowSocialSubscribeButton.
        return MakeFields(Int("Id", "id", &GameSettings::Id),
                          Int("DeckSize", "deckSize", &GameSettings::DeckSize),
                          CodeRefTo("_SkillLeagueRatingMax", "SkillLeagueRatingMax", "skillLeagueRatingMax", &GameSettings::_SkillLeagueRatingMax),
                          Int("DeckCount", "deckCount", &GameSettings::DeckCount),
                          Ref("_DefaultBotLevel", "DefaultBotLevel", "defaultBotLevel", &GameSettings::_DefaultBotLevel),
                          Ref("_DefaultBot", "DefaultBot", "defaultBot", &GameSettings::_DefaultBot),
                          Int("JoinAttemptsLimit", "joinAttemptsLimit", &GameSettings::JoinAttemptsLimit),
                          Real("RoomWaitingTime", "roomWaitingTime", &GameSettings::RoomWaitingTime),
                          CodeRefTo("_SkillLeagueRating", "SkillLeagueRating", "skillLeagueRating", &GameSettings::_SkillLeagueRating),
                          Int("MaxRoundsCount", "maxRoundsCount", &GameSettings::MaxRoundsCount),
                          Int("WinRoundsCount", "winRoundsCount", &GameSettings::WinRoundsCount),
                          Records("Mobs", "mobs", &GameSettings::Mobs),
                          Int("BattleShopLimit", "battleShopLimit", &GameSettings::BattleShopLimit),
                          Real("DragOffset", "dragOffset", &GameSettings::DragOffset),
                          Int("SquadRowsCount", "squadRowsCount", &GameSettings::SquadRowsCount),
                          Real("PrepareTimerAlertSeconds", "prepareTimerAlertSeconds", &GameSettings::PrepareTimerAlertSeconds),
                          Real("CardInfoLongTapDelay", "cardInfoLongTapDelay", &GameSettings::CardInfoLongTapDelay),
                          Real("RollWeightDivider", "rollWeightDivider", &GameSettings::RollWeightDivider),
                          Nested("BotFightUndoDelay", "botFightUndoDelay", &GameSettings::BotFightUndoDelay),
                          Real("SwipeDuration", "swipeDuration", &GameSettings::SwipeDuration),
                          Int("SameUnitsLimit", "sameUnitsLimit", &GameSettings::SameUnitsLimit),
                          Real("UnitsVerticalOffset", "unitsVerticalOffset", &GameSettings::UnitsVerticalOffset),
                          Int("HpInCell", "hpInCell", &GameSettings::HpInCell),
                          Real("EmptyBattlefieldTimer", "emptyBattlefieldTimer", &GameSettings::EmptyBattlefieldTimer),
                          Real("BattleBoostTimer", "battleBoostTimer", &GameSettings::BattleBoostTimer),
                          Real("BattleBoostFactor", "battleBoostFactor", &GameSettings::BattleBoostFactor),
                          Int("BattleCollapseLimit", "battleCollapseLimit", &GameSettings::BattleCollapseLimit),
                          Int("PvpDailyVideoLimit", "pvpDailyVideoLimit", &GameSettings::PvpDailyVideoLimit),
                          Int("FightsWithoutAds", "fightsWithoutAds", &GameSettings::FightsWithoutAds),
                          Records("TeamModeRounds", "teamModeRounds", &GameSettings::TeamModeRounds),
                          Flag("DisableTeammateField", "disableTeammateField", &GameSettings::DisableTeammateField),
                          Int("CoopBattleShopLimit", "coopBattleShopLimit", &GameSettings::CoopBattleShopLimit),
                          Int("PingsLimit", "pingsLimit", &GameSettings::PingsLimit),
                          Nested("BotThinkingTime", "botThinkingTime", &GameSettings::BotThinkingTime),
                          Real("MasterPingInterval", "masterPingInterval", &GameSettings::MasterPingInterval),
                          Real("RttTreshold", "rttTreshold", &GameSettings::RttTreshold),
                          Real("RelayRttTreshold", "photonRttTreshold", &GameSettings::RelayRttTreshold),
                          Real("CoopBoostTimer", "coopBoostTimer", &GameSettings::CoopBoostTimer),
                          Real("CoopBoostFactor", "coopBoostFactor", &GameSettings::CoopBoostFactor),
                          Ref("_MinUnlockLeague", "MinUnlockLeague", "minUnlockLeague", &GameSettings::_MinUnlockLeague),
                          Int("RateWindowRating", "rateWindowRating", &GameSettings::RateWindowRating),
                          Int("RateWindowCooldown", "rateWindowCooldown", &GameSettings::RateWindowCooldown),
                          Int("RateWindowCountShow", "rateWindowCountShow", &GameSettings::RateWindowCountShow),
                          Real("BattleFinalBoostTimer", "battleFinalBoostTimer", &GameSettings::BattleFinalBoostTimer),
                          Real("BattleFinalBoostFactor", "battleFinalBoostFactor", &GameSettings::BattleFinalBoostFactor),
                          Real("CoopFinalBoostTimer", "coopFinalBoostTimer", &GameSettings::CoopFinalBoostTimer),
                          Real("CoopFinalBoostFactor", "coopFinalBoostFactor", &GameSettings::CoopFinalBoostFactor),
                          Real("KeepAliveInBackground", "keepAliveInBackground", &GameSettings::KeepAliveInBackground),
                          Int("DisconnectTimeout", "disconnectTimeout", &GameSettings::DisconnectTimeout),
                          Real("BattleCryTimer", "battleCryTimer", &GameSettings::BattleCryTimer),
                          Int("HighlightFightsCount", "highlightFightsCount", &GameSettings::HighlightFightsCount),
                          Ref("_DefaultDailyRewardId", "DefaultDailyRewardId", "defaultDailyRewardId", &GameSettings::_DefaultDailyRewardId),
                          Int("PlaytestPresetId", "playtestPresetId", &GameSettings::PlaytestPresetId),
                          Flag("EnableAbortSystem", "enableAbortSystem", &GameSettings::EnableAbortSystem),
                          Real("BattleAbortWaitForDamageTimer", "battleAbortWaitForDamageTimer", &GameSettings::BattleAbortWaitForDamageTimer),
                          Real("CoopAbortWaitForDamageTimer", "coopAbortWaitForDamageTimer", &GameSettings::CoopAbortWaitForDamageTimer),
                          Real("BattleAbortNoUnitsTimer", "battleAbortNoUnitsTimer", &GameSettings::BattleAbortNoUnitsTimer),
                          Real("CoopAbortNoUnitsTimer", "coopAbortNoUnitsTimer", &GameSettings::CoopAbortNoUnitsTimer),
                          Flag("ShowSocialSubscribeButton", "showFacebookSubscribeButton", &GameSettings::ShowSocialSubscribeButton));
    }
};

// Holds the switch for mortal fights next to the units those fights use. RoundUnits can be filled
// while DisableResurrections is off, so its content does not tell whether the switch is on.
class CoreSettings final : public ORV::Data::ContentRow<CoreSettings> {
public:
    // Units per round index in mortal fights; not the application's Settings row.
    class Settings final : public ORV::Data::ContentRow<Settings> {
    public:
        // Unlike RoundInfo, each entry names its round, so search by RoundIndex and not by
        // position: with entries for rounds 1, 2 and 5, round 5 sits at index 2.
        class Row final : public ORV::Data::ContentRow<Row> {
        public:
            static constexpr std::string_view Name = "Row";
            std::int32_t RoundIndex = 0;
            std::int32_t Units = 0;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Int("RoundIndex", "roundIndex", &Row::RoundIndex), Int("Units", "units", &Row::Units));
            }
        };
        static constexpr std::string_view Name = "Settings";
        // Duel and co-op keep separate lists. Either may be empty, and nothing here supplies a
        // value for a round that has no entry.
        std::vector<std::shared_ptr<const Row>> Duel;
        std::vector<std::shared_ptr<const Row>> Coop;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Records("Duel", "duel", &Settings::Duel), Records("Coop", "coop", &Settings::Coop));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CoreSettings;
    static constexpr std::string_view Name = "CoreSettings";
    // Makes the empty records the shared_ptr members start with (in the source file).
    CoreSettings();
    float FallbackTimer = 0;
    // Every fight mortal: no resurrections, units per round from RoundUnits.
    bool DisableResurrections = false;
    // After construction this points to a Settings record with two empty lists, so walking Duel or
    // Coop before any data is read yields no rows instead of going through a null pointer.
    std::shared_ptr<const Settings> RoundUnits;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &CoreSettings::Id), Real("FallbackTimer", "fallbackTimer", &CoreSettings::FallbackTimer),
                          Flag("DisableResurrections", "disableResurrections", &CoreSettings::DisableResurrections),
                          Nested("RoundUnits", "roundUnits", &CoreSettings::RoundUnits));
    }
};

// The two modes are not symmetrical: both have an only-bots flag, but only the duel has a bot
// search time named for it. With DuelBotSearchDuration at 5, the longest whole-second wait is 4.
class MatchSettings final : public ORV::Data::ContentRow<MatchSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::MatchSettings;
    static constexpr std::string_view Name = "MatchSettings";
    // Bot-only matching waits a whole number of seconds below this before the fight.
    std::int32_t DuelBotSearchDuration = 0;
    bool MatchingDuelOnlyBots = false;
    std::int32_t SearchDuration = 0;
    bool MatchingCoopOnlyBots = false;
    // The data key uses a different word from the member here too; changing the key text to match
    // would cut the field off from its data.
    std::int32_t RelayPingsUpdateCooldown = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &MatchSettings::Id),
                          Int("DuelBotSearchDuration", "duelBotSearchDuration", &MatchSettings::DuelBotSearchDuration),
                          Flag("MatchingDuelOnlyBots", "matchingDuelOnlyBots", &MatchSettings::MatchingDuelOnlyBots),
                          Int("SearchDuration", "searchDuration", &MatchSettings::SearchDuration),
                          Flag("MatchingCoopOnlyBots", "matchingCoopOnlyBots", &MatchSettings::MatchingCoopOnlyBots),
                          Int("RelayPingsUpdateCooldown", "photonPingsUpdateCooldown",
                              &MatchSettings::RelayPingsUpdateCooldown));
    }
};

// What the gesture controller counts as a horizontal swipe.
class UiSettings final : public ORV::Data::ContentRow<UiSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::UiSettings;
    static constexpr std::string_view Name = "UiSettings";
    // Only MinSwipeLength is marked as a share of the screen width; do not assume the same unit
    // for this one.
    float MaxSwipeHorizontalOffset = 0;
    float MaxSwipeDuration = 0;
    // Share of the screen width.
    float MinSwipeLength = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // MinSwipeLength holds the share itself and not pixels: 0.25 means a quarter of the width,
        // which is 270 pixels on a screen 1080 pixels wide.
        return MakeFields(Int("Id", "id", &UiSettings::Id),
                          Real("MaxSwipeHorizontalOffset", "maxSwipeHorizontalOffset", &UiSettings::MaxSwipeHorizontalOffset),
                          Real("MaxSwipeDuration", "maxSwipeDuration", &UiSettings::MaxSwipeDuration),
                          Real("MinSwipeLength", "minSwipeLength", &UiSettings::MinSwipeLength));
    }
};

}  // namespace ServerData

// These lines pair one to one with the CB_CONTENT_ROW_INSTANCE lines in the source file, and a new
// row type needs both. The nested records have no lines of their own.
CB_CONTENT_ROW_EXTERN(ServerData::GameSettings);
CB_CONTENT_ROW_EXTERN(ServerData::CoreSettings);
CB_CONTENT_ROW_EXTERN(ServerData::MatchSettings);
CB_CONTENT_ROW_EXTERN(ServerData::UiSettings);
