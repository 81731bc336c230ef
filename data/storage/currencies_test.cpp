// Currencies, prices and reward elements read through a real store: the regeneration rule, the
// code references by number, the card reward's count and the reward log text.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/bonus.h"
#include "data/tables/bonuses.h"
#include "data/tables/card_tables.h"
#include "data/tables/money.h"
#include "data/tables/money_id.h"
#include "data/tables/money_type.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/binding/reference_view.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Platform::DateTime;
using Platform::LogLevel;
using Platform::TimeSpan;

// Builds one currency row, with the sprite id derived from the code: code 2 gives "glyph2". An
// empty behaviour is left out of the row altogether, so the currency has no behaviour tag at all.
Amf Currency(int id, int code, const char* title, Amf behaviour = Amf()) {
    Amf row = Obj({{"id", id}, {"code", code}, {"title", title}, {"spriteId", "glyph" + std::to_string(code)}});
    if (!behaviour.IsEmpty()) row["behaviour"] = behaviour;
    return row;
}

// Gives each test its own store and log capture, filled by SetUp before the test body runs. Tests
// may therefore add tables or clear the log without affecting one another.
class CurrenciesTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    void SetUp() override {
        Store.AddFileBinary("skills", Encode(Rows({Obj({{"id", 1}, {"code", "TOKEN_CAP"}})})));
        // The rows differ on purpose: row 4 repeats code 3 under another id, which tests lookups
        // by code, and row 5 has no secondsToRegen, which tests a regeneration that cannot run.
        // The regeneration table relies on row 3 with 2 units per 60 seconds.
        Store.AddFileBinary(
            "moneyTypes",
            Encode(Rows({Currency(1, 1, "Gems", Obj({{"choice", "static"}, {"capSkill", "TOKEN_CAP"}})),
                         Currency(2, 2, "Gold"),
                         Currency(3, 3, "Tokens",
                                  Obj({{"choice", "regenerating"}, {"capSkill", "TOKEN_CAP"}, {"secondsToRegen", 60},
                                       {"valueRegen", 2}})),
                         Currency(4, 3, "Shadow tokens"), Currency(5, 5, "Broken",
                                                                   Obj({{"choice", "regenerating"}, {"valueRegen", 1}}))})));
    }
    // Looks up by row id, not by currency code, and follows the result unchecked, so the id has to
    // be one that SetUp added.
    const MoneyType& Type(int id) { return *Store.MoneyTypes()->Find(id); }
    std::shared_ptr<const Bonus> Element(Amf data) { return Bonus::Create(&Store, data); }
};

// The cap skill is stored as a code and found in the skills table, so SetUp has to provide both
// tables. A currency without a behaviour, such as Gold, answers null for either kind.
TEST_F(CurrenciesTest, CurrencyRowsReadTheirBehaviourAndGlyph) {
    const MoneyType& gems = Type(1);
    EXPECT_TRUE(gems.BehaviourIsStatic());
    ASSERT_NE(gems.BehaviourAsStatic(), nullptr);
    ASSERT_NE(gems.BehaviourAsStatic()->CapSkill(), nullptr);
    EXPECT_EQ(gems.BehaviourAsStatic()->CapSkill()->Code, "TOKEN_CAP");
    EXPECT_EQ(gems.GetGlyphId(), "<sprite name=glyph1>");

    const MoneyType& gold = Type(2);
    EXPECT_EQ(gold.BehaviourAsStatic(), nullptr);
    EXPECT_EQ(gold.BehaviourAsRegenerating(), nullptr);

    const MoneyType& tokens = Type(3);
    ASSERT_NE(tokens.BehaviourAsRegenerating(), nullptr);
    EXPECT_EQ(tokens.BehaviourAsRegenerating()->SecondsToRegen, 60);
    EXPECT_EQ(tokens.BehaviourAsRegenerating()->ValueRegen, 2);
    // The order follows the row ids: 1 is before 3, and 3 is after 2.
    EXPECT_LT(gems.CompareTo(&tokens), 0);
    EXPECT_GT(tokens.CompareTo(&gold), 0);
}

