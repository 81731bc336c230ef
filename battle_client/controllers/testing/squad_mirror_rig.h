/*
 * Supplies the battle, field, camera and input around a view of other players' squads, but not
 * that view itself: a test builds it on the rig's public members and feeds it lines through Step.
 * Squad and round steps are raised locally and drained from the hub before Step returns, without a
 * frame. Pointer and frame steps advance the clock by 0.02 s at a time. The hub and the input
 * pointer are static and shared by all tests in the process.
 */
#pragma once
// A duel field seen by player 1 (Blue, or Red) with an opponent 2 and a teammate 3 by the
// mirrors' own test, driven by step lines: squad broadcasts ("opp 201:1@1,1 202:4@2,2"), round
// starts, fight starts, the pointer on a cell and frames; the card-information window's opening
// and closing are recorded. The camera shows cell (row, col) at pixel (100 col, 100 row + 100).
// For tests.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/units/battle_unit.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/views/camera_state.h"
#include "battle_client/input/input_manager.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Controllers::Testing {

class MirrorRig {
public:
    // Class members, so inside the rig they hide the namespace constants with the same names that
    // the placement rig's header declares.
    static constexpr std::int32_t Self = 1;
    static constexpr std::int32_t Opponent = 2;
    // Has no seat in the context; it appears only as the sender of "mate" broadcasts.
    static constexpr std::int32_t Mate = 3;
    static constexpr float Frame = 0.02f;
    // 25 frames.
    static constexpr float LongTap = 0.5f;

