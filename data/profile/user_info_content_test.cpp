// The profile over a content store: skills, cards, castle and cooldowns, and the collections
// that the server refills whole.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/utils/time_utils.h"
#include "data/profile/profile_requests.h"
#include "data/profile/profile_test_fixture.h"

namespace ORV::Data {
namespace {

using Modules::Streams::Core::Streams;
using Platform::DateTime;
using Platform::LogLevel;
using Testing::Flag;
using Testing::Obj;

DateTime Unix(double seconds) { return Project::Utils::CreateFromUnixTime(seconds); }

// Adds card building to ProfileTest, whose User, Store, Events and Log the tests share. Events
// counts raised events by name, which is why many tests clear it after their setup.
class UserInfoContentTest : public Testing::ProfileTest {
protected:
    // Each call makes a separate instance, so two cards with the same id can be told apart by
    // pointer.
    std::shared_ptr<CardInfo> Card(std::int32_t id, std::int32_t count) {
        auto card = std::make_shared<CardInfo>(Store.Cards()->Find(id), id, 0);
        card->Count = count;
        return card;
    }
};

// Binding a store replaces the skill objects, so a subscription made earlier stays with the old
// instance and misses later values.
TEST_F(UserInfoContentTest, SetStorageRebuildsSkillsAtBaseValuesAsNewInstances) {
    EXPECT_EQ(User.Rating().Value(), 100);
    EXPECT_EQ(User.RatingMax().Value(), 0);
    EXPECT_FALSE(User.WithPremium());
    // BattlePassScores throws when its skill is absent, whereas GetSkill below answers 0 for an
    // unknown name and keeps a value set on it.
    EXPECT_THROW(User.BattlePassScores(), std::out_of_range);
    int heard = 0;
    auto sub = User.Rating().Subscribe([&](const std::int32_t&) { ++heard; });
    User.Rating().SetValue(150);
    User.SetStorage(&Store);
    User.Rating().SetValue(170);
    EXPECT_EQ(heard, 2);  // the replay and 150: the new instance is not the one subscribed
    EXPECT_EQ(User.GetSkill("NEW").Value(), 0);
    User.GetSkill("NEW").SetValue(3);
    EXPECT_EQ(User.GetSkill("NEW").Value(), 3);
}

// Ownership goes by card id, not by pointer: the second Card(1, ...) is another instance, yet its
// 5 is added to the owned 2, giving 7. No deck gains a card and the viewed mark stays.
TEST_F(UserInfoContentTest, AddCardOfAnOwnedCardOnlyRaisesItsCount) {
    User.Decks.resize(2);
    auto owned = Card(1, 2);
    User.AvailCards.push_back(owned);
    User.Decks[0].Cards.push_back(owned);
    User.MarkAsViewed(1, true);
    Events.clear();
    User.AddCard(Card(1, 5));
    EXPECT_EQ(owned->Count, 7);
    EXPECT_EQ(User.AvailCards.size(), 1u);
    EXPECT_EQ(User.Decks[1].Cards.size(), 0u);
    EXPECT_TRUE(User.IsMarkedAsViewed(1));
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}}));
}

// The decks start with four, one and no cards. Only the full one is passed over; the other two get
// the same card instance.
TEST_F(UserInfoContentTest, AddCardOfANewCardJoinsTheShorterDecksAndShowsAsNew) {
    User.Decks.resize(3);
    for (int id = 2; id <= 5; ++id) {
        User.AvailCards.push_back(Card(id, 1));
        User.Decks[0].Cards.push_back(User.AvailCards.back());
    }
    User.Decks[1].Cards.push_back(User.AvailCards.front());
    // Card 7 starts as viewed and collapsed so that AddCard has both marks to reset. Each reset
    // raises its own save, hence the count of 2.
    User.MarkAsViewed(7, true);
    User.SetCardVideoExpanded(7, false);
    Events.clear();
    const auto card = Card(7, 1);
    User.AddCard(card);
    EXPECT_EQ(User.AvailCards.back(), card);
    EXPECT_EQ(User.Decks[0].Cards.size(), 4u);  // full
    ASSERT_EQ(User.Decks[1].Cards.size(), 2u);
    EXPECT_EQ(User.Decks[1].Cards.back(), card);
    EXPECT_EQ(User.Decks[2].Cards, std::vector<std::shared_ptr<CardInfo>>{card});
    EXPECT_FALSE(User.IsMarkedAsViewed(7));
    EXPECT_TRUE(User.GetCardVideoExpanded(7));
    EXPECT_EQ(Events, (std::map<std::string, int>{{"SyncEvent.CardsUpdated", 1}, {"UiEvent.SaveUserPrefs", 2}}));
}

