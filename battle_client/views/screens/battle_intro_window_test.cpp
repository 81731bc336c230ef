// The battle intro: who is shown as which opponent, the decks in their slots, one against one or
// two by two, and the close on its animation's "finish".
#include "battle_client/views/screens/battle_intro_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/players/player.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "battle_client/views/screens/testing/seated_battle.h"
#include "data/content/test_amf.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Modules::UI::ScreenType;
using Modules::UI::TextRole;
using namespace ORV::Data::Testing;

// One seat of a test battle. The defaults describe a person with eight cards, so a case spells out
// only what differs.
struct Seat {
    std::int32_t Id = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    bool Bot = false;
    int Cards = 8;
};

// Seats a battle, gives each player a deck and opens the intro on it. A test calls Battle first,
// since that also starts the scene, and then opens the window.
class BattleIntroWindowTest : public Testing::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        Storage->AddFileBinary("cardRarity", Encode(Rows({Obj({{"id", 1}, {"rarity", "Legend"}, {"title", "Legend"}})})));
        Storage->AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}, {"title", "Knight"}, {"rarity", "Legend"}})})));
    }
    // The battle of these seats, seen from the first; then the scene's screens.
    void Battle(Logic::FightMode mode, const std::vector<Seat>& seats) {
        std::vector<Testing::TestSeat> seated;
        // The card count has no place in the seating, so the decks are dealt separately once the
        // players exist.
        for (const auto& seat : seats) seated.push_back({seat.Id, seat.Team, seat.Order, seat.Bot});
        ASSERT_EQ(Seated.Seat(mode, seated), "");
        Context = Seated.Context;
        Teams = Seated.Teams;
        for (const auto& seat : seats) {
            Logic::Player* player = Teams->GetPlayer(seat.Id);
            ASSERT_NE(player, nullptr);
            // Replaces the whole deck with copies of card 1, so only the number of cards differs
            // between seats.
            player->Deck.assign(static_cast<std::size_t>(seat.Cards), Logic::DeckCard{Storage->Cards()->Find(1), 1, 0});
        }
        // Bound before Start, because the window takes both objects from the container in Inject.
        Scene.BindInstance<Logic::Teams>(Teams);
        Scene.BindInstance<Logic::BattleContext>(Context);
        Start();
    }
    // Null when the window is missing or of another type; the helpers below use it unchecked, so
    // the intro must exist.
    BattleIntroWindow* Intro() { return dynamic_cast<BattleIntroWindow*>(Modules::UI::Window::GetWindow(ScreenType::BattleIntro)); }
    std::string Text(TextRole role) { return Intro()->GetText(role)->Value(); }
    // Counts by each slot's own active flag and dereferences every reference, so all slots must be
    // set.
    static int Shown(const BattleIntroWindow::Slots& slots) {
        int shown = 0;
        for (const auto& slot : slots) shown += slot->GetGameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Asks for the state in the hierarchy, so a deck under a hidden parent counts as hidden. A
    // path that is not found does too.
    bool Active(const char* path) {
        auto* found = Intro()->GetTransform().Find(path);
        return found != nullptr && found->GetGameObject().ActiveInHierarchy();
    }

    Testing::SeatedBattle Seated;
    std::shared_ptr<Logic::BattleContext> Context;
    std::shared_ptr<Logic::Teams> Teams;
};

using Logic::FightMode;
using Logic::Team;

// One seating and the nicks expected for it. SecondOpponent is compared only in co-op.
struct IntroCase {
    const char* Name;
    FightMode Mode;
    std::vector<Seat> Seats;
    const char* FirstOpponent;
    const char* SecondOpponent;
};

// GoogleTest finds this overload by its name and argument type and prints the case's name instead
// of its raw bytes.
void PrintTo(const IntroCase& c, std::ostream* out) { *out << c.Name; }

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface and not TestWithParam.
class BattleIntroSeats : public BattleIntroWindowTest, public ::testing::WithParamInterface<IntroCase> {};