TEST_F(CurrenciesTest, RegenerationCountsThePeriodsBegunBeforeNowUpToTheCap) {
    // Tokens: 2 per 60 s. A period beginning exactly now is not yet one: at 60 s the first period
    // is still running, and its step comes at 60 s (due once that time has passed).
    const DateTime start = DateTime::UnixEpoch().Add(TimeSpan::FromSeconds(1000));
    // Time is given relative to the start, so the expected values can be checked by hand. After
    // 250 s four whole periods have passed, so 0 + 4 * 2 = 8, and the fifth ends at 300 s. After
    // exactly 120 s just one counts as passed, giving 2, with the next step due at 120 s.
    struct Case {
        int Server, ElapsedSeconds, Cap;
        int Amount, NextAfterSeconds, NextValue;  // NextAfterSeconds from the start; -1: no step
        int Pending = 0;                          // the step pending before (0: none)
        double ElapsedExtra = 0;                  // seconds added to ElapsedSeconds
    } cases[] = {
        {0, 0, 10, 0, 60, 2},
        {0, 59, 10, 0, 60, 2},
        {0, 60, 10, 0, 60, 2},                   // exactly on the boundary: the first period runs
        {0, 60, 10, 0, 60, 2, 0, -0.001},        // just before it
        {0, 60, 10, 2, 120, 2, 0, 0.001},        // just after it
        {0, 120, 10, 2, 120, 2},
        {0, 250, 10, 8, 300, 2},
        {0, 270, 9, 8, 300, 1},                  // the last step only fills the gap to the cap
        {0, 300, 9, 8, 300, 1},                  // the last step's time is now: still pending
        {0, 301, 9, 9, -1, 0},                   // capped: nothing pending
        {5, 100000, 9, 9, -1, 0},
        {12, 600, 9, 12, -1, 0},                 // above the cap (bought) the amount stays
        {9, 0, 9, 9, -1, 0},
        {3, -30, 10, 3, 60, 2},                  // a clock behind the start counts as no time
        {40, 150, 100, 44, 180, 2},              // two whole periods passed, the third runs
        {0, 250, 10, 8, 270, 2, 1},              // a pending step of 1 of 2: half a period
        {0, 240, 10, 6, 210, 2, 1},              // ... counted from the running period's start
        {40, 36000, 100, 100, -1, 0},            // ten hours offline: just the cap
        {0, std::numeric_limits<int>::max(), 1000000, 1000000, -1, 0},  // decades later: just the cap
    };
    const MoneyType& tokens = Type(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const MoneyType& type = tokens;
        // The extra fraction puts the time one millisecond before or after the 60 s boundary,
        // where the amount changes from 0 to 2.
        const DateTime now = start.Add(TimeSpan::FromSeconds(c.ElapsedSeconds + c.ElapsedExtra));
        // The first two amounts are the shown one and the server's, equal here; the next test sets
        // them apart. A pending step shortens the wait in proportion: with 1 of 2 pending after
        // 250 s, the running period began at 240 s and half of 60 s is left to add, giving 270 s.
        // After 240 s the same rule gives 180 + 30 = 210 s, a step already due.
        const RegenerationStep step = type.Regenerate({c.Server, c.Server, start, c.Pending}, now, c.Cap);
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.Server << " after " << c.ElapsedSeconds << " cap "
                                        << c.Cap);
        EXPECT_EQ(step.Amount, c.Amount);
        EXPECT_EQ(step.NextAppendValue, c.NextValue);
        // A default DateTime stands for "no step scheduled" and comes together with a
        // NextAppendValue of 0.
        EXPECT_EQ(step.NextAppendTime,
                  c.NextAfterSeconds < 0 ? DateTime() : start.Add(TimeSpan::FromSeconds(c.NextAfterSeconds)));
    }
    EXPECT_TRUE(Log.Texts(LogLevel::Warning).empty());
}

TEST_F(CurrenciesTest, RegenerationLeavesAShownAmountAtTheCapAsItIs) {
    // The shown amount, not the server's, decides: a step that just filled it ends the schedule.
    const DateTime start = DateTime::UnixEpoch().Add(TimeSpan::FromSeconds(1000));
    // From the server's 8, 61 s would add one period of 2 and reach the cap of 10. The shown 11 is
    // already past that cap, so it is returned unchanged and nothing further is scheduled.
    const RegenerationStep step = Type(3).Regenerate({11, 8, start, 2}, start.Add(TimeSpan::FromSeconds(61)), 10);
    EXPECT_EQ(step.Amount, 11);
    EXPECT_EQ(step.NextAppendValue, 0);
    EXPECT_EQ(step.NextAppendTime, DateTime());
}

// The absent secondsToRegen reads as 0, so no period can be counted and a whole hour leaves the
// amount at 4. The warning carries both settings, which shows at once which of them is not
// positive.
TEST_F(CurrenciesTest, CurrencyWithoutPositiveStepOrPeriodDoesNotRegenerateAndWarns) {
    const DateTime start = DateTime::UnixEpoch();
    const RegenerationStep step = Type(5).Regenerate({4, 4, start, 0}, start.Add(TimeSpan::FromSeconds(3600)), 10);
    EXPECT_EQ(step.Amount, 4);
    EXPECT_EQ(step.NextAppendValue, 0);
    EXPECT_EQ(step.NextAppendTime, DateTime());
    EXPECT_EQ(Log.Texts(LogLevel::Warning),
              std::vector<std::string>{"#logic# Money type 5 (Broken) does not regenerate: secondsToRegen 0, valueRegen 1"});

    // A static currency simply keeps its amount, silently.
    Log.Clear();
    EXPECT_EQ(Type(1).Regenerate({4, 4, start, 0}, start.Add(TimeSpan::FromSeconds(3600)), 10).Amount, 4);
    EXPECT_TRUE(Log.Texts(LogLevel::Warning).empty());
}

