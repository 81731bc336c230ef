// Why a battle ended abnormally, as the alert tells it: disconnect causes, their throttle, and
// the master's room updates a co-op client takes.

#include <gtest/gtest.h>

#include "battle_client/matching/coop_photon_manager.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/matching/testing/room_bench.h"
#include "battle_client/testing/session_bench.h"
#include "battle_client/testing/test_shell.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/storage/storage.h"
#include "platform/di/di_container.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::BattleErrorType;
using Platform::Relay::DisconnectCause;

// The limit flag changes the outcome for ServerTimeout alone among these rows: Unknown without it,
// BackgroundLimit with it. ClientTimeout stays a ConnectionError even after the limit, and a
// disconnect the client caused itself stays without a type.
TEST(BattleErrors, DisconnectCausesChooseTheAlertText) {
    struct Case {
        DisconnectCause Cause;
        bool BackgroundLimit;
        // No value means that the cause opens no alert at all, which differs from Unknown, an
        // alert with its own text.
        std::optional<BattleErrorType> Type;
    };
    const std::vector<Case> cases = {
        {DisconnectCause::None, false, std::nullopt},
        {DisconnectCause::DisconnectByClientLogic, false, std::nullopt},
        {DisconnectCause::DisconnectByClientLogic, true, std::nullopt},
        {DisconnectCause::ServerTimeout, false, BattleErrorType::Unknown},
        {DisconnectCause::ServerTimeout, true, BattleErrorType::BackgroundLimit},
        {DisconnectCause::Exception, false, BattleErrorType::ConnectionError},
        {DisconnectCause::ClientTimeout, true, BattleErrorType::ConnectionError},
        {DisconnectCause::Other, false, BattleErrorType::Unknown},
    };
    for (const auto& c : cases) {
        // The suffix tells apart the rows that share a cause, such as the two of ServerTimeout.
        SCOPED_TRACE(std::string(Platform::Relay::ToString(c.Cause)) + (c.BackgroundLimit ? " after the limit" : ""));
        EXPECT_EQ(DisconnectErrorType(c.Cause, c.BackgroundLimit), c.Type);
    }
}

