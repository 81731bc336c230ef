/*
 * Checks the fight reports through whole battles played on a ControllerBench, which records the
 * commands so that each test can answer them by hand. The tests follow a report from its keys,
 * through the single finish per battle, to the effect of a success, an error or a late reply. Most
 * play a duel cut to one winning round, so that one PlayRound reaches fightFinish.
 */
#include "battle_client/controllers/fight_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/payloads/player_payloads.h"
#include "battle/results/fight_results_manager.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "core/events/streams.h"
#include "data/content/test_amf.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

// Nothing reads this constant; its initializer does the work, installing the fresh context before
// the tests run.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Testing::ControllerBench;

std::string Text(const Amf& value) { return value.StringValue(); }

TEST(FightCommands, EveryClientAnnouncesTheFightWithItsKeys) {
    struct Case {
        std::string name;
        Testing::BenchOptions options;
        std::string type;
        std::int32_t opponent;
    };
    // The options come in by value, so only the copy loses its master role.
    auto guest = [](Testing::BenchOptions options) {
        options.Master = false;
        return options;
    };
    // The expected opponent is the other player's id in a duel, so 2 for player 1 and 1 for player
    // 2. Co-op has no single opponent and expects 0.
    const std::vector<Case> cases = {
        {"duel master", Testing::DuelBench(1), "duel", 2},
        {"duel guest", guest(Testing::DuelBench(2)), "duel", 1},
        {"co-op master", Testing::CoopBench(1), "coop", 0},
        {"co-op guest", guest(Testing::CoopBench(3)), "coop", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so each opens its own context and scope; otherwise state from
        // one case could reach the next.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        ControllerBench bench(c.options);
        bench.Gather();
        // An assert rather than an expect, because the next line reads the first sent command.
        ASSERT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted"}));
        const auto& command = *bench.SentCommands[0];
        EXPECT_EQ(Text(command.Value("type")), c.type);
        EXPECT_EQ(command.Value("deckIndex").IntValue(), 1);
        EXPECT_EQ(command.Value("opponentUid").IntValue(), c.opponent);
    }
}

// A duel of one winning round: the master ends it at once.
void PlayShortDuel(ControllerBench& bench) {
    // The order matters: the players must be gathered and the intro over before a round can be
    // played. It relies on the caller having set WinRounds to 1.
    bench.Gather();
    bench.FinishIntro();
    bench.PlayRound(100, 0, 100, 100);
}

TEST(FightCommands, OneFinishReportPerBattleWhoeverSendsFirst) {
    Testing::BenchOptions options = Testing::DuelBench(1);
    options.WinRounds = 1;
    {
        ControllerBench bench(options);
        PlayShortDuel(bench);
        EXPECT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
        EXPECT_EQ(bench.SentCommands.back()->Value("isWinner").IntValue(), 1);
        // A second finish (the locally delivered escape, then the master's) is ignored.
        bench.Deliver(103, Payloads::PlayerBattleFinishData::Create({}, false, "x", Logic::WinnerType::Red));
        bench.Pump();
        // The late finish names Red, yet the report already sent with isWinner 1 stays the only
        // one.
        EXPECT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted", "fightFinish"}));
    }
    {
        // The background or collapse limit reported the battle first.
        ControllerBench bench(options);
        // Claiming the guard by hand stands in for the other sender. The same duel then runs to
        // its end, but its finish report is dropped.
        ASSERT_TRUE(bench.Guard.TryClaim());
        PlayShortDuel(bench);
        EXPECT_EQ(bench.Commands, (std::vector<std::string>{"fightStarted"}));
    }
}

TEST(FightCommands, AnErrorReplyRaisesTheUnhandledBattleError) {
    Testing::BenchOptions options = Testing::DuelBench(1);
    options.WinRounds = 1;
    ControllerBench bench(options);
    int errors = 0;
    auto watch = Streams::Subscribe(UiEvent::BattleUnhandledError, [&errors] { ++errors; });
    PlayShortDuel(bench);
    ASSERT_EQ(bench.Commands.back(), "fightFinish");
    // Fail plays the server's part and runs the command's error callbacks directly.
    bench.SentCommands.back()->Fail("server error");
    EXPECT_EQ(errors, 1);
}

TEST(FightCommands, TheAcceptedReportHandsTheResultToTheResultFlow) {
    using ORV::Data::Testing::List;
    using ORV::Data::Testing::Obj;
    const Amf result = Obj({{"rating", 1234}, {"ratingMax", 1300}, {"ratingDiff", 17}});
    // The result sits inside the reply's "ev" list, in the "data" of the entry whose "ec" is
    // "fightResult".
    const Amf reply = Obj({{"ev", List({Obj({{"ec", "fightResult"}, {"data", result}})})}});
    struct Case {
        std::string name;
        Testing::BenchOptions options;
        // Duel: the own player takes the reply's rating, both count the fight, the winner a win.
        bool duel;
    };
    auto guest = [](Testing::BenchOptions options) {
        options.Master = false;
        return options;
    };
    const std::vector<Case> cases = {
        {"duel master", Testing::DuelBench(1), true},
        {"duel guest", guest(Testing::DuelBench(2)), true},
        {"co-op master", Testing::CoopBench(1), false},
        {"co-op guest", guest(Testing::CoopBench(3)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        // Declared before the bench, which keeps a pointer to it, and so destroyed after it.
        Logic::FightResultsManager results({});
        auto options = c.options;
        options.WinRounds = 1;
        options.Results = &results;
        ControllerBench bench(options);
        bench.Gather();
        // A co-op battle starts only once every player has reported ready, so the other players'
        // reports are supplied here.
        if (options.Mode == Logic::FightMode::Coop) bench.OthersReadyForBattle();
        bench.FinishIntro();
        // Only the master judges rounds. A guest reaches its own fightFinish when the master's
        // finish is delivered, so that message is made by hand, with the win flag worked out from
        // the guest's team.
        if (options.Master) {
            bench.PlayRound(100, 0, 100, 100);
        } else {
            // The master's finish: Blue won.
            const bool won = bench.PlayerOf(options.SelfId).Team == Logic::Team::Blue;
            bench.Deliver(103, Payloads::PlayerBattleFinishData::Create({Logic::WinnerType::Blue}, won, "x",
                                                                        Logic::WinnerType::Blue));
            bench.Pump();
        }
        ASSERT_EQ(bench.Commands.back(), "fightFinish");
        // Sending the report isn't enough to make the finish screen pending; the accepted reply
        // does that.
        EXPECT_FALSE(results.FinishScreenPending());
        bench.SentCommands.back()->Succeed(reply);
        EXPECT_TRUE(results.FinishScreenPending());
        if (!c.duel) continue;
        const Logic::Player& self = bench.PlayerOf(options.SelfId);
        // The ids in a duel are 1 and 2, so the other player is whichever of them isn't this
        // client.
        const Logic::Player& other = bench.PlayerOf(options.SelfId == 1 ? 2 : 1);
        EXPECT_EQ(self.Rating, 1234);
        EXPECT_EQ(self.RatingMax, 1300);
        EXPECT_EQ(self.FightsCount, 1);
        EXPECT_EQ(other.FightsCount, 1);
        // Player 1 (Blue) won.
        EXPECT_EQ(bench.PlayerOf(1).WinsCount, 1);
        // Wins follow the battle's winner and not the client: on the guest, player 2 takes the new
        // rating and still gets no win.
        EXPECT_EQ(bench.PlayerOf(2).WinsCount, 0);
    }
}

TEST(FightCommands, AReplyAfterTheControllerIsGoneReachesNothing) {
    Logic::FightResultsManager results({});
    Testing::BenchOptions options = Testing::DuelBench(1);
    options.WinRounds = 1;
    options.Results = &results;
    // Held outside the block, so the command and its callbacks outlive the bench and its
    // controller.
    std::shared_ptr<Modules::ServerConnection::CommandBase> command;
    {
        ControllerBench bench(options);
        PlayShortDuel(bench);
        ASSERT_EQ(bench.Commands.back(), "fightFinish");
        command = bench.SentCommands.back();
    }
    // The result manager is still alive here, so a callback that got through would show up as a
    // pending finish screen.
    command->Succeed(Amf());
    EXPECT_FALSE(results.FinishScreenPending());
}

}  // namespace
}  // namespace ORV::Battle::Controllers
