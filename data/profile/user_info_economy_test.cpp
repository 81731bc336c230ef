// Currencies, rewards, regeneration, offers and the season end of the profile over the small
// test store (gems, gold, tokens regenerating 2 per 60 s up to TOKENS_CAP; offers by slot).
#include <gtest/gtest.h>

#include "core/amf/amf.h"
#include "core/utils/time_utils.h"
#include "data/profile/profile_requests.h"
#include "data/profile/profile_test_fixture.h"
#include "data/profile/user_info_player_state.h"
#include "data/profile/user_info_push.h"
#include "data/tables/bonus.h"
#include "data/tables/bonus_info.h"
#include "data/tables/leagues.h"
#include "data/tables/money.h"
#include "data/tables/money_type.h"

namespace ORV::Data {
namespace {

using Testing::Flag;
using Testing::Obj;

// Lets the tests write times as sums in unix seconds, such as At(start + 60), and compare them
// with the DateTime values the profile holds.
Platform::DateTime At(double unixSeconds) { return Project::Utils::CreateFromUnixTime(unixSeconds); }

// The cases share User, Store, Events and Log from the base fixture. Events is read as a count per
// event name, and Log.Texts returns the lines of one level gathered so far, so a case that wants
// only its own lines must take a count first.
class UserInfoEconomyTest : public Testing::ProfileTest {
protected:
    // The element is resolved against the test store, so the money types, cards and skills it
    // names are looked up in the small tables.
    std::shared_ptr<ServerData::Bonus> MakeBonus(const Amf& element) { return ServerData::Bonus::Create(&Store, element); }
};

TEST_F(UserInfoEconomyTest, SetStorageMakesOneFreshCurrencyPerMoneyType) {
    ASSERT_EQ(User.Money.size(), 3u);
    EXPECT_EQ(User.Tokens().Value(), 0);
    EXPECT_EQ(User.MoneyRegeneration.at(3)->MoneyType, Store.MoneyTypes()->Find(3));
    int heard = 0;
    // Subscribing calls the handler at once with the current value, which accounts for the single
    // call counted below.
    auto old = User.Gold().Subscribe([&](std::int32_t) { ++heard; });
    // A second SetStorage puts a new object behind Gold(). The handler stays tied to the old one,
    // so SetValue(5) does not reach it; whoever listens to a currency has to subscribe again after
    // this call.
    User.SetStorage(&Store);
    User.Gold().SetValue(5);
    EXPECT_EQ(heard, 1);  // the first value at subscription only
}

TEST_F(UserInfoEconomyTest, IsMoneyEnoughComparesTheOwnedAmountOfThePriceCurrency) {
    User.Gold().SetValue(50);
    struct Case {
        std::int32_t Code;
        std::int32_t Amount;
        bool Enough;
    };
    // The comparison is inclusive: 50 gold pays a price of 50 but not one of 51. Currency 1 is
    // known but empty, so it cannot pay 1. Code 9 is not among the profile's currencies and gives
    // false even for a price of 0, so an unknown currency never counts as free.
    for (const Case& c : {Case{2, 50, true}, Case{2, 51, false}, Case{2, 0, true}, Case{1, 1, false}, Case{9, 0, false}}) {
        const auto price = ServerData::Money::Create(&Store, Obj({{"money", c.Amount}, {"moneyType", c.Code}}));
        EXPECT_EQ(User.IsMoneyEnough(*price), c.Enough) << c.Code << " " << c.Amount;
    }
}

TEST_F(UserInfoEconomyTest, SkillRewardsApplyTheirFunction) {
    struct Case {
        const char* Func;
        std::int32_t Value;
        std::int32_t Rating;  // base rating 100
        const char* Error;
    };
    // With 100 as the base, "min" keeps the smaller of the two numbers (50 gives 50, 150 leaves
    // 100) and "max" the larger (50 leaves 100, 150 gives 150). "None" leaves the rating alone
    // without a word, while "timestamp" leaves it alone and logs an error.
    const Case cases[] = {{"add", 5, 105, nullptr},   {"set", 7, 7, nullptr},   {"min", 50, 50, nullptr},
                          {"min", 150, 100, nullptr}, {"max", 50, 100, nullptr}, {"max", 150, 150, nullptr},
                          {"None", 9, 100, nullptr},  {"timestamp", 9, 100, "Unknown func timestamp"}};
    for (const Case& c : cases) {
        // Set back for every case, because each reward works on the value the one before it left
        // behind.
        User.Rating().SetValue(100);
        // The log keeps growing through the loop, so the case is judged by how many errors it
        // adds, not by the total.
        const auto errors = Log.Texts(Platform::LogLevel::Error).size();
        User.GiveBonus(*MakeBonus(
            Obj({{"choice", "skill"}, {"skill", "LEAGUE_RATING"}, {"value", c.Value}, {"func", c.Func}})));
        EXPECT_EQ(User.Rating().Value(), c.Rating) << c.Func << " " << c.Value;
        const auto texts = Log.Texts(Platform::LogLevel::Error);
        if (c.Error != nullptr) {
            ASSERT_EQ(texts.size(), errors + 1);
            EXPECT_EQ(texts.back(), c.Error);
        } else {
            EXPECT_EQ(texts.size(), errors) << c.Func;
        }
    }
    // A skill the table lacks is created by the reward.
    User.GiveBonus(*MakeBonus(Obj({{"choice", "skill"}, {"skill", "NEW_SKILL"}, {"value", 3}, {"func", "add"}})));
    EXPECT_EQ(User.GetSkill("NEW_SKILL").Value(), 3);
}

TEST_F(UserInfoEconomyTest, MoneyAndCardRewardsAddAtOnceTheRestWaitsForTheServer) {
    User.GiveBonus(*MakeBonus(Obj({{"choice", "money"}, {"money", 30}, {"moneyType", 2}})));
    // The profile has no currency 9, so this reward must leave the gold at 30. It must also stay
    // silent: the check for an empty error log further down covers this call too.
    User.GiveBonus(*MakeBonus(Obj({{"choice", "money"}, {"money", 30}, {"moneyType", 9}})));
    EXPECT_EQ(User.Gold().Value(), 30);

    User.GiveBonus(*MakeBonus(Obj({{"choice", "card"}, {"cardId", 2}, {"count", 4}})));
    ASSERT_EQ(User.AvailCards.size(), 1u);
    EXPECT_EQ(User.AvailCards[0]->Count, 4);
    EXPECT_EQ(User.AvailCards[0]->LevelIndex, 3);  // a legend's start level
    EXPECT_EQ(Events["SyncEvent.CardsUpdated"], 1);

    // Drops the card event counted above, so that the check for no events speaks only of the two
    // rewards that follow.
    Events.clear();
    // Lootbox and battle pass point rewards change nothing locally: they raise no event and no
    // error. Only the server's next data can show their effect.
    User.GiveBonus(*MakeBonus(Obj({{"choice", "lootbox"}, {"lootboxId", 1}})));
    User.GiveBonus(*MakeBonus(Obj({{"choice", "battlePassPoints"}, {"value", 10}})));
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Log.Texts(Platform::LogLevel::Error).empty());

