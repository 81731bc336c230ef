// The shipped sample pack read by the local loader, as the desktop client reads it: every table
// of both languages arrives through the manifest, added at once or loaded lazily by Preload,
// without a single warning or error line, and the rows of the application and text tables read
// back as their sources give them.

#include "data/storage/storage_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/battle_tables.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/bonuses.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money_type.h"
#include "data/tables/pending_rows.h"
#include "data/tables/platforms.h"
#include "data/tables/skills.h"
#include "data/tables/effect_cells.h"
#include "data/tables/test_table.h"
#include "data/tables/text_tables.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data;
using Platform::LogLevel;

const std::filesystem::path kPack = std::filesystem::path(CB_ASSETS_DIR) / "Storage";

struct Load {
    const char* Language;
    bool Lazy;
};
constexpr Load kLoads[] = {{"ru", false}, {"ru", true}, {"en", false}, {"en", true}};

std::string Describe(const Load& load) { return std::string(load.Language) + (load.Lazy ? " lazily" : " eagerly"); }

// The pack's store, with every table read (by Preload when lazy); the failures Preload reported
// and the warning and error lines of the whole load go to the out parameters.
std::shared_ptr<Storage> LoadPack(const Load& load, std::vector<std::string>& failures,
                                  std::vector<Platform::LogLine>& complaints) {
    Platform::LogCapture log;
    auto manager = std::make_shared<LocalStorageDataManager>(kPack);
    std::shared_ptr<Storage> storage = manager->CreateStorage(load.Language, load.Lazy);
    Platform::Engine::Routine preload =
        storage->Preload([&](const std::exception& error) { failures.emplace_back(error.what()); });
    while (preload.MoveNext()) {
    }
    for (const Platform::LogLine& line : log.Lines()) {
        if (line.Level != LogLevel::Info) complaints.push_back(line);
    }
    return storage;
}

TEST(ShippedPackStore, EveryTableOfBothLanguagesLoadsWithoutAComplaint) {
    for (const Load& load : kLoads) {
        std::vector<std::string> failures;
        std::vector<Platform::LogLine> complaints;
        const auto storage = LoadPack(load, failures, complaints);
        EXPECT_EQ(failures, std::vector<std::string>{}) << Describe(load);
        for (const Platform::LogLine& line : complaints) ADD_FAILURE() << Describe(load) << ": " << line.Text;
        ASSERT_NE(storage->GetConfigFile() != nullptr, !load.Lazy) << Describe(load);
#define CB_EXPECT_TABLE(Accessor, ...) EXPECT_NE(storage->Accessor(), nullptr) << Describe(load) << " " #Accessor;
        CB_CONTENT_TABLES(CB_EXPECT_TABLE, CB_EXPECT_TABLE)
#undef CB_EXPECT_TABLE
    }
}

TEST(ShippedPackStore, TheDumpLogsEveryTableAsJsonInRegistryOrder) {
    std::vector<std::string> failures;
    std::vector<Platform::LogLine> complaints;
    const auto storage = LoadPack({"en", true}, failures, complaints);
    Platform::LogCapture log;
    storage->Dump();
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), storage->Types().size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string prefix = "[storage] " + std::string(storage->Types()[i].Accessor) + " = ";
        ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        const auto json = nlohmann::json::parse(lines[i].substr(prefix.size()));
        EXPECT_EQ(json.is_object(), true) << lines[i];
    }
    EXPECT_EQ(nlohmann::json::parse(lines[1].substr(lines[1].find('=') + 2))["1"]["Code"], "linux");
}

TEST(ShippedPackStore, TextTablesReadAsTheirSources) {
    struct Texts {
        const char* Language;
        const char* NetworkError;
        const char* Time;
        const char* TwoLines;
    } cases[] = {
        {"ru", "Связь с боем потеряна", "1д 2ч ", "Не удалось сохранить согласие.\nПопробуйте ещё раз."},
        {"en", "The connection to the battle was lost", "1d 2h ", "Your consent could not be saved.\nPlease try again."},
    };
    for (const Texts& c : cases) {
        for (const bool lazy : {false, true}) {
            const Load load{c.Language, lazy};
            std::vector<std::string> failures;
            std::vector<Platform::LogLine> complaints;
            const auto storage = LoadPack(load, failures, complaints);
            EXPECT_EQ(storage->GetBattleErrorDescription(BattleErrorType::ConnectionError), c.NetworkError) << Describe(load);
            EXPECT_EQ(storage->GetFormattedTime(Platform::TimeSpan(1, 2, 3, 0)), c.Time) << Describe(load);
            EXPECT_EQ(storage->GetPhrase("GdprError_PopupDescription"), c.TwoLines) << Describe(load);
            EXPECT_EQ(storage->GetPhrase("BattlePass_tmp_10", "---").find("{0}"), 0u) << Describe(load);

            const auto* languages = storage->Languages();
            ASSERT_NE(languages, nullptr);
            ASSERT_EQ(languages->Ids(), (std::vector<int>{1, 2})) << Describe(load);
            EXPECT_EQ(languages->Find(1)->Language, "ru");
            EXPECT_EQ(languages->Find(2)->Language, "en");
            EXPECT_TRUE(languages->Find(2)->IsReady);
            EXPECT_EQ(storage->LanguageTitles(), (std::vector<std::string>{"Русский", "English"}));
        }
    }
}

