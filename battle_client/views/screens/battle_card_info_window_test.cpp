// The card information on a long press: the buffed stats, the buff marker, the hidden hit points,
// the cell instead of the unit, and the close on focus loss or pause.
#include "battle_client/views/screens/battle_card_info_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_client/views/screens/battle_card_info_context.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "data/content/test_amf.h"
#include "data/tables/cards.h"
#include "data/tables/effect_cells.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Modules::UI::ScreenType;
using Modules::UI::TextRole;
using namespace ORV::Data::Testing;

// Opens the window on a small set of tables. Rows are looked up in Storage by id, and the window
// is read back through its text roles and the active flags of its objects.
class BattleCardInfoWindowTest : public Testing::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        // One upgrade of 50 for both stats: the Knight's 10 damage and 20 hit points become 15 and
        // 30 at level index 1.
        Storage->AddFileBinary("cardRarity", Encode(Rows({Obj({{"id", 1}, {"rarity", "rare"}, {"title", "Rare"},
                                                              {"upgrades", List({Obj({{"extraHp", 50}, {"extraDamage", 50}})})}})})));
        Storage->AddFileBinary("cardClasses", Encode(Rows({Obj({{"id", 1}, {"iconPath", "Classes/a"}})})));
        // Card 1 carries every stat the tests read; card 2 exists for its hideHp option.
        Storage->AddFileBinary(
            "cards", Encode(Rows({Obj({{"id", 1}, {"title", "Knight"}, {"description", "Holds the line"}, {"rarity", "rare"},
                                       {"cardClass", 1}, {"hp", 20}, {"speed", 1.25}, {"attackDistance", 2},
                                       {"attackType", Obj({{"choice", "melee"}, {"damage", 10}})}}),
                                  Obj({{"id", 2}, {"title", "Wall"}, {"rarity", "rare"}, {"cardClass", 1}, {"hp", 30},
                                       {"viewOptions", Obj({{"hideHp", Flag(true)}})}})})));
        Storage->AddFileBinary("specialCells",
                               Encode(Rows({Obj({{"id", 5}, {"title", "Swamp"}, {"description", "Slows"}, {"icon", "Cells/swamp"}})})));
        Start();
    }
    const ServerData::Cards* Card(int id) { return Storage->Cards()->Find(id); }
    BattleCardInfoWindow* OpenInfo(BattleCardInfoContext context) {
        return Open<BattleCardInfoWindow>(ScreenType::BattleCardInfo, context);
    }
    // Needs a BattleCardInfo window to exist, since the result of GetWindow is used unchecked.
    std::string Text(TextRole role) { return Modules::UI::Window::GetWindow(ScreenType::BattleCardInfo)->GetText(role)->Value(); }
    // Reads the object's own flag, not that of its parents. A path that is not found counts as
    // inactive.
    bool Active(const char* path) {
        auto* found = Modules::UI::Window::GetWindow(ScreenType::BattleCardInfo)->GetTransform().Find(path);
        return found != nullptr && found->GetGameObject().ActiveSelf();
    }
};