// In co-op a bot beside a person is the first opponent shown; otherwise the seats' order holds.
TEST_P(BattleIntroSeats, ShowsTheOpponentsInTheirOrderAndABotBesideAPersonFirst) {
    const IntroCase& c = GetParam();
    Battle(c.Mode, c.Seats);
    ASSERT_NE(Open<BattleIntroWindow>(ScreenType::BattleIntro), nullptr);
    EXPECT_EQ(Text(TextRole::Name), "person 1");
    EXPECT_EQ(Text(TextRole::OpponentNick), c.FirstOpponent);
    const bool coop = c.Mode == FightMode::Coop;
    EXPECT_EQ(Intro()->LastState(), coop ? Modules::UI::StateRole::TwoByTwo : Modules::UI::StateRole::OneOnOne);
    EXPECT_EQ(Active("Decks/Teammate"), coop);
    EXPECT_EQ(Active("Decks/SecondOpponent"), coop);
    // In a duel OnOpen returns before it writes these texts, so they are not compared.
    if (coop) {
        EXPECT_EQ(Text(TextRole::TeammateNick), "person 2");
        EXPECT_EQ(Text(TextRole::SecondOpponentNick), c.SecondOpponent);
    }
}

// Only the first case needs a swap: the seats give person 3 then bot 4, and the bot moves to the
// front. The second already has its bot first, and the third has none to move. The case names
// become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Seats, BattleIntroSeats,
    ::testing::Values(
        IntroCase{"CoopPersonThenBot", FightMode::Coop,
                  {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1, true}}, "bot 4", "person 3"},
        IntroCase{"CoopBotThenPerson", FightMode::Coop,
                  {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0, true}, {4, Team::Red, 1}}, "bot 3", "person 4"},
        IntroCase{"CoopTwoPersons", FightMode::Coop,
                  {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}}, "person 3", "person 4"},
        IntroCase{"DuelWithABot", FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0, true}}, "bot 2", ""}),
    [](const ::testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.Name); });

// The four deck sizes cover fewer cards than slots, more cards than slots, none at all, and an
// exact fit.
TEST_F(BattleIntroWindowTest, ADeckFillsAsManySlotsAsItHasCardsAndHidesTheRest) {
    Battle(FightMode::Coop, {{1, Team::Blue, 0, false, 6}, {2, Team::Blue, 1, false, 10}, {3, Team::Red, 0, false, 0},
                             {4, Team::Red, 1, true, 8}});
    auto* intro = Open<BattleIntroWindow>(ScreenType::BattleIntro);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->PlayerDeck.size(), 8U);
    EXPECT_EQ(Shown(intro->PlayerDeck), 6);
    // Ten cards meet eight slots, and the surplus two are dropped.
    EXPECT_EQ(Shown(intro->TeammateDeck), 8);
    // The bot is shown first: its deck in the first opponent's slots.
    EXPECT_EQ(Shown(intro->FirstOpponentDeck), 8);
    // Person 3 has no cards and, with the bot moved ahead, stands as second opponent: every slot
    // is hidden.
    EXPECT_EQ(Shown(intro->SecondOpponentDeck), 0);
    auto* card = intro->PlayerDeck[0]->GetInnerRef(Modules::UI::InnerRefRole::Card);
    ASSERT_NE(card, nullptr);
    // The card's state comes from its rarity row and not from the Common fallback.
    EXPECT_EQ(card->LastState, Modules::UI::StateRole::Legend);
    EXPECT_EQ(card->GetText(TextRole::Level)->Value(), "");
}

TEST_F(BattleIntroWindowTest, ItClosesOnItsAnimationsFinishAndRunsItsOpenersCloseAction) {
    Battle(FightMode::Duel, {{1, Team::Blue, 0}, {2, Team::Red, 0, true}});
    // The second pass is the one that matters for replay: by then the animation has already
    // reported "finish" once.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        auto* intro = Open<BattleIntroWindow>(ScreenType::BattleIntro);
        ASSERT_NE(intro, nullptr);
        int finished = 0;
        // Set after Open returns and counted from zero in each pass, so the check below covers
        // this opening's close alone.
        intro->OnAfterClose = [&] { ++finished; };
        // The last opening's "finish" is not this one's.
        Frame();
        EXPECT_TRUE(IsOpen(ScreenType::BattleIntro));
        const double took = RunUntil([&] { return !IsOpen(ScreenType::BattleIntro); });
        // A replayed "finish" would have closed the window at once; the time taken shows that the
        // animation really ran.
        EXPECT_GT(took, 1.0);
        EXPECT_EQ(finished, 1);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
