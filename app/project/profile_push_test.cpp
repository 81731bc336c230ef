/*
 * Tests how server messages change the player's profile and which events they raise on the way.
 * One test goes the whole road, from a push at the local server over the connection to a later
 * frame; the others raise the update event on the stream hub and look at the profile once the
 * raise has returned. A test starts the rig first and binds the content storage before the pushes
 * it expects to see applied. The fixture writes the card and bonus events down as text, so that
 * their number and order can be compared.
 */
#include "app/profile/esrv_user_info_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/project/testing/local_server_rig.h"
#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/time/date_time.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using Rewards = std::vector<std::shared_ptr<const Data::BonusInfo>>;

std::shared_ptr<Data::Storage> SampleStore() {
    auto store = std::make_shared<Data::Storage>();
    Data::Testing::FillProfileTestStore(*store);
    return store;
}

struct PushReaderTest : ::testing::Test {
    // Subscribes before a test calls Rig.Start(), so events raised during the start are recorded
    // too. The profile is looked up only when an event arrives, and the text therefore holds the
    // deck count of that very moment.
    PushReaderTest() {
        Subscriptions.push_back(Streams::Subscribe(SyncEvent::CardsUpdated, [this] {
            Events.push_back("cards updated, decks " + std::to_string(User().Decks.size()));
        }));
        Subscriptions.push_back(Streams::Subscribe<Rewards>(UiEvent::ClientHandlerAddUserBonusList, [this](const Rewards& r) {
            Events.push_back("bonus list of " + std::to_string(r.size()));
        }));
    }
    Data::UserInfo& User() { return *Rig.Installer->Container().Resolve<Data::UserInfo>(); }

    Testing::LocalServerRig Rig;
    std::vector<std::string> Events;
    // Declared last and so destroyed first: the handlers reach Events and Rig through this.
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
};

TEST_F(PushReaderTest, TheServersPushesReachTheProfileOverTheConnection) {
    Rig.Start();
    // A push before any content has nothing to read its tables against.
    Streams::Raise(SyncEvent::UpdateUserInfo, Obj({{"uid", 9}}));
    EXPECT_EQ(User().Id.Value(), 0);
    Rig.Installer->BindStorage(SampleStore());
    ASSERT_TRUE(Rig.LogIn());
    // The login's own push: the new player's profile.
    ASSERT_TRUE(Rig.FramesUntil([&] { return User().Id.Value() == 1001; }));
    EXPECT_EQ(User().Nick.Value(), "Player1001");
    EXPECT_EQ(User().Gold().Value(), 500);

    // Forgets what the login's push recorded; the comparison at the end then covers just the two
    // pushes below.
    Events.clear();
    ASSERT_EQ(Rig.Push(R"({"ec": "userInfo", "data": {"deckIndex": 2, "dailyRewardsIndex": 1}})"), 200);
    // Deck numbers are pushed counting from 1 and kept counting from 0, so 2 becomes 1. The 200
    // above only answers the push itself; the profile follows on a later frame, hence the wait.
    ASSERT_TRUE(Rig.FramesUntil([&] { return User().DeckIndex.Value() == 1; }));
    // Shifted in the same way, 1 to 0. It needs no wait of its own because both keys came in one
    // push.
    EXPECT_EQ(User().DailyRewardsIndex.Value(), 0);
    ASSERT_EQ(Rig.Push(R"({"ec": "seasonEnd", "data": {"seasonLastRating": 150}})"), 200);
    ASSERT_TRUE(Rig.FramesUntil([&] { return User().SeasonLastRating.Value() == 150; }));
    // The season's rewards are handed on once, by the appliers.
    EXPECT_EQ(Events, (std::vector<std::string>{"cards updated, decks 0", "bonus list of 0"}));
}

