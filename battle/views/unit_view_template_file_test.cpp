/*
 * Pins how a card's template JSON is read and how the clip lengths in it reach the simulation. The
 * parser is tested on bare text: what it takes from the file, what it leaves to the base, and the
 * exact message for each kind of bad input. The CardTemplates tests write files into a temporary
 * folder, load them through each card's prefab, and read clip names and lengths back through the
 * functions handed to a battle unit. One of them puts a real UnitView and a counting fake through
 * the same unit, so that both must time an attack alike.
 */
#include "battle/views/unit_view_template_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "battle/units/battle_unit.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/views/unit_view.h"
#include "data/tables/cards.h"
#include "platform/text/json_depth.h"

namespace ORV::Battle::Views {
namespace {

// The default clip name is "atack", so a result of "attack" can only have come from this text.
const char* const Swordsman = R"({
  "attackAnimation": "attack",
  "frontSkeleton": {"animations": [{"name": "attack", "duration": 0.5}, {"name": "death", "duration": 0.6},
                                   {"name": "cast_start", "duration": 0.2}]}
})";

TEST(UnitViewTemplateFile, ReadsTheSkeletonsAndNamesAndKeepsTheBaseForTheRest) {
    UnitViewTemplate base;
    base.HpBarWidth = 0.7f;
    const UnitViewTemplate look = ParseUnitViewTemplate(Swordsman, base);
    EXPECT_EQ(look.AttackAnimationName, "attack");
    EXPECT_EQ(look.WalkAnimationName, base.WalkAnimationName);
    EXPECT_FLOAT_EQ(look.HpBarWidth, 0.7f);
    ASSERT_TRUE(look.FrontSkeleton);
    EXPECT_FLOAT_EQ(look.FrontSkeleton->FindAnimation("death")->Duration, 0.6f);
    // Without a back skeleton the back shows the front's.
    EXPECT_EQ(look.BackSkeleton, look.FrontSkeleton);
    const UnitViewTemplate both = ParseUnitViewTemplate(
        R"({"frontSkeleton": {"animations": []}, "backSkeleton": {"animations": [{"name": "walk", "duration": 1}]}})");
    ASSERT_TRUE(both.BackSkeleton);
    // The front skeleton is empty here but still present; a back skeleton in the file must win
    // over the fallback to the front's.
    EXPECT_NE(both.BackSkeleton, both.FrontSkeleton);
    EXPECT_FLOAT_EQ(both.BackSkeleton->FindAnimation("walk")->Duration, 1.0f);
}

