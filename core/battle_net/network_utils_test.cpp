/*
 * Checks the bridge between relay rooms and the event hub, first by handing single events to
 * RoutePhotonEvent and then with several in-process clients in one room. The hub, the attached
 * client and the expected payload types are static, so the fixture resets them around every test.
 * In the room tests As attaches one client, raises through the hub and ticks the room; a
 * RoutingTarget then routes each received event and empties the queue, and Deliveries turns it
 * into a line of text. The expectations compare these lines whole and in order, so a missing,
 * extra or misdirected delivery fails the test.
 */
#include "core/battle_net/network_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/battle_net/data_factory.h"
#include "core/battle_net/payload_serializer.h"
#include "core/battle_net/testing/sample_payload.h"
#include "core/events/streams.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/relay/in_process_room.h"
#include "platform/time/clock.h"

namespace Modules::Network {
namespace {

using Modules::Streams::Core::Streams;
using Platform::LogLevel;
using Platform::Relay::EventData;
using Platform::Relay::InProcessRelayClient;
using Platform::Relay::InProcessRoom;
using Testing::SamplePayload;

// What one client's hub delivered: "<receiver> <channel> <code> <bare|payload text>".
struct Deliveries {
    // Stays 0 when a test routes an event itself, so those lines begin with "0 "; RoutingTarget
    // overwrites it with an actor number.
    int Receiver = 0;
    std::vector<std::string> Lines;
    // The subscribed callbacks capture this, so a Deliveries object must not be copied or moved
    // once Watch has run.
    std::vector<Platform::Reactive::Disposable> Subscriptions;

    // Listens to both forms of a channel, so an event wrongly delivered bare and with a payload
    // would show up as two lines.
    template <class E>
    void Watch(std::string channel, Modules::Streams::Core::ReactiveStream<E>& bare,
               Modules::Streams::Core::ReactiveStream<Streams::ParamPtr<E>>& payload) {
        Subscriptions.push_back(bare.Subscribe([this, channel](const E& value) {
            // Receiver is read when the event is delivered and not when Watch runs, which lets one
            // subscription serve all clients.
            Lines.push_back(std::to_string(Receiver) + " " + channel + " " +
                            std::to_string(static_cast<int>(value)) + " bare");
        }));
        Subscriptions.push_back(payload.Subscribe([this, channel](const Streams::ParamPtr<E>& param) {
            std::string text = NetworkUtils::ContentText(param->template Get<std::any>());
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // numbers keep the text from ContentText. A sample payload is cut down to its Nick,
            // which keeps the expected lines short.
            if (const auto* data = std::any_cast<std::shared_ptr<SamplePayload>>(&param->template Get<std::any>())) {
                text = "sample " + (*data)->Nick;
            }
            Lines.push_back(std::to_string(Receiver) + " " + channel + " " +
                            std::to_string(static_cast<int>(param->Type)) + " " + text);
        }));
    }

    // Call it once per test: a second call would subscribe again and double each line.
    void WatchAll() {
        Watch("master", Streams::NetMasterEnum(), Streams::NetMaster());
        Watch("opponent", Streams::NetOpponentEnum(), Streams::NetOpponent());
        Watch("player", Streams::NetPlayerEnum(), Streams::NetPlayer());
        Watch("global", Streams::NetGlobalEnum(), Streams::NetGlobal());
    }
};

// Every client of a room shares the process's one hub, so each delivery is routed and pumped
// at once and credited to the client that received it.
struct RoutingTarget final : Platform::Relay::IOnEventCallback {
    RoutingTarget(int actor, Deliveries& deliveries) : _actor(actor), _deliveries(deliveries) {}
    void OnEvent(const EventData& event) override {
        // Must come before the routing, because the watchers read it while the queue is emptied
        // below.
        _deliveries.Receiver = _actor;
        // Routing puts the event in the hub's queue. Emptying the queue before returning keeps the
        // next client's delivery from being credited to this one.
        NetworkUtils::RoutePhotonEvent(event);
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }

private:
    int _actor;
    // Held by reference, so the Deliveries object must outlive the target.
    Deliveries& _deliveries;
};

class NetworkUtilsTest : public ::testing::Test {
protected:
    // Resetting before as well as after a test keeps it independent of whatever used the static
    // state earlier in the process.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Streams::ResetForTests();
        // Detaching in TearDown matters for RoomRouting, whose room is a member and is still alive
        // at that point; the bridge is then left with no pointer into a destroyed room.
        NetworkUtils::Attach(nullptr);
        NetworkUtils::ClearExpectedPayloads();
    }

