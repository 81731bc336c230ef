/*
 * Drives a real ConnectionController through a bench with a hand-moved clock, so each ping,
 * overdue check and overlay request falls on a known quarter second. LinkBench wires the
 * controller to the bench, and the tests move time with Run, deliver answers with Answer and read
 * back the sent pings, the context's values, the log and the screen requests. In the Run-based
 * cases the first frame at 0.25 s sets the schedule, so pings leave at 1.25, 2.25 and 3.25 s, and
 * an unanswered first ping raises the wait at 2.5 s.
 */
#include "battle_client/controllers/connection_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "core/events/streams.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Controllers {
namespace {

// Only the initializer matters: it does the installing when the program starts, and nothing reads
// the value.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Payloads::MasterPingData;
using Payloads::PlayerPingAcceptData;
using Testing::ControllerBench;

constexpr float Interval = 1.0f;

// The guest of a duel (player 2, not the master) with its connection controller on the bench's
// hand-driven real clock; the master's answers are delivered by hand.
struct LinkBench {
    // Bench is the first member and is built before this body, which takes references to its
    // context and teams. The callbacks read the bench's fields at each call, so a test can change
    // the master or the relay time in mid-run.
    explicit LinkBench(bool master = false) : Bench(Options(master)) {
        ConnectionDeps deps{*Bench.Context, *Bench.Teams};
        deps.MasterPingInterval = Interval;
        deps.RealTime = [this] { return Bench.Clock.Now(); };
        deps.IsRelayMaster = [this] { return Bench.Relay.Master; };
        deps.RelayRoundTripMs = [this] { return RelayMs; };
        Controller = std::make_unique<ConnectionController>(std::move(deps));
        Controller->Initialize();
        Bench.Driver.AddTickable(*Controller);
        // Counts how often the wait is raised, which the final value alone cannot show: a wait
        // that came and went also ends as false.
        _watch = Bench.Context->WaitingForMaster.Subscribe([this](const bool& waiting) {
            if (waiting) ++WaitingRaised;
        });
        // Gather comes after the controller has subscribed and joined the driver, so nothing it
        // raises is missed.
        Bench.Gather();
    }
    ~LinkBench() {
        // The controller is destroyed before the bench, as members go in reverse order, so the
        // driver must let go of it first.
        Bench.Driver.RemoveTickable(*Controller);
        Controller->Dispose();
    }
    // Static because it runs in the initializer of Bench, before any member exists.
    static Testing::BenchOptions Options(bool master) {
        auto options = Testing::DuelBench(master ? 1 : 2);
        options.Master = master;
        return options;
    }

    std::vector<std::int32_t> Pings() const {
        std::vector<std::int32_t> ids;
        for (const auto& ping : Bench.Sent<MasterPingData>()) ids.push_back(ping->PingId);
        return ids;
    }
    void Answer(std::int32_t pingId) {
        Bench.Deliver(PlayerPingAcceptData::Code, PlayerPingAcceptData::Create(pingId));
        Bench.Pump();
    }
    // Frames of a quarter second: a send falls exactly on the interval, where a measure from
    // the last ping sent would restart before it could see the answer overdue.
    void Run(double seconds) {
        // The added half rounds to the nearest frame count, so a quotient a hair below a whole
        // number does not lose a frame: 2.25 s gives 9 frames.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) {
            // The clock moves first so that the frame sees the new time; the pump then carries
            // what the frame sent.
            Bench.Clock.Advance(Frame);
            Bench.Driver.RunFrame();
            Bench.Pump();
        }
    }
    static constexpr double Frame = 0.25;

    bool Waiting() const { return Bench.Context->WaitingForMaster.Value(); }
    float MasterTrip() const { return Bench.Context->MasterRoundTripTime().Average.Value(); }

    ControllerBench Bench;
    std::unique_ptr<ConnectionController> Controller;
    int RelayMs = 0;
    int WaitingRaised = 0;

private:
    Platform::Reactive::Disposable _watch;
};

TEST(ConnectionLink, PingsAnswersAndTheWaitForTheMaster) {
    // act plays the case, then the final wait and the number of times it was raised are compared;
    // expect holds further checks and may be empty.
    struct Case {
        std::string name;
        bool master;
        std::function<void(LinkBench&)> act;
        bool waiting;
        int raised;
        std::function<void(LinkBench&, const Platform::LogCapture&)> expect;
    };
    const std::vector<Case> cases = {
        {"every ping answered within the interval never waits", false,
         [](LinkBench& l) {
             for (int i = 0; i < 10; ++i) {
                 // Steps frame by frame to the next ping and answers 0.75 s later, a quarter
                 // second before the following one is due. Ten equal samples leave the average at
                 // 0.75.
                 const auto before = l.Pings().size();
                 while (l.Pings().size() == before) l.Run(LinkBench::Frame);
                 l.Run(0.75);
                 l.Answer(l.Pings().back());
             }
         },
         false, 0,
         [](LinkBench& l, const Platform::LogCapture&) {
             EXPECT_EQ(l.Pings().size(), 10u);
             EXPECT_FLOAT_EQ(l.MasterTrip(), 0.75f);
         }},
        {"an answer to an older ping logs the missing ones and adds no sample", false,
         [](LinkBench& l) {
             // Pings leave at 1.25 and 2.25 s; answering the first leaves one outstanding, hence
             // the logged count of 1.
             l.Run(2.25);
             l.Answer(l.Pings().front());
         },
         false, 0,
         [](LinkBench& l, const Platform::LogCapture& log) {
             ASSERT_EQ(l.Pings().size(), 2u);
             EXPECT_EQ(l.MasterTrip(), 0.0f);
             const auto lines = log.Texts();
             EXPECT_NE(std::find(lines.begin(), lines.end(), "#logic# lost pings: 1"), lines.end());
             EXPECT_EQ(l.Controller->LastAcceptedPingId(), l.Pings().front());
         }},
        {"a master that stopped answering is judged lost while the pings go on", false,
         [](LinkBench& l) {
             // The ping of 1.25 s is answered at once. Those of 2.25 and 3.25 s are not, and at
             // 3.5 s the older is 1.25 s old, past the interval.
             l.Run(1.25);
             l.Answer(l.Pings().back());
             // Two intervals after the answer, and one frame.
             l.Run(2.0 * Interval + LinkBench::Frame);
         },
         true, 1,
         [](LinkBench& l, const Platform::LogCapture& log) {
             EXPECT_EQ(l.Pings().size(), 3u);
             const auto lines = log.Texts();
             EXPECT_NE(std::find(lines.begin(), lines.end(), "#logic# WaitingForMaster: True"), lines.end());
         }},
        {"the master's answer ends the wait", false,
         [](LinkBench& l) {
             l.Run(3.5);
             ASSERT_TRUE(l.Waiting());
             l.Answer(l.Pings().back());
             // The answer alone does not lower the wait; the check in the next frame does.
             l.Run(LinkBench::Frame);
         },
         false, 1, nullptr},
        {"becoming master clears the wait at the next send", false,
         [](LinkBench& l) {
             l.Run(3.5);
             ASSERT_TRUE(l.Waiting());
             l.Bench.Relay.Master = true;
             // The next send is due at 4.25 s, and only there does the controller notice its new
             // role, so the run has to pass that moment.
             l.Run(1.0);
             EXPECT_FALSE(l.Waiting());
             l.Run(3.0);
         },
         false, 1,
         [](LinkBench& l, const Platform::LogCapture&) { EXPECT_EQ(l.Pings().size(), 3u); }},
        {"after the offline restart nothing is sent and nobody waits", false,
         [](LinkBench& l) {
             // One ping is out at 1.25 s and not yet overdue, so the restart must keep a wait from
             // ever being raised. The event's empty context pointer is fine, as the handler
             // ignores it.
             l.Run(1.5);
             Streams::Raise(UiEvent::RestartOffline, std::shared_ptr<Logic::BattleContext>());
             l.Run(5.0);
         },
         false, 0,
         [](LinkBench& l, const Platform::LogCapture&) {
             EXPECT_EQ(l.Pings().size(), 1u);
             EXPECT_FALSE(l.Controller->IsActive());
         }},
        {"an answer to a ping never sent counts for nothing", false,
         [](LinkBench& l) {
             l.Run(1.25);
             // Lies above the last id sent, so it is rejected and the real ping still becomes
             // overdue at 2.5 s.
             l.Answer(l.Pings().back() + 5);
             l.Run(1.25);
         },
         true, 1, nullptr},
        {"the master sends nothing and feeds 0 into the round trip", true,
         [](LinkBench& l) { l.Run(5.0); }, false, 0,
         [](LinkBench& l, const Platform::LogCapture&) {
             EXPECT_TRUE(l.Pings().empty());
             EXPECT_EQ(l.MasterTrip(), 0.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        // Created before the bench, so lines logged during its setup are captured too.
        Platform::LogCapture log;
        LinkBench l(c.master);
        c.act(l);
        EXPECT_EQ(l.Waiting(), c.waiting);
        EXPECT_EQ(l.WaitingRaised, c.raised);
        if (c.expect) c.expect(l, log);
    }
}

TEST(ConnectionLink, TheMasterAnswersThePlayerThePingNames) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    LinkBench l(true);
    // Drops what the setup sent, leaving only the answers to the two pings below.
    l.Bench.Relay.Clear();
    l.Bench.Deliver(MasterPingData::Code, MasterPingData::Create(2, 40007));
    // No player 9 sits in the duel, so this ping must go unanswered, and without a failure.
    l.Bench.Deliver(MasterPingData::Code, MasterPingData::Create(9, 40008));
    l.Bench.Pump();
    const auto answers = l.Bench.Sent<PlayerPingAcceptData>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->PingId, 40007);
}

// What the screen manager is asked for the waiting overlay, with the time of each request.
TEST(ConnectionLink, TheWaitingOverlayOpensWithTheWaitAndClosesHalfASecondAfterIt) {
    using Modules::UI::ScreenType;
    using Modules::UI::UIController;
    struct Case {
        std::string name;
        std::function<void(LinkBench&)> end;
        std::vector<std::string> requests;
    };
    const std::vector<Case> cases = {
        {"the master is heard again",
         [](LinkBench& l) {
             // The answer comes at 2.5 s, the check at 2.75 s lowers the wait, and the half second
             // of fade puts the close at 3.25 s.
             l.Answer(l.Pings().back());
             l.Run(1.0);
         },
         {"open 2.5", "close 3.25"}},
        {"the battle finishes while it waits",
         [](LinkBench& l) {
             // The close happens inside this assignment, so it carries the same time as the
             // opening.
             l.Bench.Context->BattlePhase.Value(Logic::BattlePhase::BattleFinished);
             l.Run(1.0);
         },
         {"open 2.5", "close 2.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        LinkBench l;
        // Times are taken relative to this point, as the setup may already have moved the clock.
        const double start = l.Bench.Clock.Now();
        std::vector<std::string> requests;
        auto at = [&] {
            const double t = l.Bench.Clock.Now() - start;
            // to_string gives six decimals: 2.500000 is cut to 2.5, and 3.000000 to 3. and then to
            // 3.
            std::string text = std::to_string(t);
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        };
        // Declared after everything its handlers capture, so it is destroyed first and no handler
        // outlives its data.
        Platform::Reactive::CompositeDisposable watch;
        watch.Add(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreenUnique,
                                                                [&](const UIController::ScreenQuery& query) {
                                                                    if (query.ScreenType == ScreenType::BattleUpdate)
                                                                        requests.push_back("open " + at());
                                                                }));
        watch.Add(Streams::Subscribe<UIController::CloseScreenRequest>(
            UiEvent::CloseScreen, [&](const UIController::CloseScreenRequest& request) {
                if (std::get<0>(request) == ScreenType::BattleUpdate) requests.push_back("close " + at());
            }));
        // Ends on the very frame that raises the wait, so both endings start from a freshly opened
        // overlay.
        l.Run(2.5);
        ASSERT_TRUE(l.Waiting());
        c.end(l);
        EXPECT_EQ(requests, c.requests);
    }
}

TEST(ConnectionLink, TheRelaysRoundTripIsSampledEveryFrame) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    LinkBench l;
    l.RelayMs = 100;
    l.Bench.RunFor(0.5);
    EXPECT_NEAR(l.Bench.Context->PhotonRoundTripTime.Average.Value(), 0.1f, 1e-4);
    l.RelayMs = 40;
    l.Bench.RunFor(1.0);
    // The average must have let go of the 100 ms samples within this second; a mean over all
    // frames would lie between 0.04 and 0.1.
    EXPECT_NEAR(l.Bench.Context->PhotonRoundTripTime.Average.Value(), 0.04f, 1e-4);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