    // An unknown choice still yields a bonus object that can be handed to GiveBonus; the logged
    // error is what tells it apart from the silent kinds above.
    User.GiveBonus(*MakeBonus(Obj({{"choice", "diamonds"}, {"money", 1}})));
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).back(), "Unknown bonus type");
}

TEST_F(UserInfoEconomyTest, RewardInfoGivesItsCardThenTheCompensation) {
    // The log's real count wins over the element's count.
    BonusInfo reward(&Store, Obj({{"choice", "card"}, {"cardId", 1}, {"count", 10}, {"realCount", 6}}));
    // The compensation hangs on the card reward itself and is not an entry of the list below, so
    // the 40 gold arrives only if giving the card also follows this link.
    reward.AddCompensation(std::make_shared<BonusInfo>(&Store, Obj({{"choice", "money"}, {"money", 40}, {"moneyType", 2}})));
    auto gems = std::make_shared<BonusInfo>(&Store, Obj({{"choice", "money"}, {"money", 3}, {"moneyType", 1}}));
    // The list wants shared pointers, but reward lives on the stack. The empty deleter keeps the
    // pointer from deleting it, and in turn nothing may use this pointer once the test has
    // returned.
    User.GiveBonusInfoList({std::shared_ptr<const BonusInfo>(&reward, [](const BonusInfo*) {}), gems});
    ASSERT_EQ(User.AvailCards.size(), 1u);
    EXPECT_EQ(User.AvailCards[0]->Count, 6);
    EXPECT_EQ(User.Gold().Value(), 40);
    EXPECT_EQ(User.Gems().Value(), 3);
}

