/*
 * Tests the pump together with the hub: events are raised or handed in locally, a tick or a single
 * pass delivers them, and the recorded calls, log lines and sends are compared. Time comes from a
 * manual clock that subscribers advance themselves, so the budget can be checked to the exact
 * pass. The hub lives outside the fixture and is therefore reset before and after each test. Sent
 * channels are observed through the recording sender, because raising on them reaches no local
 * subscriber.
 */
#include "core/events/streams_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/events/recording_net_event_sender.h"
#include "core/events/streams.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace Modules::Streams::Core {
namespace {

using Platform::LogLevel;
using Platform::Reactive::Disposable;

constexpr double Millisecond = 0.001;

class PumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come first: it also clears the sender, so the other order would leave the
        // hub without one and sent raises would vanish.
        Streams::ResetForTests();
        Streams::SetNetSender(&sender);
    }
    // The hub outlives the fixture and would otherwise keep a pointer to the sender member after
    // it is destroyed.
    void TearDown() override { Streams::ResetForTests(); }

    // A bare subscriber that records its name and lets the given time pass.
    template <class E>
    Disposable Record(E evnt, std::string name, double seconds = 0.0) {
        return Streams::Subscribe(evnt, [this, name, seconds] {
            calls.push_back(name);
            clock.Advance(seconds);
        });
    }

    Platform::ManualClock clock;
    // The controller keeps a reference to the clock, so the clock is declared before it and
    // destroyed after it.
    StreamsController controller{clock};
    RecordingNetEventSender sender;
    Platform::LogCapture log;
    std::vector<std::string> calls;
};

TEST_F(PumpTest, QueuedEventsWaitForTheTick) {
    auto sub = Record(ServerEvent::AbortBattleRound, "abort");
    Streams::Raise(ServerEvent::AbortBattleRound);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Streams::IsQueueEmpty());
    controller.Tick();
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    EXPECT_TRUE(Streams::IsQueueEmpty());
}

TEST_F(PumpTest, PayloadQueueGoesBeforeTheBareQueueOfItsChannel) {
    auto bare = Record(ServerEvent::ClientBecomeMaster, "ClientBecomeMaster");
    auto switched = Streams::Subscribe<std::string>(ServerEvent::MasterSwitched,
                                                    [&](const std::string& id) { calls.push_back("MasterSwitched " + id); });
    // Raised first but delivered second: within a channel the payload queue has its turn before
    // the bare one, whatever the order of raising.
    Streams::Raise(ServerEvent::ClientBecomeMaster);
    Streams::Raise(ServerEvent::MasterSwitched, std::string("user-2"));
    Streams::ProcessQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"MasterSwitched user-2", "ClientBecomeMaster"}));
}

// Subscriptions and raises both run in the reverse of the expected order, so neither can account
// for the result; only the pump's fixed sequence can.
TEST_F(PumpTest, OnePassServesTheChannelsInTheirFixedOrder) {
    Disposable subs[] = {
        Record(NetPlayerEvent::BattleFinish, "NetPlayer"),     Record(NetGlobalEvent::RoundStarted, "NetGlobal"),
        Record(NetOpponentEvent::Undefined, "NetOpponent"),    Record(NetMasterEvent::ReadyForBattle, "NetMaster"),
        Record(SceneEvent::BaseLoaded, "Scene"),               Record(ServerEvent::AbortBattleRound, "Server"),
    };
    // An empty std::any is turned into a bare event, which is how a test can fill the bare queue
    // of a network channel, as the bare RaiseLocal is private.
    Streams::RaiseLocal(NetPlayerEvent::BattleFinish, std::any());
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, std::any());
    Streams::RaiseLocal(NetOpponentEvent::Undefined, std::any());
    Streams::RaiseLocal(NetMasterEvent::ReadyForBattle, std::any());
    Streams::Raise(SceneEvent::BaseLoaded);
    Streams::Raise(ServerEvent::AbortBattleRound);
    Streams::ProcessQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"Server", "Scene", "NetMaster", "NetOpponent", "NetGlobal", "NetPlayer"}));
    EXPECT_TRUE(Streams::IsQueueEmpty());
}