// References to a currency hold its code, and the first row with that code wins: code 3 belongs to
// rows 3 and 4, and row 3 is found. A code without a row gives null and is looked up again on the
// next call.
TEST_F(CurrenciesTest, CodeReferencesByNumberTakeTheFirstRowAndRetryAMiss) {
    auto price = Money::Create(&Store, Obj({{"money", 30}, {"moneyType", 3}, {"choice", "inGame"}}));
    EXPECT_EQ(price->Data->Money, 30);
    ASSERT_NE(price->Data->MoneyType(), nullptr);
    EXPECT_EQ(price->Data->MoneyType()->Id, 3);  // not the later row with the same code

    auto element = Element(Obj({{"choice", "money"}, {"money", 7}, {"moneyType", 9}}));
    ASSERT_NE(element->DataAsMoney(), nullptr);
    EXPECT_EQ(element->DataAsMoney()->MoneyType(), nullptr);
    // Code 9 had no row a moment ago. Adding this file makes the same element find it, so the
    // earlier miss was not kept.
    Store.AddFileBinary("moneyTypes", Encode(Rows({Currency(9, 9, "Late")})));
    ASSERT_NE(element->DataAsMoney()->MoneyType(), nullptr);
    EXPECT_EQ(element->DataAsMoney()->MoneyType()->Title, "Late");

    Store.AddFileBinary("cardUnitSettings", Encode(Obj({{"currencyUpgradeCard", 2}})));
    ASSERT_NE(Store.CardUnitSettings()->CurrencyUpgradeCard(), nullptr);
    // Gold comes from the file added in SetUp, so the second moneyTypes file has added to the
    // table rather than replaced it.
    EXPECT_EQ(Store.CardUnitSettings()->CurrencyUpgradeCard()->Title, "Gold");
}

// Codes without a state of their own, including 0, negative ones and the largest int, end at Money
// instead of failing. The conversion runs in two steps, from code to MoneyId and from there to
// StateRole.
TEST_F(CurrenciesTest, MoneyIdsMapToTheirStatesAndEverythingElseToMoney) {
    using Modules::UI::StateRole;
    struct Case {
        std::int32_t Code;
        StateRole Role;
    } cases[] = {{1, StateRole::Gems}, {2, StateRole::Gold}, {3, StateRole::Token}, {0, StateRole::Money},
                 {4, StateRole::Money}, {2147483647, StateRole::Money}, {-1, StateRole::Money}};
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyIdExt::GetStateRole(MoneyIdExt::GetMoneyId(c.Code)), c.Role) << c.Code;
    }
    EXPECT_EQ(MoneyIdExt::GetMoneyId(3), MoneyId::Token);
}

// Until a real count is stored, RealCount answers the count from the content, here 4. A stored 0
// is a value in its own right and does not fall back to 4.
TEST_F(CurrenciesTest, CardRewardCountsRealCopiesOnlyOnceStored) {
    auto element = Element(Obj({{"choice", "card"}, {"count", 4}, {"rarity", "Rare"}}));
    // DataAsCard hands out a const record, while SetRealCount changes it. The element is kept in a
    // local because it owns that record.
    auto* card = const_cast<Bonus::BonusCard*>(element->DataAsCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->RealCount(), 4);
    card->SetRealCount(0);
    EXPECT_EQ(card->RealCount(), 0);
}

