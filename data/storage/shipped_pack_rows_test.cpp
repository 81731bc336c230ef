// The shipped sample pack's rows, read by the local loader as the desktop client reads them (the
// load itself: storage_data_manager_test.cpp): the application rows read back as their sources
// give them, and every card, bot, mob and special cell resolves what it names.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/storage/storage.h"
#include "data/storage/testing/shipped_pack_load.h"
#include "data/tables/app_settings.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/castle_settings.h"
#include "data/tables/effect_cells.h"
#include "data/tables/game_settings.h"
#include "data/tables/platforms.h"
#include "data/tables/skills.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data;
using ORV::Data::Testing::Describe;
using ORV::Data::Testing::Load;
using ORV::Data::Testing::LoadPack;
using ORV::Data::Testing::kLoads;

// Reads the shipped pack through LoadPack and checks the rows it yields. The first test goes over
// the entries of kLoads and compares application rows with literal values, so a change to those
// rows in the pack has to be repeated here. The second takes the Russian and English loads and
// follows references from cards, bots, mobs and special cells instead of comparing values. Each
// round works on its own storage.
TEST(ShippedPackStore, PlatformsSkillsAndSettingsReadAsTheirSources) {
    for (const Load& load : kLoads) {
        std::vector<std::string> failures;
        std::vector<Platform::LogLine> complaints;
        const auto storage = LoadPack(load, failures, complaints);
        const std::string where = Describe(load);

        const ServerData::Platforms* running = storage->GetCurrentPlatform();
        ASSERT_NE(running, nullptr) << where;
        // The table also holds android, so this shows which of the two rows is picked as the
        // running platform.
        EXPECT_EQ(running->Code, "linux");
        std::vector<std::string> codes;
        for (const auto& platform : *storage->Platforms()) codes.push_back(platform.Code);
        // A vector is compared, so the order in which the table is walked matters as well as the
        // codes.
        EXPECT_EQ(codes, (std::vector<std::string>{"linux", "android"})) << where;
        EXPECT_EQ(storage->Platforms()->Find(2)->AppStoreURL, "https://store.example.org/android/cardbattler");

        // Every start value names a skill of the pack.
        std::vector<std::pair<std::string, std::int32_t>> starts;
        for (const auto& [skill, value] : storage->BaseSkills()->Skills()) {
            // The pointer is the resolved skill and is dereferenced on the next line, so an
            // unresolved one has to stop the test here.
            ASSERT_NE(skill, nullptr) << where;
            starts.emplace_back(skill->Code, value);
        }
        // Order, codes and values must all match. The codes are spelled as the pack spells them,
        // and a corrected spelling on one side only would fail.
        EXPECT_EQ(starts, (std::vector<std::pair<std::string, std::int32_t>>{{"LEAGUE_RATING", 0},
                                                                              {"LEAGUE_RATING_MAX", 0},
                                                                              {"BATLLE_PASS_SCORES", 0},
                                                                              {"BATLLE_PASS_SCORES_CAP", 1000},
                                                                              {"BATLLE_PASS_PREMIUM", 0},
                                                                              {"TOKENS_CAP", 5}}))
            << where;
        // Six skills against the six different codes above means that no skill of the pack lacks a
        // start value.
        EXPECT_EQ(storage->Skills()->Count(), 6u) << where;

        const ServerData::Settings* settings = storage->Settings();
        // This setting is a time span of 30 seconds, while the ones after it are compared as plain
        // numbers.
        EXPECT_EQ(settings->ServerMaxRequestTrustTime, Platform::TimeSpan(0, 0, 0, 30));
        EXPECT_TRUE(settings->ServerSafeReconnectionEnabled);
        EXPECT_EQ(settings->AccountDeletionTime, 604800);
        EXPECT_EQ(storage->StatSettings()->QlikVideoErrorsStatCooldown, 3600);
        EXPECT_EQ(storage->PushSettings()->DailyPushSeconds, 86400);
        EXPECT_EQ(storage->TipsSettings()->Duration, 5);
        // Values by path, as content formulas read them.
        EXPECT_EQ(std::get<std::string>(storage->GetValue("skills.4.code")), "BATLLE_PASS_SCORES_CAP") << where;
        // A path is table, row id and field: 2 is the id of the android row, not a position. The
        // -1 is the fallback value, so getting 2 back shows that the path was resolved.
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
        // Starts after the load, so it holds only what reading the rows below logs. That is why
        // CardClassExtra() and CardType2() are called with their results discarded: they may be
        // null, but a complaint from them would appear here.
        Platform::LogCapture log;
        std::set<ServerData::CardType> types;
        // Gathered over all the cards and checked after the loop.
        bool melee = false, bullets = false;
        for (const ServerData::Cards& card : *storage->Cards()) {
            EXPECT_NE(card.Rarity(), nullptr) << card.ToString();
            EXPECT_NE(card.CardClass(), nullptr) << card.ToString();
            // Only bullet attackers name a bullet, so other cards are not asked for one.
            if (card.AttackTypeIsBullet()) {
                EXPECT_NE(card.AttackTypeAsBullet()->CardBullet(), nullptr) << card.ToString();
            }
            melee |= card.AttackTypeIsMelee();
            bullets |= card.AttackTypeIsBullet();
            types.insert(card.CardType);
            (void)card.CardClassExtra();
            (void)card.CardType2();
        }
        // Makes sure both attack kinds occurred; with no bullet card in the pack, the bullet check
        // above would never have run.
        EXPECT_TRUE(melee && bullets);
        EXPECT_TRUE(types.contains(ServerData::CardType::Unit) && types.contains(ServerData::CardType::Building));
        EXPECT_EQ(storage->CardRaritys()->Count(), 4u);
        const ServerData::GameSettings& settings = *storage->GameSettings();
        EXPECT_GE(settings.DeckSize, 1);
        EXPECT_NE(settings.SkillLeagueRating(), nullptr);
        EXPECT_NE(settings.SkillLeagueRatingMax(), nullptr);
        EXPECT_NE(settings.DefaultBot(), nullptr);
        EXPECT_NE(settings.DefaultBotLevel(), nullptr);
        // A fatal check, because with no mobs the loop after it would pass without testing
        // anything.
        ASSERT_FALSE(settings.Mobs.empty());
        for (const auto& mob : settings.Mobs) EXPECT_NE(mob->Card(), nullptr);
        for (const ServerData::Bot& bot : *storage->Bots()) {
            EXPECT_FALSE(bot.Nicks.empty());
            EXPECT_FALSE(bot.RoundRewards.empty());
            // The decks must not be empty for the same reason: the loop below is what proves that
            // the cards of a bot resolve.
            ASSERT_FALSE(bot.Decks.empty());
            for (const auto& deck : bot.Decks) {
                for (const auto& card : deck->Cards) EXPECT_NE(card->Card(), nullptr) << bot.Title;
            }
        }
        // Conf is dereferenced without a check, so a cell has to have one.
        for (const ServerData::SpecialCells& cell : *storage->SpecialCells()) EXPECT_NE(cell.Conf->Card(), nullptr);
        EXPECT_EQ(storage->CastleSettings()->Levels.size(), 3u);
        // The message part is evaluated only when the expectation fails, so Texts()[0] is not read
        // from an empty log.
        EXPECT_TRUE(log.Lines().empty()) << log.Texts()[0];
    }
}

}  // namespace