TEST_F(PumpTest, EventAppendedToAnAlreadyServedQueueWaitsForTheNextPass) {
    auto s1 = Record(ServerEvent::AbortBattleRound, "S1");
    auto y = Streams::Subscribe(SceneEvent::BaseLoaded, [&] {
        calls.push_back("Y");
        // Server has already had its turn when the Scene subscriber runs, so this event stays
        // queued until the second pass.
        Streams::Raise(ServerEvent::ClientBecomeMaster);
    });
    auto z = Record(ServerEvent::ClientBecomeMaster, "Z");
    auto n = Streams::Subscribe<int>(NetGlobalEvent::FightReady, [&](int id) { calls.push_back("N" + std::to_string(id)); });

    Streams::Raise(ServerEvent::AbortBattleRound);
    Streams::Raise(SceneEvent::BaseLoaded);
    // Two payloads on one channel need two passes, since a pass takes at most one entry from each
    // queue: N1 goes out in the first and N2 in the second.
    Streams::RaiseLocal(NetGlobalEvent::FightReady, std::any(1));
    Streams::RaiseLocal(NetGlobalEvent::FightReady, std::any(2));

    Streams::ProcessQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"S1", "Y", "N1"}));
    Streams::ProcessQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"S1", "Y", "N1", "Z", "N2"}));
}

TEST_F(PumpTest, DeliveryAppendedToALaterQueueIsServedInTheSamePass) {
    auto s1 = Streams::Subscribe(ServerEvent::AbortBattleRound, [&] {
        calls.push_back("S1");
        // Scene comes after Server and its queue is tested just before its turn, so X is called in
        // the same pass.
        Streams::Raise(SceneEvent::BattleLoaded);
    });
    auto s2 = Record(ServerEvent::ClientBecomeMaster, "S2");
    auto x = Record(SceneEvent::BattleLoaded, "X");
    Streams::Raise(ServerEvent::AbortBattleRound);
    // The second bare Server event is left over, because the pass has already taken one from that
    // queue. S2 is therefore missing from the result.
    Streams::Raise(ServerEvent::ClientBecomeMaster);
    Streams::ProcessQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"S1", "X"}));
}

TEST_F(PumpTest, TickRunsPassesUntilTheBudgetIsSpentAndKeepsTheRest) {
    auto sub = Record(ServerEvent::AbortBattleRound, "abort", 0.5 * Millisecond);
    for (int i = 0; i < 10; ++i) Streams::Raise(ServerEvent::AbortBattleRound);
    controller.Tick();  // passes begin at 0, 0.5, 1.0 and 1.5 ms; at 2.0 ms it stops
    EXPECT_EQ(calls.size(), 4u);
    controller.Tick();
    EXPECT_EQ(calls.size(), 8u);
    // Two events remain for this tick. It ends after 1.0 ms because the queues are empty, not
    // because the budget is spent.
    controller.Tick();
    EXPECT_EQ(calls.size(), 10u);
    EXPECT_TRUE(Streams::IsQueueEmpty());
}

TEST_F(PumpTest, AllQueuedEventsGoOutInOneTickWhenPassesAreQuick) {
    auto sub = Record(ServerEvent::AbortBattleRound, "abort");
    // The subscriber never advances the clock, so the elapsed time stays at 0 and all ten passes
    // fit in one tick.
    for (int i = 0; i < 10; ++i) Streams::Raise(ServerEvent::AbortBattleRound);
    controller.Tick();
    EXPECT_EQ(calls.size(), 10u);
}

