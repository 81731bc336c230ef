// Restrictions evaluated against a small player: the bounds rule, inversion, "and" and "or",
// the failed-condition records and the kinds the client does not evaluate.

#include "data/tables/restriction_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/leagues.h"
#include "data/tables/testing/fake_player_state.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Kind = RestrictionType::Restriction::ConditionStruct::ConditionTypesE;
using Platform::LogLevel;

// Evaluates restrictions against a fake player and checks both the verdicts and the failure
// records the checker keeps. The helpers here build AMF conditions and restrictions, List1 and
// Make turn them into typed objects with the help of Store, and Checker judges them by what Player
// holds at that moment. Tests set up Player before each check. The checker carries its failure
// record from one call to the next, so the order of calls inside a test matters.
Amf Cond(Amf condition, bool invert = false) { return Obj({{"condition", condition}, {"invert", Flag(invert)}}); }
// Money type 2 matches Player.Money[2], the balance the tests set. With a positive min, a max of 0
// leaves the top open, so Gold(100, 0) means at least 100.
Amf Gold(int min, int max) { return Obj({{"choice", "money"}, {"moneyType", 2}, {"min", min}, {"max", max}}); }
Amf League(int min, int max) { return Obj({{"choice", "league"}, {"min", min}, {"max", max}}); }
// Evaluating this condition throws NotImplementedConditionError, so the tests also use it as a
// tripwire that shows whether evaluation got that far.
Amf Skill() { return Obj({{"choice", "skill"}, {"skill", "X"}}); }
Amf Restriction(const char* checkType, std::initializer_list<Amf> conditions) {
    Amf restriction = Obj({{"conditions", List(conditions)}});
    // A null check type leaves the key out altogether, which is how a restriction without one is
    // built.
    if (checkType != nullptr) restriction["checkType"] = checkType;
    return restriction;
}

class RestrictionsTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;
    Testing::FakePlayerState Player;
    // Declared after Player because it is constructed from it. Changes the tests make to Player
    // later do affect the verdicts.
    RestrictionChecker Checker{Player};

    void SetUp() override {
        // id and ord are equal in each row, so League(2, 3) covers the same two leagues whichever
        // of them is compared.
        Store.AddFileBinary("leagues", Encode(Rows({Obj({{"id", 1}, {"ord", 1}, {"rating", 100}}),
                                                    Obj({{"id", 2}, {"ord", 2}, {"rating", 200}}),
                                                    Obj({{"id", 3}, {"ord", 3}, {"rating", 300}}),
                                                    Obj({{"id", 4}, {"ord", 4}, {"rating", 400}})})));
    }
    // Keeps the given order, which matters because evaluation goes through conditions in order and
    // can stop early.
    RestrictionList List1(std::initializer_list<Amf> restrictions) {
        RestrictionList list;
        for (const Amf& r : restrictions) list.push_back(RestrictionType::Create(&Store, r));
        return list;
    }
    // In calls such as *Make(...) the returned pointer is a temporary. It lives until the end of
    // the full expression, long enough for the check it is passed to.
    std::shared_ptr<const RestrictionType::Restriction::ConditionStruct> Make(Amf condition) {
        return RestrictionType::Restriction::ConditionStruct::Create(&Store, condition);
    }
};

TEST(RestrictionBoundsTest, MaxOfMinusOneOrZeroAboveAPositiveMinIsNoUpperBound) {
    struct Case {
        int Value, Min, Max;
        bool Holds;
    } cases[] = {
        {0, 0, 0, true},   {1, 0, 0, false},  {-1, 0, 0, false},  // 0..0 holds only for 0
        {5, 5, 0, true},   {4, 5, 0, false},  {1000000, 5, 0, true},
        {0, 0, -1, true},  {2147483647, 0, -1, true}, {-1, 0, -1, false},
        {3, 1, 3, true},   {4, 1, 3, false},  {0, 1, 3, false},
        {-5, -10, 0, true}, {1, -10, 0, false},  // a negative min keeps max 0 as a bound
        {7, 7, 7, true},   {8, 7, -2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RestrictionChecker::CheckBounds(c.Value, c.Min, c.Max), c.Holds) << c.Value << " in " << c.Min << ".." << c.Max;
    }
}

TEST_F(RestrictionsTest, MoneyConditionWithOpenTopAndItsInversion) {
    struct Case {
        int GoldAmount;
        bool Invert, Passes;
    } cases[] = {{100, false, true}, {99, false, false}, {100, true, false}, {99, true, true}};
    // Inversion flips the verdict after the bounds are applied: 99 is below 100 and fails, so the
    // inverted condition passes, and 100 gives the opposite pair.
    for (const Case& c : cases) {
        Player.Money[2] = c.GoldAmount;
        EXPECT_EQ(Checker.CheckCondition(*Make(Cond(Gold(100, 0), c.Invert))), c.Passes) << c.GoldAmount << c.Invert;
    }
}

