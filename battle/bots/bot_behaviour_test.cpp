/*
 * Runs a bot against a fake battle and checks the cell it picks for a card and the message codes
 * it sends. Each test starts as a duel of a Blue local player against a Red bot; some call Make
 * again for another mode or side. A test activates the bot, fills the bot row, the shop or the
 * damage tables, then calls CalcCoords or Perform. Time passes only in Run, which advances the
 * manual clock and runs the frames that resume the bot's routines. Sends collect in Sender: 153
 * carries the squad, 154 a smile, 155 readiness.
 */
#include "battle/bots/bot_behaviour.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/players/player.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/units/unit_arena.h"
#include "core/events/net_global_event.h"
#include "core/events/recording_net_event_sender.h"
#include "core/events/streams.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Logic {
namespace {

using Modules::Streams::Core::RecordingNetEventSender;
using Modules::Streams::Core::Streams;
using Consistency = ServerData::Bot::BotPosData::ConsistencyEnumE;

// A duel on 6 columns x 8 rows (halves of 4 rows); the local player is seat 1 (Blue unless
// told), the bot seat 2 on the other team. Weights: card 10, buff 3, converse buff 5, round 2,
// round max 7.
class BotBehaviourTest : public testing::Test {
protected:
    Testing::ManualBattleClock BattleClock;
    std::optional<BattleContext> Ctx;
    Grid::NumericBattleground View{{6, 8}, {0, 0, 0}, 1.0F, 1.0F};
    Testing::FakeIndicatorPool Pool;
    std::vector<Coords> Mobs;
    std::vector<std::shared_ptr<ServerData::Cards>> Cards;
    std::unique_ptr<Grid::SlotManager> Slots;
    // The bot holds a pointer to this row, so a test may change it after Make. It also outlives
    // Make, and its possibilities add up until a test clears them.
    ServerData::Bot Row;
    ServerData::BotSettings Settings;
    Platform::Random::Generator Engine{5};
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    UnitArena Arena;
    Testing::RecordingUnitEvents UnitEvents;
    // Held by shared pointer so that a card keeps its address when the vector grows, while units
    // made from it sit in the arena.
    std::vector<std::shared_ptr<ServerData::Cards>> UnitCards;
    RecordingNetEventSender Sender;
    Platform::LogCapture Log;
    std::vector<WinnerType> History;
    std::unique_ptr<Player> BotPlayer;
    // Declared last and so destroyed first, while the player, slots, context and routine runner
    // that it points to still exist.
    std::unique_ptr<BotBehaviour> Bot;

    void SetUp() override {
        Streams::ResetForTests();
        Streams::SetNetSender(&Sender);
        Make(FightMode::Duel, Team::Blue);
    }
    // Runs before the fixture's members are destroyed, among them Sender, whose address SetUp
    // handed to the static streams.
    void TearDown() override { Streams::ResetForTests(); }