// The steps share one profile and build on each other, so their order matters. A card that was
// never touched reads as expanded and not viewed, which is why the first step saves nothing.
TEST_F(UserInfoContentTest, CardViewStateSavesOnlyWhatChanged) {
    struct Case {
        const char* Step;
        bool Expand, View;
        bool Expanded, Viewed;
        int Saves;
    };
    const Case cases[] = {
        {"expanding an unlisted card", true, false, true, false, 0},
        {"collapsing and viewing", false, true, false, true, 2},
        {"the same again", false, true, false, true, 0},
        {"back", true, false, true, false, 2},
    };
    for (const Case& c : cases) {
        Events.clear();
        User.SetCardVideoExpanded(9, c.Expand);
        User.MarkAsViewed(9, c.View);
        EXPECT_EQ(User.GetCardVideoExpanded(9), c.Expanded) << c.Step;
        EXPECT_EQ(User.IsMarkedAsViewed(9), c.Viewed) << c.Step;
        // Indexing the map yields 0 for an event that was not raised, so the steps without saves
        // need no special case.
        EXPECT_EQ(Events["UiEvent.SaveUserPrefs"], c.Saves) << c.Step;
    }
    Events.clear();
    // Tips behave differently from the card marks: the id is listed once, but both calls raise the
    // save.
    User.MarkTipAsViewed(4);
    User.MarkTipAsViewed(4);
    EXPECT_EQ(User.PrefsData.ViewedTipIds, PrefsData::IdList(std::vector<std::int32_t>{4}));
    EXPECT_TRUE(User.IsTipViewed(4));
    EXPECT_EQ(Events["UiEvent.SaveUserPrefs"], 2);
}

// The balance is clamped at both ends. From 30, spending 10 leaves 20 and spending 25 more leaves
// 0. Spending the lowest 32-bit value would then add 2147483648, which does not fit, so the
// balance stops at 2147483647.
TEST_F(UserInfoContentTest, MoneyNeverGoesBelowZeroAndUnknownCodesAreIgnored) {
    User.Money[2] = std::make_unique<UserInfo::ObservableInt>(30);
    struct Case {
        std::int32_t Code, Spend, Left, NotEnoughFor50;
    };
    // The lowest value is written as a subtraction because 2147483648 is too large for an int
    // literal. Rows run in order on one balance.
    const Case cases[] = {{2, 10, 20, 30}, {2, 25, 0, 50}, {7, 5, 0, 0}, {2, -2147483647 - 1, 2147483647, 0}};
    for (const Case& c : cases) {
        User.SpendMoney(MoneyCount(c.Code, nullptr, c.Spend));
        // Left applies to the rows of code 2. For code 7, which has no balance, GetNotEnoughMoney
        // reports 0 rather than 50.
        EXPECT_EQ(User.Gold().Value(), c.Code == 2 ? c.Left : User.Gold().Value()) << c.Spend;
        EXPECT_EQ(User.GetNotEnoughMoney(c.Code, 50), c.NotEnoughFor50) << c.Spend;
    }
    EXPECT_GE(User.Gold().Value(), 0);
}

// Level 0 takes the cap of level 1, and level 9 keeps the 60 of level 3, where the maximum is
// already reached.
TEST_F(UserInfoContentTest, CastleCapIsTheFirstLevelAtOrAboveTheCastleLevel) {
    struct Case {
        std::int32_t Level, Cap;
        bool Max;
    };
    for (const Case& c : {Case{0, 10, false}, Case{1, 10, false}, Case{2, 30, false}, Case{3, 60, true},
                          Case{9, 60, true}}) {
        User.CastleLevel.SetValue(c.Level);
        EXPECT_EQ(User.GetCastleLevelCapExperience(), c.Cap) << c.Level;
        EXPECT_EQ(User.MaxCastleLevelReached(), c.Max) << c.Level;
    }
    // A profile with no store has no castle levels, so its cap is 0 and the maximum does not count
    // as reached.
    UserInfo bare;
    EXPECT_EQ(bare.GetCastleLevelCapExperience(), 0);
    EXPECT_FALSE(bare.MaxCastleLevelReached());
}

