/*
 * Drives whole pushes through ApplyUserInfoPush and checks the profile, the raised events and the
 * captured log together. Two fixtures are used: a bare profile without content for scalars, types
 * and key order, and one over a content store for cards, skills and currencies. Several tests send
 * pushes in sequence to the same profile, as a session would, clearing Events between steps so
 * that each step is checked alone. Events are compared as a complete map, so an unexpected event
 * fails a test just as a missing one does.
 */
#include "data/profile/user_info_push.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/content/test_amf.h"
#include "core/utils/time_utils.h"
#include "data/profile/profile_test_fixture.h"
#include "data/profile/test_event_counter.h"
#include "data/profile/user_info.h"
#include "data/profile/user_info_log.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Modules::Streams::Core::Streams;
using Testing::List;
using Testing::Obj;

// A profile without a content store, enough for keys that look up no content rows.
class UserInfoPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The streams are shared by the whole process, so they are reset on both sides of a test.
        // The counter is created after the first reset and destroyed before the second, which
        // keeps its life within one clean stretch.
        Streams::ResetForTests();
        _counter.emplace(Events);
        // Gives DeckIndex something to select: with two decks the indexes 0 and 1 are valid and
        // others are not.
        User.Decks.resize(2);
    }
    void TearDown() override {
        _counter.reset();
        Streams::ResetForTests();
    }

    UserInfo User;
    // Counts by full event name, such as "SyncEvent.CardsUpdated". The counter refers to this map,
    // which is declared first and so outlives it.
    std::map<std::string, int> Events;
    Platform::LogCapture Log;

private:
    std::optional<Testing::EventCounter> _counter;
};

// Pins the two ends of the order and the uniqueness of the keys. A key moved within the middle of
// the table does not fail here.
TEST_F(UserInfoPushTest, KeyOrderIsTheReadersOrderAndEveryKeyOnce) {
    const auto keys = UserInfoPushKeys();
    // "decks" is read with "cards", as the second key of their pair.
    ASSERT_EQ(keys.size(), 51u);
    EXPECT_EQ(keys.front().Key, "uid");
    EXPECT_EQ(keys.back().Key, "fightUsedCardsInfo");
    std::set<std::string_view> unique;
    for (const auto& key : keys) {
        // The insert reports false for a name already seen, so a duplicate fails with the key's
        // name. Paired keys go into the same set, which also catches a second key that has a row
        // of its own.
        EXPECT_TRUE(unique.insert(key.Key).second) << key.Key;
        if (!key.PairedKey.empty()) {
            EXPECT_TRUE(unique.insert(key.PairedKey).second) << key.PairedKey;
        }
    }
    // The 51 rows and the one paired key, "decks".
    EXPECT_EQ(unique.size(), 52u);
}