    void Make(FightMode mode, Team self) {
        // The bot goes before the slot manager, and both go before the context is built anew,
        // because each holds pointers or references to what is replaced after it.
        Bot.reset();
        Slots.reset();
        Ctx.emplace(Testing::SampleRules(), BattleClock);
        BattleContext& Context = *Ctx;
        ASSERT_EQ(Context.Fill(Testing::SampleFill(mode, 1)), "");
        const Team other = self == Team::Blue ? Team::Red : Team::Blue;
        Context.SetSeats({{1, self, 0, 1, 0}, {2, other, 0, 1, 0}}, 1);
        // The last list of a card names its lines, counted back from the edge of the half: line n
        // is row 4 - n. Card 1 aims at row 3, card 2 at row 2 and then row 3, and card 3 at row
        // -1, which is off the grid, so it earns no line weight. The middle list holds buff
        // offsets as (column, row).
        Cards = {Testing::MakeSquadCard(1, {{0, 1}}, {1}), Testing::MakeSquadCard(2, {{1, 0}, {0, -1}}, {2, 1}),
                 Testing::MakeSquadCard(3, {}, {5})};
        // The mob callback reads Mobs when it is called, so a test can add mobs after Make and the
        // slots still see them.
        Slots = std::make_unique<Grid::SlotManager>(
            Context, View, Pool,
            [this](const std::function<void(const Coords&)>& each) {
                for (const auto& mob : Mobs) each(mob);
            },
            [this](std::int32_t id) { return Card(id); });
        Settings.PCardValue = 10;
        Settings.PBuffValue = 3;
        Settings.PBuff2Value = 5;
        Settings.PRoundCommonValue = 2;
        Settings.PRoundMaxValue = 7;
        BotPlayer = std::make_unique<Player>(ShopRules{});
        BotPlayer->PlayerId = 2;
        BotPlayer->Team = other;
        BotPlayer->Nick = "bot";
        Bot = std::make_unique<BotBehaviour>(Services());
        Bot->Init(9, *BotPlayer);
    }
    BotServices Services() {
        BotServices s;
        s.Context = &*Ctx;
        s.Slots = Slots.get();
        s.Cards = [this](std::int32_t id) { return Card(id); };
        // Any id gets the same row, so the 9 given to Init has no effect on the settings used.
        s.BotRow = [this](std::int32_t) { return &Row; };
        s.Settings = &Settings;
        s.IsSelf = [](std::int32_t id) { return id == 1; };
        s.RoundHistory = [this] { return History; };
        s.LivingMobs = [this](const std::function<void(const Coords&)>& each) {
            for (const auto& mob : Mobs) each(mob);
        };
        s.Units = &Arena;
        s.Routines = &Driver.Routines();
        s.Engine = &Engine;
        // Whole seconds from [2, 3) leave only 2, which makes the duel wait exact. The thinking
        // time has equal bounds for the same reason, so a co-op pause is 1 second.
        s.FightUndoDelayMin = 2;
        s.FightUndoDelayMax = 3;
        s.ThinkingTimeMin = 1;
        s.ThinkingTimeMax = 1;
        s.SmilesCount = 3;
        return s;
    }
    const ServerData::Cards* Card(std::int32_t id) const {
        for (const auto& card : Cards) {
            if (card->Id == id) return card.get();
        }
        return nullptr;
    }
    void Possibility(Consistency k, float weight) {
        auto entry = std::make_shared<ServerData::Bot::BotPosData>();
        entry->Consistency = k;
        entry->Weight = weight;
        Row.Possibilities.push_back(entry);
    }
    // Puts a unit into the bot's squad by activating it again with a longer list. The old squad is
    // copied out before Deactivate, so the units placed earlier are kept.
    void Place(std::int32_t card, Coords cell) {
        Payloads::SquadUnitInfo unit;
        // Unique for each cell because a column stays below 10: cell (3, 5) gives 135.
        unit.UniqId = 100 + static_cast<std::int32_t>(cell.Row * 10 + cell.Col);
        unit.CardUnitId = card;
        unit.OwnerId = 2;
        unit.Coords = cell;
        std::vector<Payloads::SquadUnitInfo> squad = Bot->Squad();
        squad.push_back(unit);
        Bot->Deactivate();
        Bot->Activate(&squad, false);
    }
    // Steps by a quarter second with a frame after each, so Run(1.0) makes 4 frames and Run(3.5)
    // makes 14. A quarter is exact in binary, so the sum doesn't drift past a limit.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            Clock.Advance(0.25);
            Driver.RunFrame();
        }
    }
    std::int32_t PriorityAt(std::int32_t row, std::int32_t col) const {
        // The grid is stored row after row, 6 cells each: cell (2, 2) is element 14.
        return Bot->Priorities()[static_cast<std::size_t>(row * 6 + col)];
    }
    std::vector<std::uint8_t> SentCodes() const {
        std::vector<std::uint8_t> codes;
        for (const auto& s : Sender.Sends) codes.push_back(s.Code);
        return codes;
    }
};

TEST_F(BotBehaviourTest, WeightsThatNeverReachTheDrawTakeTheBestCell) {
    Bot->Activate(nullptr, false);
    struct Case {
        // Negative weights, alone or in a pair, and an empty list: in none of these can a
        // possibility be drawn by its weight, so the choice must still end at the highest group.
        std::vector<float> Weights;
    } cases[] = {{{-1.0F}}, {{-0.5F, -0.5F}}, {{}}};
    for (const Case& c : cases) {
        Row.Possibilities.clear();
        for (float w : c.Weights) Possibility(Consistency::best, w);
        // Card 2's first line is row 4 - 2 = 2: its cells weigh 20, the first of them wins.
        EXPECT_EQ(Bot->CalcCoords(*Card(2)), Coords(2, 0)) << c.Weights.size();
    }
}

TEST_F(BotBehaviourTest, NoneConsistencyAndZeroPrioritiesFallBackToARandomEmptyCell) {
    Bot->Activate(nullptr, false);
    Possibility(Consistency::None, 1.0F);
    // Card 3 has neither buffs nor a line inside the half, so the whole grid stays at 0 and there
    // is no group worth ranking. The cell is then random, and only its being empty can be checked.
    const Coords cell = Bot->CalcCoords(*Card(3));  // line 5 lies outside the half
    EXPECT_TRUE(std::all_of(Bot->Priorities().begin(), Bot->Priorities().end(), [](int p) { return p == 0; }));
    EXPECT_TRUE(cell.HasValue);
    EXPECT_TRUE(Bot->IsEmptySlot(cell.Row, cell.Col));
}

