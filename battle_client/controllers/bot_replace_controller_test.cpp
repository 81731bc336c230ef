/*
 * Drives the duel and co-op take-over controllers with raised relay events and counts what reaches
 * the bots and the game controller. Replace builds one client on the bench, puts a counting
 * wrapper before the real game controller and gives the seats bots that write to one shared map.
 * Its event helpers raise an event and then pump the bench, so a test can check the counts right
 * after the call. The relay's answer about mastership is a separate switch, Relay.Master, which
 * tests set before raising the event that depends on it.
 */
#include "battle_client/controllers/bot_replace_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle_client/controllers/coop_bot_replace_controller.h"
#include "battle_client/controllers/duel_bot_replace_controller.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "core/events/streams.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

// The call matters, not the value: initialising this constant runs it before the tests start.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Testing::ControllerBench;

// What each seat's bot was asked to do on this client.
struct BotLog {
    int Activations = 0;
    int Performs = 0;
    int Deactivations = 0;
    // Tells a null squad from an empty one, as SquadSize is 0 for both. These two fields describe
    // the latest activation, while the counters add up over all of them.
    bool HadSquad = false;
    std::size_t SquadSize = 0;
};

// Init must come before the other calls that log, since the map entry is found through the player
// it stores. The map is held by reference and belongs to Replace.
class CountingBot final : public Logic::IBotBehaviour {
public:
    explicit CountingBot(std::map<std::int32_t, BotLog>& log) : _log(log) {}
    void Init(std::int32_t, Logic::Player& player) override { _player = &player; }
    void Activate(const std::vector<Payloads::SquadUnitInfo>* squad, bool) override {
        BotLog& entry = _log[_player->PlayerId];
        ++entry.Activations;
        entry.HadSquad = squad != nullptr;
        entry.SquadSize = squad != nullptr ? squad->size() : 0;
    }
    void Deactivate() override { ++_log[_player->PlayerId].Deactivations; }
    void Perform() override { ++_log[_player->PlayerId].Performs; }
    // Writes nothing to the log. Replace declares Bots after Bench, so the map is destroyed first,
    // and a write during the bench's teardown would reach a dead map.
    void Dispose() override {}

private:
    std::map<std::int32_t, BotLog>& _log;
    Logic::Player* _player = nullptr;
};

// The game controller as the take-over sees it, counting what it is told.
class CountingGame final : public IGameController {
public:
    explicit CountingGame(IGameController& real) : _real(real) {}
    bool IsActivated() const override { return _real.IsActivated(); }
    void Activate(const Payloads::SharedState* state) override {
        ++Activations;
        _real.Activate(state);
    }
    void Deactivate() override {
        ++Deactivations;
        _real.Deactivate();
    }
    // Only counted; the real controller is not told.
    void BotActivated() override { ++BotsActivated; }
    int Activations = 0;
    int Deactivations = 0;
    int BotsActivated = 0;

private:
    IGameController& _real;
};

// One client's take-over on the controller bench: every seat's shared state, the squad of seat 1
// kept, every seat's bot counted.
class Replace {
public:
    Replace(Testing::BenchOptions options, bool withStates = true) : Bench(options), Game(*Bench.Controller) {
        // Set before Gather, so that a bot made while gathering is already a counting one. The
        // lambda holds this, which ties it to the Replace object's address.
        Bench.Factory.SetBots([this] { return std::make_unique<CountingBot>(Bots); });
        Bench.Gather();
        if (withStates) {
            for (const auto& seat : Bench.Options.Seats) {
                State.States.emplace_back();
                State.States.back().PlayerId = seat.Id;
                // Three default units are enough to recognise the squad by its size. The other
                // seats keep an empty squad, which still arrives as a non-null pointer.
                if (seat.Id == 1) State.States.back().SquadInfo.resize(3);
            }
        }
        // The relay's master flag is read at each question, not captured here, so a test can
        // change it between two events.
        BotReplaceDeps deps{*Bench.Context, *Bench.Teams, Bench.Manager, State, Game,
                            [this] { return Bench.Relay.Master; }};
        if (Bench.Options.Mode == Logic::FightMode::Duel) {
            Controller = std::make_unique<DuelBotReplaceController>(std::move(deps));
        } else {
            Controller = std::make_unique<CoopBotReplaceController>(std::move(deps));
        }
        Controller->Initialize();
        _replaced = Streams::Subscribe<Logic::Player*>(UiEvent::BotReplace,
                                                       [this](Logic::Player* const& p) { Replaced.push_back(p->PlayerId); });
    }
    ~Replace() { Controller->Dispose(); }
    void Left(const std::string& id) {
        Streams::Raise(ServerEvent::PlayerLeftRoom, id);
        Bench.Pump();
    }
    void BecameMaster() {
        Streams::Raise(ServerEvent::ClientBecomeMaster);
        Bench.Pump();
    }
    void Switched(const std::string& id) {
        Streams::Raise(ServerEvent::MasterSwitched, id);
        Bench.Pump();
    }
    // Looking up an absent seat inserts a zeroed entry. A test that expects Bots to be empty must
    // check the map itself without calling this first.
    const BotLog& Bot(std::int32_t id) { return Bots[id]; }