    // Routes one event as if the relay had received it, then delivers it.
    void Receive(std::uint8_t code, std::any content = {}, int sender = 2) {
        // The sender appears in the error line of a dropped payload; tests that check that line
        // pass their own number.
        NetworkUtils::RoutePhotonEvent(EventData{code, std::move(content), sender});
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }

    Platform::LogCapture log;
    Deliveries deliveries;
};

// Takes the first and last code of each range, so a limit that is off by one puts an event on the
// wrong channel.
TEST_F(NetworkUtilsTest, CodesGoToTheChannelOfTheirRangeAndCodesFrom200AreIgnored) {
    deliveries.WatchAll();
    struct Case {
        std::uint8_t code;
        std::string delivered;
    };
    const std::vector<Case> cases = {
        {0, "master"},   {49, "master"},   {50, "opponent"}, {99, "opponent"}, {100, "player"},
        {149, "player"}, {150, "global"},  {199, "global"},  {200, ""},        {255, ""},
    };
    for (const auto& c : cases) {
        deliveries.Lines.clear();
        // Cleared per case because an ignored code must leave no log line either, and the cases
        // before it have written some.
        log.Clear();
        Receive(c.code);
        if (c.delivered.empty()) {
            EXPECT_TRUE(deliveries.Lines.empty()) << int(c.code);
            EXPECT_TRUE(log.Texts().empty()) << int(c.code);
        } else {
            EXPECT_EQ(deliveries.Lines, (std::vector<std::string>{"0 " + c.delivered + " " + std::to_string(c.code) +
                                                                  " bare"}));
        }
    }
    EXPECT_TRUE(NetworkUtils::IsNetMasterEvent(49));
    EXPECT_FALSE(NetworkUtils::IsNetMasterEvent(50));
    EXPECT_TRUE(NetworkUtils::IsNetOpponentEvent(99));
    EXPECT_TRUE(NetworkUtils::IsNetPlayerEvent(100));
    EXPECT_FALSE(NetworkUtils::IsNetPlayerEvent(150));
    EXPECT_TRUE(NetworkUtils::IsNetGlobalEvent(150));
    // The predicate has no upper limit, so it is true for 255 as well; it is the routing that
    // ignores codes from 200.
    EXPECT_TRUE(NetworkUtils::IsNetGlobalEvent(255));
}

// Code 50 has the name Undefined, while 120 has none and is shown by its number. An event without
// content still ends in "data = " with nothing after it. Six events go in and four lines come out,
// as codes 6 and 107 are left out of the log but not out of the deliveries.
TEST_F(NetworkUtilsTest, ReceiptWritesOneLinePerEventExceptThePings) {
    deliveries.WatchAll();
    auto payload = DataFactory::Create<SamplePayload>();
    payload->Nick = "n";
    Receive(153, payload);
    Receive(5, std::int32_t{7});
    Receive(50);
    Receive(6, std::int32_t{1});    // MasterPing
    Receive(107, std::int32_t{2});  // PingAccept
    Receive(120);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"#photon# [0000] NetGlobalEvent.SquadUpdate (153), data = " + payload->ToString(),
                                        "#photon# [0000] NetMasterEvent.ReadyForBattle (5), data = 7",
                                        "#photon# [0000] NetOpponentEvent.Undefined (50), data = ",
                                        "#photon# [0000] NetPlayerEvent.120 (120), data = "}));
    // Silent, and still routed.
    EXPECT_EQ(deliveries.Lines, (std::vector<std::string>{"0 global 153 sample n", "0 master 5 7", "0 opponent 50 bare",
                                                          "0 master 6 1", "0 player 107 2", "0 player 120 bare"}));
}