TEST_F(BotBehaviourTest, BadConsistencyStartsAtTheLowestGroupAndMovesUp) {
    Bot->Activate(nullptr, false);
    Possibility(Consistency::bad, 1.0F);
    // Two groups: 0 (rows 0, 1, 3) and 10 (row 3 - card 1's line 1).
    const Coords low = Bot->CalcCoords(*Card(1));
    EXPECT_NE(low.Row, 3);
    // Fill every cell of priority 0: the search moves up to the 10s.
    for (int r = 0; r < 3; ++r) {
        // These 18 units take up rows 0 to 2, leaving the 6 cells of row 3 as the only free ones.
        for (int c = 0; c < 6; ++c) Place(2, Coords(r, c));
    }
    const Coords high = Bot->CalcCoords(*Card(3 - 2));
    EXPECT_EQ(high.Row, 3);
}

TEST_F(BotBehaviourTest, ConverseBuffScoresTheCellsThatWouldBuffAPlacedUnit) {
    Row.SelectMostBuffedCellPossibility = 2.0F;  // always
    Bot->Activate(nullptr, false);
    Place(3, Coords(1, 2));
    Possibility(Consistency::best, 1.0F);
    // Offset (1, 0) moves one column right, so a card at (1, 1) reaches the unit at (1, 2). Offset
    // (0, -1) moves one row down in number, so a card at (2, 2) reaches it too. Each of those
    // cells gains the converse buff weight of 5.
    Bot->CalcCoords(*Card(2));  // buffs (1, 0) and (0, -1): from (1, 1) and (2, 2)
    EXPECT_EQ(PriorityAt(1, 1), 5);
    EXPECT_EQ(PriorityAt(2, 2), 20 + 5);
    EXPECT_EQ(PriorityAt(1, 2), 0);  // occupied
    EXPECT_EQ(PriorityAt(3, 1), 10);  // the second line
}

TEST_F(BotBehaviourTest, EmptySlotDrawIsForcedToTheLastCell) {
    Bot->Activate(nullptr, false);
    Mobs = {Coords(3, 5).Transpose(Ctx->FieldSize)};  // a Red bot's cell (3, 5) in logic cells
    // The largest output maps to the last of the 23 free cells. In row order that is (3, 4), since
    // the mob blocks (3, 5).
    Engine.ForceNextOutput(0xFFFFFFFFU);
    EXPECT_EQ(Bot->GetEmptySlot(), Coords(3, 4));
    EXPECT_TRUE(Bot->IsBusyByMob(3, 5));
    EXPECT_FALSE(Bot->HasFreeSlots({Coords(3, 5)}));
}

TEST_F(BotBehaviourTest, FullHalfGivesAnUnsetCell) {
    Bot->Activate(nullptr, false);
    Possibility(Consistency::best, 1.0F);
    // Fills all 24 cells of the half, so neither the priority groups nor the random fallback has a
    // cell to give.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) Place(1, Coords(r, c));
    }
    EXPECT_FALSE(Bot->CalcCoords(*Card(1)).HasValue);
}