TEST_F(UserInfoEconomyTest, TokensRegenerateFromTheServerAmountUpToTheCap) {
    // Set before the push, since the push already works out the next step and needs the cap for
    // it. Without a cap value that step stays 0, as TokensWithoutACapValueDoNotRegenerate shows.
    User.GetSkill("TOKENS_CAP").SetValue(10);
    const double start = 1'700'000'000;
    // The push carries two things per currency code: the amount, 4, and the unix time at which its
    // regeneration period began. The last argument is the current time, here half a period later.
    ApplyUserInfoPush(User, Obj({{"money", Obj({{"3", 4}})}, {"regeneration", Obj({{"money", Obj({{"3", start}})}})}}),
                      0, At(start + 30));
    const auto& regen = *User.MoneyRegeneration.at(3);
    EXPECT_EQ(User.Tokens().Value(), 4);  // no whole period has passed
    EXPECT_EQ(regen.NextAppendTime.Value(), At(start + 60));
    EXPECT_EQ(regen.NextAppendValue.Value(), 2);

    struct Step {
        double At;
        std::int32_t Tokens;
        double Next;  // 0: none pending
        std::int32_t NextValue;
    };
    // Before the step and at its very time nothing happens; once it has passed it adds and the
    // amount follows the server's schedule; several steps at once count whole periods; the cap
    // ends it.
    const Step steps[] = {{start + 59, 4, start + 60, 2},  {start + 60, 4, start + 60, 2},
                          {start + 61, 6, start + 120, 2}, {start + 185, 10, 0, 0},
                          {start + 999, 10, 0, 0}};
    // Amounts are counted from the pushed 4. At 61 s one period has passed: 4 + 2 = 6, next step
    // at 120 s. At 185 s three have passed: 4 + 3 × 2 = 10, which is the cap, so the pending value
    // falls to 0 and stays there at 999 s.
    for (const Step& s : steps) {
        User.Tick(At(s.At));
        EXPECT_EQ(User.Tokens().Value(), s.Tokens) << s.At - start;
        EXPECT_EQ(regen.NextAppendValue.Value(), s.NextValue) << s.At - start;
        // Once the cap is reached only the pending value of 0 is checked here; the time that goes
        // with it is compared in the next test.
        if (s.Next != 0) {
            EXPECT_EQ(regen.NextAppendTime.Value(), At(s.Next)) << s.At - start;
        }
    }
    // Static currencies never grow.
    User.Gold().SetValue(1);
    User.Tick(At(start + 5000));
    EXPECT_EQ(User.Gold().Value(), 1);
}