TEST(UnitViewTemplateFile, RefusesWhatIsNotATemplateNamingTheField) {
    struct Case {
        std::string Text;
        std::string Error;
    };
    // Balanced brackets, 600 bytes in all: valid JSON well under the size limit, so only the depth
    // check can refuse it.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The filler alone is 65536 bytes, so the quotes and braces around it take the text past the
    // limit. In every other way it is a proper template, which leaves size as the one reason to
    // refuse it.
    const std::string big = R"({"frontSkeleton": {"animations": []}, "idleAnimation": ")" +
                            std::string(MaxUnitViewTemplateBytes, 'a') + R"("})";
    const Case cases[] = {
        {"", "$: not valid JSON"},
        {"[]", "$: expected an object"},
        {"{}", "$.frontSkeleton: missing"},
        {R"({"frontSkeleton": {}, "Attack": "x"})", "$.Attack: unknown field"},
        {R"({"frontSkeleton": {}, "attackAnimation": 3})", "$.attackAnimation: expected a string"},
        {R"({"frontSkeleton": "Units/1"})", "$.frontSkeleton: expected an object"},
        {R"({"frontSkeleton": {"animations": [{"name": "attack", "duration": -1}]}})",
         "$.frontSkeleton: animations[0].duration: negative"},
        {R"({"frontSkeleton": {"animations": [{"duration": 1}]}})", "$.frontSkeleton: animations[0].name: missing"},
        {deep, "$: " + Platform::Text::JsonTooDeepMessage()},
        {big, "$: larger than " + std::to_string(MaxUnitViewTemplateBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 60));
        try {
            ParseUnitViewTemplate(c.Text);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // leaving the test, so the later cases still run.
            ADD_FAILURE() << "read";
        } catch (const UnitViewTemplateError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

class CardTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; TearDown removes it after each test.
        Folder = std::filesystem::temp_directory_path() / ("unit_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder / "Units");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test loads it.
        std::ofstream(Folder / "Units/1.json") << Swordsman;
        Card.Id = 1;
        Card.Prefab = "Units/1";
        Other.Id = 2;
        Other.Prefab = "Units/1";
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    ServerData::Cards Card;
    ServerData::Cards Other;
};

TEST_F(CardTemplates, GiveEachCardItsPrefabsLengthsAndZeroForTheRest) {
    ServerData::Cards bare;
    bare.Id = 3;
    // The bare card has no prefab and is passed over instead of refused, which is why the count
    // below is 2 for three cards.
    const auto templates = CardViewTemplates::Load(Folder, {&Card, &Other, &bare});
    EXPECT_EQ(templates.Count(), 2u);
    // Equal pointers, not equal contents: cards that name the same prefab share one parsed
    // template.
    EXPECT_EQ(templates.Find(Card), templates.Find(Other));
    EXPECT_EQ(templates.Find(bare), nullptr);
    const auto seconds = templates.Durations();
    EXPECT_FLOAT_EQ(seconds(Card, "attack"), 0.5f);
    EXPECT_FLOAT_EQ(seconds(Other, "cast_start"), 0.2f);
    // The skeleton has "attack" but no "atack"; a name it lacks gives 0 and does not throw.
    EXPECT_FLOAT_EQ(seconds(Card, "atack"), 0.0f);
    EXPECT_FLOAT_EQ(seconds(bare, "attack"), 0.0f);
}

// A client that draws and one that does not time an attack by the same clip: the one its card's
// template names, else the templates' default.
TEST_F(CardTemplates, DrawnAndUndrawnUnitsAttackAsLongAsTheTemplatesClip) {
    // This file names no attack clip and holds both spellings with different lengths. Getting 0.3
    // and not 0.7 shows that the default "atack" was used. In Units/6 the named "strike" must
    // likewise give 0.4 although a 0.7 s "attack" lies beside it.
    std::ofstream(Folder / "Units/5.json")
        << R"({"frontSkeleton": {"animations": [{"name": "atack", "duration": 0.3}, {"name": "attack", "duration": 0.7}]}})";
    std::ofstream(Folder / "Units/6.json") << R"({"attackAnimation": "strike", "frontSkeleton": {"animations": [)"
                                              R"({"name": "strike", "duration": 0.4}, {"name": "attack", "duration": 0.7}]}})";
    struct Case {
        const char* Prefab;
        const char* Clip;
        float Seconds;
    };
    const Case cases[] = {{"Units/5", "atack", 0.3f}, {"Units/6", "strike", 0.4f}, {"Units/1", "attack", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Prefab);
        const auto card = Battle::Testing::MakeUnitCard({.Id = 5});
        card->Prefab = c.Prefab;
        const auto templates = CardViewTemplates::Load(Folder, {card.get()});
        EXPECT_EQ(templates.AttackAnimation(*card), c.Clip);
        EXPECT_EQ(templates.AttackAnimations()(*card), c.Clip);
        std::vector<std::unique_ptr<Logic::IUnitView>> views;
        views.push_back(std::make_unique<UnitView>(*templates.Find(*card), UnitViewDeps{.Durations = templates.Durations()}));
        views.push_back(std::make_unique<Battle::Testing::CountingUnitView>(templates.AttackAnimation(*card)));
        // Taken by non-const reference because each view is moved into its unit, which leaves a
        // null pointer in the vector.
        for (auto& view : views) {
            EXPECT_EQ(view->AttackAnimationName(), c.Clip);
            Logic::BattleUnitParts parts;
            parts.View = std::move(view);
            parts.Skeleton = templates.Durations();
            Logic::BattleUnit unit(*card, std::move(parts));
            Logic::BattleUnitInitConf conf(1);
            conf.BuffFactor = 1;
            unit.Init(conf);
            EXPECT_FLOAT_EQ(unit.PlayAttackAnimation(0), c.Seconds);
        }
    }
    // A card without a template, drawn from the default look, and its undrawn twin.
    EXPECT_EQ(UnitViewTemplate{}.AttackAnimationName, Logic::DefaultAttackAnimation);
    EXPECT_EQ(Battle::Testing::CountingUnitView().AttackAnimationName(), Logic::DefaultAttackAnimation);
    ServerData::Cards bare;
    EXPECT_EQ(CardViewTemplates().AttackAnimation(bare), Logic::DefaultAttackAnimation);
}

TEST_F(CardTemplates, AMissingOrMalformedOrEscapingTemplateNamesItsFile) {
    ServerData::Cards missing;
    missing.Id = 4;
    missing.Prefab = "Units/4";
    ServerData::Cards outside;
    outside.Id = 5;
    // Joined to the folder, this path would climb out of it. The message then gives the card's id
    // and prefab, where the other two cases give a file path.
    outside.Prefab = "../Units/1";
    std::ofstream(Folder / "Units/6.json") << R"({"frontSkeleton": {}, "hp": 1})";
    ServerData::Cards malformed;
    malformed.Id = 6;
    malformed.Prefab = "Units/6";
    struct Case {
        const ServerData::Cards* Card;
        std::string Error;
    };
    const Case cases[] = {
        {&missing, (Folder / "Units/4.json").string() + ": can't read the unit view template"},
        {&outside, "card 5: prefab ../Units/1 leaves the assets folder"},
        {&malformed, (Folder / "Units/6.json").string() + ": $.hp: unknown field"},
    };
    for (const Case& c : cases) {
        try {
            // A good card comes first, so the load has to fail as a whole even after it has read a
            // template.
            CardViewTemplates::Load(Folder, {&Card, c.Card});
            ADD_FAILURE() << c.Error;
        } catch (const UnitViewTemplateError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Views