    explicit MirrorRig(bool mortal = false, Logic::Team selfTeam = Logic::Team::Blue)
        : team(selfTeam), context(Rules(mortal), battleClock) {
        for (std::int32_t id = 1; id <= 5; ++id) {
            // Card 4 buffs the cell above it.
            cards.push_back(Battle::Testing::MakeSquadCard(id, id == 4 ? std::vector<std::pair<int, int>>{{0, 1}}
                                                               : std::vector<std::pair<int, int>>{}));
        }
        // A half height of 4 units on 800 pixels gives 100 pixels a unit. The centre (3, 3) puts
        // the screen's lower left corner at (0, -1), so the unit point (0, 0) appears at pixel (0,
        // 100).
        camera.OrthographicSize = 4;
        camera.Position = {3, 3, -10};
        camera.ScreenWidth = 600;
        camera.ScreenHeight = 800;
        using Modules::Streams::Core::Streams;
        subscriptions.Add(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const Modules::UI::UIController::ScreenQuery& query) {
                if (query.ScreenType != Modules::UI::ScreenType::BattleCardInfo) return;
                // Counts every opening of this window, even when the context is of another type;
                // in that case lastInfo keeps its earlier content.
                ++opened;
                if (const auto* info = std::any_cast<Views::Screens::BattleCardInfoContext>(&query.Context)) {
                    lastInfo = *info;
                }
            }));
        subscriptions.Add(Streams::Subscribe<Modules::UI::UIController::CloseScreenRequest>(
            UiEvent::CloseScreen, [this](const Modules::UI::UIController::CloseScreenRequest& request) {
                if (std::get<0>(request) == Modules::UI::ScreenType::BattleCardInfo) ++closed;
            }));
    }
    // The pointer outlives the rig, so a touch left in it would reach the next test.
    ~MirrorRig() { Platform::Engine::Input::Pointer().Touches.clear(); }

    // Runs from the initializer of filled, when only the members declared above it exist. It may
    // use team and context, but not cards, manager or anything else further down.
    bool Fill() {
        EXPECT_EQ(context.Fill(Battle::Testing::SampleFill(Logic::FightMode::Duel, 1)), "");
        // The opponent takes whichever side the viewer does not, so the same steps can be checked
        // from both ends of the field.
        const Logic::Team other = team == Logic::Team::Blue ? Logic::Team::Red : Logic::Team::Blue;
        context.SetSeats({{Self, team, 0, 1, 0}, {Opponent, other, 0, 1, 0}}, Self);
        return true;
    }
    static Logic::BattleRules Rules(bool mortal) {
        Logic::BattleRules rules = Battle::Testing::SampleRules();
        rules.IsMortalFight = mortal;
        return rules;
    }
    // Gives null for an id outside 1 to 5.
    const ServerData::Cards* CardOf(std::int32_t id) const {
        for (const auto& card : cards) {
            if (card->Id == id) return card.get();
        }
        return nullptr;
    }
    // The returned function captures this, so whoever keeps it must not outlive the rig.
    Grid::CardLookup Lookup() const {
        return [this](std::int32_t id) { return CardOf(id); };
    }
    static Platform::Math::Vector2 ScreenOf(std::int32_t row, std::int32_t col) {
        return {100.0f * static_cast<float>(col), 100.0f * static_cast<float>(row) + 100.0f};
    }
    void Deliver() {
        while (!Modules::Streams::Core::Streams::IsQueueEmpty()) Modules::Streams::Core::Streams::ProcessQueue();
    }
    void RunFrame() {
        clock.Advance(Frame);
        driver.RunFrame();
    }
    void Touch(Platform::Engine::TouchPhase phase, Platform::Math::Vector2 at) {
        auto& pointer = Platform::Engine::Input::Pointer();
        // One finger with id 0 for a single frame. As the id stays the same, a later call
        // continues the gesture that an earlier press began.
        pointer.Touches = {{0, phase, at}};
        RunFrame();
        pointer.Touches.clear();
    }
    // "201:1@1,1" (unique id, card, cell; "o5" after the cell: owned by player 5).
    static std::vector<Payloads::SquadUnitInfo> Records(std::istringstream& in, std::int32_t owner) {
        // Reads to the end of the stream, so the units have to come last on the line. With no
        // units the result is an empty squad: a bare "opp" broadcasts that the opponent has none.
        std::vector<Payloads::SquadUnitInfo> squad;
        std::string item;
        while (in >> item) {
            Payloads::SquadUnitInfo unit;
            char colon = 0, at = 0, comma = 0;
            std::istringstream part(item);
            // "202:4@2,2o5" becomes unique id 202, card 4, cell (2, 2), owner 5. The separators
            // are read to step over them, not compared.
            part >> unit.UniqId >> colon >> unit.CardUnitId >> at >> unit.Coords.Row >> comma >> unit.Coords.Col;
            unit.Coords.HasValue = true;
            unit.OwnerId = owner;
            char o = 0;
            // Without the suffix the unit belongs to the player who broadcasts it.
            if (part >> o && o == 'o') part >> unit.OwnerId;
            squad.push_back(unit);
        }
        return squad;
    }
    void Broadcast(std::int32_t player, const std::vector<Payloads::SquadUnitInfo>& squad) {
        Modules::Streams::Core::Streams::RaiseLocal(NetGlobalEvent::SquadUpdate,
                                                    Payloads::SquadUpdateData::Create(player, 0, squad));
        Deliver();
    }
    void RoundStart(std::int32_t player, std::int32_t round, const Payloads::ShopData& shop = {}) {
        Modules::Streams::Core::Streams::RaiseLocal(NetGlobalEvent::RoundStarted,
                                                    Payloads::PlayerStartRoundData::Create(player, round, false, shop));
        Deliver();
    }
    // The steps every mirror's table shares; false for a step it does not know.
    bool Step(const std::string& line) {
        using Platform::Engine::TouchPhase;
        using Modules::Streams::Core::Streams;
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        std::int32_t a = 0, b = 0, c = 0;
        if (verb == "opp" || verb == "self" || verb == "mate") {
            const std::int32_t player = verb == "opp" ? Opponent : verb == "self" ? Self : Mate;
            Broadcast(player, Records(in, player));
        } else if (verb == "round") {
            in >> a;
            // Starts the round for the viewer with an empty shop; other players' round starts need
            // a direct call to RoundStart.
            RoundStart(Self, a);
        } else if (verb == "fade") {
            float seconds = 0;
            in >> seconds;
            Streams::Raise(UiEvent::PlayOpponentFadeOut, seconds);
        } else if (verb == "prep-end") {
            Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
            Deliver();
        } else if (verb == "finish") {
            Streams::RaiseLocal(NetPlayerEvent::BattleFinish, std::make_shared<Payloads::PlayerBattleFinishData>());
            Deliver();
        } else if (verb == "press" || verb == "move" || verb == "release") {
            in >> a >> b;
            // Row -9 stands for a point outside the 600 by 800 screen, whatever the column.
            const auto at = a == -9 ? Platform::Math::Vector2{-900, -900} : ScreenOf(a, b);
            Touch(verb == "press" ? TouchPhase::Began : verb == "move" ? TouchPhase::Moved : TouchPhase::Ended, at);
        } else if (verb == "hold") {
            // A finger held on a cell for frames.
            in >> a >> b >> c;
            // Begins no touch of its own, so a press goes first. "hold 1 1 25" adds up to the 0.5
            // s of LongTap.
            for (std::int32_t i = 0; i < c; ++i) Touch(TouchPhase::Stationary, ScreenOf(a, b));
        } else if (verb == "frames") {
            in >> a;
            for (std::int32_t i = 0; i < a; ++i) RunFrame();
        } else if (verb == "master") {
            in >> a;
            // A non-zero number means waiting for the master, not being it.
            context.WaitingForMaster.Value(a != 0);
        } else if (verb == "info-off") {
            manager.IsBattleUnitInfoDisabled.Value(true);
        } else if (verb == "dies") {
            // A unit of the unique id died in the fight.
            in >> a;
            Logic::BattleUnitParts parts;
            parts.BuffHolder = std::make_unique<Battle::Testing::FixedModifierHolder>();
            const Logic::UnitHandle handle =
                manager.Arena.Add(std::make_unique<Logic::BattleUnit>(*CardOf(1), std::move(parts)));
            manager.Get(handle)->UniqId = a;
            manager.DeadUnits.push_back(handle);
        } else {
            // Nothing has been changed at this point, so the caller can try the same line against
            // its own steps.
            return false;
        }
        return true;
    }
    // The view cell of a view position.
    Logic::Coords CellAt(Platform::Math::Vector3 position) const { return field.GetCoords(position); }

    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Battle::Testing::ManualBattleClock battleClock;
    // Stands before context and filled because Fill reads it; declared later, it would be read
    // before it has a value.
    Logic::Team team;
    Logic::BattleContext context;
    // Before the grid, which reads the field's size.
    bool filled = Fill();
    std::vector<std::shared_ptr<ServerData::Cards>> cards;
    Logic::BattleManager manager;
    Logic::MobsManager mobs;
    Grid::NumericBattleground field{context.FieldSize, {0, 0, 0}, 1.0f, 1.0f};
    Battle::Testing::FakeIndicatorPool pool;
    Grid::SlotManager slots{context, field, pool,
                            [this](const std::function<void(const Logic::Coords&)>& each) {
                                // Passes the cells of living mobs to the slot manager. The list is
                                // read at each call, so mobs added later count, and a handle that
                                // no longer resolves is skipped.
                                for (const auto handle : mobs.Mobs) {
                                    if (const auto* mob = manager.Get(handle)) each(mob->LogicCoords);
                                }
                            },
                            [this](std::int32_t id) { return CardOf(id); }};
    Views::CameraState camera;
    InputManager input{&camera};
    Platform::Reactive::CompositeDisposable subscriptions;
    // Running totals of the information window's openings and closings; no step resets them, so a
    // test compares them with earlier values.
    std::int32_t opened = 0;
    std::int32_t closed = 0;
    Views::Screens::BattleCardInfoContext lastInfo{};
};

}  // namespace ORV::Battle::Controllers::Testing