// The same event value is subscribed both ways. Each receipt must reach exactly one of the two:
// 155 with a 3 calls only the typed subscriber, 155 without content only the bare one.
TEST_F(NetworkUtilsTest, ContentReachesPayloadSubscribersAndNoContentTheBareOnes) {
    std::vector<std::string> calls;
    auto bare = Streams::Subscribe(NetGlobalEvent::FightReady, [&] { calls.push_back("bare"); });
    auto typed = Streams::Subscribe<int>(NetGlobalEvent::FightReady,
                                         [&](const int& id) { calls.push_back(std::to_string(id)); });
    Receive(155, std::int32_t{3});
    Receive(155);
    EXPECT_EQ(calls, (std::vector<std::string>{"3", "bare"}));
}

TEST_F(NetworkUtilsTest, APayloadOfAnotherTypeThanExpectedIsDroppedNamingTheCode) {
    // The two events expect different types, so each can be sent the type that is right for the
    // other. The expectations are static and last until ClearExpectedPayloads runs in Reset.
    NetworkUtils::ExpectPayload<std::shared_ptr<SamplePayload>>(NetGlobalEvent::SquadUpdate);
    NetworkUtils::ExpectPayload<int>(NetGlobalEvent::FightReady);
    std::vector<std::string> calls;
    auto squad = Streams::Subscribe<std::shared_ptr<SamplePayload>>(
        NetGlobalEvent::SquadUpdate, [&](const std::shared_ptr<SamplePayload>& data) { calls.push_back(data->Nick); });
    auto ready = Streams::Subscribe<int>(NetGlobalEvent::FightReady,
                                         [&](const int& id) { calls.push_back(std::to_string(id)); });
    // Wrong both ways: a number where an object is expected, then an object where a number is
    // expected.
    Receive(153, std::int32_t{1}, 3);
    Receive(155, DataFactory::Create<SamplePayload>(), 4);
    auto good = DataFactory::Create<SamplePayload>();
    good->Nick = "ok";
    // The same codes with the right types still arrive, so a drop does not block the event for
    // later messages.
    Receive(153, good);
    Receive(155, std::int32_t{9});
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "9"}));
    // The error line shows an unexpected number by its value, but an unexpected object by its type
    // name.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"#photon# NetGlobalEvent.SquadUpdate (153) from actor 3 dropped: unexpected "
                                        "payload 1",
                                        "#photon# NetGlobalEvent.FightReady (155) from actor 4 dropped: unexpected "
                                        "payload std::shared_ptr<Modules::Network::Testing::SamplePayload>"}));
    EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
}

TEST_F(NetworkUtilsTest, LineShowsTheFrameCountModulo10000InFourDigits) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    struct Case {
        int frame;
        std::string shown;
    };
    // Must be in ascending order, since the loop below can only run frames forward. 10000 and
    // 20007 pass the wrap: 20007 modulo 10000 is 7, shown as "0007".
    const std::vector<Case> cases = {{7, "0007"}, {123, "0123"}, {9999, "9999"}, {10000, "0000"}, {20007, "0007"}};
    int frame = 0;
    for (const auto& c : cases) {
        // Runs just the frames still missing, for example 116 to get from 7 to 123.
        while (frame < c.frame) {
            driver.RunFrame();
            ++frame;
        }
        log.Clear();
        NetworkUtils::Log("text");
        EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"#photon# [" + c.shown + "] text"}));
    }
}