// Castle hits of the last fight by the bot's units, in logic columns; both bots see them in
// their own grid and pick the same own cell, mirrored on the field.
TEST_F(BotBehaviourTest, RedAndBlueBotsInMirroredBattlesChooseMirroredCells) {
    std::vector<Coords> logicCells;
    for (Team local : {Team::Blue, Team::Red}) {
        Make(FightMode::Duel, local);
        // The same seed in both passes gives both bots the same draws, so any difference in the
        // chosen cell would come from the side alone.
        Engine.Seed(11);
        Row.Possibilities.clear();
        Possibility(Consistency::best, 1.0F);
        Bot->Activate(nullptr, false);
        Testing::UnitCardSetup setup;
        UnitCards.push_back(Testing::MakeUnitCard(setup));
        auto unit = Testing::MakeUnit(*UnitCards.back(), &UnitEvents);
        // The attacker shares the bot's team, which is why the hit lands in the dealt table and
        // leaves the taken one empty.
        unit->Team = BotPlayer->Team;
        const UnitHandle attacker = Arena.Add(std::move(unit));
        // A Red bot sees columns mirrored: logic column 4 is its own column 6 - 1 - 4 = 1. Both
        // passes therefore record damage in own column 1.
        const std::int32_t logicCol = BotPlayer->Team == Team::Blue ? 1 : 6 - 1 - 1;
        BattleUnitDamageInfo hit;
        hit.Attacker = attacker;
        hit.TakenDamage = 30;
        hit.LogicCol = logicCol;
        Bot->OnBattleUnitDamaged(hit);
        ASSERT_EQ(Bot->DealtCols().size(), 1u);
        EXPECT_EQ(Bot->DealtCols()[0].first, 1);
        EXPECT_TRUE(Bot->TakenCols().empty());
        // Takes the place of the random draws at round start: the damage dealt counts, the damage
        // taken doesn't. With card 3 adding no weight, column 1 is the only one above 0.
        Bot->SetRoundDraws(true, false, true);
        const Coords own = Bot->CalcCoords(*Card(3));
        EXPECT_EQ(own.Col, 1);
        // Brings both choices into logic cells before they are compared; a Blue bot's own grid
        // already matches them.
        logicCells.push_back(BotPlayer->Team == Team::Red ? own.Transpose(Ctx->FieldSize) : own);
    }
    EXPECT_EQ(logicCells[0], logicCells[1].Transpose(Ctx->FieldSize));
}

TEST_F(BotBehaviourTest, DuelTurnWaitsThenPlacesTheWholeShopAtOnce) {
    Bot->Activate(nullptr, false);
    Possibility(Consistency::best, 1.0F);
    BotPlayer->Summons.Value(2);
    // Three cards against two summons: the first two are bought and the third stays in the shop.
    // The second names its own cell, which replaces the search.
    BotPlayer->ShopData.Cards = {{11, 1, 0}, {12, 2, 1, Coords(0, 5)}, {13, 3, 0}};
    Bot->Perform();
    Bot->Perform();  // one turn at a time
    EXPECT_TRUE(Bot->IsPerforming());
    Run(1.0);
    EXPECT_TRUE(Sender.Sends.empty());
    // Passes the 2 second wait. One squad message covers both units, and readiness follows it.
    Run(2.5);
    EXPECT_FALSE(Bot->IsPerforming());
    ASSERT_EQ(Bot->Squad().size(), 2u);
    EXPECT_EQ(Bot->Squad()[1].Coords, Coords(0, 5));  // the scripted cell
    EXPECT_EQ(BotPlayer->ShopData.Cards.size(), 1u);
    EXPECT_EQ(SentCodes(), (std::vector<std::uint8_t>{153, 155}));
}

TEST_F(BotBehaviourTest, NoSummonsOrNoCellsStillDeclaresReady) {
    struct Case {
        std::int32_t Summons;
        bool FullHalf;
    } cases[] = {{0, false}, {3, true}};
    for (const Case& c : cases) {
        Make(FightMode::Duel, Team::Blue);
        // Make doesn't replace the sender, so the messages of the first case would otherwise count
        // towards the second.
        Sender.Sends.clear();
        Bot->Activate(nullptr, false);
        if (c.FullHalf) {
            for (int r = 0; r < 4; ++r) {
                for (int col = 0; col < 6; ++col) Place(1, Coords(r, col));
            }
        }
        const auto before = Bot->Squad().size();
        BotPlayer->Summons.Value(c.Summons);
        BotPlayer->ShopData.Cards = {{11, 1, 0}};
        Bot->Perform();
        Run(3.5);
        // Nothing was bought, yet the squad and readiness are still sent, so the round isn't held
        // up by a bot that can't buy.
        EXPECT_EQ(Bot->Squad().size(), before);
        EXPECT_EQ(SentCodes(), (std::vector<std::uint8_t>{153, 155})) << c.Summons;
    }
}

TEST_F(BotBehaviourTest, ShopCardWithoutARowIsSkippedAndLogged) {
    Bot->Activate(nullptr, false);
    BotPlayer->Summons.Value(2);
    // No card has id 77. The bot logs it and goes on to the next shop card, so one unit is still
    // placed.
    BotPlayer->ShopData.Cards = {{11, 77, 0}, {12, 1, 0}};
    Bot->Perform();
    Run(3.5);
    ASSERT_EQ(Bot->Squad().size(), 1u);
    EXPECT_EQ(Bot->Squad()[0].CardUnitId, 1);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error), std::vector<std::string>{"#bot# No card 77 for shop card 11"});
}