// Names match with their letter case: "max" is read, whereas "Add" and "Weight" give None. Without
// a "choice" the union holds no record, even though a "money" value is present.
TEST_F(CurrenciesTest, RewardElementsReadEveryKindAndUnknownNamesGiveNone) {
    auto skill = Element(Obj({{"choice", "skill"}, {"skill", "TOKEN_CAP"}, {"value", 5}, {"func", "max"}}));
    ASSERT_NE(skill->DataAsSkill(), nullptr);
    EXPECT_EQ(skill->DataAsSkill()->Func, Bonus::BonusSkill::BonusSkillChangeFunctionE::max);
    ASSERT_NE(skill->DataAsSkill()->Skill(), nullptr);
    EXPECT_EQ(Element(Obj({{"choice", "skill"}, {"func", "Add"}}))->DataAsSkill()->Func,
              Bonus::BonusSkill::BonusSkillChangeFunctionE::None);

    auto none = Element(Obj({{"money", 5}}));
    EXPECT_FALSE(none->Data.HasRecord());
    EXPECT_EQ(none->DataAsMoney(), nullptr);

    Store.AddFileBinary(
        "bonuses",
        Encode(Rows({Obj({{"id", 1}, {"behaviour", "weight"}, {"elements", List({Obj({{"chance", 3}, {"data", Obj({{"choice", "bonus"}, {"bonus", 2}, {"count", 2}})}})})}}),
                     Obj({{"id", 2}, {"behaviour", "Weight"}}), Obj({{"id", 3}, {"elements", List({})}})})));
    const Bonuses& first = *Store.Bonuses()->Find(1);
    EXPECT_EQ(first.Behaviour, Bonuses::BehaviourE::weight);
    ASSERT_EQ(first.Elements.size(), 1u);
    EXPECT_EQ(first.Elements[0]->Chance, 3);
    ASSERT_NE(first.Elements[0]->Data->DataAsBonus(), nullptr);
    // Compares addresses: the reference leads to the store's own row 2, not to a copy of it.
    EXPECT_EQ(first.Elements[0]->Data->DataAsBonus()->Bonus(), Store.Bonuses()->Find(2));
    EXPECT_EQ(Store.Bonuses()->Find(2)->Behaviour, Bonuses::BehaviourE::None);
    EXPECT_TRUE(Store.Bonuses()->Find(2)->Elements.empty());
    EXPECT_TRUE(Store.Bonuses()->Find(3)->Elements.empty());
}

// Code 8 has no currency row, so the title is blank, which leaves two spaces, while the number
// still appears because it comes from the element itself.
TEST_F(CurrenciesTest, LogTextNamesTheKindAmountAndCurrency) {
    EXPECT_EQ(Element(Obj({{"choice", "money"}, {"money", 50}, {"moneyType", 2}}))->ToString(), "Bonus (Money): 50 of Gold (2)");
    EXPECT_EQ(Element(Obj({{"choice", "money"}, {"money", 5}, {"moneyType", 8}}))->ToString(), "Bonus (Money): 5 of  (8)");
    EXPECT_EQ(Element(Obj({{"choice", "battlePassPoints"}, {"value", 12}}))->ToString(),
              "Bonus (BattlePassPoints): 12 battle pass points");
}

TEST_F(CurrenciesTest, CardRewardFillsRarityStateCountAndSquareAvatar) {
    using Modules::UI::ImageRole;
    using Modules::UI::StateRole;
    using Modules::UI::TextRole;
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Store.AddFileBinary("cardRarity", Encode(Rows({Obj({{"id", 1}, {"rarity", "Legend"}})})));
    Store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 3}, {"rarity", "Legend"}, {"avatarSq", "Cards/fox_sq"}}),
                                              Obj({{"id", 4}, {"rarity", "Legend"}, {"avatarSq", "Cards/missing"}})})));
    auto sprite = std::make_shared<Platform::UI::Sprite>();
    sprite->Name = "Cards/fox_sq";
    // Registered under the same path as the avatarSq of card 3, which is how the sprite is found.
    // Card 4 names a path that is not registered.
    Platform::Engine::Resources::Default().Add("Cards/fox_sq", sprite);

    auto& root = Platform::Engine::GameObject::Create("Reward");
    auto& view = root.AddComponent<Modules::UI::ReferenceView>();
    auto& avatar = Platform::Engine::GameObject::Create("avatar", &view.GetTransform()).AddComponent<Platform::UI::Image>();
    view.Images.push_back({.Role = ImageRole::Avatar, .Image = &avatar});
    auto& count = Platform::Engine::GameObject::Create("count", &view.GetTransform()).AddComponent<Platform::UI::Text>();
    view.Texts.push_back({.Role = TextRole::Count, .Text = &count});
    view.States.push_back({.Role = StateRole::Legend});

    // The temporary element lives until the end of this statement, long enough for the record it
    // owns to fill the view.
    Element(Obj({{"choice", "card"}, {"cardId", 3}, {"count", 12}}))->DataAsCard()->FillCardView(view);
    ASSERT_NE(avatar.Sprite(), nullptr);
    EXPECT_EQ(avatar.Sprite()->Name, "Cards/fox_sq");
    // The base class has to be named: inside Platform::UI::Text, the name Text means the class
    // itself and hides the inherited method.
    EXPECT_EQ(count.TextBase::Text(), "12");

    // A missing avatar is allowed: no error line.
    Log.Clear();
    Element(Obj({{"choice", "card"}, {"cardId", 4}, {"count", 1}}))->DataAsCard()->FillCardView(view);
    EXPECT_TRUE(Log.Texts(LogLevel::Error).empty());
    // The default Resources are not part of the fixture, so the sprite has to be removed here or
    // it would remain for later tests.
    Platform::Engine::Resources::Default().Unload("Cards/fox_sq");
}

}  // namespace
}  // namespace ServerData