// Three pushes to one profile: what a later push leaves out must keep its value from an earlier
// one.
TEST_F(UserInfoPushTest, LoginThenLaterPushesUpToASeasonEnd) {
    ApplyUserInfoPush(User,
                      Obj({{"uid", 4321}, {"name", "Ann"}, {"isMusicOn", 0}, {"isSoundOn", 2}, {"winCount", 3},
                           {"fightsCount", 7}, {"deckIndex", 2}, {"forceNextFightWithBot", 1},
                           {"questTypeResetTime", Obj({{"1", 1700000000}})},
                           {"values", Obj({{"AccountDeleteStart", "1700000000"}, {"shown", "1"}})}}),
                      60);
    EXPECT_EQ(User.Id.Value(), 4321);
    EXPECT_EQ(User.Nick.Value(), "Ann");
    EXPECT_FALSE(User.IsMusicOn.Value());
    // Sent as 2: a flag is true for any non-zero integer, not just for 1.
    EXPECT_TRUE(User.IsSoundOn.Value());
    EXPECT_TRUE(User.ForceNextFightWithBot.Value());
    // The server's deck 2 is index 1 here, the second of the two decks made in SetUp.
    EXPECT_EQ(User.DeckIndex.Value(), 1);
    EXPECT_EQ(User.Deck(), &User.Decks[1]);
    EXPECT_EQ(User.KeyValue.size(), 2u);
    // The single CardsUpdated comes from "deckIndex", as this push has neither cards nor decks.
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}, {"UiEvent.SaveUserPrefs", 1},
                                                  {"UiEvent.QuestsNotificationUpdated", 1}}));

    // After a fight: only the counters; absent keys stay.
    Events.clear();
    ApplyUserInfoPush(User, Obj({{"winCount", 4}, {"fightsCount", 8}, {"questTypeResetTime", Obj({{"1", 1}})}}), 60);
    EXPECT_EQ(User.WinCount.Value(), 4);
    EXPECT_EQ(User.Nick.Value(), "Ann");
    // The quest reset time went from 1700000000 to 1 in this push, and neither that nor the
    // counters may raise an event.
    EXPECT_TRUE(Events.empty());

    // Season end: the deletion request was cancelled, and a broken deck index reads as no deck.
    ApplyUserInfoPush(User, Obj({{"values", Obj({{"AccountDeleteStart", ""}})}, {"deckIndex", 0}}), 60);
    EXPECT_EQ(User.AccountDeletionTime, Platform::DateTime());
    // The server's 0 becomes -1, for which Deck() gives null instead of reaching outside the list.
    EXPECT_EQ(User.DeckIndex.Value(), -1);
    EXPECT_EQ(User.Deck(), nullptr);
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}}));
}

// Covers a list for a scalar, a number for an object, a numeric string for an integer, which is
// allowed, and the smallest index.
TEST_F(UserInfoPushTest, WrongTypedKeysAreSkippedWithTheirName) {
    // Values held beforehand make a skipped key distinguishable from one that was cleared or
    // overwritten.
    User.UpdateKeyValue(Obj({{"kept", "1"}}), 0);
    User.Nick.SetValue("Ann");
    ApplyUserInfoPush(User, Obj({{"name", List({1})}, {"values", 5}, {"winCount", "12"}, {"deckIndex", -2147483647 - 1}}),
                      0);
    EXPECT_EQ(User.Nick.Value(), "Ann");
    EXPECT_EQ(User.KeyValue.size(), 1u);
    // INT32_MIN - 1 wraps to INT32_MAX, which is beyond the decks, so there is again no current
    // deck.
    EXPECT_EQ(User.DeckIndex.Value(), 2147483647);
    EXPECT_EQ(User.Deck(), nullptr);
    const auto errors = Log.Texts(Platform::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Profile push key \"name\" has the wrong type: skipped"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Profile push key \"values\" has the wrong type: skipped"),
              errors.end());
    // A bare number in place of the whole push is refused with a message of its own, not with one
    // for each key.
    ApplyUserInfoPush(User, Amf(3), 0);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).back(), "Profile push is no object: skipped");
}

// Over a content store, with every event the appliers raise counted.
class UserInfoPushContentTest : public Testing::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // ApplyMoney updates only the currencies the profile holds, so the test has to create
        // them. Only currency 2 regenerates, which exercises ApplyMoney both with and without a
        // regeneration entry.
        User.Money[1] = std::make_unique<UserInfo::ObservableInt>(0);
        User.Money[2] = std::make_unique<UserInfo::ObservableInt>(0);
        User.MoneyRegeneration[2] = std::make_unique<MoneyRegenerationInfo>();
    }
    // The ids in deck order, with the deck counted from 0. at() throws for a deck that is missing,
    // which fails the test instead of reading outside the list.
    std::vector<std::int32_t> DeckIds(std::size_t deck) const {
        std::vector<std::int32_t> ids;
        for (const auto& card : User.Decks.at(deck).Cards) ids.push_back(card->CardId);
        return ids;
    }
};