// Only the opponent range depends on the role: code 50 goes to the others when the master sends it
// and to the master when another client does.
TEST_F(NetworkUtilsTest, ReceiverOfACodeDependsOnItsRangeAndOnBeingTheMaster) {
    InProcessRoom room;
    // The first client to join is the room's master, so the order of these two calls decides the
    // roles.
    auto& master = room.Join();
    auto& other = room.Join();
    struct Case {
        InProcessRelayClient* sender;
        std::uint8_t code;
        const Platform::Relay::RaiseEventOptions* options;
    };
    // The player code 120 gives OptionsGlobal here; to reach a single player, SendPlayerEvent is
    // given its options by the caller.
    const std::vector<Case> cases = {
        {&master, 50, &NetworkUtils::OptionsSlaves}, {&other, 50, &NetworkUtils::OptionsMaster},
        {&master, 5, &NetworkUtils::OptionsMaster},  {&other, 5, &NetworkUtils::OptionsMaster},
        {&master, 155, &NetworkUtils::OptionsGlobal}, {&other, 120, &NetworkUtils::OptionsGlobal},
    };
    for (const auto& c : cases) {
        NetworkUtils::Attach(c.sender);
        // Compares addresses, so the result must be the shared constant itself and not a copy with
        // equal fields.
        EXPECT_EQ(&NetworkUtils::GetReceiverGroup(c.code), c.options) << int(c.code);
    }
    using Platform::Relay::ReceiverGroup;
    EXPECT_EQ(NetworkUtils::OptionsMaster.Receivers, ReceiverGroup::MasterClient);
    EXPECT_EQ(NetworkUtils::OptionsSlaves.Receivers, ReceiverGroup::Others);
    EXPECT_EQ(NetworkUtils::OptionsGlobal.Receivers, ReceiverGroup::All);
    for (std::uint8_t g : {4, 3, 6, 5}) {
        const auto& options = NetworkUtils::PlayerGroupOptions.at(g);
        EXPECT_EQ(options.Receivers, ReceiverGroup::Others);
        EXPECT_EQ(options.InterestGroup, g);
    }
    EXPECT_EQ(NetworkUtils::PlayerGroupOptions.size(), 4u);
}

TEST_F(NetworkUtilsTest, InterestGroupsAreTheTeamsAndTheirOwnGroup) {
    struct Case {
        int team;
        int order;
        std::uint8_t own;
        std::vector<int> listened;
    };
    // The own groups fit 4 + 2 * team - order: team 1, order 0 gives 6 and team 1, order 1 gives
    // 5. The team's group is team + 1.
    const std::vector<Case> cases = {
        {0, 0, 4, {1, 4}}, {0, 1, 3, {1, 3}}, {1, 0, 6, {2, 6}}, {1, 1, 5, {2, 5}}};
    InProcessRoom room;
    auto& client = room.Join();
    NetworkUtils::Attach(&client);
    const std::uint8_t stray[] = {1, 2, 3, 4, 5, 6, 7};
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkUtils::GetInterestGroup(c.team, c.order), c.own);
        // Listens to groups 1 to 7 first, so that SetInterestGroups has something to remove;
        // otherwise the first case would pass even if it only added groups.
        client.ChangeGroups({}, stray);
        NetworkUtils::SetInterestGroups(c.team, c.order);
        std::vector<int> listened;
        for (int g = 1; g <= 6; ++g) {
            if (client.ListensTo(static_cast<std::uint8_t>(g))) listened.push_back(g);
        }
        EXPECT_EQ(listened, c.listened) << c.team << "/" << c.order;
        // Group 0 must stay on whatever the team and order are.
        EXPECT_TRUE(client.ListensTo(0));
        EXPECT_TRUE(client.ListensTo(7));  // outside 1 to 6: left alone
    }
}

TEST_F(NetworkUtilsTest, SetupCopiesTheSettingsAndStopLeavesDisconnectsAndUnhooks) {
    InProcessRoom room({"realtime-id", "1.2"});
    auto& client = room.Join();
    auto& other = room.Join();
    NetworkUtils::Attach(&client);
    NetworkUtils::Setup();
    EXPECT_EQ(client.AppId(), "realtime-id");
    EXPECT_EQ(client.AppVersion(), "1.2");

    RoutingTarget target(1, deliveries);
    client.AddCallbackTarget(target);
    NetworkUtils::Stop(target);
    EXPECT_FALSE(client.InRoom());
    EXPECT_FALSE(client.IsConnected());
    // The first client was the master, so its leaving passes the role to the one that remains.
    EXPECT_TRUE(other.IsMasterClient());
    // Subscribed only now, so a line could come only from an event that still reached the removed
    // target. The other client has no target and adds no line of its own.
    deliveries.WatchAll();
    other.RaiseEvent(155, {}, NetworkUtils::OptionsGlobal, {});
    room.Tick();
    EXPECT_TRUE(deliveries.Lines.empty());

    InProcessRoom offline({}, InProcessRoom::Mode::Offline);
    auto& alone = offline.Join();
    NetworkUtils::Attach(&alone);
    // The target was never added to this client, so Stop must also cope with a target it does not
    // find. It has to switch offline mode off as well.
    NetworkUtils::Stop(target);
    EXPECT_FALSE(alone.InRoom());
    EXPECT_FALSE(alone.OfflineMode());
}