// The throttle joins causes raised close together, even across a frame boundary, and the last one
// that has an alert type picks the text. Exception, ClientTimeout, Other gives one Unknown alert;
// Exception followed by DisconnectByClientLogic still gives ConnectionError, since the self-caused
// one is passed over.
TEST(BattleErrors, ARunOfDisconnectsInOneFrameShowsOneAlertWithTheLastCause) {
    Platform::LogCapture log;
    struct Case {
        const char* Name;
        std::vector<std::vector<DisconnectCause>> Frames;  // the causes raised in each frame
        std::vector<BattleErrorType> Alerts;
    };
    const std::vector<Case> cases = {
        {"ARunInOneFrame", {{DisconnectCause::Exception, DisconnectCause::ClientTimeout, DisconnectCause::Other}},
         {BattleErrorType::Unknown}},
        {"SelfCausedOnesOpenNone", {{DisconnectCause::DisconnectByClientLogic, DisconnectCause::None}}, {}},
        {"SelfCausedOnesDoNotEndTheRun", {{DisconnectCause::Exception, DisconnectCause::DisconnectByClientLogic}},
         {BattleErrorType::ConnectionError}},
        {"ARunOverTwoFramesIsOne", {{DisconnectCause::Other}, {DisconnectCause::Exception}},
         {BattleErrorType::ConnectionError}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new bench for each case, so that no alert or unfinished run carries over from the row
        // before.
        Testing::SessionBench bench(Testing::BenchRelay::InProcess);
        const auto a = bench.AddClient(1);
        auto store = bench.Main(a).Resolve<ORV::Data::Storage>();
        // Alerts are held back until the home scene, so without this phase the list read below
        // would stay empty.
        bench.In(a, [&] { bench.Main(a).Resolve<ORV::Project::AppContext>()->AppPhase.SetValue(ORV::Project::AppPhase::Base); });
        for (const auto& frame : c.Frames) {
            bench.In(a, [&] {
                for (const auto cause : frame) Streams::Raise(UiEvent::PhotonDisconnected, cause);
            });
            // One frame passes after each inner list: causes in the same list share a frame, those
            // in the next list come a frame later.
            bench.Frame();
        }
        // Leaves time for the throttle to run out and the alert to open, and for a surplus second
        // alert to show itself.
        bench.RunFor(0.5);
        std::vector<std::string> expected;
        for (const auto type : c.Alerts) expected.push_back(store->GetBattleErrorDescription(type));
        std::vector<std::string> shown;
        for (const auto& alert : bench.Shell(a).Alerts()) shown.push_back(alert.Description);
        // Whole lists are compared, so a surplus alert fails as a missing one does, and an empty
        // list demands that none opened.
        EXPECT_EQ(shown, expected);
    }
}

TEST(BattleErrors, TheBackgroundLimitNamesTheAlertOfTheNextError) {
    Platform::LogCapture log;
    Testing::SessionBench bench(Testing::BenchRelay::InProcess);
    const auto a = bench.AddClient(1);
    auto store = bench.Main(a).Resolve<ORV::Data::Storage>();
    auto app = bench.Main(a).Resolve<ORV::Project::AppContext>();
    bench.In(a, [&] {
        app->AppPhase.SetValue(ORV::Project::AppPhase::Battle);
        // The limit has to be raised before the disconnect: ServerTimeout alone would be told as
        // Unknown.
        Streams::Raise(UiEvent::BattleBackgroundTimeLimitReached);
        Streams::Raise(UiEvent::PhotonDisconnected, DisconnectCause::ServerTimeout);
    });
    bench.RunFor(0.2);
    EXPECT_TRUE(bench.Shell(a).Alerts().empty());  // the alerts wait for the home scene
    bench.In(a, [&] { app->AppPhase.SetValue(ORV::Project::AppPhase::Base); });
    bench.RunFor(0.2);
    // An assertion that stops the test, because the lines below index the list. Both alerts were
    // held during the battle phase and open after the change to Base; only the first one's text is
    // checked.
    ASSERT_EQ(bench.Shell(a).Alerts().size(), 2u);
    EXPECT_EQ(bench.Shell(a).Alerts()[0].Description, store->GetBattleErrorDescription(BattleErrorType::BackgroundLimit));
    EXPECT_EQ(bench.Shell(a).Alerts()[0].Title, store->GetPhrase("ErrorSameId_PopupTitle"));
}

TEST(RoomUpdates, OnlyThisRoomWithMissingSeatsTurnedIntoBotsIsTaken) {
    Platform::LogCapture log;
    Testing::RoomBench bench(Testing::BenchRelay::InProcess);
    const auto b = bench.AddClient(2);
    // Seats by index: 0 is person 1, 1 is this client's own user 2, 2 has no user, and 3 is user 4
    // played by bot 7.
    const auto local = Testing::CoopRoom("r", {1, 2, 0, 4}, {0, 0, 0, 7});
    bench.StartOnline(b, local);
    ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(b); }, 2));
    // Takes the room by value, so each case edits its own copy and `local` stays as the client
    // started with it.
    auto bot = [](Logic::EsrvRoomInfo room, std::size_t seat, std::int32_t user, std::int32_t botId) {
        room.Players[seat].UserId = user;
        room.Players[seat].BotId = botId;
        room.Players[seat].CastleLevel = 2;
        return room;
    };
    // Differs from the kept room in its id alone, so a refusal can only come from the id.
    auto other = local;
    other.RoomId = "elsewhere";
    // The same users on the same seats, with the teams of seats 0 and 2 exchanged.
    auto moved = local;
    std::swap(moved.Players[0].TeamId, moved.Players[2].TeamId);
    auto fewer = local;
    fewer.Players.pop_back();
    struct Case {
        const char* Name;
        Logic::EsrvRoomInfo Update;
        bool Taken;
    };
    // A seat may only go from person or empty to bot. Person 1 keeps the id and gains bot 9, which
    // is taken; empty seat 2 must get an id from the fake range, so 77 is refused; seat 3 already
    // has bot 7, so bot 9 is refused there.
    const std::vector<Case> cases = {
        {"TheSameSeats", local, true},
        {"ASeatWithoutUserBecomesAFakeIdBot", bot(local, 2, CoopPhotonManager::FirstFakeUserId, 9), true},
        {"AnAbsentPersonBecomesABot", bot(local, 0, 1, 9), true},
        {"TheOwnSeatNeverBecomesABot", bot(local, 1, 2, 9), false},
        {"ABotSeatIsNotReplaced", bot(local, 3, 4, 9), false},
        {"ASeatWithoutUserGetsNoRealId", bot(local, 2, 77, 9), false},
        {"APersonIsNotReplacedByAnother", bot(local, 0, 5, 0), false},
        {"AnotherRoom", other, false},
        {"SeatsMoved", moved, false},
        {"ASeatFewer", fewer, false},
    };
    // The checks compare with this client's room as kept at its start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty answer from the check means that the update is accepted.
        EXPECT_EQ(bench.CheckRoomUpdate(b, c.Update).empty(), c.Taken);
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