TEST_F(RestrictionsTest, LeagueConditionUsesTheCurrentRatingsLeague) {
    // The two ratings are in different leagues on purpose. League 3 lies inside 2..3 and league 4
    // does not, so the pass shows that Current decides and Max does not.
    Player.Current = Store.Leagues()->Find(3);
    Player.Max = Store.Leagues()->Find(4);
    EXPECT_TRUE(Checker.CheckCondition(*Make(Cond(League(2, 3)))));
    Player.Current = Store.Leagues()->Find(4);
    EXPECT_FALSE(Checker.CheckCondition(*Make(Cond(League(2, 3)))));
    EXPECT_TRUE(Checker.CheckCondition(*Make(Cond(League(2, 3), true))));
}

TEST_F(RestrictionsTest, CardConditionAsksWhetherTheCardIsOwned) {
    Player.Cards = {7};
    EXPECT_TRUE(Checker.CheckCondition(*Make(Cond(Obj({{"choice", "hasCard"}, {"cardId", 7}})))));
    EXPECT_FALSE(Checker.CheckCondition(*Make(Cond(Obj({{"choice", "hasCard"}, {"cardId", 8}})))));
    EXPECT_TRUE(Checker.CheckCondition(*Make(Cond(Obj({{"choice", "hasCard"}, {"cardId", 8}}), true))));
}

// With no conditions "and" holds and "or" does not, and a missing check type gives the same result
// as "and". Restrictions in a list must all pass, whatever their own type: in the last case 50
// gold meets the first one but not the 60 of the second.
TEST_F(RestrictionsTest, ListsAndRestrictionsCombineWithAndOr) {
    Player.Money[2] = 50;
    struct Case {
        const char* Name;
        RestrictionList List;
        bool Passes;
    } cases[] = {
        {"empty list", {}, true},
        {"or without conditions", List1({Restriction("or", {})}), false},
        {"and without conditions", List1({Restriction("and", {})}), true},
        {"no check type without conditions", List1({Restriction(nullptr, {})}), true},
        {"or with one passing", List1({Restriction("or", {Cond(Gold(100, 0)), Cond(Gold(10, 0))})}), true},
        {"and with one failing", List1({Restriction("and", {Cond(Gold(10, 0)), Cond(Gold(100, 0))})}), false},
        {"second restriction fails", List1({Restriction("and", {Cond(Gold(10, 0))}), Restriction("or", {Cond(Gold(60, 0))})}), false},
    };
    for (Case& c : cases) EXPECT_EQ(Checker.IsSatisfied(c.List), c.Passes) << c.Name;
}

TEST_F(RestrictionsTest, FirstFailedConditionIsKeptByAndAndResetByOr) {
    Player.Money[2] = 50;
    // With 50 gold the first condition passes, the second fails and is recorded, and the league
    // condition after it does not replace that record. The list has a name because the record is
    // later read through a raw pointer, so the conditions must still be alive then.
    auto failing = List1({Restriction("and", {Cond(Gold(10, 0)), Cond(Gold(100, 0)), Cond(League(9, 9))})});
    auto failed = Checker.GetFailedCondition(failing);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->ConditionType, Kind::Money);
    // The record comes back as a base pointer, so the cast confirms its type. Min tells the two
    // gold conditions apart: 100 is the second one, 10 would be the first.
    const auto* money = dynamic_cast<const RestrictionType::Restriction::ConditionStruct::MoneyRestriction*>(failed->ConditionObject);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Min, 100);

    // A passing "and" leaves the record; a passing "or" clears it first.
    EXPECT_TRUE(Checker.IsSatisfied(List1({Restriction("and", {Cond(Gold(10, 0))})})));
    EXPECT_TRUE(Checker.FirstFailedCondition.has_value());
    // The record seen just above is not returned here, so GetFailedCondition does not report a
    // failure left by an earlier call, whereas IsSatisfied with a passing "and" leaves it in
    // place.
    EXPECT_FALSE(Checker.GetFailedCondition(List1({Restriction("and", {})})).has_value());
    EXPECT_TRUE(Checker.IsSatisfied(List1({Restriction("or", {Cond(Gold(10, 0))})})));
    EXPECT_FALSE(Checker.FirstFailedCondition.has_value());

    // "or" keeps the first failure that has a record: a build-number failure has none.
    auto orList = List1({Restriction("or", {Cond(Obj({{"choice", "buildNum"}, {"min", 1}})), Cond(League(3, 3)),
                                            Cond(Gold(100, 0))})});
    // None of the three conditions passes: the player has no league set and only 50 gold. The
    // league failure is the first with a record and the later gold failure does not overwrite it.
    failed = Checker.GetFailedCondition(orList);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->ConditionType, Kind::League);
}