// The cooldown is 60 seconds and its end is inclusive: 59 seconds after the last send is too
// early, 60 is enough.
TEST_F(UserInfoContentTest, VideoErrorStatWaitsForItsCooldown) {
    User.LastVideoErrorStatSentTime = Unix(1000);
    EXPECT_FALSE(User.CanSendVideoErrorStat(Unix(1059)));
    EXPECT_TRUE(User.CanSendVideoErrorStat(Unix(1060)));
}

// The snapshot holds value 2 for quests 3 and 1. After the second update quest 3 has 4 and is
// reported, quest 1 still has 2, and quest 5 is left out despite its 9 because the snapshot lacks
// it.
TEST_F(UserInfoContentTest, QuestsOfUnknownIdsAreLoggedAndProgressIsMeasuredFromTheSnapshot) {
    User.UpdateQuests(Obj({{"3", Obj({{"goal", 5}, {"status", 1}, {"value", 2}, {"rerolled", Flag(true)}})},
                           {"99", Obj({{"goal", 1}})},
                           {"1", Obj({{"goal", 2}, {"status", 2}, {"value", 2}})}}));
    ASSERT_EQ(User.Quests.size(), 2u);
    // Quest 3 comes first because the collection keeps the order of the reply instead of sorting
    // by id.
    EXPECT_EQ(User.Quests.begin()->first, 3);
    EXPECT_EQ(User.Quests.Find(3)->Rerolled, 1);
    EXPECT_EQ(User.Quests.Find(3)->Status, QuestInfo::QuestStatus::Available);
    EXPECT_EQ(Log.Texts(LogLevel::Error), std::vector<std::string>{"Storage does not contain quest id 99"});
    User.PushQuestsState();
    User.UpdateQuests(Obj({{"3", Obj({{"value", 4}})}, {"1", Obj({{"value", 2}})}, {"5", Obj({{"value", 9}})}}));
    EXPECT_EQ(User.GetQuestsProgress(), std::vector<std::int32_t>{3});
    // One event is raised per update, however many quests were read or rejected.
    EXPECT_EQ(Events["SyncEvent.QuestsUpdated"], 2);
}

TEST_F(UserInfoContentTest, ViewedQuestsAreKeptOnceAndRemovedEverywhere) {
    User.MarkQuestAsViewed(4);
    User.MarkQuestAsViewed(4);
    // Written straight into the list to get round the check in MarkQuestAsViewed; a removal that
    // erased one copy would leave the quest viewed.
    User.PrefsData.ViewedQuestsIds->push_back(4);
    EXPECT_EQ(Events["UiEvent.SaveUserPrefs"], 1);
    User.RemoveQuestFromViewed(4, false);
    EXPECT_FALSE(User.IsQuestViewed(4));
    EXPECT_EQ(Events["UiEvent.SaveUserPrefs"], 1);
    User.MarkQuestAsViewed(4);
    User.RemoveQuestFromViewed(4, true);
    User.RemoveQuestFromViewed(4, true);
    // The three saves are the first mark, the mark after the removal, and the removal that allowed
    // saving. The last call finds nothing to remove and raises none.
    EXPECT_EQ(Events["UiEvent.SaveUserPrefs"], 3);
}

