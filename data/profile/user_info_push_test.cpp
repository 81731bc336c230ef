#include "data/profile/user_info_push.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Modules::Streams::Core::Streams;
using Testing::List;
using Testing::Obj;

class UserInfoPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        Streams::ResetForTests();
        _subs.push_back(Streams::Subscribe(SyncEvent::CardsUpdated, [this] { ++Events["CardsUpdated"]; }));
        _subs.push_back(Streams::Subscribe(UiEvent::SaveUserPrefs, [this] { ++Events["SaveUserPrefs"]; }));
        _subs.push_back(
            Streams::Subscribe(UiEvent::QuestsNotificationUpdated, [this] { ++Events["QuestsNotificationUpdated"]; }));
        User.Decks.resize(2);
    }
    void TearDown() override {
        _subs.clear();
        Streams::ResetForTests();
    }

    UserInfo User;
    std::map<std::string, int> Events;
    Platform::LogCapture Log;

private:
    std::vector<Platform::Reactive::Disposable> _subs;
};

TEST_F(UserInfoPushTest, KeyOrderIsTheReadersOrderAndEveryKeyOnce) {
    const auto keys = UserInfoPushKeys();
    ASSERT_EQ(keys.size(), 52u);
    EXPECT_EQ(keys.front().Key, "uid");
    EXPECT_EQ(keys.back().Key, "fightUsedCardsInfo");
    std::set<std::string_view> unique;
    for (const auto& key : keys) EXPECT_TRUE(unique.insert(key.Key).second) << key.Key;
}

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
    EXPECT_TRUE(User.IsSoundOn.Value());
    EXPECT_TRUE(User.ForceNextFightWithBot.Value());
    EXPECT_EQ(User.DeckIndex.Value(), 1);
    EXPECT_EQ(User.Deck(), &User.Decks[1]);
    EXPECT_EQ(User.KeyValue.size(), 2u);
    EXPECT_EQ(Events, (std::map<std::string, int>{{"CardsUpdated", 1}, {"SaveUserPrefs", 1},
                                                  {"QuestsNotificationUpdated", 1}}));

    // After a fight: only the counters; absent keys stay.
    Events.clear();
    ApplyUserInfoPush(User, Obj({{"winCount", 4}, {"fightsCount", 8}, {"questTypeResetTime", Obj({{"1", 1}})}}), 60);
    EXPECT_EQ(User.WinCount.Value(), 4);
    EXPECT_EQ(User.Nick.Value(), "Ann");
    EXPECT_TRUE(Events.empty());

    // Season end: the deletion request was cancelled, and a broken deck index reads as no deck.
    ApplyUserInfoPush(User, Obj({{"values", Obj({{"AccountDeleteStart", ""}})}, {"deckIndex", 0}}), 60);
    EXPECT_EQ(User.AccountDeletionTime, Platform::DateTime());
    EXPECT_EQ(User.DeckIndex.Value(), -1);
    EXPECT_EQ(User.Deck(), nullptr);
    EXPECT_EQ(Events, (std::map<std::string, int>{{"CardsUpdated", 1}}));
}

TEST_F(UserInfoPushTest, WrongTypedKeysAreSkippedWithTheirName) {
    User.UpdateKeyValue(Obj({{"kept", "1"}}), 0);
    User.Nick.SetValue("Ann");
    ApplyUserInfoPush(User, Obj({{"name", List({1})}, {"values", 5}, {"winCount", "12"}, {"deckIndex", -2147483647 - 1}}),
                      0);
    EXPECT_EQ(User.Nick.Value(), "Ann");
    EXPECT_EQ(User.KeyValue.size(), 1u);
    EXPECT_EQ(User.DeckIndex.Value(), 2147483647);
    EXPECT_EQ(User.Deck(), nullptr);
    const auto errors = Log.Texts(Platform::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Profile push key \"name\" has the wrong type: skipped"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Profile push key \"values\" has the wrong type: skipped"),
              errors.end());
    ApplyUserInfoPush(User, Amf(3), 0);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).back(), "Profile push is no object: skipped");
}

}  // namespace
}  // namespace ORV::Data