    // The declaration order matters: Game wraps the bench's controller, and Controller refers to
    // Bench, State and Game. Being declared after them, it is destroyed before them.
    ControllerBench Bench;
    CountingGame Game;
    Payloads::SharedState State;
    std::map<std::int32_t, BotLog> Bots;
    std::vector<std::int32_t> Replaced;
    std::unique_ptr<BotReplaceController> Controller;

private:
    Platform::Reactive::Disposable _replaced;
};

// The client starts without relay mastership; tests that need it set Relay.Master themselves.
Testing::BenchOptions Guest(Testing::BenchOptions options) {
    options.Master = false;
    return options;
}

// With the switch first, the take-over finds no bot seat and the leave then starts seat 1. With
// the leave first, seat 1 starts at once and the take-over finds it active. Both orders must end
// with one activation of the game and one of the bot.
TEST(DuelBotReplace, TheSurvivorTakesOverOnceAndPlaysTheMasterAsOneBot) {
    // The relay's leave and switch callbacks come in either order; in a preparation or not.
    struct Row {
        const char* name;
        bool leaveFirst;
        bool preparation;
    };
    for (const Row& row : {Row{"switch, then leave", false, false}, Row{"leave, then switch", true, false},
                           Row{"switch, then leave, in a preparation", false, true},
                           Row{"leave, then switch, in a preparation", true, true}}) {
        SCOPED_TRACE(row.name);
        Platform::LogCapture log;
        Replace r(Guest(Testing::DuelBench(2)));
        r.State.IsPreparation = row.preparation;
        // The relay names the survivor master before either callback is delivered.
        r.Bench.Relay.Master = true;
        if (row.leaveFirst) {
            r.Left("1");
            r.BecameMaster();
        } else {
            r.BecameMaster();
            r.Left("1");
        }
        EXPECT_EQ(r.Game.Activations, 1);
        EXPECT_TRUE(r.Game.IsActivated());
        EXPECT_TRUE(r.Bench.PlayerOf(1).IsBot);
        EXPECT_EQ(r.Bot(1).Activations, 1);
        EXPECT_TRUE(r.Bot(1).HadSquad);
        EXPECT_EQ(r.Bot(1).SquadSize, 3u);
        // In a running preparation the new bot must also act at once; otherwise it is only
        // activated.
        EXPECT_EQ(r.Bot(1).Performs, row.preparation ? 1 : 0);
        // Seat 2 is this client's own, so it stays with its player.
        EXPECT_EQ(r.Bot(2).Activations, 0);
        EXPECT_EQ(r.Game.BotsActivated, 1);
        EXPECT_EQ(r.Replaced, std::vector<std::int32_t>{1});
        EXPECT_TRUE(r.Bench.Context->IsBotFight);
        // What it sends its own seat now goes to the master group, which reaches it.
        EXPECT_TRUE(r.Bench.PlayerOf(2).IsRelayMaster);
        EXPECT_FALSE(r.Bench.PlayerOf(1).IsRelayMaster);
    }
}