TEST_F(BotBehaviourTest, CoopTurnBroadcastsEachUnitAfterAThinkingPause) {
    Make(FightMode::Coop, Team::Blue);
    Bot->Activate(nullptr, false);
    BotPlayer->Summons.Value(2);
    BotPlayer->ShopData.Cards = {{11, 1, 0}, {12, 2, 0}};
    Bot->Perform();
    Run(1.0);
    // After one second a single unit has gone out. Each unit has its own squad message here, and
    // readiness comes once, after the last.
    EXPECT_EQ(SentCodes(), (std::vector<std::uint8_t>{153}));
    Run(2.0);
    EXPECT_EQ(SentCodes(), (std::vector<std::uint8_t>{153, 153, 155}));
}

TEST_F(BotBehaviourTest, DeactivateStopsTheTurnAndActivateTakesTheSquadAgain) {
    Bot->Activate(nullptr, false);
    BotPlayer->Summons.Value(1);
    BotPlayer->ShopData.Cards = {{11, 1, 0}};
    Bot->Perform();
    Bot->Deactivate();
    EXPECT_FALSE(Bot->IsPerforming());
    // Longer than the 2 second wait, so a turn that had survived Deactivate would have sent its
    // messages by now.
    Run(4.0);
    EXPECT_TRUE(Sender.Sends.empty());
    // A round start while inactive starts nothing.
    Bot->OnRoundStarted(1, 1);
    EXPECT_FALSE(Bot->IsPerforming());
    Payloads::SquadUnitInfo kept;
    kept.UniqId = 5;
    kept.CardUnitId = 2;
    kept.Coords = Coords(0, 0);
    std::vector<Payloads::SquadUnitInfo> squad{kept};
    Bot->Activate(&squad, true);
    EXPECT_EQ(Bot->Squad().size(), 1u);
    EXPECT_FALSE(Bot->IsEmptySlot(0, 0));
    Bot->OnRoundStarted(2, 1);  // about another player: nothing
    EXPECT_FALSE(Bot->IsPerforming());
    Bot->OnRoundStarted(1, 1);
    EXPECT_TRUE(Bot->IsPerforming());
    Run(3.5);
    EXPECT_EQ(SentCodes(), (std::vector<std::uint8_t>{153, 155}));
    // The unit handed over on activation was there before this turn, and the turn marks it
    // stationary.
    EXPECT_TRUE(Bot->Squad()[0].IsStationary);
}

TEST_F(BotBehaviourTest, SmilesWaitAndStopWithTheBot) {
    Row.EmojiPossibility = 2.0F;  // always
    Row.EmojiWaitingTime = 2.0F;
    Bot->Activate(nullptr, false);
    Bot->OnRoundPreparationFinished();
    Run(1.0);
    EXPECT_TRUE(Sender.Sends.empty());
    Run(1.5);
    EXPECT_EQ(SentCodes(), (std::vector<std::uint8_t>{154}));
    // This smile is still waiting when the bot is deactivated. The 3 seconds that follow exceed
    // its 2 second delay, so the count stays at 1 only if it was cancelled.
    Bot->OnRoundPreparationFinished();
    Bot->Deactivate();
    Run(3.0);
    EXPECT_EQ(Sender.Sends.size(), 1u);
}

TEST_F(BotBehaviourTest, PreviousRoundWinComesFromTheSharedHistory) {
    History = {WinnerType::Blue, WinnerType::Red};  // the bot is Red
    Row.PRoundWin = 2.0F;
    // Comes before Activate on purpose: an inactive bot starts no turn but still works out the
    // previous round's result, and the later CalcCoords relies on it.
    Bot->OnRoundStarted(1, 2);
    Bot->Activate(nullptr, false);
    Testing::UnitCardSetup setup;
    UnitCards.push_back(Testing::MakeUnitCard(setup));
    auto unit = Testing::MakeUnit(*UnitCards.back(), &UnitEvents);
    unit->Team = Team::Red;
    BattleUnitDamageInfo hit;
    hit.Attacker = Arena.Add(std::move(unit));
    hit.TakenDamage = 5;
    hit.LogicCol = 0;  // the Red bot's own column 5
    Bot->OnBattleUnitDamaged(hit);
    Possibility(Consistency::best, 1.0F);
    Bot->CalcCoords(*Card(3));
    // The only column hit is also the one hit hardest, so it earns both the common weight 2 and
    // the maximum weight 7. Only the second history entry is a Red win, so the 9 also shows which
    // entry was read.
    EXPECT_EQ(PriorityAt(0, 5), 2 + 7);
    EXPECT_EQ(PriorityAt(0, 0), 0);
}

}  // namespace
}  // namespace ORV::Battle::Logic