// A room of local clients, each with the payload type registered and its routing target.
class RoomRouting : public NetworkUtilsTest {
protected:
    // Clients get actor numbers from 1 in joining order. Call it once per test, because it ends by
    // subscribing the watchers.
    void Join(int count) {
        for (int i = 0; i < count; ++i) {
            auto& client = room.Join();
            // The callbacks registered with a client point to its serializer, so it is kept on the
            // heap, where its address stays the same as the vector grows.
            serializers.push_back(std::make_unique<PayloadSerializer>());
            // Every client registers the type under the same code 1, so that each can read what
            // another has written.
            ASSERT_TRUE(serializers.back()->Register<SamplePayload>(client, 1));
            targets.push_back(std::make_unique<RoutingTarget>(client.LocalActorNumber(), deliveries));
            client.AddCallbackTarget(*targets.back());
            clients.push_back(&client);
        }
        // Once for all clients and not once for each, since they share one hub.
        deliveries.WatchAll();
    }
    // Raises through the hub as this client, and delivers what the room carries.
    template <class Raise>
    std::vector<std::string> As(int actor, Raise raise) {
        // Decides who the sender is: the hub sends through the attached client, and that client's
        // role picks the receivers.
        NetworkUtils::Attach(clients[static_cast<std::size_t>(actor - 1)]);
        raise();
        room.Tick();
        // Takes the lines and leaves an empty list, so the next call returns only its own
        // deliveries.
        return std::exchange(deliveries.Lines, {});
    }
    static std::shared_ptr<SamplePayload> Sample(std::string nick) {
        auto data = DataFactory::Create<SamplePayload>();
        Testing::FillSample(*data);
        // Set after FillSample, so that the given name is the one that remains.
        data->Nick = std::move(nick);
        return data;
    }

    InProcessRoom room;
    // The index is the actor number minus one.
    std::vector<InProcessRelayClient*> clients;
    std::vector<std::unique_ptr<PayloadSerializer>> serializers;
    // Members of this class are destroyed before those of the base, so the targets go before the
    // deliveries they refer to.
    std::vector<std::unique_ptr<RoutingTarget>> targets;
};

using Lines = std::vector<std::string>;