TEST_F(UserInfoEconomyTest, TokenPushesAndStepsFollowTheServerSchedule) {
    // Tokens: 2 per 60 s, cap 10. Each case: a first push (amount, start seconds before it), then
    // optionally a local amount and a tick, or a second push.
    const double start = 1'700'000'000;
    // Next is an offset from start, with -1 for no pending step. It cannot use 0 for that, as the
    // test above does, because its values are relative and 0 would mean start itself.
    struct Case {
        const char* Name;
        std::int32_t Pushed;
        double PushAt;        // seconds after start
        std::int32_t Amount;  // after the push
        double Next;          // seconds after start; -1: none pending
        std::int32_t NextValue;
    } cases[] = {
        {"exact boundary: the second period has not begun", 4, 120, 6, 120, 2},
        {"just after the boundary: the third has", 4, 120.5, 8, 180, 2},
        {"just before the boundary", 4, 119.5, 6, 120, 2},
        {"room below one step", 9, 30, 9, 60, 1},
        {"at the cap: not recomputed", 12, 600, 12, -1, 0},
        {"long offline gap", 0, 40'000'000, 10, -1, 0},
    };
    // A period counts only once its end has passed. Exactly at 120 s one period is credited, 4 + 2
    // = 6, and the step at 120 s is still pending; at 120.5 s two are, giving 8. With 9 of 10
    // tokens the pending value shrinks to the 1 that still fits. A pushed 12 stays 12 and is not
    // cut down to the cap. The long gap is worth over a million tokens and ends at 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives each case fresh currencies. What an earlier push left behind can matter to the
        // next one, as the last part of this test shows.
        User.SetStorage(&Store);
        User.GetSkill("TOKENS_CAP").SetValue(10);
        ApplyUserInfoPush(User, Obj({{"money", Obj({{"3", c.Pushed}})}, {"regeneration", Obj({{"money", Obj({{"3", start}})}})}}),
                          0, At(start + c.PushAt));
        const auto& regen = *User.MoneyRegeneration.at(3);
        EXPECT_EQ(User.Tokens().Value(), c.Amount);
        EXPECT_EQ(regen.NextAppendValue.Value(), c.NextValue);
        // No pending step is expressed as a default-constructed DateTime, not as a time in the
        // past.
        EXPECT_EQ(regen.NextAppendTime.Value(), c.Next < 0 ? Platform::DateTime() : At(start + c.Next));
    }

    // A push while a partial step is pending places the next step that share of a period after
    // the running period's start: 1 of 2 pending, half of 60 s.
    User.SetStorage(&Store);
    User.GetSkill("TOKENS_CAP").SetValue(10);
    ApplyUserInfoPush(User, Obj({{"money", Obj({{"3", 9}})}, {"regeneration", Obj({{"money", Obj({{"3", start}})}})}}), 0,
                      At(start + 30));
    ASSERT_EQ(User.MoneyRegeneration.at(3)->NextAppendValue.Value(), 1);
    // At 130 s two periods have passed since start, so the pushed 2 becomes 2 + 2 × 2 = 6. The
    // running period began at 120 s and half of 60 s is added, which puts the next step at 150 s
    // where it would otherwise be at 180 s.
    ApplyUserInfoPush(User, Obj({{"money", Obj({{"3", 2}})}, {"regeneration", Obj({{"money", Obj({{"3", start}})}})}}), 0,
                      At(start + 130));
    EXPECT_EQ(User.Tokens().Value(), 6);
    EXPECT_EQ(User.MoneyRegeneration.at(3)->NextAppendTime.Value(), At(start + 150));
    EXPECT_EQ(User.MoneyRegeneration.at(3)->NextAppendValue.Value(), 2);

    // A local spend between pushes is replaced by the schedule at the next step.
    User.Tokens().SetValue(0);
    // The step counts from the server's amount, not from the local 0: two whole periods at 151 s
    // give 2 + 2 × 2 = 6 again. After it the schedule is back on the plain 60 s grid, with the
    // next step at 180 s.
    User.Tick(At(start + 151));
    EXPECT_EQ(User.Tokens().Value(), 6);
    EXPECT_EQ(User.MoneyRegeneration.at(3)->NextAppendTime.Value(), At(start + 180));
}

// The push sets 4 tokens as usual, but with no TOKENS_CAP value no step is planned, and even a
// tick thousands of seconds later adds nothing.
TEST_F(UserInfoEconomyTest, TokensWithoutACapValueDoNotRegenerate) {
    ApplyUserInfoPush(User, Obj({{"money", Obj({{"3", 4}})}, {"regeneration", Obj({{"money", Obj({{"3", 100}})}})}}), 0,
                      At(130));
    EXPECT_EQ(User.MoneyRegeneration.at(3)->NextAppendValue.Value(), 0);
    User.Tick(At(10'000));
    EXPECT_EQ(User.Tokens().Value(), 4);
}

// Both numbers are points in unix time, not lengths: an offer is live while now lies strictly
// between cooldown and duration.
Amf Offer(double cooldown, double duration) { return Obj({{"cooldown", cooldown}, {"duration", duration}}); }

TEST_F(UserInfoEconomyTest, CurrentOffersAreTheFirstLiveOfferOfEachSlot) {
    const double now = 1000;
    User.UpdateOffers(Obj({{"1", Offer(now - 1, now + 1)},
                           {"2", Offer(now - 1, now + 1)},  // same slot as 1: hidden behind it
                           {"4", Offer(now, now + 1)},      // cooldown equal to now
                           {"6", Offer(now - 1, now)},      // duration equal to now
                           {"5", Offer(now - 1, now + 1)},  // slot 7 does not exist
                           {"99", Offer(now - 1, now + 1)}}));
    EXPECT_EQ(Events["UiEvent.OffersUpdated"], 1);
    // An id that the offers table lacks is dropped while the data is read, so it never reaches the
    // slot check.
    EXPECT_FALSE(User.Offers.Contains(99));
    const auto slots = User.GetCurrentOffersList(At(now));
    ASSERT_EQ(slots.size(), 1u);
    // Slot 0 goes to offer 1, ahead of offer 2, which is live as well. The bounds are strict, so
    // offers 4 and 6, each with one bound equal to now, are left out.
    EXPECT_EQ(slots.at(0)->OfferId, 1);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).back(), "Invalid offer slot id 7");

    // Offers 1 and 2 would still be live at this time, so the empty result shows that the earlier
    // offers are gone and not merged with the new one.
    User.ReplaceOffers(Obj({{"4", Offer(now - 5, now - 1)}}));
    EXPECT_TRUE(User.GetCurrentOffersList(At(now)).empty());
}

