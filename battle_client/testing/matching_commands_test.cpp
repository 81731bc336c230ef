// The matching commands of the fight and cancel buttons, through the loopback event server.

#include <gtest/gtest.h>

#include <mutex>

#include "battle_client/matching/matching_controller.h"
#include "battle_client/testing/esrv_link.h"
#include "battle_client/testing/session_bench.h"
#include "battle_client/testing/test_shell.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "net/testing/loopback_peers.h"
#include "platform/log/log_capture.h"
#include "ui/binding/screen_type.h"

namespace ORV::Battle::Controllers {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;

// Drives the fight and cancel buttons of one bench client against a scripted event server, and
// checks the requests that arrive there and the search screen that follows. A raised event leaves
// over the link, a script handler stores the request and answers it, and the test runs frames
// until the stored requests or the shell show the result. Handlers and test share the request list
// under a mutex. The link has to be logged in before a test raises anything, so the constructor
// waits for that.
class MatchingCommands : public ::testing::Test {
protected:
    MatchingCommands() {
        Peers.Script.On("matchingStart", [this](const Amf& request) { return Remember(request); });
        Peers.Script.On("matchingCoopStart", [this](const Amf& request) { return Remember(request); });
        Peers.Script.On("matchingCancel", [this](const Amf& request) { return Remember(request); });
        Bench.In(A, [&] { Link = std::make_unique<Testing::EsrvLink>("127.0.0.1", Peers.Esrv.Port(), 1); });
        // The login needs the link's frames, so the hook is set before the wait below.
        Bench.OnFrame(A, [this] { Link->Frame(); });
        EXPECT_TRUE(RunUntil([&] { return Link->LoggedIn(); }));
    }
    ~MatchingCommands() override {
        // The hook goes first: it dereferences Link, which the next line empties.
        Bench.OnFrame(A, nullptr);
        Bench.In(A, [&] { Link.reset(); });
    }

    std::optional<Amf> Remember(const Amf& request) {
        std::lock_guard<std::mutex> lock(_mutex);
        _requests.push_back(request);
        Amf reply;
        // The reply returns the request's own sq and nothing else, which the tests count as
        // success.
        reply["sq"] = request["sq"];
        return reply;
    }
    std::vector<Amf> Requests() {
        // A copy made under the lock, so callers can index it while handlers go on adding.
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    // Real sockets: frames with a short pause until the condition holds (a generous ceiling).
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            Bench.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Checked once more, so that what the 2000th frame brought still counts.
        return done();
    }
    void Raise(UiEvent evnt) {
        Bench.In(A, [&] { Streams::Raise(evnt); });
    }

    Platform::LogCapture Log;
    Modules::ServerConnection::Testing::LoopbackPeers Peers;
    Testing::SessionBench Bench{Testing::BenchRelay::InProcess};
    // Members initialise in declaration order, and this one calls Bench, so it must stay below it.
    std::size_t A = Bench.AddClient(1);
    std::unique_ptr<Testing::EsrvLink> Link;
    std::mutex _mutex;
    std::vector<Amf> _requests;
};

TEST_F(MatchingCommands, TheStartCarriesThePingsAndTheCancelClosesTheSearchOnSuccess) {
    // The home scene measures the regions first.
    Bench.In(A, [&] { Streams::Raise(SceneEvent::BaseLoaded); });
    // Frames for the measurement to finish; without it the pings go out empty, as in the co-op
    // test below.
    Bench.RunFor(0.2);
    Bench.In(A, [&] { Streams::Raise(UiEvent::FightButtonClick, Logic::FightMode::Duel); });
    EXPECT_TRUE(Bench.Shell(A).IsOpen(ScreenType::SearchOpponent));
    Raise(UiEvent::StartEsrvMatchingClick);
    ASSERT_TRUE(RunUntil([&] { return Requests().size() == 1; }));
    const Amf start = Requests()[0];
    EXPECT_EQ(start.GetString("rc"), "matchingStart");
    EXPECT_EQ(start["pings"].GetInt("eu"), 30);
    EXPECT_EQ(start["pings"].GetInt("us"), 80);

    Raise(UiEvent::CancelEsrvMatchingClick);
    // The handler stores the cancel before its reply can close the screen, so once the screen is
    // closed the last request is the cancel.
    ASSERT_TRUE(RunUntil([&] { return !Bench.Shell(A).IsOpen(ScreenType::SearchOpponent); }));
    EXPECT_EQ(Requests().back().GetString("rc"), "matchingCancel");
}

TEST_F(MatchingCommands, TheCoopRefusalClosesTheSearchAndShowsTheWarning) {
    int warnings = 0;
    Platform::Reactive::Disposable warning;
    Bench.In(A, [&] { warning = Streams::Subscribe(UiEvent::ShowMatchingWarning, [&] { ++warnings; }); });
    Bench.In(A, [&] { Streams::Raise(UiEvent::FightButtonClick, Logic::FightMode::Coop); });
    Raise(UiEvent::StartEsrvMatchingClick);
    ASSERT_TRUE(RunUntil([&] { return Requests().size() == 1; }));
    EXPECT_EQ(Requests()[0].GetString("rc"), "matchingCoopStart");
    EXPECT_TRUE(Requests()[0]["pings"].IsEmpty());  // no measurement yet
    // The start itself was answered normally by Remember; the refusal comes afterwards as a push.
    Peers.Esrv.Push(Peers.Script.Push("matchingCoopError", Amf(1)));
    ASSERT_TRUE(RunUntil([&] { return warnings == 1; }));
    EXPECT_FALSE(Bench.Shell(A).IsOpen(ScreenType::SearchOpponent));
    // The callback holds the local counter by reference, so it is dropped before the test returns,
    // in the client's context where it was made.
    Bench.In(A, [&] { warning.Dispose(); });
}

}  // namespace
}  // namespace ORV::Battle::Controllers