TEST_F(RoomRouting, TwoClientsRouteEveryCodeRange) {
    Join(2);
    // NetMaster reaches the master only, itself included.
    EXPECT_EQ(As(2, [] { Streams::Raise(NetMasterEvent::ReadyForBattle, 2); }), (Lines{"1 master 5 2"}));
    // The master sends this one to itself, and it still passes through the room and comes back as
    // a received event.
    EXPECT_EQ(As(1, [] { Streams::Raise(NetMasterEvent::BuyCardUnit, Sample("buy")); }), (Lines{"1 master 1 sample buy"}));
    // NetOpponent: master to the others, the others to the master; never back to the sender.
    EXPECT_EQ(As(1, [] { Streams::Raise(NetOpponentEvent::Undefined); }), (Lines{"2 opponent 50 bare"}));
    EXPECT_EQ(As(2, [] { Streams::Raise(NetOpponentEvent::Undefined, 8); }), (Lines{"1 opponent 50 8"}));
    // NetGlobal: everybody, the sender included.
    EXPECT_EQ(As(2, [] { Streams::Raise(NetGlobalEvent::SquadUpdate, Sample("squad")); }),
              (Lines{"1 global 153 sample squad", "2 global 153 sample squad"}));
    EXPECT_EQ(As(1, [] { Streams::Raise(NetGlobalEvent::RoundPreparationFinished); }),
              (Lines{"1 global 151 bare", "2 global 151 bare"}));
    // NetPlayer: to one player through its own interest group, or to the master directly.
    NetworkUtils::Attach(clients[0]);
    // Works on the attached client, hence the Attach before each call. A client that has not
    // joined its groups would miss the group messages below.
    NetworkUtils::SetInterestGroups(0, 0);
    NetworkUtils::Attach(clients[1]);
    NetworkUtils::SetInterestGroups(1, 0);
    // Team 1, order 0 is group 6, which only actor 2 listens to.
    EXPECT_EQ(As(1, [] {
                  NetworkUtils::SendPlayerEvent(NetPlayerEvent::BattleStarted, Sample("start"),
                                                NetworkUtils::PlayerGroupOptions.at(NetworkUtils::GetInterestGroup(1, 0)));
              }),
              (Lines{"2 player 101 sample start"}));
    EXPECT_EQ(As(2, [] {
                  NetworkUtils::SendPlayerEvent(NetPlayerEvent::RoundFinished, std::any(), NetworkUtils::OptionsMaster);
              }),
              (Lines{"1 player 102 bare"}));
    // 200 and up: carried by the room, routed nowhere.
    EXPECT_EQ(As(1, [] { NetworkUtils::Client()->RaiseEvent(230, std::any(), NetworkUtils::OptionsGlobal, {}); }),
              Lines{});
}

TEST_F(RoomRouting, FourClientsReachExactlyTheirReceiversAndSurviveAMasterChange) {
    Join(4);
    struct Seat {
        int team;
        int order;
    };
    // In order of actor number; their own groups are 4, 6, 3 and 5.
    const Seat seats[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int actor = 1; actor <= 4; ++actor) {
        NetworkUtils::Attach(clients[static_cast<std::size_t>(actor - 1)]);
        NetworkUtils::SetInterestGroups(seats[actor - 1].team, seats[actor - 1].order);
    }
    EXPECT_EQ(As(4, [] { Streams::Raise(NetMasterEvent::FightNotReady, 4); }), (Lines{"1 master 3 4"}));
    EXPECT_EQ(As(1, [] { Streams::Raise(NetOpponentEvent::Undefined, 1); }),
              (Lines{"2 opponent 50 1", "3 opponent 50 1", "4 opponent 50 1"}));
    EXPECT_EQ(As(3, [] { Streams::Raise(NetOpponentEvent::Undefined, 3); }), (Lines{"1 opponent 50 3"}));
    EXPECT_EQ(As(2, [] { Streams::Raise(NetGlobalEvent::SendSmile, Sample("smile")); }),
              (Lines{"1 global 154 sample smile", "2 global 154 sample smile", "3 global 154 sample smile",
                     "4 global 154 sample smile"}));
    for (int target = 1; target <= 4; ++target) {
        const auto group = NetworkUtils::GetInterestGroup(seats[target - 1].team, seats[target - 1].order);
        // The group options address the others, so a sender never receives its own message; player
        // 1 therefore needs another sender.
        const int sender = target == 1 ? 2 : 1;
        // The content repeats the group number, so the line proves both the receiver and the
        // group: for target 3 it is "3 player 105 3". It is converted to a std::int32_t because a
        // payload number must have exactly that type.
        EXPECT_EQ(As(sender,
                     [group] {
                         NetworkUtils::SendPlayerEvent(NetPlayerEvent::ResetSharedState, std::int32_t{int(group)},
                                                       NetworkUtils::PlayerGroupOptions.at(group));
                     }),
                  (Lines{std::to_string(target) + " player 105 " + std::to_string(group)}))
            << "to player " << target;
    }
    // The master leaves; actor 2 takes over and its opponent events go to the others.
    clients[0]->LeaveRoom();
    EXPECT_EQ(As(2, [] { Streams::Raise(NetOpponentEvent::Undefined); }),
              (Lines{"3 opponent 50 bare", "4 opponent 50 bare"}));
    // Messages to the master now reach actor 2, so the receiver is looked up for each event and
    // not fixed on joining.
    EXPECT_EQ(As(3, [] { Streams::Raise(NetMasterEvent::OpponentEscape, 1); }), (Lines{"2 master 4 1"}));
}