// Ids 50 and 51 have no content row, while 4 has one but is missing from the pushed cards. That
// gives one unknown card, one unknown deck card and one deck card to be added to the collection.
TEST_F(UserInfoPushContentTest, CardsAndDecksShareInstancesAndRaiseOneEvent) {
    ApplyUserInfoPush(User,
                      Obj({{"cards", Obj({{"1", Obj({{"count", 3}, {"level", 2}})}, {"50", Obj({{"count", 1}})},
                                          {"3", Obj({})}})},
                           {"decks", Obj({{"1", Obj({{"a", 3}, {"b", 1}, {"c", 51}})}, {"2", Obj({{"a", 4}})}})}}),
                      0);
    // Cards 1 and 3 from the push and card 4 from the second deck; 50 was dropped.
    ASSERT_EQ(User.AvailCards.size(), 3u);
    EXPECT_EQ(User.AvailCards[0]->Count, 3);
    EXPECT_EQ(User.AvailCards[0]->LevelIndex, 2);
    EXPECT_EQ(User.AvailCards[0]->Card, Store.Cards()->Find(1));
    // A deck card the collection lacks joins it with no copies at its rarity's start level.
    EXPECT_EQ(User.AvailCards[2]->CardId, 4);
    EXPECT_EQ(User.AvailCards[2]->Count, 0);
    // The start level of card 4's rarity in the test content, since the push gives no level for
    // it.
    EXPECT_EQ(User.AvailCards[2]->LevelIndex, 3);
    // The order comes from the deck's entries, not from the collection, and 51 leaves no gap
    // behind.
    EXPECT_EQ(DeckIds(0), (std::vector<std::int32_t>{3, 1}));
    // Compares pointers: the deck must hold the collection's own object, not an equal copy, or an
    // update to one would miss the other.
    EXPECT_EQ(User.Decks[0].Cards[1], User.AvailCards[0]);
    EXPECT_EQ(User.Decks[1].Cards[0], User.AvailCards[2]);
    // The order of the two errors also shows that the cards are applied before the decks.
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error),
              (std::vector<std::string>{"Card not found! ID: 50", "Deck card not found! ID: 51"}));
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}}));

    // Decks alone rebuild from the held collection; wrong-typed cards are skipped, not cleared.
    Events.clear();
    ApplyUserInfoPush(User, Obj({{"cards", 7}, {"decks", Obj({{"1", Obj({{"a", 1}})}})}}), 0);
    EXPECT_EQ(User.AvailCards.size(), 3u);
    // Decks are replaced as a whole: the push lists one, so the second is gone.
    ASSERT_EQ(User.Decks.size(), 1u);
    EXPECT_EQ(User.Decks[0].Cards[0], User.AvailCards[0]);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).back(), "Profile push key \"cards\" has the wrong type: skipped");
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}}));

    // With both keys of the wrong type the pair's applier still runs, but it must change nothing
    // and raise no event.
    Events.clear();
    ApplyUserInfoPush(User, Obj({{"cards", 7}, {"decks", 8}}), 0);
    EXPECT_EQ(User.Decks.size(), 1u);
    EXPECT_TRUE(Events.empty());
}

TEST_F(UserInfoPushContentTest, CardsWithoutDecksKeepTheDecksOnOwnedInstances) {
    ApplyUserInfoPush(User,
                      Obj({{"cards", Obj({{"1", Obj({{"count", 3}, {"level", 2}})}, {"3", Obj({{"count", 1}})}})},
                           {"decks", Obj({{"1", Obj({{"a", 3}, {"b", 1}})}})}}),
                      0);
    // Kept to check identity after the next push: the same object must be updated, not replaced by
    // a new one.
    const auto upgraded = User.AvailCards[0];

    // Card 1 upgraded, card 3 no longer listed.
    ApplyUserInfoPush(User, Obj({{"cards", Obj({{"1", Obj({{"count", 1}, {"level", 4}})}})}}), 0);
    EXPECT_EQ(User.AvailCards[0], upgraded);
    EXPECT_EQ(upgraded->LevelIndex, 4);
    EXPECT_EQ(upgraded->Count, 1);
    // Includes card 3, which the second push dropped: it has to be back in the collection as the
    // very instance the deck holds.
    for (const auto& card : User.Decks[0].Cards) EXPECT_EQ(User.FindCard(card->CardId), card);
    ASSERT_NE(User.FindCard(3), nullptr);
    // It had one copy before. No longer being listed means no copies, not a missing card.
    EXPECT_EQ(User.FindCard(3)->Count, 0);
}