TEST_F(UserInfoContentTest, MailFollowsTheServerAndKeepsWhatALetterHad) {
    // Letter "c" names a mail id the store does not have and "d" is deleted, so only "a" and "b"
    // remain.
    User.UpdateMailBox(Obj({{"a", Obj({{"mailId", 1}, {"date_start", 100}, {"date_end", 200}})},
                            {"b", Obj({{"mailId", 2}, {"read", 1}})},
                            {"c", Obj({{"mailId", 77}})},
                            {"d", Obj({{"mailId", 3}, {"deleted", 1}})}}));
    ASSERT_EQ(User.MailBox.size(), 2u);
    const auto first = User.MailBox[0];
    EXPECT_EQ(first->LetterId, "a");
    EXPECT_EQ(first->DateEnd, Unix(200));
    EXPECT_TRUE(User.MailBox[1]->IsOpened.Value());
    // Later: "a" read and earned with other dates, "b" deleted, "d" no longer deleted.
    User.UpdateMailBox(Obj({{"a", Obj({{"mailId", 1}, {"date_end", 999}, {"read", 1}, {"earned", 2}})},
                            {"b", Obj({{"mailId", 2}, {"deleted", 1}})},
                            {"d", Obj({{"mailId", 3}})}}));
    ASSERT_EQ(User.MailBox.size(), 2u);
    // Equal pointers prove that the letter was updated in place. Its end date stays at 200
    // although the second reply says 999.
    EXPECT_EQ(User.MailBox[0], first);
    EXPECT_EQ(first->DateEnd, Unix(200));
    EXPECT_TRUE(first->IsOpened.Value() && first->IsEarned.Value());
    // "d" was never stored while it was deleted, so it now arrives as a new letter behind "a".
    EXPECT_EQ(User.MailBox[1]->LetterId, "d");
    EXPECT_EQ(Events["SyncEvent.UserMailUpdated"], 2);
}

// Chest 9 would be the first one to show, but it is dropped because the store has no such item.
// The choice therefore falls to chest 2, whose behaviour is recognised with a capital letter too.
TEST_F(UserInfoContentTest, ChestsInProgressByTypeAndTheFortuneChestsDay) {
    User.UpdateBankChests(Obj({{"1", Obj({{"bankItemId", 1}, {"behaviour", "common"}})},
                               {"9", Obj({{"bankItemId", 9}, {"behaviour", "choice"}})},
                               {"3", Obj({{"bankItemId", 3}, {"behaviour", "fortune"}, {"generatedAt", 86400 * 3 + 5}})},
                               {"2", Obj({{"bankItemId", 2}, {"behaviour", "Replace"}, {"leftReplace", 2}})}}),
                          true);
    EXPECT_EQ(User.BankLootboxesInProgress.size(), 3u);
    EXPECT_EQ(Log.Texts(LogLevel::Error), std::vector<std::string>{"Storage does not contain bank item with id 9"});
    ASSERT_NE(User.GetLootboxToShow(), nullptr);
    EXPECT_EQ(User.GetLootboxToShow()->Id, 2);
    EXPECT_TRUE(User.GetLootboxToShow()->IsPurchasedNow);
    EXPECT_EQ(User.GetLuckLootbox()->Id, 3);
    // The chest was generated five seconds into a day. The last second of that day needs no
    // update, while the next second does, though less than 24 hours have passed.
    EXPECT_FALSE(User.NeedUpdateFortuneLootbox(Unix(86400 * 4 - 1)));
    EXPECT_TRUE(User.NeedUpdateFortuneLootbox(Unix(86400 * 4)));
    // An empty object is a valid update: it clears the chests and raises the event, and with no
    // fortune chest left any time calls for a new one.
    User.UpdateBankChests(Obj({}), false);
    EXPECT_EQ(User.GetLootboxToShow(), nullptr);
    EXPECT_TRUE(User.NeedUpdateFortuneLootbox(Unix(0)));
    EXPECT_EQ(Events["SyncEvent.BankChestsUpdated"], 2);
}

// Replies come back when the test says so, as the server's would.
class HeldRequests final : public IProfileRequests {
public:
    // Asked and Replies grow together, so equal indexes belong to the same request.
    std::vector<std::int32_t> Asked;
    std::vector<std::function<void(const Amf&)>> Replies;
    // The interface requires it, but these tests do not look at the values sent.
    void SetValue(const std::string&, const std::string&) override {}
    void InitLuckLootbox(std::int32_t bankItemId, std::function<void(const Amf&)> onChests) override {
        Asked.push_back(bankItemId);
        Replies.push_back(std::move(onChests));
    }
};