TEST(DuelBotReplace, ASwitchTakesOverOnlyWhenTheRelayNamesThisClientAndItHasNoAuthorityYet) {
    Platform::LogCapture log;
    {
        // The duel's room manager raises the switch without naming the new master.
        Replace r(Guest(Testing::DuelBench(2)));
        r.BecameMaster();
        EXPECT_EQ(r.Game.Activations, 0);
        EXPECT_FALSE(r.Game.IsActivated());
    }
    {
        // The master itself, activated since the battle's start, hears a switch.
        Replace r(Testing::DuelBench(1));
        r.Bench.FinishIntro();
        // Goes past the counting wrapper to the real controller, so any count in r.Game would come
        // from a take-over.
        r.Bench.Controller->Activate(nullptr);
        r.Bench.Pump();
        ASSERT_TRUE(r.Game.IsActivated());
        r.BecameMaster();
        EXPECT_EQ(r.Game.Activations, 0);
        EXPECT_FALSE(r.Bench.Context->IsBotFight);
    }
}

TEST(DuelBotReplace, BadLeavesAndABotFightStartNoBot) {
    Platform::LogCapture log;
    {
        Replace r(Guest(Testing::DuelBench(2)));
        r.Bench.Relay.Master = true;
        // No seat has the id 7, and the empty id is refused before the search; neither may flag a
        // seat or start a bot.
        r.Left("7");
        r.Left("");
        EXPECT_FALSE(r.Bench.PlayerOf(1).IsBot);
        EXPECT_TRUE(r.Bots.empty());
        EXPECT_TRUE(r.Replaced.empty());
    }
    {
        // A non-master marks the leaver; the master plays it.
        Replace r(Guest(Testing::DuelBench(2)));
        r.Left("1");
        EXPECT_TRUE(r.Bench.PlayerOf(1).IsBot);
        EXPECT_EQ(r.Bot(1).Activations, 0);
    }
    {
        // A leaver whose shared state is missing starts without a squad.
        Replace r(Testing::DuelBench(1), false);
        r.Left("2");
        EXPECT_EQ(r.Bot(2).Activations, 1);
        // GetState finds nothing for seat 2, so the bot is handed a null squad, not an empty one.
        EXPECT_FALSE(r.Bot(2).HadSquad);
    }
    {
        Testing::BenchOptions options = Guest(Testing::DuelBench(2));
        // Built by hand because Replace initialises its controller in the constructor, and
        // IsBotFight has to be set before that.
        ControllerBench bench(options);
        bench.Context->IsBotFight = true;
        Payloads::SharedState state;
        CountingGame game(*bench.Controller);
        DuelBotReplaceController controller({*bench.Context, *bench.Teams, bench.Manager, state, game,
                                             [&bench] { return bench.Relay.Master; }});
        controller.Initialize();
        EXPECT_FALSE(controller.IsSubscribed());
    }
    {
        // After the battle's finish nothing is taken over.
        Replace r(Guest(Testing::DuelBench(2)));
        r.Bench.Deliver(103, Payloads::PlayerBattleFinishData::Create({}, true, "", Logic::WinnerType::Red));
        // The finish reaches the controller by this point and disposes it, so the switch and the
        // leave below find no handler, even with the relay naming this client master.
        r.Bench.Pump();
        r.Bench.Relay.Master = true;
        r.BecameMaster();
        r.Left("1");
        EXPECT_FALSE(r.Controller->IsSubscribed());
        EXPECT_EQ(r.Game.Activations, 0);
        EXPECT_TRUE(r.Bots.empty());
    }
}

