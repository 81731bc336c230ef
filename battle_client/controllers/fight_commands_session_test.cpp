// First: the session's transport headers name Network:: as seen from the global namespace.
#include "net/esrv/esrv_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/payloads/player_payloads.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "core/events/streams.h"

namespace ORV::Battle::Controllers {
namespace {

// The fight commands on a logged-in event-server session over the scripted transport.
class FightCommandsOnTheSession : public ORV::Loader::Testing::EsrvBench {
protected:
    // Leaves out the "auth" requests of the login, so that the tests can compare the exact list of
    // fight commands in order.
    std::vector<std::string> FightRcs() const {
        std::vector<std::string> rcs;
        for (const auto& rc : Server.Rcs()) {
            if (rc != "auth") rcs.push_back(rc);
        }
        return rcs;
    }
};

TEST_F(FightCommandsOnTheSession, TheMasterAnnouncesReportsOnceAndAnErrorReplyRaisesTheAlert) {
    LogIn();
    ASSERT_TRUE(Manager->LoggedIn());
    int alerts = 0;
    // The subscription is held in a local, so it lasts until the error reply at the end of the
    // test.
    auto alert = Modules::Streams::Core::Streams::Subscribe(UiEvent::BattleUnhandledError, [&alerts] { ++alerts; });
    Controllers::Testing::BenchOptions options = Controllers::Testing::DuelBench(1);
    // One won round decides the battle, so the single PlayRound below is enough to trigger
    // fightFinish.
    options.WinRounds = 1;
    Controllers::Testing::ControllerBench bench(options);
    bench.Gather();
    Frames(2);
    ASSERT_EQ(FightRcs(), (std::vector<std::string>{"fightStarted"}));
    EXPECT_EQ(Server.Requests().back().Body.GetString("type"), "duel");
    EXPECT_EQ(Server.Requests().back().Body.GetInt("opponentUid"), 2);
    // The start report is answered first, so the later error belongs to fightFinish alone.
    Server.ReplyTo(Server.Requests().back());
    Frames(2);

    bench.FinishIntro();
    bench.PlayRound(100, 0, 100, 100);
    // A second finish naming the other side as winner arrives after the report has gone out; the
    // list below must still hold one fightFinish.
    bench.Deliver(103, Payloads::PlayerBattleFinishData::Create({}, false, "x", Logic::WinnerType::Red));
    bench.Pump();
    Frames(2);
    ASSERT_EQ(FightRcs(), (std::vector<std::string>{"fightStarted", "fightFinish"}));
    EXPECT_EQ(Server.Requests().back().Body.GetInt("isWinner"), 1);
    Server.ReplyTo(Server.Requests().back(), "fight not found");
    Frames(2);
    EXPECT_EQ(alerts, 1);
    // The error reply raises one alert and doesn't cause the report to be sent again.
    EXPECT_EQ(FightRcs(), (std::vector<std::string>{"fightStarted", "fightFinish"}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers
