/*
 * Translates text steps into touches, HUD events and network events for one
 * SquadPlacementController, and reads the outcome back as short strings. Step is the entry:
 * pointer steps go through Touch, which shows a finger for one frame, while network steps are
 * raised locally and drained from the hub by Deliver. Results collect in the deck log, the
 * sender's list, the manager's squad and the counters filled by subscriptions. The hub, its net
 * sender and the input pointer are static, so two rigs must not live at once.
 */
#pragma once
// The squad placement of one duel's own player on a numeric field, driven through the engine's
// pointer and the HUD's events by gesture lines ("press 1 1", "card 2 3 0", "drag 1 1 -9 0"...),
// with what it sent and raised recorded. The camera shows cell (row, col) at pixel (100 col,
// 100 row + 100). For tests.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/controllers/squad_placement_controller.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/time/clock.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Controllers::Testing {

using Logic::Coords;
using Modules::Streams::Core::Streams;
using Platform::Engine::Input;
using Platform::Engine::TouchPhase;

// Self has a seat in the battle, Mate has none: player 3 is a teammate only through the predicate
// handed to the controller and the flag set on its units.
inline constexpr std::int32_t Self = 1;
inline constexpr std::int32_t Mate = 3;
inline constexpr float Frame = 0.02f;
// 25 frames.
inline constexpr float LongTap = 0.5f;

// The deck panel's calls the placement makes, in order.
class RecordingDeck final : public IPlacementDeck {
public:
    void FadeMovable(bool shown) override { Log.push_back(shown ? "fade-in" : "fade-out"); }
    // Scale and position calls leave no entry, so Log shows only the steps of a card's way and not
    // its movement in between.
    void SetMovableScale(float) override {}
    void SetMovablePosition(Platform::Math::Vector2) override {}
    void InitMovableForCard(Modules::UI::ReferenceView*, const ServerData::Cards*) override { Log.push_back("init"); }
    void TweenMovableToCardView(Modules::UI::ReferenceView*) override { Log.push_back("back"); }
    void HideCardAndEmitNext(Modules::UI::ReferenceView*) override { Log.push_back("hide"); }
    void ReturnCard(Modules::UI::ReferenceView*) override { Log.push_back("return"); }
    void ResetMovableRect() override { Log.push_back("reset"); }
    std::vector<std::string> Log;
};

// Every network send with the frame it went out in.
class FrameSender final : public Modules::Streams::Core::INetEventSender {
public:
    // Keeps a reference, so the driver has to outlive the sender; the rig declares it earlier for
    // that reason.
    explicit FrameSender(const Platform::Engine::FrameDriver& driver) : _driver(driver) {}
    void Send(std::uint8_t code, const std::any& content) override {
        // Takes the frame count at the moment of the send, which lets a test tell whether two
        // sends shared a frame.
        Sends.push_back({code, content, _driver.FrameCount()});
    }
    struct Sent {
        std::uint8_t Code;
        std::any Content;
        std::int64_t Frame;
    };
    std::vector<Sent> Sends;

private:
    const Platform::Engine::FrameDriver& _driver;
};

// One battle's placement on a duel field, driven through the engine's pointer and the HUD's
// events; the camera shows cell (row, col) at pixel (100 col, 100 row + 100).
class PlacementRig {
public:
    // The members are built before this body runs, so slots and controller receive their card
    // lookup while cards is still empty. They can resolve an id only after the loop.
    explicit PlacementRig(bool mortal = false) : context(Rules(mortal), battleClock) {
        for (std::int32_t id = 1; id <= 5; ++id) {
            // Card 4 buffs the cell above it.
            cards.push_back(Battle::Testing::MakeSquadCard(id, id == 4 ? std::vector<std::pair<int, int>>{{0, 1}}
                                                               : std::vector<std::pair<int, int>>{}));
        }
        // Half the view height is 4 units, so 800 pixels show 8 units at 100 pixels each. Centred
        // on (3, 3), the view starts at x = 0 and y = -1, and that lower edge is where the extra
        // 100 pixels of the row come from.
        camera.OrthographicSize = 4;
        camera.Position = {3, 3, -10};
        camera.ScreenWidth = 600;
        camera.ScreenHeight = 800;
        // The hub keeps this raw pointer to a member, hence the reset to null in the destructor.
        Streams::SetNetSender(&sender);
        driver.AddTickable(controller);
        subscriptions.Add(Streams::Subscribe<Payloads::ShopCard>(
            UiEvent::SellCardUnit, [this](const Payloads::ShopCard& card) { sold.push_back(card.UniqId); }));
        subscriptions.Add(Streams::Subscribe<Grid::SquadUnit*>(UiEvent::TutorialSquadUnitMoved,
                                                               [this](Grid::SquadUnit* const&) { ++moved; }));
        subscriptions.Add(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const Modules::UI::UIController::ScreenQuery& query) {
                if (query.ScreenType == Modules::UI::ScreenType::BattleCardInfo) ++infoOpened;
            }));
    }
    ~PlacementRig() {
        driver.RemoveTickable(controller);
        Streams::SetNetSender(nullptr);
    }

    // Static because it runs in the initializer of context, before the members declared after it
    // exist.
    static Logic::BattleRules Rules(bool mortal) {
        Logic::BattleRules rules = Battle::Testing::SampleRules();
        rules.IsMortalFight = mortal;
        return rules;
    }
    // Returns a value only so that the member filled can call it in its initializer. A refused
    // fill is recorded as a test failure, but construction goes on.
    static bool Fill(Logic::BattleContext& battle) {
        EXPECT_EQ(battle.Fill(Battle::Testing::SampleFill(Logic::FightMode::Duel, 1)), "");
        battle.SetSeats({{Self, Logic::Team::Blue, 0, 1, 0}, {2, Logic::Team::Red, 0, 1, 0}}, Self);
        return true;
    }
    // Null for an id outside 1 to 5. The pointer stays valid as long as the rig, since cards owns
    // the objects and is not changed after construction.
    const ServerData::Cards* CardOf(std::int32_t id) const {
        for (const auto& card : cards) {
            if (card->Id == id) return card.get();
        }
        return nullptr;
    }
    // Cell (2, 1) gives pixel (100, 300): the column sets x, the row sets y.
    static Platform::Math::Vector2 ScreenOf(std::int32_t row, std::int32_t col) {
        return {100.0f * static_cast<float>(col), 100.0f * static_cast<float>(row) + 100.0f};
    }
    void Deliver() {
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    void RunFrame() {
        // Time moves first, so both the hook and the controller's tick see the new moment.
        clock.Advance(Frame);
        if (BeforeFrame) BeforeFrame();
        driver.RunFrame();
    }
    // Runs first in every frame (the touch script's player).
    std::function<void()> BeforeFrame;
    // The finger keeps id 0 over successive calls, so press, move and release form one gesture.
    // The list is cleared after the frame, so a plain RunFrame sees no finger at all.
    void Touch(TouchPhase phase, Platform::Math::Vector2 at, bool second = false) {
        auto& pointer = Input::Pointer();
        pointer.Touches = {{0, phase, at}};
        if (second) pointer.Touches.push_back({1, TouchPhase::Began, {0, 0}});
        RunFrame();
        pointer.Touches.clear();
    }
    std::shared_ptr<Grid::ScreenCardInfo> Hand(std::int32_t card) {
        auto info = std::make_shared<Grid::ScreenCardInfo>();
        info->Card = CardOf(card);
        // The unique id is 100 plus the card id, the same rule as in RoundStart, so a dragged card
        // 2 matches shop entry 102.
        info->ShopCard = {100 + card, card, 0};
        return info;
    }
    // Offers cards 1 to 5 under the unique ids 101 to 105. The event is handled before the return,
    // but no frame runs here; the round step adds one.
    void RoundStart(std::int32_t round) {
        Payloads::ShopData shop;
        for (std::int32_t card = 1; card <= 5; ++card) shop.Cards.emplace_back(100 + card, card, 0);
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(Self, round, false, shop));
        Deliver();
    }

    // One gesture step; each runs at least one frame.
    void Step(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        // A number left out of the line stays 0, so "press 1" means cell (1, 0).
        std::int32_t a = 0, b = 0, c = 0, d = 0;
        if (verb == "round") {
            in >> a;
            RoundStart(a);
            RunFrame();
        } else if (verb == "tap") {
            in >> a >> b >> c;
            // Buys without a drag: "tap 2 1 3" asks for card 2, shop entry 102, on cell (1, 3).
            BuyCardUnitInfo buy;
            buy.Card = CardOf(a);
            buy.ShopCard = {100 + a, a, 0};
            buy.Coords = Coords(b, c);
            Streams::Raise(UiEvent::BuyCardUnit, buy);
            RunFrame();
        } else if (verb == "card" || verb == "card-hold") {
            // Card k dragged from the panel to a cell (row -9: off the field), then dropped.
            in >> a >> b >> c;
            const auto hand = Hand(a);
            Streams::Raise(UiEvent::CardDragBegin, hand);
            // The point (-900, -900) lies far outside the 600 by 800 screen, so no cell can be
            // under it.
            Streams::Raise(UiEvent::CardDrag, CardDragInfo{b == -9 ? Platform::Math::Vector2{-900, -900} : ScreenOf(b, c)});
            RunFrame();
            // With card-hold the card stays in the air, so other steps can interrupt the drag;
            // drop-card ends it later with a new info object that holds the same ids.
            if (verb == "card") {
                Streams::Raise(UiEvent::CardDragEnd, hand);
                RunFrame();
            }
        } else if (verb == "drop-card") {
            in >> a;
            Streams::Raise(UiEvent::CardDragEnd, Hand(a));
            RunFrame();
        } else if (verb == "press" || verb == "move" || verb == "hold" || verb == "release" || verb == "cancel" ||
                   verb == "two") {
            in >> a >> b;
            // Only the row is compared with -9; the column is then ignored.
            const auto at = a == -9 ? Platform::Math::Vector2{-900, -900} : ScreenOf(a, b);
            // A "two" step is a press with a second finger that begins in the same frame.
            const TouchPhase phase = verb == "press" || verb == "two" ? TouchPhase::Began
                                     : verb == "move"                 ? TouchPhase::Moved
                                     : verb == "hold"                 ? TouchPhase::Stationary
                                     : verb == "release"              ? TouchPhase::Ended
                                                                      : TouchPhase::Canceled;
            Touch(phase, at, verb == "two");
        } else if (verb == "drag") {
            // A unit from a cell to a cell (row -9: off the field), in two moves.
            in >> a >> b >> c >> d;
            const auto to = c == -9 ? Platform::Math::Vector2{-900, -900} : ScreenOf(c, d);
            const auto from = ScreenOf(a, b);
            // Four touches take four frames, 0.08 s, well short of LongTap. "drag 1 1 2 3" goes
            // from (100, 200) by way of (200, 250) to (300, 300).
            Touch(TouchPhase::Began, from);
            Touch(TouchPhase::Moved, {(from.X + to.X) / 2, (from.Y + to.Y) / 2});
            Touch(TouchPhase::Moved, to);
            Touch(TouchPhase::Ended, to);
        } else if (verb == "frames") {
            in >> a;
            for (std::int32_t i = 0; i < a; ++i) RunFrame();
        } else if (verb == "holdfor") {
            in >> a >> b >> c;
            // Sends stationary touches only and begins none, so a press has to come before it.
            for (std::int32_t i = 0; i < c; ++i) Touch(TouchPhase::Stationary, ScreenOf(a, b));
        } else if (verb == "mate-round") {
            Streams::RaiseLocal(NetGlobalEvent::RoundStarted,
                                Payloads::PlayerStartRoundData::Create(Mate, 0, false, Payloads::ShopData{}));
            Deliver();
        } else if (verb == "disable") {
            // This step, like focus-lost, master, constraint and finish, ends without a frame.
            // What the controller does in its tick shows only after a later step that runs one.
            Streams::Raise(UiEvent::SquadManagementDisable);
        } else if (verb == "focus-lost") {
            Streams::Raise(UiEvent::AppFocusChanged, false);
        } else if (verb == "unpicked") {
            Streams::RaiseLocal(NetGlobalEvent::PlayerPicked, Payloads::PlayerPickedData::Create(Self, false));
            Deliver();
        } else if (verb == "master") {
            in >> a;
            // The flag says that the client waits: "master 1" starts the waiting and "master 0"
            // ends it.
            context.WaitingForMaster.Value(a != 0);
        } else if (verb == "selling-off") {
            Streams::Raise(UiEvent::SetBattleUnitSellingDisabled, true);
        } else if (verb == "moving-off") {
            // The two switches run in opposite senses: selling is turned off by sending true,
            // moving by sending false.
            Streams::Raise(UiEvent::SetUnitMovingState, false);
        } else if (verb == "info-off") {
            manager.IsBattleUnitInfoDisabled.Value(true);
        } else if (verb == "constraint") {
            in >> a >> b >> c;
            Streams::Raise(UiEvent::EnableMovingConstraints, PlacementConstraints{CardOf(a), Coords(b, c)});
        } else if (verb == "prep-end") {
            Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
            Deliver();
            RunFrame();
        } else if (verb == "finish") {
            Streams::RaiseLocal(NetPlayerEvent::BattleFinish, std::make_shared<Payloads::PlayerBattleFinishData>());
            Deliver();
        } else if (verb == "teammate") {
            in >> a >> b >> c;
            Grid::SquadUnitConf conf;
            // Ids from 901 up keep teammates apart from the own units' 101 to 105. The id depends
            // on the card alone, so all units placed by fill-but carry 905.
            conf.UniqId = 900 + a;
            conf.OwnerId = Mate;
            conf.Card = CardOf(a);
            mates.push_back(std::make_unique<Grid::SquadUnit>(conf, nullptr));
            mates.back()->IsTeammateUnit = true;
            mates.back()->SetCoords(Coords(b, c));
            // The squad gets a raw pointer while mates keeps the ownership. The unit sits behind a
            // unique_ptr, so its address holds when mates grows.
            manager.Squad.push_back(mates.back().get());
        } else if (verb == "fill-but") {
            // Teammate units on every cell of the squad area but one.
            in >> a >> b;
            // Goes over the rows below half the field's height and calls Step again for each cell.
            // "fill-but 0 1" leaves only (0, 1) free, provided nothing stood there before.
            for (std::int32_t row = 0; row < context.Rows() / 2; ++row) {
                for (std::int32_t col = 0; col < context.Cols(); ++col) {
                    if (row != a || col != b) Step("teammate 5 " + std::to_string(row) + " " + std::to_string(col));
                }
            }
        } else if (verb == "break") {
            in >> a;
            // The number is stored as given, without the 100 that dies adds to reach a shop card's
            // unique id.
            context.BreakStationaryUnits.push_back(a);
        } else if (verb == "dies") {
            // The unit of shop card k died in the fight.
            in >> a;
            Logic::BattleUnitParts parts;
            parts.BuffHolder = std::make_unique<Battle::Testing::FixedModifierHolder>();
            // The arena owns the new unit and the dead list holds just its handle. "dies 2" yields
            // unique id 102, the id of shop card 2. The card is dereferenced, so the number has to
            // be from 1 to 5.
            const Logic::UnitHandle handle =
                manager.Arena.Add(std::make_unique<Logic::BattleUnit>(*CardOf(a), std::move(parts)));
            manager.Get(handle)->UniqId = 100 + a;
            manager.DeadUnits.push_back(handle);
        } else {
            // FAIL returns from Step, which must therefore stay void. The caller goes on with its
            // next line unless it checks for the failure.
            FAIL() << "unknown step " << line;
        }
    }

    // "1@0,0 2@1,1s": card, cell, s when stationary; own units in squad order.
    std::string Squad() const {
        std::string out;
        for (const auto* unit : manager.Squad) {
            // Teammates share the manager's squad, so they are left out here. A preview unit gets
            // a closing p, after the s if both apply: "2@1,1sp".
            if (unit->IsTeammateUnit) continue;
            if (!out.empty()) out += " ";
            out += std::to_string(unit->Card->Id) + "@" + std::to_string(unit->Coords.Row) + "," +
                   std::to_string(unit->Coords.Col) + (unit->IsStationary ? "s" : "") + (unit->IsPreview ? "p" : "");
        }
        return out;
    }
    std::vector<std::shared_ptr<Payloads::SquadUpdateData>> Broadcasts() const {
        std::vector<std::shared_ptr<Payloads::SquadUpdateData>> out;
        for (const auto& send : sender.Sends) {
            // Picked by the type held in the content, not by the event code; the pointer form of
            // any_cast gives null for other payloads instead of throwing.
            if (const auto* squad = std::any_cast<std::shared_ptr<Payloads::SquadUpdateData>>(&send.Content)) {
                out.push_back(*squad);
            }
        }
        return out;
    }
    std::string LastBroadcast() const {
        const auto all = Broadcasts();
        // "-" means that no squad was ever sent, while an empty string means that the last one
        // sent had no units.
        if (all.empty()) return "-";
        std::string out;
        for (const auto& unit : all.back()->Squad) {
            if (!out.empty()) out += " ";
            out += std::to_string(unit.CardUnitId) + "@" + std::to_string(unit.Coords.Row) + "," +
                   std::to_string(unit.Coords.Col) + (unit.IsStationary ? "s" : "");
        }
        return out;
    }
    std::int32_t Buys() const {
        std::int32_t count = 0;
        // Counts by content type as well; each comparison adds 0 or 1.
        for (const auto& send : sender.Sends) count += send.Content.type() == typeid(std::shared_ptr<Payloads::BuyCardUnitData>);
        return count;
    }

    // The order of the members from here on is the order of construction. The driver needs the
    // clock, the sender the driver and the context the battle clock, so moving a line can hand out
    // something not yet built.
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    FrameSender sender{driver};
    Battle::Testing::ManualBattleClock battleClock;
    Logic::BattleContext context;
    // Before the grid, which reads the field's size.
    bool filled = Fill(context);
    std::vector<std::shared_ptr<ServerData::Cards>> cards;
    Grid::NumericBattleground field{context.FieldSize, {0, 0, 0}, 1.0f, 1.0f};
    Battle::Testing::FakeIndicatorPool pool;
    Grid::SlotManager slots{context, field, pool, {}, [this](std::int32_t id) { return CardOf(id); }};
    Logic::BattleManager manager;
    Views::CameraState camera;
    // Holds the camera's address, so it sees the view that the constructor body sets up only
    // later.
    InputManager input{&camera};
    PlayerController player{context, Self};
    // A fixed seed makes the placement's random choices repeat from run to run.
    Platform::Random::Generator placement{7};
    RecordingDeck deck;
    std::vector<std::unique_ptr<Grid::SquadUnit>> mates;
    // Declared after all that it refers to, so it is destroyed before them.
    SquadPlacementController controller{PlacementDeps{
        context, manager, slots, input, player, placement, &driver, [this](std::int32_t id) { return CardOf(id); },
        [](std::int32_t id) { return id == Mate; }, &deck, nullptr, PlacementSettings{0, LongTap, 0.2f, 0.5f}}};
    Platform::Reactive::CompositeDisposable subscriptions;
    // Unique ids of the sold shop cards, such as 102 for card 2, in the order of the events.
    std::vector<std::int32_t> sold;
    std::int32_t moved = 0;
    std::int32_t infoOpened = 0;
};

}  // namespace ORV::Battle::Controllers::Testing
