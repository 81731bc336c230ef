/*
 * Drives the teammate mirror with scripted broadcasts and checks the mirrored units, the remaining
 * hand and the calls made on the deck and the views. The recording deck and views hand out
 * promises that stay open until a script says "land" or "arrive", which lets a case sell or move a
 * unit half-way. MateRig ties them to a controller and adds its own steps to those of MirrorRig.
 * The table test covers fights that are not mortal; the last test uses a controller without deck
 * or views to check deaths in a mortal one.
 */
#include "battle_client/controllers/squad_teammate_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_client/controllers/testing/squad_mirror_rig.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"
#include "ui/binding/reference_view.h"

namespace ORV::Battle::Controllers {
namespace {

// The initialiser is the point here: it runs before the tests do, and the value itself is not
// read.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Testing::MirrorRig;

// The teammate's panel: one widget per shop card asked for, flights that end when the test says.
class RecordingTeammateDeck final : public ITeammateDeck {
public:
    // The widgets are held through unique_ptr, so a pointer handed out stays good when the vector
    // grows. The log also shows that a unit without a hand card asks for no widget.
    Modules::UI::ReferenceView* GetCardView(const Payloads::ShopCard& card) override {
        Log.push_back("widget " + std::to_string(card.UniqId));
        widgets.push_back(std::make_unique<Modules::UI::ReferenceView>());
        return widgets.back().get();
    }
    Platform::Promises::Promise<> AnimateCardViewFromDeckToCoords(Logic::Coords cell, Modules::UI::ReferenceView&,
                                                                  const ServerData::Cards*) override {
        // The open promise is both stored and returned: Land resolves the stored one and so sets
        // off what the controller chained to its own.
        Log.push_back("fly " + std::to_string(cell.Row) + "," + std::to_string(cell.Col));
        flights.emplace_back();
        return flights.back();
    }
    void HideCardAndEmitNext(Modules::UI::ReferenceView*) override { Log.push_back("hide"); }
    void ReturnCardFromScreenPoint(Modules::UI::ReferenceView&, const ServerData::Cards*,
                                   Platform::Math::Vector2 point) override {
        Log.push_back("return " + std::to_string(static_cast<int>(point.X)) + "," +
                      std::to_string(static_cast<int>(point.Y)));
    }
    // Takes the open flights out before resolving them, so a flight started by a callback would
    // wait for the next call and not disturb the loop. The clear() puts the moved-from vector into
    // a known state.
    void Land() {
        auto landing = std::move(flights);
        flights.clear();
        for (auto& flight : landing) flight.Resolve();
    }
    std::vector<std::string> Log;
    std::vector<std::unique_ptr<Modules::UI::ReferenceView>> widgets;
    std::vector<Platform::Promises::Promise<>> flights;
};

// Logs releases, moves, level-ups and appearances, the calls the cases compare; the other methods
// do nothing.
class RecordingViews final : public IPlacementViews {
public:
    // No view object is made, so the mirrored units are built with a null view.
    std::shared_ptr<Grid::ISquadUnitView> Take(const Grid::ScreenCardInfo&) override { return nullptr; }
    void Release(Grid::SquadUnit& unit) override { Log.push_back("release " + std::to_string(unit.UniqId)); }
    void Place(Grid::SquadUnit&, Platform::Math::Vector3) override {}
    // Moves that end when the test says.
    Platform::Promises::Promise<> MoveTo(Grid::SquadUnit& unit, Platform::Math::Vector3 at, float) override {
        // Y is written before X to give row and column: a move of 302 to cell 2,3 logs "tween 302
        // 2,3".
        Log.push_back("tween " + std::to_string(unit.UniqId) + " " + std::to_string(static_cast<int>(at.Y)) + "," +
                      std::to_string(static_cast<int>(at.X)));
        moves.emplace_back();
        return moves.back();
    }
    // Resolves the moves in the order they began, including one already overtaken by a later move
    // of the same unit. That is how the cases reach the controller's check that the unit is still
    // on the cell the move was for.
    void Arrive() {
        auto arriving = std::move(moves);
        moves.clear();
        for (auto& move : arriving) move.Resolve();
    }
    void ScaleTo(Grid::SquadUnit&, bool, float) override {}
    void PlayLevelUp(Grid::SquadUnit& unit) override { Log.push_back("level-up " + std::to_string(unit.UniqId)); }
    void Appear(Grid::SquadUnit& unit) override { Log.push_back("appear " + std::to_string(unit.UniqId)); }
    void SetMovableLook(Grid::SquadUnit&, bool) override {}
    std::vector<std::string> Log;
    std::vector<Platform::Promises::Promise<>> moves;
};

// A controller with its recording partners. Steps known here are handled first and all others go
// to MirrorRig, so a script can mix both kinds.
struct MateRig {
    MateRig() {
        // Counts the event the controller raises when it has placed a unit.
        subscription = Streams::Subscribe(UiEvent::TeammateCardBuy, [this] { ++bought; });
    }
    // The handler captures this, so it has to end before the members do.
    ~MateRig() { subscription.Dispose(); }
    bool Step(const std::string& line) {
        if (line.rfind("mate-round", 0) == 0) {
            // The teammate's hand: shop cards 301..305 of cards 1..5.
            Payloads::ShopData shop;
            for (std::int32_t card = 1; card <= 5; ++card) shop.Cards.emplace_back(300 + card, card, 0);
            // Sent as the teammate's round start. The controller then assigns it to the hand
            // inside the member shop, which is a different object from the local of the same name.
            rig.RoundStart(MirrorRig::Mate, 0, shop);
            return true;
        }
        if (line == "land") {
            deck->Land();
            return true;
        }
        if (line == "arrive") {
            views.Arrive();
            return true;
        }
        if (line.rfind("own ", 0) == 0) {
            // An own unit of card 1 on a cell.
            std::istringstream in(line.substr(4));
            std::int32_t row = 0, col = 0;
            in >> row >> col;
            Grid::SquadUnitConf conf;
            // Cell 1,1 gives 111, well apart from the teammate's ids from 301 up. The ids differ
            // from cell to cell as long as columns stay below 10.
            conf.UniqId = 100 + row * 10 + col;
            conf.OwnerId = MirrorRig::Self;
            conf.Card = rig.CardOf(1);
            // The teammate flag is not set, which is what makes the controller refuse this cell.
            // The vector own keeps the unit alive, as the squad holds only a plain pointer.
            own.push_back(std::make_unique<Grid::SquadUnit>(conf, nullptr));
            own.back()->SetCoords(Logic::Coords(row, col));
            rig.manager.Squad.push_back(own.back().get());
            return true;
        }
        // The table test asserts the result, so a step for which the rig returns false ends it.
        return rig.Step(line);
    }
    // "card@row,col" of the mirrored units, in squad order.
    std::string Mirror() const {
        std::string out;
        for (const auto* unit : controller.TeammateSquad()) {
            if (!out.empty()) out += " ";
            // A "!" follows a unit that lacks either flag. The expected texts hold none, so
            // comparing them also checks that mirrored units are stationary and marked as the
            // teammate's.
            out += std::to_string(unit->Card->Id) + "@" + std::to_string(unit->Coords.Row) + "," +
                   std::to_string(unit->Coords.Col) + (unit->IsStationary && unit->IsTeammateUnit ? "" : "!");
        }
        return out;
    }
    // Unique ids in hand order, which shows that a sold card comes back at the end.
    std::string Hand() const {
        std::string out;
        for (const auto& card : shop.Shop.Cards) out += (out.empty() ? "" : " ") + std::to_string(card.UniqId);
        return out;
    }