TEST_F(PumpTest, FirstPassAlwaysRunsEvenWhenItOverrunsTheBudget) {
    auto sub = Record(ServerEvent::AbortBattleRound, "slow", 5 * Millisecond);
    Streams::Raise(ServerEvent::AbortBattleRound);
    Streams::Raise(ServerEvent::AbortBattleRound);
    // The budget test sees 0 ms before the first pass and 5 ms before the second, so one event
    // goes out and the other waits for the next tick.
    controller.Tick();
    EXPECT_EQ(calls.size(), 1u);
    controller.Tick();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PumpTest, SelfRequeueingSubscriberCannotHoldTheFrame) {
    auto sub = Streams::Subscribe(SceneEvent::BaseLoaded, [&] {
        calls.push_back("again");
        clock.Advance(0.3 * Millisecond);
        // Raising the event again from its own delivery means the queue is never empty between
        // passes, so the budget alone can end the tick.
        Streams::Raise(SceneEvent::BaseLoaded);
    });
    Streams::Raise(SceneEvent::BaseLoaded);
    controller.Tick();
    EXPECT_EQ(calls.size(), 7u);  // the seventh pass starts at 1.8 ms
    // Each tick measures from its own start. Passes begin at 0, 0.3 and so on up to 1.8 ms, and at
    // 2.1 ms the loop stops, which gives seven calls again.
    controller.Tick();
    EXPECT_EQ(calls.size(), 14u);
    EXPECT_FALSE(Streams::IsQueueEmpty());
}

TEST_F(PumpTest, TickWithEmptyQueuesReturnsAtOnce) {
    controller.Tick();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PumpTest, ThrowingSubscriberIsLoggedAndTheTickGoesOn) {
    auto failing = Streams::Subscribe<std::string>(ServerEvent::PlayerLeftRoom,
                                                   [&](const std::string&) { throw std::runtime_error("boom"); });
    // Reading the text payload as int throws std::bad_cast inside the delivery. The subscriber
    // body is not reached, and the next subscriber still gets its call.
    auto wrongType = Streams::Subscribe<int>(ServerEvent::PlayerLeftRoom, [&](int) { calls.push_back("never"); });
    auto next = Streams::Subscribe<std::string>(ServerEvent::PlayerLeftRoom,
                                                [&](const std::string& id) { calls.push_back("left " + id); });
    auto other = Record(SceneEvent::BaseLoaded, "scene");
    Streams::Raise(ServerEvent::PlayerLeftRoom, std::string("u1"));
    Streams::Raise(ServerEvent::PlayerLeftRoom, std::string("u2"));
    Streams::Raise(SceneEvent::BaseLoaded);
    // The first pass delivers u1 and then the scene event, the second delivers u2. Each text
    // delivery logs two failures, one thrown and one from the wrong type, which makes four lines.
    ASSERT_NO_THROW(controller.Tick());
    EXPECT_EQ(calls, (std::vector<std::string>{"left u1", "scene", "left u2"}));
    EXPECT_EQ(log.Texts(LogLevel::Exception),
              (std::vector<std::string>{"std::runtime_error: boom", "std::bad_cast: std::bad_cast",
                                        "std::runtime_error: boom", "std::bad_cast: std::bad_cast"}));
    EXPECT_TRUE(Streams::IsQueueEmpty());
}

TEST_F(PumpTest, FailureOfAnImmediateRaiseInsideAPumpedDeliveryReachesItsRaiser) {
    bool caught = false;
    auto inner = Streams::Subscribe<long>(UiEvent::RerollQuest, [](long) {});
    auto outer = Streams::Subscribe(ServerEvent::AbortBattleRound, [&] {
        try {
            // The literal is an int while the subscriber reads a long. Payload types must match
            // exactly, with no numeric conversion, so the read throws. The channel is immediate,
            // so the exception comes straight out of this Raise.
            Streams::Raise(UiEvent::RerollQuest, 1);
        } catch (const std::bad_cast&) {
            caught = true;
        }
    });
    Streams::Raise(ServerEvent::AbortBattleRound);
    controller.Tick();
    EXPECT_TRUE(caught);
    // The outer subscriber handled the exception itself, so the pump saw no failure and logged
    // nothing.
    EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
}