TEST_F(UserInfoEconomyTest, AVideoOfferIsHiddenOnceItsViewsAreUsedUp) {
    struct Case {
        std::int32_t AdCount;
        bool Shown;
    };
    // The table allows 2 views for offer 3, so counts 0 and 1 leave it visible, while 2 and
    // anything above hide it.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
        Amf state = Offer(1, 2000);
        state["adCnt"] = c.AdCount;
        state["adUpdateTime"] = 500;
        User.UpdateOffers(Obj({{"3", state}}));
        // Offer 3 is a video offer and must be stored as the derived AdOfferInfo; the cast gives
        // null for a plain offer, which has no view count to compare.
        const auto* ad = dynamic_cast<const AdOfferInfo*>(User.Offers.Find(3)->get());
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->AdUpdateTime, At(500));
        // Taken before the call to show that a visible offer logs nothing, while a hidden one logs
        // its count against the limit.
        const auto infos = Log.Texts(Platform::LogLevel::Info).size();
        const auto slots = User.GetCurrentOffersList(At(1000));
        EXPECT_EQ(slots.contains(1), c.Shown) << c.AdCount;
        if (!c.Shown) {
            EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).back(),
                      "UserInfo::GetCurrentOffersList ad count: " + std::to_string(c.AdCount) + " / 2 for offer 3");
        } else {
            EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).size(), infos);
        }
    }
}

TEST_F(UserInfoEconomyTest, DailyOffersResetTwoSecondsPastMidnightAndKnowFreeOffers) {
    const double midnight = 1'700'006'400;  // a UTC midnight
    struct Case {
        double Now;
        double Reset;
    };
    // One second past midnight the reset is still ahead on the same day, at 00:00:02. Three
    // seconds past it has gone by, so the next one is a day later: 86400 + 2 seconds after this
    // midnight.
    for (const Case& c : {Case{midnight + 1, midnight + 2}, Case{midnight + 3, midnight + 86402}}) {
        User.UpdateDailyOffers(Obj({{"a", Obj({{"offerId", 6}, {"bought", Flag(true)},
                                               {"bonusElement", Obj({{"choice", "money"}, {"money", 5}, {"moneyType", 2}})}})},
                                    {"b", Obj({{"offerId", 1}})}}),
                               At(c.Now));
        EXPECT_EQ(User.DailyOffersResetTime.Value(), At(c.Reset));
    }
    ASSERT_EQ(User.DailyOffers.size(), 2u);
    EXPECT_TRUE(User.DailyOffers[0].IsBought);
    ASSERT_NE(User.DailyOffers[0].Bonus, nullptr);
    EXPECT_EQ(User.DailyOffers[0].Bonus->DataAsMoney()->Money, 5);
    EXPECT_EQ(Events["SyncEvent.DailyOffersUpdated"], 2);
    // Offer 6 costs nothing but is bought; offer 1 costs gems.
    EXPECT_FALSE(User.HasFreeOffer());
    // The same offer now arrives without the bought flag and counts as not bought, so a free offer
    // is available again.
    User.UpdateDailyOffers(Obj({{"a", Obj({{"offerId", 6}})}}), At(midnight));
    EXPECT_TRUE(User.HasFreeOffer());
}