TEST_F(RestrictionsTest, AllFailedConditionsLookAtTheFirstRestrictionOnly) {
    Player.Money[2] = 50;
    // Gold(10, 0) passes, which would settle an "or", yet the condition after it is still
    // examined, so collecting failures does not stop early. The passing condition adds no entry.
    auto list = List1({Restriction("or", {Cond(Gold(100, 0)), Cond(Gold(10, 0)), Cond(Obj({{"choice", "registerTime"}}))}),
                       Restriction("and", {Cond(Gold(100, 0))})});
    const auto& failed = Checker.GetAllFailedConditions(list);
    // One entry for Gold(100, 0) and one for the register time. The gold condition of the second
    // restriction would have made a third.
    ASSERT_EQ(failed.size(), 2u);
    ASSERT_TRUE(failed[0].has_value());
    EXPECT_EQ(failed[0]->ConditionType, Kind::Money);
    EXPECT_FALSE(failed[1].has_value());  // the register-time condition has no record
    EXPECT_TRUE(Checker.GetAllFailedConditions({}).empty());
}

TEST_F(RestrictionsTest, UnevaluatedKindsRaiseOrFailWithTheWarning) {
    using Error = NotImplementedConditionError;
    struct Case {
        Amf Condition;
        Kind Raised;
    } raising[] = {{Obj({{"choice", "skip"}}), Kind::Skip},
                   {Obj({{"choice", "fail"}}), Kind::Fail},
                   {Skill(), Kind::Skill},
                   {Obj({{"min", 1}}), Kind::Skip},  // no variant reads as skip
                   {Obj({{"choice", "nope"}}), Kind::Skip}};
    // A missing choice and an unknown one both end up as Skip, so they raise the same error as an
    // explicit "skip". ADD_FAILURE is not fatal, so the remaining cases still run when one does
    // not throw.
    for (const Case& c : raising) {
        try {
            Checker.CheckCondition(*Make(Cond(c.Condition)));
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.Kind, c.Raised);
        }
    }
    // The condition is inverted and still fails: for the kinds that only warn, the false result is
    // final and inversion is not applied to it.
    EXPECT_FALSE(Checker.CheckCondition(*Make(Cond(Obj({{"choice", "registerTime"}, {"mode", Obj({{"choice", "elapsed"}, {"diff", 5}})}}), true))));
    // The bounds 0..-1 have no top, yet the condition fails, because the build number is not
    // compared at all.
    EXPECT_FALSE(Checker.CheckCondition(*Make(Cond(Obj({{"choice", "buildNum"}, {"min", 0}, {"max", -1}}), true))));
    // The list is compared whole and in order, so it also shows that the raising conditions above
    // logged no warning.
    EXPECT_EQ(Log.Texts(LogLevel::Warning), (std::vector<std::string>{"TODO: Not supported condition typeRegisterTime",
                                                                     "TODO: Not supported condition typeMinMaxRestriction"}));
}

TEST_F(RestrictionsTest, EvaluationStopsAtTheDecidingCondition) {
    Player.Money[2] = 500;
    // 500 gold decides the "or" at its first condition, so the one that would throw is not
    // reached.
    EXPECT_TRUE(Checker.IsSatisfied(List1({Restriction("or", {Cond(Gold(100, 0)), Cond(Skill())})})));
    // The same two conditions swapped do throw, which shows that evaluation follows list order.
    EXPECT_THROW(Checker.IsSatisfied(List1({Restriction("or", {Cond(Skill()), Cond(Gold(100, 0))})})),
                 NotImplementedConditionError);
    // "and" stops at its first failure: 500 is below 1000, so the skill condition is left alone.
    EXPECT_FALSE(Checker.IsSatisfied(List1({Restriction("and", {Cond(Gold(1000, 0)), Cond(Skill())})})));
}

TEST_F(RestrictionsTest, LeagueAndBuildNumberShareTheirRecord) {
    auto league = Make(Cond(League(2, 3)));
    auto build = Make(Cond(Obj({{"choice", "buildNum"}, {"min", 4}})));
    // Both kinds use one record type with a min and a max, so each accessor returns the same
    // pointer. A non-null ConditionAsLeague() does not mean the condition is about leagues; the
    // ConditionIs methods answer that.
    EXPECT_EQ(league->ConditionAsBuildNum(), league->ConditionAsLeague());
    ASSERT_NE(build->ConditionAsLeague(), nullptr);
    EXPECT_EQ(build->ConditionAsLeague()->Min, 4);
    EXPECT_TRUE(build->ConditionIsBuildNum());
    EXPECT_FALSE(build->ConditionIsLeague());
}

}  // namespace
}  // namespace ServerData