TEST_F(PumpTest, RaiseLocalWithoutPayloadReachesBareSubscribersOnTheNextTick) {
    auto bare = Record(NetGlobalEvent::RoundPreparationFinished, "bare");
    // Even a subscriber for std::any stays silent: an absent payload goes to the bare queue and
    // never enters the payload stream.
    auto typed = Streams::Subscribe<std::any>(NetGlobalEvent::RoundPreparationFinished,
                                              [&](const std::any&) { calls.push_back("typed"); });
    Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
    EXPECT_TRUE(calls.empty());
    controller.Tick();
    EXPECT_EQ(calls, std::vector<std::string>{"bare"});
}

TEST_F(PumpTest, RaiseLocalPayloadReadsTheSameWhetherReceivedOrLocal) {
    auto sub = Streams::Subscribe<int>(NetPlayerEvent::BattleFinish, [&](int v) { calls.push_back(std::to_string(v)); });
    Streams::RaiseLocal(NetPlayerEvent::BattleFinish, std::any(7));  // as the relay hands it over
    // One payload is wrapped in std::any and the other is a plain int. Subscribe<int> reads both,
    // so receivers need not know where an event came from.
    Streams::RaiseLocal(NetPlayerEvent::BattleFinish, 8);            // given to itself by game code
    controller.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"7", "8"}));
}

TEST_F(PumpTest, ReceivedPayloadOfAnotherTypeIsLoggedNotThrown) {
    auto sub = Streams::Subscribe<int>(NetGlobalEvent::FightReady, [&](int) { calls.push_back("int"); });
    Streams::RaiseLocal(NetGlobalEvent::FightReady, std::any(std::string("7")));
    // The pointer inside is null, but the std::any itself holds something, so this still counts as
    // a payload. It fails the int read just as the text does, hence two logged failures.
    Streams::RaiseLocal(NetGlobalEvent::FightReady, std::any(std::shared_ptr<int>()));
    controller.Tick();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Texts(LogLevel::Exception).size(), 2u);
}

// One raise on a sent channel with its expected outcome. HasContent tells whether the std::any
// that was sent held a value, and empty Lines means that nothing may be logged. The raise is a
// closure so that cases with different enums and payload types fit in one table.
struct SentCase {
    std::string Name;
    std::function<void()> Raise;
    std::uint8_t Code;
    bool HasContent;
    std::vector<std::string> Lines;
};