TEST_F(PushReaderTest, PushesRaisedOnTheHubApplyTheirKeysInOrder) {
    Rig.Start();
    Rig.Installer->BindStorage(SampleStore());
    struct Case {
        const char* Name;
        Amf Push;
        std::vector<std::string> Events;
        std::function<void(Data::UserInfo&)> Check;
    };
    // The cases run in order on one profile, so the order matters: the second still finds no decks
    // when its first update is raised, and leaves one behind.
    const Case cases[] = {
        {"deckIndex alone: one update",
         Obj({{"deckIndex", 2}}),
         {"cards updated, decks 0"},
         [](Data::UserInfo& u) { EXPECT_EQ(u.DeckIndex.Value(), 1); }},
        {"deckIndex, cards and decks: two updates, the first before the decks",
         Obj({{"deckIndex", 1},
              {"cards", Obj({{"1", Obj({{"count", 3}, {"level", 2}})}, {"999", Obj({{"count", 1}})}})},
              {"decks", Obj({{"1", List({1, 2, 999})}})}}),
         {"cards updated, decks 0", "cards updated, decks 1"},
         [](Data::UserInfo& u) {
             // Id 999 is dropped in both places: the deck pushed as 1, 2, 999 keeps two cards, and
             // the owned cards are 1 and 2.
             ASSERT_EQ(u.Decks.size(), 1u);
             ASSERT_EQ(u.Decks[0].Cards.size(), 2u);
             // Card 2 is not owned: it joins the owned cards with no copies, the deck holds that object.
             ASSERT_EQ(u.AvailCards.size(), 2u);
             EXPECT_EQ(u.Decks[0].Cards[1], u.AvailCards[1]);
             EXPECT_EQ(u.AvailCards[1]->Count, 0);
         }},
        {"a key of the wrong shape is skipped, the rest applied",
         Obj({{"cards", 5}, {"dailyRewardsIndex", 3}}),
         {},
         [](Data::UserInfo& u) { EXPECT_EQ(u.DailyRewardsIndex.Value(), 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Events.clear();
        Streams::Raise(SyncEvent::UpdateUserInfo, c.Push);
        // The subscribers have run by the time the raise returns, so no frame is needed in
        // between.
        EXPECT_EQ(Events, c.Events);
        c.Check(User());
    }
    // Outside debug flavours the log names the keys only.
    EXPECT_NE(Rig.Log.Texts(::Platform::LogLevel::Info).back().find("parsed UserInfo"), std::string::npos);
}

TEST_F(PushReaderTest, RegeneratingTokensFollowThePushedStartAndGrowOnTheFrameAfterTheirStep) {
    // Tokens: 2 per 60 s up to the skill's 10. The server's clock stands at 1'700'000'000 s.
    Rig.Start();
    Rig.Installer->BindStorage(SampleStore());
    const double now = 1'700'000'000;
    // The clock has to be set before the push, because the periods already passed are counted
    // against it.
    ServerTime::SetServerTimestamp(Platform::DateTime::UnixEpoch().AddSeconds(now));
    User().GetSkill("TOKENS_CAP").SetValue(10);
    // Started 150 s ago: two whole periods have passed, the third runs until 30 s from now.
    Streams::Raise(SyncEvent::UpdateUserInfo,
                   Obj({{"money", Obj({{"3", 4}})}, {"regeneration", Obj({{"money", Obj({{"3", now - 150}})}})}}));
    // The 4 pushed tokens plus two whole periods of 2 make 8.
    EXPECT_EQ(User().Tokens().Value(), 8);
    const auto& regen = *User().MoneyRegeneration.at(3);
    // The third period ends 180 s after the start, which is 180 - 150 = 30 s from now.
    EXPECT_EQ(regen.NextAppendTime.Value(), Platform::DateTime::UnixEpoch().AddSeconds(now + 30));
    EXPECT_EQ(regen.NextAppendValue.Value(), 2);
    struct Step {
        double Seconds;  // the frame's length
        std::int32_t Tokens;
    } steps[] = {{29.0, 8}, {1.0, 8}, {0.25, 10}, {600.0, 10}};
    // The frame lengths add up. At 29 s nothing is due; at 30 s the moment is reached but the
    // count still reads 8; the short frame after it brings 10, and 600 s more cannot lift it over
    // the cap.
    for (const Step& step : steps) {
        Rig.Frame(step.Seconds);
        EXPECT_EQ(User().Tokens().Value(), step.Tokens) << step.Seconds;
    }
    EXPECT_EQ(regen.NextAppendValue.Value(), 0);
}

}  // namespace
}  // namespace ORV::Project