// Checks one of each conversion: plain integers, numeric strings, the index counted from 1, whole
// and precise times, and ratings stored as skills.
TEST_F(UserInfoPushContentTest, ScalarKeysAndTheirConversions) {
    ApplyUserInfoPush(User,
                      Obj({{"botId", 4}, {"botLevel", "2"}, {"dailyRewardsIndex", 1}, {"dailyRewardsId", 9},
                           {"dailyRewardsTime", 86400}, {"registerTime", 1e300}, {"chestAdResetTime", 90},
                           {"rating", 1200}, {"ratingMax", 1500}, {"castleLevel", 3}, {"castleExp", 44},
                           {"paymentsCount", 2}, {"seasonBestRating", 1600}, {"flawlessFightsCount", 5},
                           {"pvpVideoCounter", 1}, {"pvpTimeLastResetVideoCounter", 60}}),
                      0);
    EXPECT_EQ(User.BotId.Value(), 4);
    EXPECT_EQ(User.BotLevel.Value(), 2);
    // The server's 1 is the first index, 0 on the client.
    EXPECT_EQ(User.DailyRewardsIndex.Value(), 0);
    EXPECT_EQ(User.DailyRewardId.Value(), 9);
    EXPECT_EQ(User.DailyRewardsTime.Value(), Project::Utils::CreateFromUnixTime(86400));
    // A time beyond the calendar is no time; whole unix seconds otherwise.
    EXPECT_EQ(User.RegisterTime.Value(), Platform::DateTime());
    EXPECT_EQ(User.ChestAdResetTime.Value(), Project::Utils::CreateFromUnixTime(90));
    // Stored exactly as sent. The same skill sent through "skills" would have its base added, as
    // the test of the object keys shows with 20 becoming 120.
    EXPECT_EQ(User.Rating().Value(), 1200);
    EXPECT_EQ(User.RatingMax().Value(), 1500);
    EXPECT_EQ(User.CastleExperience.Value(), 44);
    EXPECT_EQ(User.TotalPaymentsCount.Value(), 2);
    EXPECT_EQ(User.PvpVideoCounterLastResetTime.Value(), Project::Utils::CreateFromUnixTime(60));
    // Of the scalar keys with an applier, only "deckIndex" raises a stream event, and it is not in
    // this push.
    EXPECT_TRUE(Events.empty());
}

// The pair has no rows of its own in the table, so without "appRateTime" nothing reads it and the
// first push leaves both fields at 0.
TEST_F(UserInfoPushContentTest, AppRatePairIsReadOnlyWithItsTime) {
    ApplyUserInfoPush(User, Obj({{"appRateShown", 1}, {"appRate", 5}}), 0);
    EXPECT_EQ(User.AppRateShown, 0);
    EXPECT_EQ(User.AppRate, 0);
    ApplyUserInfoPush(User, Obj({{"appRateShown", 1}, {"appRate", 5}, {"appRateTime", 100}}), 0);
    EXPECT_EQ(User.AppRateShown, 1);
    EXPECT_EQ(User.AppRate, 5);
    EXPECT_EQ(User.AppRateTime, Project::Utils::CreateFromUnixTime(100));
}