TEST(ShippedPackStore, PlatformsSkillsAndSettingsReadAsTheirSources) {
    for (const Load& load : kLoads) {
        std::vector<std::string> failures;
        std::vector<Platform::LogLine> complaints;
        const auto storage = LoadPack(load, failures, complaints);
        const std::string where = Describe(load);

        const ServerData::Platforms* running = storage->GetCurrentPlatform();
        ASSERT_NE(running, nullptr) << where;
        EXPECT_EQ(running->Code, "linux");
        std::vector<std::string> codes;
        for (const auto& platform : *storage->Platforms()) codes.push_back(platform.Code);
        EXPECT_EQ(codes, (std::vector<std::string>{"linux", "android"})) << where;
        EXPECT_EQ(storage->Platforms()->Find(2)->AppStoreURL, "https://store.example.org/android/cardbattler");

        // Every start value names a skill of the pack.
        std::vector<std::pair<std::string, std::int32_t>> starts;
        for (const auto& [skill, value] : storage->BaseSkills()->Skills()) {
            ASSERT_NE(skill, nullptr) << where;
            starts.emplace_back(skill->Code, value);
        }
        EXPECT_EQ(starts, (std::vector<std::pair<std::string, std::int32_t>>{{"LEAGUE_RATING", 0},
                                                                              {"LEAGUE_RATING_MAX", 0},
                                                                              {"BATLLE_PASS_SCORES", 0},
                                                                              {"BATLLE_PASS_SCORES_CAP", 1000},
                                                                              {"BATLLE_PASS_PREMIUM", 0},
                                                                              {"TOKENS_CAP", 5}}))
            << where;
        EXPECT_EQ(storage->Skills()->Count(), 6u) << where;

        const ServerData::Settings* settings = storage->Settings();
        EXPECT_EQ(settings->ServerMaxRequestTrustTime, Platform::TimeSpan(0, 0, 0, 30));
        EXPECT_TRUE(settings->ServerSafeReconnectionEnabled);
        EXPECT_EQ(settings->AccountDeletionTime, 604800);
        EXPECT_EQ(storage->StatSettings()->QlikVideoErrorsStatCooldown, 3600);
        EXPECT_EQ(storage->PushSettings()->DailyPushSeconds, 86400);
        EXPECT_EQ(storage->TipsSettings()->Duration, 5);
        // Values by path, as content formulas read them.
        EXPECT_EQ(std::get<std::string>(storage->GetValue("skills.4.code")), "BATLLE_PASS_SCORES_CAP") << where;
        EXPECT_FLOAT_EQ(storage->FloatValueByPath("platforms.2.id", -1), 2) << where;
    }
}

}  // namespace

namespace {

// Every card, bot, mob and special cell of the pack resolves what it names, with no complaint.
TEST(ShippedPackStore, CardsBotsAndSettingsResolveEveryReference) {
    for (const Load& load : {Load{"ru", false}, Load{"en", false}}) {
        std::vector<std::string> failures;
        std::vector<Platform::LogLine> complaints;
        const auto storage = LoadPack(load, failures, complaints);
        Platform::LogCapture log;
        std::set<ServerData::CardType> types;
        bool melee = false, bullets = false;
        for (const ServerData::Cards& card : *storage->Cards()) {
            EXPECT_NE(card.Rarity(), nullptr) << card.ToString();
            EXPECT_NE(card.CardClass(), nullptr) << card.ToString();
            if (card.AttackTypeIsBullet()) {
                EXPECT_NE(card.AttackTypeAsBullet()->CardBullet(), nullptr) << card.ToString();
            }
            melee |= card.AttackTypeIsMelee();
            bullets |= card.AttackTypeIsBullet();
            types.insert(card.CardType);
            (void)card.CardClassExtra();
            (void)card.CardType2();
        }
        EXPECT_TRUE(melee && bullets);
        EXPECT_TRUE(types.contains(ServerData::CardType::Unit) && types.contains(ServerData::CardType::Building));
        EXPECT_EQ(storage->CardRaritys()->Count(), 4u);
        const ServerData::GameSettings& settings = *storage->GameSettings();
        EXPECT_GE(settings.DeckSize, 1);
        EXPECT_NE(settings.SkillLeagueRating(), nullptr);
        EXPECT_NE(settings.SkillLeagueRatingMax(), nullptr);
        EXPECT_NE(settings.DefaultBot(), nullptr);
        EXPECT_NE(settings.DefaultBotLevel(), nullptr);
        ASSERT_FALSE(settings.Mobs.empty());
        for (const auto& mob : settings.Mobs) EXPECT_NE(mob->Card(), nullptr);
        for (const ServerData::Bot& bot : *storage->Bots()) {
            EXPECT_FALSE(bot.Nicks.empty());
            EXPECT_FALSE(bot.RoundRewards.empty());
            ASSERT_FALSE(bot.Decks.empty());
            for (const auto& deck : bot.Decks) {
                for (const auto& card : deck->Cards) EXPECT_NE(card->Card(), nullptr) << bot.Title;
            }
        }
        for (const ServerData::SpecialCells& cell : *storage->SpecialCells()) EXPECT_NE(cell.Conf->Card(), nullptr);
        EXPECT_EQ(storage->CastleSettings()->Levels.size(), 3u);
        EXPECT_TRUE(log.Lines().empty()) << log.Texts()[0];
    }
}

}  // namespace