TEST_F(BattleCardInfoWindowTest, AUnitShowsItsStatsAtItsLevelTimesTheBuffFactorRoundedDown) {
    // The third case joins level and buff: 1.5 times 15 is 22.5, shown as 22, and 1.5 times 30 is
    // 45. The first and last show that the mark follows the count and not the factor: 1.5 with no
    // buffs has no mark, nor has a count of -1. In the last, 9.9 and 19.8 become 9 and 19, which
    // rounding to nearest would turn into 10 and 20.
    const struct {
        int Level;
        float Factor;
        int Buffs;
        const char* Damage;
        const char* Hp;
        bool BuffMark;
    } cases[] = {
        {0, 1.5F, 0, "15", "30", false},
        {0, 1.0F, 2, "10", "20", true},
        {1, 1.5F, 1, "22", "45", true},
        {0, 0.99F, -1, "9", "19", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Level) + " x" + std::to_string(c.Factor));
        ASSERT_NE(OpenInfo({Card(1), c.Level, c.Factor, c.Buffs, nullptr}), nullptr);
        EXPECT_EQ(Text(TextRole::StatDamage), c.Damage);
        EXPECT_EQ(Text(TextRole::StatHp), c.Hp);
        EXPECT_EQ(Active("Unit/Stats/BuffMark"), c.BuffMark);
        EXPECT_TRUE(Active("Unit"));
        EXPECT_FALSE(Active("Cell"));
        // Closed after each case, so that the next one goes through a new opening.
        Modules::UI::UIController::CloseScreen(ScreenType::BattleCardInfo);
    }
    OpenInfo({Card(1), 0, 1.0F, 0, nullptr});
    // 1.25 is exact in binary, so one decimal is a true tie, which goes to the even digit: 1.2 and
    // not 1.3.
    EXPECT_EQ(Text(TextRole::StatSpeed), "1.2");
    EXPECT_EQ(Text(TextRole::StatRange), "2.0");
    EXPECT_EQ(Text(TextRole::Title), "Knight");
    EXPECT_EQ(Text(TextRole::Description), "Holds the line");
    EXPECT_EQ(Text(TextRole::CardRarity), "Rare");
    EXPECT_TRUE(Active("Unit/Stats/Hp"));
    auto* card = Modules::UI::Window::GetWindow(ScreenType::BattleCardInfo)->GetInnerRef(Modules::UI::InnerRefRole::Card);
    // Level index 0 is shown as level 1.
    EXPECT_EQ(card->GetText(TextRole::Level)->Value(), "1");
    // ShowLevel is the last of the states ShowUnit gives the inner card view, so LastState also
    // proves that nothing was set after it.
    EXPECT_EQ(card->LastState, Modules::UI::StateRole::ShowLevel);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(BattleCardInfoWindowTest, ACardWhoseViewHidesHitPointsHidesThemAndACellShowsTheCellInstead) {
    OpenInfo({Card(2), 0, 1.0F, 0, nullptr});
    EXPECT_FALSE(Active("Unit/Stats/Hp"));
    Modules::UI::UIController::CloseScreen(ScreenType::BattleCardInfo);
    // Both a card and a cell are passed, which checks that the cell takes precedence.
    OpenInfo({Card(1), 0, 1.0F, 0, Storage->SpecialCells()->Find(5)});
    EXPECT_TRUE(Active("Cell"));
    EXPECT_FALSE(Active("Unit"));
    EXPECT_EQ(Text(TextRole::CellInfoTitle), "Swamp");
    EXPECT_EQ(Text(TextRole::SpecialCellDesc), "Slows");
}

TEST_F(BattleCardInfoWindowTest, LosingFocusOrPausingClosesItGainingFocusOrResumingDoesNot) {
    // Both values of both events are tried, because focus closes on false and pause on true.
    const struct {
        const char* Name;
        UiEvent Event;
        bool Value;
        bool Closes;
    } cases[] = {
        {"focus gained", UiEvent::AppFocusChanged, true, false},
        {"focus lost", UiEvent::AppFocusChanged, false, true},
        {"resumed", UiEvent::AppPausedChanged, false, false},
        {"paused", UiEvent::AppPausedChanged, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenInfo({Card(1), 0, 1.0F, 0, nullptr});
        Streams::Raise(c.Event, c.Value);
        EXPECT_EQ(IsOpen(ScreenType::BattleCardInfo), !c.Closes);
        // Ends the cases that are meant to stay open, so the next one starts from a closed window.
        Modules::UI::UIController::CloseScreen(ScreenType::BattleCardInfo);
    }
    // Closed, it no longer listens.
    Events.clear();
    // Losing focus is the value that would close an open window; the recorded events were cleared
    // just before, so anything listed now would come from this raise.
    Streams::Raise(UiEvent::AppFocusChanged, false);
    EXPECT_EQ(Events, std::vector<std::string>{});
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