TEST_F(PumpTest, SentRaisesLogSendAndDeliverNothingLocally) {
    auto masterPing = std::make_shared<std::string>("ping");
    // The number in each log line and the expected code come from the same enum value: FightReady
    // prints as 155 and is sent as the byte 155.
    const std::vector<SentCase> cases = {
        {"global bare", [] { Streams::Raise(NetGlobalEvent::RoundPreparationFinished); }, 151, false,
         {"Raise NetGlobalEvent.RoundPreparationFinished (151)"}},
        {"global payload", [] { Streams::Raise(NetGlobalEvent::FightReady, 3); }, 155, true,
         {"Raise NetGlobalEvent.FightReady (155), data = 3"}},
        {"master payload", [] { Streams::Raise(NetMasterEvent::ReadyForBattle, 2); }, 5, true,
         {"Raise NetMasterEvent.ReadyForBattle (5), data = 2"}},
        {"master bare", [] { Streams::Raise(NetMasterEvent::FightNotReady); }, 3, false,
         {"Raise NetMasterEvent.FightNotReady (3)"}},
        {"master ping is sent without a line", [=] { Streams::Raise(NetMasterEvent::MasterPing, masterPing); }, 6, true, {}},
        {"opponent bare", [] { Streams::Raise(NetOpponentEvent::Undefined); }, 50, false,
         {"Raise NetOpponentEvent.Undefined (50)"}},
        {"untyped payload", [] { Streams::Raise(NetGlobalEvent::FightReady, std::any(4)); }, 155, true,
         {"Raise NetGlobalEvent.FightReady (155), data = 4"}},
    };
    auto bare = Record(NetGlobalEvent::RoundPreparationFinished, "local");
    auto typed = Streams::Subscribe<int>(NetGlobalEvent::FightReady, [&](int) { calls.push_back("local"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Log and sends are cleared for each case so that the checks below see the traces of this
        // raise alone.
        log.Clear();
        sender.Sends.clear();
        c.Raise();
        // The tick would deliver anything the raise had queued, so the empty call list at the end
        // shows that nothing was delivered locally.
        controller.Tick();
        EXPECT_EQ(log.Texts(LogLevel::Info), c.Lines);
        ASSERT_EQ(sender.Sends.size(), 1u);
        EXPECT_EQ(sender.Sends[0].Code, c.Code);
        EXPECT_EQ(sender.Sends[0].Content.has_value(), c.HasContent);
        EXPECT_TRUE(Streams::IsQueueEmpty());
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(PumpTest, SentPayloadTravelsAsItsExactType) {
    Streams::Raise(NetGlobalEvent::FightReady, 3);
    Streams::Raise(NetGlobalEvent::FightReady, std::any(4));
    ASSERT_EQ(sender.Sends.size(), 2u);
    // any_cast needs the exact stored type, so a payload sent as anything other than a plain int
    // would throw here.
    EXPECT_EQ(std::any_cast<int>(sender.Sends[0].Content), 3);
    EXPECT_EQ(std::any_cast<int>(sender.Sends[1].Content), 4);  // not wrapped a second time
}

TEST_F(PumpTest, NetGlobalEventReachesItsOwnSenderOnlyWhenTheRelayReturnsIt) {
    auto sub = Streams::Subscribe<int>(NetGlobalEvent::FightReady, [&](int id) { calls.push_back(std::to_string(id)); });
    Streams::Raise(NetGlobalEvent::FightReady, 9);
    // Raising only sent the event, so this tick has nothing to deliver, although a matching
    // subscriber exists.
    controller.Tick();
    EXPECT_TRUE(calls.empty());
    // What the relay delivers back comes in through the receive routing.
    Streams::RaiseLocal(NetGlobalEvent::FightReady, sender.Sends.at(0).Content);
    controller.Tick();
    EXPECT_EQ(calls, std::vector<std::string>{"9"});
}

TEST_F(PumpTest, SceneFormsFilterOnValueOrPayloadAndReadWithSubscribe) {
    // Both subscriptions watch the same event. The first tests the event value, which already
    // matches, and so passes both payloads; the second tests the payload and drops 1, as 1 > 1 is
    // false.
    auto byValue = Streams::Subscribe<int>(
        Streams::Where(SceneEvent::BattleLoaded, [](SceneEvent e) { return e == SceneEvent::BattleLoaded; }),
        [&](int n) { calls.push_back("value " + std::to_string(n)); });
    auto byPayload = Streams::Subscribe<int>(
        Streams::WhereParam<int>(SceneEvent::BattleLoaded, [](const int& n) { return n > 1; }),
        [&](int n) { calls.push_back("payload " + std::to_string(n)); });
    Streams::Raise(SceneEvent::BattleLoaded, 1);
    Streams::Raise(SceneEvent::BattleLoaded, 2);
    // This event has another value, so it is rejected before either predicate runs and 3 appears
    // nowhere.
    Streams::Raise(SceneEvent::BaseLoaded, 3);
    controller.Tick();
    // Payloads go out one per pass, and within a delivery the subscribers run in subscription
    // order, so "value 2" comes before "payload 2".
    EXPECT_EQ(calls, (std::vector<std::string>{"value 1", "value 2", "payload 2"}));
}

}  // namespace
}  // namespace Modules::Streams::Core