    // The rig, shop, deck and views are declared ahead of the controller and so destroyed after
    // it. This order has to stay: the controller refers to them, and its destructor still edits
    // the manager's squad.
    MirrorRig rig;
    TeammateShop shop;
    std::shared_ptr<RecordingTeammateDeck> deck = std::make_shared<RecordingTeammateDeck>();
    RecordingViews views;
    std::vector<std::unique_ptr<Grid::SquadUnit>> own;
    // The 0.2f is the swipe duration, which the recording views ignore, and the last value leaves
    // DisableTeammateField off.
    SquadTeammateController controller{TeammateSquadDeps{
        rig.context, rig.manager, rig.slots, shop, MirrorRig::Self, [](std::int32_t id) { return id == MirrorRig::Mate; },
        rig.Lookup(), deck, &views, &rig.camera, 0.2f, false}};
    Platform::Reactive::CompositeDisposable subscriptions;
    Modules::Streams::Core::Streams::Disposable subscription;
    std::int32_t bought = 0;
};

// One row: the steps, then the state expected after them. The deck and the views keep separate
// logs, each compared whole and in order, so the order between a deck call and a view call is not
// checked.
struct MateCase {
    std::string name;
    std::vector<std::string> steps;
    std::string mirror;
    std::string hand;
    std::vector<std::string> deck;
    std::vector<std::string> views;
    // Purchases only: neither a move nor a sale adds to it.
    std::int32_t bought = 0;
};

// The camera shows cell (row, col) at pixel (100 col, 100 row + 100).
TEST(SquadTeammateController, TheTeammatesBroadcastsMoveSellAndBuyOnTheOwnGrid) {
    // The full hand, expected where no broadcast took a card from it.
    const std::string hand = "301 302 303 304 305";
    // Broadcasts read id:card@row,col, and a bare "mate" is an empty squad that sells everything.
    // In the row of skipped records 302:2@1,1 is kept; the second 302 repeats the id, 303 has
    // owner 7, 304 lies on row 6 beyond the half and 305 names the unknown card 99. So one unit
    // stands and only 302 has left the hand. A sale from cell 1,1 logs "return 100,200", column 1
    // giving 100 and row 1 giving 200.
    const std::vector<MateCase> cases = {
        {"a purchase flies the card to its cell, then the unit appears and the panel moves on",
         {"round 0", "mate-round", "mate 302:2@1,1", "land"}, "2@1,1", "301 303 304 305",
         {"widget 302", "fly 1,1", "hide"}, {"appear 302"}, 1},
        {"the unit stands at once, its appearance waits for the flight",
         {"round 0", "mate-round", "mate 302:2@1,1"}, "2@1,1", "301 303 304 305", {"widget 302", "fly 1,1"}, {}, 1},
        {"a move tweens the unit to its new cell", {"round 0", "mate-round", "mate 302:2@1,1", "land", "mate 302:2@2,3"},
         "2@2,3", "301 303 304 305", {"widget 302", "fly 1,1", "hide"}, {"appear 302", "tween 302 2,3"}, 1},
        {"a move next to a buffer levels the buffed unit up once the move ends",
         {"round 0", "mate-round", "mate 302:2@2,1", "mate 302:2@2,1 304:4@0,0", "land", "mate 302:2@2,1 304:4@1,1",
          "arrive"},
         "2@2,1 4@1,1", "301 303 305", {"widget 302", "fly 2,1", "widget 304", "fly 0,0", "hide", "hide"},
         {"appear 302", "appear 304", "tween 304 1,1", "level-up 302"}, 2},
        {"no level-up while the move is under way",
         {"round 0", "mate-round", "mate 302:2@2,1", "mate 302:2@2,1 304:4@0,0", "land", "mate 302:2@2,1 304:4@1,1"},
         "2@2,1 4@1,1", "301 303 305", {"widget 302", "fly 2,1", "widget 304", "fly 0,0", "hide", "hide"},
         {"appear 302", "appear 304", "tween 304 1,1"}, 2},
        {"a unit moved on before its move ends levels up for the last move only",
         {"round 0", "mate-round", "mate 302:2@2,1", "mate 302:2@2,1 304:4@0,0", "land", "mate 302:2@2,1 304:4@1,1",
          "mate 302:2@2,1 304:4@3,3", "arrive"},
         "2@2,1 4@3,3", "301 303 305", {"widget 302", "fly 2,1", "widget 304", "fly 0,0", "hide", "hide"},
         {"appear 302", "appear 304", "tween 304 1,1", "tween 304 3,3"}, 2},
        {"a unit sold during its move plays no level-up",
         {"round 0", "mate-round", "mate 302:2@2,1", "mate 302:2@2,1 304:4@0,0", "land", "mate 302:2@2,1 304:4@1,1",
          "mate 302:2@2,1", "arrive"},
         "2@2,1", "301 303 305 304", {"widget 302", "fly 2,1", "widget 304", "fly 0,0", "hide", "hide", "return 100,200"},
         {"appear 302", "appear 304", "tween 304 1,1", "release 304"}, 2},
        {"a sale returns the card to the panel from the unit's screen point",
         {"round 0", "mate-round", "mate 302:2@1,1", "land", "mate"}, "", "301 303 304 305 302",
         {"widget 302", "fly 1,1", "hide", "return 100,200"}, {"appear 302", "release 302"}, 1},
        {"a unit sold during its flight never appears",
         {"round 0", "mate-round", "mate 302:2@1,1", "mate", "land"}, "", "301 303 304 305 302",
         {"widget 302", "fly 1,1", "return 100,200"}, {"release 302"}, 1},
        {"a unit of no hand card is mirrored without a flight and its sale gives nothing back",
         {"round 0", "mate 302:2@1,1", "mate"}, "", "", {}, {"appear 302", "release 302"}, 1},
        {"records repeated, of another owner, off the half or of an unknown card are skipped",
         {"round 0", "mate-round", "mate 302:2@1,1 302:3@2,2 303:3@2,3o7 304:4@6,1 305:99@3,3"}, "2@1,1",
         "301 303 304 305", {"widget 302", "fly 1,1"}, {}, 1},
        {"a record on an own unit's cell is skipped", {"round 0", "own 1 1", "mate-round", "mate 302:2@1,1"}, "", hand, {},
         {}, 0},
        {"an opponent's or the own broadcast never changes the mirror",
         {"round 0", "mate-round", "opp 201:1@1,1", "self 101:2@2,2"}, "", hand, {}, {}, 0},
        {"outside a mortal fight the dead stay mirrored",
         {"round 0", "mate-round", "mate 302:2@1,1 303:3@2,2", "land", "dies 303", "round 1"}, "2@1,1 3@2,2",
         "301 304 305", {"widget 302", "fly 1,1", "widget 303", "fly 2,2", "hide", "hide"},
         {"appear 302", "appear 303"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run within one test, so each gets a context of its own. It is entered before
        // the rig subscribes and left after the rig is gone.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        MateRig mate;
        // Ends the test at a step that was not taken, since the checks after it would then mean
        // nothing.
        for (const auto& step : c.steps) ASSERT_TRUE(mate.Step(step)) << step;
        EXPECT_EQ(mate.Mirror(), c.mirror);
        EXPECT_EQ(mate.Hand(), c.hand);
        EXPECT_EQ(mate.deck->Log, c.deck);
        EXPECT_EQ(mate.views.Log, c.views);
        EXPECT_EQ(mate.bought, c.bought);
    }
}

// In a mortal fight the dead leave the mirror at the next round start.
TEST(SquadTeammateController, TheDeadOfAMortalFightLeaveTheMirror) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::LogCapture log;
    // The flag makes the fight mortal, without which OnRoundStarted returns before it looks at the
    // dead.
    MirrorRig rig(true);
    TeammateShop shop;
    // Deck, views and camera keep their null defaults, so the controller runs on NoPlacementViews
    // and without a panel. No teammate hand is dealt either, so both units are mirrored without a
    // flight.
    SquadTeammateController controller{TeammateSquadDeps{rig.context, rig.manager, rig.slots, shop, MirrorRig::Self,
                                                         [](std::int32_t id) { return id == MirrorRig::Mate; },
                                                         rig.Lookup()}};
    // 303 dies after it was mirrored and goes only with the start of round 1, when the controller
    // looks through the dead.
    for (const auto& step : {"round 0", "mate 302:2@1,1 303:3@2,2", "dies 303", "round 1"}) ASSERT_TRUE(rig.Step(step));
    // Asserted, because the next check reads the first element.
    ASSERT_EQ(controller.TeammateSquad().size(), 1u);
    EXPECT_EQ(controller.TeammateSquad()[0]->UniqId, 302);
    // The manager's list has to shrink as well, or it would keep a pointer to a destroyed unit.
    EXPECT_EQ(rig.manager.Squad.size(), 1u);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