TEST_F(UserInfoEconomyTest, PushOffersRaiseTheSyncEvent) {
    ApplyUserInfoPush(User, Obj({{"offers", Obj({{"1", Offer(1, 5000)}, {"77", Offer(1, 5000)}})},
                                 {"dailyOffers", Obj({{"x", Obj({{"offerId", 1}})}})}}),
                      0, At(100));
    // Offers that come inside a push raise the sync event and not the UI event that a direct
    // UpdateOffers call raises. Id 77 is not in the table, hence the single stored offer below.
    EXPECT_EQ(Events["SyncEvent.OffersUpdated"], 1);
    EXPECT_EQ(Events["UiEvent.OffersUpdated"], 0);
    EXPECT_EQ(Events["SyncEvent.DailyOffersUpdated"], 1);
    EXPECT_EQ(User.Offers.size(), 1u);
    EXPECT_EQ(User.DailyOffers.size(), 1u);
}

TEST_F(UserInfoEconomyTest, LettersKeepTheirRewardsSortedByKind) {
    const Amf log = Obj({{"0", Obj({{"choice", "skill"}, {"skill", "LEAGUE_RATING"}, {"value", 1}, {"func", "add"}})},
                         {"1", Obj({{"choice", "card"}, {"cardId", 1}, {"count", 2}})},
                         {"2", Obj({{"choice", "money"}, {"money", 9}, {"moneyType", 2}})}});
    User.UpdateMailBox(Obj({{"m1", Obj({{"mailId", 1}, {"bonusLog", log}})}}));
    ASSERT_EQ(User.MailBox.size(), 1u);
    const auto& rewards = User.MailBox[0]->BonusList;
    // The log lists skill, card, money; the letter holds money, card, skill. The order therefore
    // comes from the kind of reward and not from the keys of the log.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_TRUE(rewards[0]->DataIsMoney());
    EXPECT_TRUE(rewards[1]->DataIsCard());
    EXPECT_TRUE(rewards[2]->DataIsSkill());
    // The letter keeps its rewards when the server resends it without them.
    User.UpdateMailBox(Obj({{"m1", Obj({{"mailId", 1}, {"read", 1}})}}));
    EXPECT_EQ(User.MailBox[0]->BonusList.size(), 3u);
}

TEST_F(UserInfoEconomyTest, SeasonEndHandsOverItsRewardsAndKeepsThem) {
    std::vector<std::shared_ptr<const BonusInfo>> handed;
    using Rewards = std::vector<std::shared_ptr<const BonusInfo>>;
    // Must be in place before ApplySeasonEnd, because the rewards are published during that call.
    // The returned object is kept in a variable so that the subscription lasts until then.
    auto subscription = Modules::Streams::Core::Streams::Subscribe<Rewards>(
        UiEvent::ClientHandlerAddUserBonusList, [&](const Rewards& rewards) { handed = rewards; });
    ApplySeasonEnd(User, Obj({{"bonusLog", Obj({{"0", Obj({{"choice", "money"}, {"money", 9}, {"moneyType", 1}})}})},
                              {"seasonLastRating", 180},
                              {"seasonLastRatingMax", 210}}));
    ASSERT_EQ(handed.size(), 1u);
    // The rewards are not only published but also stay in the profile, so they can be read after
    // the event has passed.
    ASSERT_TRUE(User.LastLeagueSeasonReward);
    EXPECT_EQ(User.LastLeagueSeasonReward->size(), 1u);
    EXPECT_EQ(User.SeasonLastRating.Value(), 180);
    EXPECT_EQ(User.SeasonLastRatingMax.Value(), 210);
    EXPECT_EQ(User.LastLeagueSeason()->Id, 13);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info).back(), "Season end reward received for league 13. Count 1");
}