// One push with many object keys. Currency 9 appears in both "money" and "regeneration" without
// being held, so each must warn and still apply its other entries.
TEST_F(UserInfoPushContentTest, ObjectKeysRefillTheirCollectionsAndRaiseTheirEvents) {
    ApplyUserInfoPush(User,
                      Obj({{"money", Obj({{"1", 50}, {"2", 7}, {"9", 1}})},
                           {"skills", Obj({{"LEAGUE_RATING", 20}, {"BATLLE_PASS_SCORES", 4}})},
                           {"regeneration", Obj({{"money", Obj({{"2", 600}, {"9", 5}})}})},
                           {"leagueRewardsCollected", Obj({{"3", 1}, {"5", 1}})},
                           {"battlePassRewardCollected", Obj({{"free", Obj({{"1", 1}})}, {"premium", Obj({{"2", 1}, {"4", 1}})}})},
                           {"lootboxCooldown", Obj({{"7", 120.5}})},
                           {"fightUsedCardsInfo", Obj({{"1", 3}, {"2", 4}})},
                           {"purchasedBankItems", Obj({{"11", 1}})},
                           {"battlePassLastSeasonReward", Obj({{"a", Obj({{"money", 5}})}})}}),
                      0);
    EXPECT_EQ(User.Gems().Value(), 50);
    EXPECT_EQ(User.Gold().Value(), 7);
    // Written by the "money" key, which passes the amount on to the regeneration entry of the same
    // currency.
    EXPECT_EQ(User.MoneyRegeneration[2]->ServerValue, 7);
    EXPECT_EQ(User.MoneyRegeneration[2]->StartTime.Value(), Project::Utils::CreateFromUnixTime(600));
    // The base value is added to the server's; a skill the content lacks is created.
    EXPECT_EQ(User.Rating().Value(), 120);
    EXPECT_EQ(User.BattlePassScores().Value(), 4);
    // The ids are the keys of the object; the 1 beside each of them is not stored.
    EXPECT_EQ(User.CollectedRatingRewards, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(User.CollectedBattlePassRewards, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(User.CollectedBattlePassPremiumRewards, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(*User.LootboxCooldown.Find(7), Project::Utils::CreateFromUnixTime(120.5));
    EXPECT_EQ(*User.CardsUsage.Find(2), 4);
    EXPECT_EQ(User.PurchasedBankItems, (std::vector<std::int32_t>{11}));
    EXPECT_EQ(User.GetLastBattlePassSeasonRewardValue(), 5);
    // Money, skills, regeneration and card usage are in the push too, but raise no stream event,
    // so their absence from the map is part of the check.
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CollectedBattlePassRewardsUpdated", 1},
                                                  {"SyncEvent.CollectedRatingRewardsUpdated", 1},
                                                  {"UiEvent.LootboxCooldownUpdated", 1},
                                                  {"SyncEvent.PurchasedBankItemsUpdated", 1}}));
    // Looks for the two messages anywhere in the list, so further warnings would not fail the
    // test.
    const auto warnings = Log.Texts(Platform::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Profile push money of an unknown currency \"9\""),
              warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Profile push regeneration of an unknown currency \"9\""),
              warnings.end());
}

// Plays a short session on one profile, each push carrying only what that moment would change.
TEST_F(UserInfoPushContentTest, LoginThenFightsThenASeasonEnd) {
    // Login: the whole profile.
    ApplyUserInfoPush(User,
                      Obj({{"uid", 77}, {"name", "Bo"}, {"deckIndex", 1}, {"rating", 1000}, {"money", Obj({{"2", 500}})},
                           {"cards", Obj({{"1", Obj({{"count", 1}})}, {"2", Obj({{"count", 1}})}})},
                           {"decks", Obj({{"1", Obj({{"a", 1}, {"b", 2}})}})},
                           {"quests", Obj({{"1", Obj({{"goal", 3}, {"status", 1}})}})},
                           {"mail", Obj({{"m1", Obj({{"mailId", 1}})}})},
                           {"bankChests", Obj({{"1", Obj({{"bankItemId", 1}, {"behaviour", "fortune"}})}})},
                           {"values", Obj({{"hint", "1"}})}}),
                      0);
    // Index 1 from the server selects the first deck, which this same push filled after the index
    // had been applied.
    EXPECT_EQ(User.Deck()->Cards.size(), 2u);
    // CardsUpdated counts 2: once for "deckIndex" and once for the cards and decks together.
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.BankChestsUpdated", 1}, {"SyncEvent.CardsUpdated", 2},
                                                  {"SyncEvent.QuestsUpdated", 1}, {"SyncEvent.UserMailUpdated", 1}}));
    // A fight: counters, the rating, quest progress and a new card.
    Events.clear();
    // Has to come before the push: it marks the quest state at the start of the fight. The push
    // then brings the quest's value to 1, and the progress expected below is 1.
    User.PushQuestsState();
    ApplyUserInfoPush(User,
                      Obj({{"winCount", 1}, {"fightsCount", 1}, {"rating", 1030}, {"money", Obj({{"2", 540}})},
                           {"quests", Obj({{"1", Obj({{"goal", 3}, {"status", 1}, {"value", 1}})}})},
                           {"cards", Obj({{"1", Obj({{"count", 1}})}, {"2", Obj({{"count", 1}})}, {"3", Obj({{"count", 2}})}})}}),
                      0);
    EXPECT_EQ(User.Gold().Value(), 540);
    EXPECT_EQ(User.GetQuestsProgress(), std::vector<std::int32_t>{1});
    // Cards alone replace the instances: the decks keep theirs until the next "decks".
    EXPECT_EQ(User.AvailCards.size(), 3u);
    // Only one CardsUpdated this time, as the push has no "deckIndex".
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}, {"SyncEvent.QuestsUpdated", 1}}));
    // Season end: the ratings fall back and the letter is gone.
    Events.clear();
    ApplyUserInfoPush(User,
                      Obj({{"rating", 800}, {"seasonLastRating", 1030}, {"seasonLastRatingMax", 1030},
                           {"mail", Obj({{"m1", Obj({{"mailId", 1}, {"deleted", 1}})}})}}),
                      0);
    EXPECT_EQ(User.Rating().Value(), 800);
    EXPECT_EQ(User.SeasonLastRatingMax.Value(), 1030);
    // The letter is sent again with its deleted flag set, and that removes it from the mailbox.
    EXPECT_TRUE(User.MailBox.empty());
    // The ratings changed as well, but only the mail raises a stream event.
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.UserMailUpdated", 1}}));
}