TEST_F(RoomRouting, ReceivedPayloadsGoBackToTheirPoolAfterDelivery) {
    Join(2);
    auto sent = Sample("again");
    auto raise = [&] { Streams::Raise(NetGlobalEvent::SquadUpdate, sent); };
    As(1, raise);
    // Taken after one full round, so that objects made for the first delivery are already in the
    // pool.
    const std::size_t afterOne = DataFactory::PooledCount<SamplePayload>();
    // Both clients take turns as sender, and each raise is read once per receiver, which makes 100
    // received payloads. The pool would not keep its size if they were made anew and added each
    // time.
    for (int i = 0; i < 50; ++i) As(i % 2 + 1, raise);
    EXPECT_EQ(DataFactory::PooledCount<SamplePayload>(), afterOne);
}

TEST_F(RoomRouting, RaisesAreLoggedThroughTheBattleNetworkLine) {
    Join(2);
    // The whole list of lines is compared below, so anything logged while joining has to go first.
    log.Clear();
    As(1, [] { Streams::Raise(NetGlobalEvent::FightReady, 1); });
    As(1, [] { Streams::Raise(NetMasterEvent::MasterPing, Sample("ping")); });
    As(1, [] { NetworkUtils::SendPlayerEvent(NetPlayerEvent::PingAccept, std::int32_t{1}, NetworkUtils::OptionsMaster); });
    As(1, [] { NetworkUtils::SendPlayerEvent(NetPlayerEvent::TeammatePing, std::int32_t{2}, NetworkUtils::OptionsMaster); });
    // One raise line, then one receipt line per receiver: two for the global event and one for the
    // event to the master. The two pings leave no line on either side.
    EXPECT_EQ(log.Texts(LogLevel::Info), (Lines{"#photon# [0000] Raise NetGlobalEvent.FightReady (155), data = 1",
                                                "#photon# [0000] NetGlobalEvent.FightReady (155), data = 1",
                                                "#photon# [0000] NetGlobalEvent.FightReady (155), data = 1",
                                                "#photon# [0000] Raise NetPlayerEvent.TeammatePing (106), data = 2",
                                                "#photon# [0000] NetPlayerEvent.TeammatePing (106), data = 2"}));
}

TEST_F(RoomRouting, AMalformedPayloadFromAPeerIsDroppedAndTheRoomGoesOn) {
    Join(2);
    // Actor 2 sends bytes that do not hold a whole payload under the registered code.
    auto truncate = [](const std::any&) {
        // Static because the returned span only points at the bytes, which must outlive the call.
        static const std::uint8_t bytes[] = {0x05, 0x01};
        return std::span<const std::uint8_t>(bytes);
    };
    // Joins third and so is actor 3. It bypasses the Join helper to register its own writer under
    // the same type and code, and it has no routing target.
    auto& liar = room.Join();
    ASSERT_TRUE(liar.RegisterType(typeid(std::shared_ptr<SamplePayload>), 1, truncate,
                                  [](std::span<const std::uint8_t>) { return std::any(); }));
    liar.RaiseEvent(153, Sample("x"), NetworkUtils::OptionsGlobal, {});
    room.Tick();
    EXPECT_TRUE(deliveries.Lines.empty());
    const auto errors = log.Texts(LogLevel::Error);
    // One error from each of the two clients that have a real reader; the sender's own reader
    // accepts anything.
    ASSERT_EQ(errors.size(), 2u);
    // Both bytes are consumed, and the read of a third at position 2 fails.
    EXPECT_EQ(errors[0],
              "relay: event 153 from actor 3 dropped: payload type 1: NetworkReader:ReadByte out of range:NetBuf sz:2 "
              "pos:2");
    // The failed read must not spoil the next event for either client.
    EXPECT_EQ(As(1, [] { Streams::Raise(NetGlobalEvent::FightReady, 1); }),
              (Lines{"1 global 155 1", "2 global 155 1"}));
}

}  // namespace
}  // namespace Modules::Network