TEST(CoopBotReplace, TheNamedMasterTakesOverAndAFormerOneGivesUp) {
    Platform::LogCapture log;
    struct Row {
        const char* name;
        bool leaveFirst;
    };
    for (const Row& row : {Row{"switch, then leave", false}, Row{"leave, then switch", true}}) {
        SCOPED_TRACE(row.name);
        Replace r(Guest(Testing::CoopBench(2)));
        r.State.IsPreparation = true;
        // The pick flag on seat 1 is what makes its bot perform below; seat 3 in the next block
        // lacks it and only activates.
        r.State.GetState(1)->IsPicked = true;
        r.Bench.Relay.Master = true;
        if (row.leaveFirst) {
            r.Left("1");
            r.Switched("2");
        } else {
            r.Switched("2");
            r.Left("1");
        }
        EXPECT_EQ(r.Game.Activations, 1);
        EXPECT_EQ(r.Bot(1).Activations, 1);
        // Its pick turn runs: it plays it once.
        EXPECT_EQ(r.Bot(1).Performs, 1);
        EXPECT_EQ(r.Game.BotsActivated, 1);
        // Here co-op differs from the duel, where the same events report the replaced seat and
        // turn the battle into a bot fight.
        EXPECT_TRUE(r.Replaced.empty());
        EXPECT_FALSE(r.Bench.Context->IsBotFight);
    }
    {
        // A leaver out of its turn waits for it.
        Replace r(Testing::CoopBench(1));
        r.State.IsPreparation = true;
        // This client is master from the start, so the leave alone starts the bot, without a
        // switch.
        r.Left("3");
        EXPECT_EQ(r.Bot(3).Activations, 1);
        EXPECT_EQ(r.Bot(3).Performs, 0);
    }
    {
        // Switched away, back, and away in a row: authority follows the last switch, each bot
        // runs at most once at a time.
        Replace r(Guest(Testing::CoopBench(2)));
        r.Bench.Relay.Master = true;
        r.Left("1");
        r.Switched("2");
        r.Bench.Relay.Master = false;
        // Losing mastership stops the bot of seat 1 and clears its active record, while the seat
        // remains a bot.
        r.Switched("3");
        EXPECT_FALSE(r.Game.IsActivated());
        EXPECT_TRUE(r.Bench.PlayerOf(3).IsRelayMaster);
        EXPECT_FALSE(r.Bench.PlayerOf(2).IsRelayMaster);
        EXPECT_EQ(r.Bot(1).Deactivations, 1);
        EXPECT_FALSE(r.Controller->IsBotActive(1));
        r.Bench.Relay.Master = true;
        r.Switched("2");
        // The repeated switch must change nothing: the game has been activated once before the
        // loss and once after it, so the count stays at 2.
        r.Switched("2");
        EXPECT_TRUE(r.Game.IsActivated());
        EXPECT_EQ(r.Game.Activations, 2);
        // The second start is possible only because giving up cleared the record of running bots.
        EXPECT_EQ(r.Bot(1).Activations, 2);
        // A switch that the relay has since overtaken: this client is no longer master.
        r.Bench.Relay.Master = false;
        r.Switched("4");
        // The event names this client but the relay's current answer is no, so authority is not
        // taken and the count stays at 2.
        r.Switched("2");
        EXPECT_FALSE(r.Game.IsActivated());
        EXPECT_EQ(r.Game.Activations, 2);
    }
    {
        // A switch naming no battle player changes nothing.
        Replace r(Guest(Testing::CoopBench(2)));
        r.Bench.Relay.Master = true;
        r.Switched("9");
        EXPECT_EQ(r.Game.Activations, 0);
    }
}

// Relay.Master stays false throughout, so only the restart flag can make this client master. The
// context is passed in a shared_ptr with an empty deleter, because the bench owns it.
TEST(BotReplace, AnOfflineRestartTakesOverWithEveryOtherSeatABot) {
    Platform::LogCapture log;
    for (auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
        SCOPED_TRACE(mode == Logic::FightMode::Duel ? "duel" : "co-op");
        Replace r(Guest(mode == Logic::FightMode::Duel ? Testing::DuelBench(2) : Testing::CoopBench(2)));
        // As the client controller restarts: the others become bots, then both master events;
        // the relay may still be on its way offline.
        Streams::Raise(UiEvent::RestartOffline, std::shared_ptr<Logic::BattleContext>(r.Bench.Context.get(),
                                                                                     [](Logic::BattleContext*) {}));
        for (const auto& player : r.Bench.Manager.Players) {
            // Flagged directly, with no leave event, so the bots can be started only by the
            // take-over's pass over the seats.
            if (player->PlayerId != 2) player->IsBot = true;
        }
        // Both modes receive both events, and the game must still be activated just once.
        Streams::Raise(ServerEvent::ClientBecomeMaster);
        Streams::Raise(ServerEvent::MasterSwitched, std::string("2"));
        r.Bench.Pump();
        EXPECT_EQ(r.Game.Activations, 1);
        for (const auto& seat : r.Bench.Options.Seats) {
            // Every seat but the client's own, seat 2, has its bot started exactly once.
            EXPECT_EQ(r.Bot(seat.Id).Activations, seat.Id == 2 ? 0 : 1) << seat.Id;
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