// The first part goes through the default flavour of the build and so passes only where that
// flavour has debugging on. The second part names each flavour and does not depend on the build.
TEST_F(UserInfoPushContentTest, TheWholeProfileIsLoggedAfterAPushInDebugFlavoursOnly) {
    ApplyUserInfoPush(User, Obj({{"uid", 5}, {"cards", Obj({{"1", Obj({{"count", 2}})}})}}), 0);
    const auto infos = Log.Texts(Platform::LogLevel::Info);
    ASSERT_FALSE(infos.empty());
    const std::string& text = infos.back();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    ASSERT_EQ(text.rfind("parsed UserInfo = {", 0), 0u) << text;
    // The line break and the two spaces pin the indentation as well as the value, which places the
    // id at the top level of the JSON.
    EXPECT_NE(text.find("\n  \"Id\": 5,"), std::string::npos);
    EXPECT_NE(text.find("\"CardId\": 1"), std::string::npos);
    EXPECT_EQ(text.find("MailBox"), std::string::npos);

    // Elsewhere the line names the keys only: nothing of the player reaches an uploaded log.
    struct Case {
        Project::FlavourType Flavour;
        bool Whole;
    };
    // A fixed list, so that the short line can be compared in full, with its count and the order
    // of the names.
    const std::string_view keys[] = {"uid", "cards"};
    for (const Case& c : {Case{Project::FlavourType::Dev, true}, Case{Project::FlavourType::Coretest, true},
                          Case{Project::FlavourType::Test, false}, Case{Project::FlavourType::CoretestStore, false},
                          Case{Project::FlavourType::Store, false}}) {
        // The log grows through the loop, so the size before the call shows that each flavour
        // writes exactly one line.
        const std::size_t before = Log.Texts(Platform::LogLevel::Info).size();
        LogParsedUserInfo(User, keys, c.Flavour);
        const auto after = Log.Texts(Platform::LogLevel::Info);
        ASSERT_EQ(after.size() - before, 1u) << static_cast<int>(c.Flavour);
        if (c.Whole) {
            EXPECT_EQ(after.back().rfind("parsed UserInfo = {", 0), 0u) << static_cast<int>(c.Flavour);
        } else {
            EXPECT_EQ(after.back(), "parsed UserInfo: 2 keys applied (uid, cards)") << static_cast<int>(c.Flavour);
        }
    }
}

}  // namespace
}  // namespace ORV::Data