TEST_F(UserInfoEconomyTest, TheNextVideoOfAnOfferCountsAfterItsTypesCooldown) {
    struct Case {
        const char* Name;
        const ServerData::Offers* Row;
        double UpdateTime;
        Platform::DateTime Next;
    };
    // The next time is AdUpdateTime plus the cooldown of the offer's video type: 500 + 10 = 510.
    // An offer without such a type, or without a table row at all, adds nothing and stays at 500,
    // so a null row must be accepted.
    const Case cases[] = {
        {"video offer, cooldown 10 s", Store.Offers()->Find(3), 500, At(510)},
        {"video offer, never watched", Store.Offers()->Find(3), -1, Platform::DateTime()},
        {"offer without a video type", Store.Offers()->Find(1), 500, At(500)},
        {"offer the table lacks", nullptr, 500, At(500)},
    };
    for (const Case& c : cases) {
        AdOfferInfo offer(3, At(0), At(0), c.Row);
        if (c.UpdateTime >= 0) offer.AdUpdateTime = At(c.UpdateTime);
        // A video never watched keeps the default AdUpdateTime, so the expected time is that
        // default plus the 10 s cooldown. The Next value of that case is not read.
        const Platform::DateTime expected =
            c.UpdateTime >= 0 ? c.Next : Platform::DateTime().AddSeconds(10);
        EXPECT_EQ(offer.NextAtAvailableTime(), expected) << c.Name;
    }
}

TEST_F(UserInfoEconomyTest, AMoneyCountFromARewardsMoneyElement) {
    struct Case {
        std::int32_t Code, Amount;
        const char* Text;  // the log form names the type's title
    };
    // Code 42 is not in the table: the count keeps its code and amount, and only the title in
    // front of the brackets is missing from the text.
    const Case cases[] = {{1, 100, "Gems[1] : 100"}, {3, 0, "Tokens[3] : 0"}, {42, 7, "[42] : 7"}};
    for (const Case& c : cases) {
        const auto bonus = MakeBonus(Obj({{"choice", "money"}, {"money", c.Amount}, {"moneyType", c.Code}}));
        ASSERT_NE(bonus->DataAsMoney(), nullptr);
        const MoneyCount money = MoneyCount::CreateFromServerMoneyCount(*bonus->DataAsMoney());
        EXPECT_EQ(money.Code, c.Code);
        EXPECT_EQ(money.Count.Value(), c.Amount);
        EXPECT_EQ(money.MoneyType(), Store.MoneyTypes()->Find(c.Code)) << c.Code;  // ids are the codes here
        EXPECT_EQ(money.ToString(), c.Text);
    }
}

// Stands in for the server link: each SetValue is stored in call order and goes nowhere else.
// InitLuckLootbox drops its callback without calling it, so a test that waits for that answer
// would get none.
class RecordedRequests final : public IProfileRequests {
public:
    std::vector<std::pair<std::string, std::string>> Values;
    void SetValue(const std::string& key, const std::string& value) override { Values.emplace_back(key, value); }
    void InitLuckLootbox(std::int32_t, std::function<void(const Amf&)>) override {}
};

TEST_F(UserInfoEconomyTest, PlayerStateReadsTheProfile) {
    RecordedRequests requests;
    // Built before the profile is filled, so the checks below also show that it reads the live
    // profile and does not take a copy at construction.
    UserInfoPlayerState state(User, &requests);
    User.Gems().SetValue(12);
    User.Rating().SetValue(150);
    User.RatingMax().SetValue(250);
    User.AddCard(std::make_shared<CardInfo>(Store.Cards()->Find(3), 3, 1));
    User.UpdateKeyValue(Obj({{"hint", "1"}}), 0);

    EXPECT_EQ(state.MoneyAmount(1), 12);
    // An unknown currency reads as an amount of 0 and not as an error.
    EXPECT_EQ(state.MoneyAmount(42), 0);
    // The current league follows from the rating of 150 and the best league from the maximum of
    // 250, so the two may differ.
    EXPECT_EQ(state.CurrentLeague()->Id, 12);
    EXPECT_EQ(state.MaxLeague()->Id, 13);
    EXPECT_TRUE(state.HasCard(3));
    EXPECT_FALSE(state.HasCard(4));
    EXPECT_EQ(state.GetValue("hint"), std::optional<std::string>("1"));
    EXPECT_EQ(state.GetValue("none"), std::nullopt);
    state.SetValue("shown", "7");
    ASSERT_EQ(requests.Values.size(), 1u);
    EXPECT_EQ(requests.Values[0], (std::pair<std::string, std::string>("shown", "7")));
    EXPECT_FALSE(User.KeyValue.contains("shown"));  // until the server's values say so
}

}  // namespace
}  // namespace ORV::Data