// Every case starts from the same four chests, so the final size shows whether the reply replaced
// them (2 or 1) or was ignored (4).
TEST_F(UserInfoContentTest, StartingAFortuneChestTakesTheRepliesChests) {
    const Amf common = Obj({{"bankItemId", 1}, {"behaviour", "common"}});
    const Amf fortune = Obj({{"bankItemId", 3}, {"behaviour", "fortune"}});
    struct Case {
        const char* Name;
        Amf Reply;  // Undefined: the reply's data hold no "bankChests"
        bool WithCallback;
        std::size_t Chests;
        std::optional<std::int32_t> Handed;  // the fortune chest the callback got
    };
    const Case cases[] = {
        {"a fortune chest", Obj({{"1", common}, {"3", fortune}}), true, 2, 3},
        {"no fortune chest", Obj({{"1", common}}), true, 1, std::nullopt},
        {"no callback", Obj({{"3", fortune}}), false, 1, std::nullopt},
        {"no chests in the reply", Amf(), true, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HeldRequests requests;
        User.SetRequests(&requests);
        User.UpdateBankChests(Obj({{"1", common}, {"2", Obj({{"bankItemId", 2}})}, {"3", fortune},
                                   {"4", Obj({{"bankItemId", 4}})}}),
                              false);
        // Drops the event raised by the setup, so the count below belongs to the reply alone.
        Events.clear();
        std::optional<std::int32_t> handed;
        std::function<void(std::shared_ptr<BankLootboxInfo>)> callback;
        if (c.WithCallback) callback = [&](std::shared_ptr<BankLootboxInfo> chest) { handed = chest->Id; };
        User.UpdateLuckLootbox(3, callback);
        EXPECT_EQ(requests.Asked, std::vector<std::int32_t>{3});
        // Sending the request must leave the chests alone; they change only when the held reply is
        // called two steps later.
        EXPECT_EQ(User.BankLootboxesInProgress.size(), 4u) << "nothing changes before the reply";
        ASSERT_EQ(requests.Replies.size(), 1u);
        requests.Replies[0](c.Reply);
        EXPECT_EQ(User.BankLootboxesInProgress.size(), c.Chests);
        // Nothing is handed over in three cases: the reply has no fortune chest, no callback was
        // given, or the reply is undefined.
        EXPECT_EQ(handed, c.Handed);
        EXPECT_EQ(Events["SyncEvent.BankChestsUpdated"], c.Reply.IsUndef() ? 0 : 1);
    }
    // The profile keeps a raw pointer, and the last HeldRequests has already gone out of scope, so
    // it must be cleared before the next call.
    User.SetRequests(nullptr);
    User.UpdateLuckLootbox(3, [](std::shared_ptr<BankLootboxInfo>) { ADD_FAILURE() << "no requests, no reply"; });
}

// The kind-to-id map is derived from the table's rows. New rows in the same store do not reach it
// through SetStorage with an unchanged pointer, only through StorageContentsChanged.
TEST_F(UserInfoContentTest, QuestKindsFollowATableUpdatedInPlaceOnlyWhenTheShellSaysSo) {
    using Kind = QuestInfo::QuestTypeE;
    ASSERT_EQ(User.QuestTypeToId.at(Kind::Daily), 1);
    // A newer questTypes file updates the same store's rows: the kinds swap.
    Store.AddFileBinary("questTypes", Testing::Rows({Obj({{"id", 1}, {"resetDays", 64}}),
                                                     Obj({{"id", 2}, {"isDaily", Flag(true)}, {"resetDays", 1}})}));
    struct Step {
        const char* Name;
        std::function<void()> Bind;
        std::int32_t Daily, Season;
    };
    // Order matters: the first step must still see the old ids 1 and 2, since the second one swaps
    // them for good.
    const Step steps[] = {
        {"the same store bound again", [&] { User.SetStorage(&Store); }, 1, 2},
        {"the contents said to have changed", [&] { User.StorageContentsChanged(); }, 2, 1},
    };
    for (const Step& step : steps) {
        step.Bind();
        EXPECT_EQ(User.QuestTypeToId.at(Kind::Daily), step.Daily) << step.Name;
        EXPECT_EQ(User.QuestTypeToId.at(Kind::Season), step.Season) << step.Name;
        EXPECT_EQ(User.Storage(), &Store) << step.Name;
        // Neither call may drop or duplicate the money entries.
        EXPECT_EQ(User.Money.size(), 3u) << step.Name;
    }
}

// The zero amount is skipped, leaving 5 and 8. The first claim pops 8, so 5 is next.
TEST_F(UserInfoContentTest, SeasonRewardsAreAStackOfPositiveAmounts) {
    User.UpdateLastBattlePassSeasonReward(
        Obj({{"a", Obj({{"money", 5}})}, {"b", Obj({{"money", 0}})}, {"c", Obj({{"money", 8}})}}));
    EXPECT_EQ(User.BattlePassLastSeasonsRewards, (std::vector<std::int32_t>{5, 8}));
    EXPECT_TRUE(User.HasLastBattlePassSeasonReward());
    User.ClaimBattlePassReward();
    EXPECT_EQ(User.GetLastBattlePassSeasonRewardValue(), 5);
    User.ClaimBattlePassReward();
    // This third claim meets an empty stack and must do nothing; the value then reads 0.
    User.ClaimBattlePassReward();
    EXPECT_EQ(User.GetLastBattlePassSeasonRewardValue(), 0);
    EXPECT_FALSE(User.HasLastBattlePassSeasonReward());
    User.BattlePassLastSeasonsRewards = {3};
    // Initialize discards rewards left from before.
    User.Initialize(nullptr, "en");
    EXPECT_TRUE(User.BattlePassLastSeasonsRewards.empty());
}

TEST_F(UserInfoContentTest, PurchasedBankItemsAreTheObjectsKeys) {
    // "x" is skipped because it is not a number, and 3 is kept although its value is 0.
    User.UpdatePurchasedBankItems(Obj({{"12", 1}, {"x", 1}, {"3", 0}}));
    EXPECT_EQ(User.PurchasedBankItems, (std::vector<std::int32_t>{12, 3}));
    EXPECT_EQ(Events["SyncEvent.PurchasedBankItemsUpdated"], 1);
}

// Quests 1, 3 and 4 are daily, 25 and 26 are not. Status 1 is available and 2 is complete; 26 has
// another status, so neither counter includes it.
TEST_F(UserInfoContentTest, QuestQueriesByKind) {
    User.UpdateQuests(Obj({{"1", Obj({{"status", 1}})},
                           {"3", Obj({{"status", 1}})},
                           {"4", Obj({{"status", 2}})},
                           {"25", Obj({{"status", 2}})},
                           {"26", Obj({{"status", 3}})}}));
    const auto ids = [&](QuestInfo::QuestTypeE type) {
        std::vector<std::int32_t> found;
        for (const QuestInfo* quest : User.GetQuests(type)) found.push_back(quest->QuestId);
        return found;
    };
    using T = QuestInfo::QuestTypeE;
    EXPECT_EQ(ids(T::Daily), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(ids(T::Season), (std::vector<std::int32_t>{25, 26}));
    EXPECT_EQ(ids(T::Any).size(), 5u);
    EXPECT_EQ(User.NewQuestsNumber(T::Daily), 2);
    User.MarkQuestAsViewed(1);
    EXPECT_EQ(User.NewQuestsNumber(T::Daily), 1);
    EXPECT_EQ(User.NewQuestsNumber(T::Season), 0);
    // Quest 4 is premium: it counts once the premium is owned.
    EXPECT_EQ(User.CompleteQuestsNumber(T::Daily), 0);
    // The one counted here is quest 25, which is complete and needs no premium.
    EXPECT_EQ(User.CompleteQuestsNumber(T::Any), 1);
    User.HasPremium().SetValue(1);
    EXPECT_EQ(User.CompleteQuestsNumber(T::Daily), 1);
    // A deleted quest stays in the collection but no longer counts as complete.
    User.Quests.Find(4)->IsDeleted = true;
    EXPECT_EQ(User.CompleteQuestsNumber(T::Daily), 0);
    // Viewed marks play no part in this query; it needs an available quest with a video target,
    // and the season quests here include none that is available.
    EXPECT_TRUE(User.HasAdQuestAvailable(T::Daily));
    EXPECT_FALSE(User.HasAdQuestAvailable(T::Season));
    EXPECT_EQ(User.QuestTypeToId, (std::map<QuestInfo::QuestTypeE, std::int32_t>{{T::Daily, 1}, {T::Season, 2}}));
}

// Both types get a new time, but only type 1 is daily, so quests 1 and 3 lose their viewed marks
// and quest 25 keeps its own. The two removals share one save.
TEST_F(UserInfoContentTest, ADailyResetMakesItsQuestsNewAgainAndSavesOnce) {
    User.UpdateQuests(Obj({{"1", Obj({{"status", 1}})}, {"3", Obj({{"status", 1}})}, {"25", Obj({{"status", 1}})}}));
    for (const int id : {1, 3, 25}) User.MarkQuestAsViewed(id);
    Events.clear();
    User.UpdateQuestResetTime(Obj({{"1", 1700000000}, {"2", 1700000000}}));
    EXPECT_FALSE(User.IsQuestViewed(1));
    EXPECT_FALSE(User.IsQuestViewed(3));
    EXPECT_TRUE(User.IsQuestViewed(25));
    EXPECT_EQ(User.NewQuestsNumber(QuestInfo::QuestTypeE::Daily), 2);
    EXPECT_EQ(Events, (std::map<std::string, int>{{"UiEvent.QuestsNotificationUpdated", 1},
                                                  {"UiEvent.SaveUserPrefs", 1}}));
    Events.clear();
    User.MarkQuestAsViewed(1);
    // This time is earlier than the stored 1700000000, so nothing moves. The single save counted
    // below comes from marking quest 1 just before.
    User.UpdateQuestResetTime(Obj({{"1", 1600000000}}));
    EXPECT_TRUE(User.IsQuestViewed(1));
    EXPECT_EQ(Events, (std::map<std::string, int>{{"UiEvent.SaveUserPrefs", 1}}));
}

TEST_F(UserInfoContentTest, QuestsResetOnTheirTypesWeekdayAfterTheStoredReset) {
    // 2023-11-13 was a Monday.
    const DateTime monday = Unix(1699833600);
    User.UpdateQuestResetTime(Obj({{"1", 1699833600}}));
    // The stored reset is Monday at midnight, so on Wednesday the next one is the following
    // Monday, 30 minutes into the day.
    const DateTime nextMonday = monday.AddDays(7).AddMinutes(30);
    EXPECT_EQ(User.GetQuestsUpdateTime(QuestInfo::QuestTypeE::Daily, monday.AddDays(2)), nextMonday);
    // Already past: whole days on, whatever their weekday.
    EXPECT_EQ(User.GetQuestsUpdateTime(QuestInfo::QuestTypeE::Daily, nextMonday.AddHours(1)), nextMonday.AddDays(1));
    // No stored time: from today; the season type resets on Sundays.
    EXPECT_EQ(User.GetQuestsUpdateTime(QuestInfo::QuestTypeE::Season, monday), monday.AddDays(6).AddMinutes(30));
    // With no store there is no reset to work out, and the result is the Never value.
    UserInfo bare;
    EXPECT_EQ(bare.GetQuestsUpdateTime(QuestInfo::QuestTypeE::Daily, monday), QuestResetTime::Never());
}

// Both conditions must hold. The cooldown is 120 seconds, end included: 1120 passes and 1119 does
// not. Phase 2 blocks the update even after 4000 seconds, because the hard tutorial counts as
// complete from phase 3 on.
TEST_F(UserInfoContentTest, PingsWaitForTheCooldownAndTheHardTutorial) {
    User.LastPingsUpdateTime = Unix(1000);
    struct Case {
        std::int32_t Phase;
        double Now;
        bool Can;
    };
    for (const Case& c : {Case{3, 1120, true}, Case{3, 1119, false}, Case{2, 5000, false}, Case{9, 5000, true}}) {
        User.TutorialPhaseIndex.SetValue(c.Phase);
        EXPECT_EQ(User.IsHardTutorialComplete(), c.Phase >= 3) << c.Phase;
        EXPECT_EQ(User.CanUpdatePings(Unix(c.Now)), c.Can) << c.Phase << " " << c.Now;
    }
    EXPECT_FALSE(UserInfo().IsHardTutorialComplete());
}

}  // namespace
}  // namespace ORV::Data
