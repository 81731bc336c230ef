/*
 * Runs one set of relay event tests against two local rooms, then tests a one-client offline room
 * of each kind. A typed fixture joins three clients whose recorders append to one shared log; a
 * test raises events, calls Deliver, and compares what the log then holds, sorted by receiver. Two
 * small adapters give both rooms the same operations and carry the expected log wording, so the
 * shared test bodies do not know which room they drive. Raised events are checked only after
 * Deliver, which empties the log for the next step.
 */
#include "platform/relay/in_process_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/relay/in_process_relay.h"
#include "platform/time/clock.h"

namespace Platform::Relay {
namespace {

struct Note {
    std::string Text;
};

// Notes travel as their raw text bytes.
void RegisterNote(IRelayClient& client, std::uint8_t code = 7) {
    // The serialise step returns a span, which owns nothing, so the bytes need a home that
    // outlives the call. The lambda's copy of the pointer keeps the string alive; the next note
    // serialised overwrites it.
    auto scratch = std::make_shared<std::string>();
    // A failed ASSERT returns from this helper only: the failure is recorded, but the caller goes
    // on.
    ASSERT_TRUE(client.RegisterType(
        typeid(std::shared_ptr<Note>), code,
        [scratch](const std::any& content) {
            *scratch = std::any_cast<std::shared_ptr<Note>>(content)->Text;
            return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(scratch->data()),
                                                 scratch->size());
        },
        [](std::span<const std::uint8_t> bytes) -> std::any {
            // Gives the tests a note that can be sent but not read: "" serialises to zero bytes,
            // and this throw supplies the reason "no text" that the drop test looks for.
            if (bytes.empty()) throw std::out_of_range("no text");
            return std::make_shared<Note>(Note{std::string(bytes.begin(), bytes.end())});
        }));
}

// One event as one receiver saw it, with the content flattened to text so that a whole delivery
// compares in a single EXPECT_EQ.
struct Received {
    int Receiver;
    std::uint8_t Code;
    int Sender;
    std::string Content;
};

// The log is held by reference and shared by the recorders of a room, so its entries lie in the
// order of the callbacks across receivers.
struct Recorder final : IOnEventCallback {
    Recorder(int receiver, std::vector<Received>& log) : _receiver(receiver), _log(log) {}
    void OnEvent(const EventData& event) override {
        std::string content = "none";
        // The pointer form of any_cast gives null for another type instead of throwing, so empty
        // content falls through both checks and stays "none".
        if (const auto* number = std::any_cast<std::int32_t>(&event.CustomData)) content = std::to_string(*number);
        if (const auto* note = std::any_cast<std::shared_ptr<Note>>(&event.CustomData)) content = (*note)->Text;
        _log.push_back({_receiver, event.Code, event.Sender, content});
        // The hook runs after the entry is logged, so whatever it raises or removes cannot change
        // the record of the current event.
        if (OnReceive) OnReceive(event);
    }
    std::function<void(const EventData&)> OnReceive;

private:
    int _receiver;
    std::vector<Received>& _log;
};

bool operator==(const Received& a, const Received& b) {
    return a.Receiver == b.Receiver && a.Code == b.Code && a.Sender == b.Sender && a.Content == b.Content;
}

// GoogleTest finds this by argument-dependent lookup for its failure messages. The code is cast to
// int because a std::uint8_t would stream as a character.
void PrintTo(const Received& r, std::ostream* os) {
    *os << "{to " << r.Receiver << " code " << int(r.Code) << " from " << r.Sender << " " << r.Content << "}";
}

// The two local rooms the same event tests run against: the room of local clients that the
// battle's lockstep tests use, and the in-process relay service with its room clients.
struct LocalClients {
    // The default arguments make this an online room; an offline one would refuse the fixture's
    // second client.
    InProcessRoom room;

    IRelayClient& Join(const std::function<void(IRelayClient&)>& setUp) {
        InProcessRelayClient& client = room.Join();
        setUp(client);
        return client;
    }
    void Deliver() { room.Tick(); }
    // What the room holds of the events raised.
    std::size_t Held() { return room.PendingCount(); }
    // The rooms log a drop at different levels and in different words ("from actor" here, "of
    // actor" in the service), so each adapter carries its own expectation.
    static constexpr LogLevel DropLevel = LogLevel::Error;
    static std::string Dropped(int code, int actor, const std::string& reason) {
        return "relay: event " + std::to_string(code) + " from actor " + std::to_string(actor) + " dropped: " + reason;
    }
};

struct InProcessService {
    // Declaration order matters: the relay is built from the clock, and the clients, declared
    // last, are destroyed before the relay they came from.
    ManualClock clock{1000.0};
    InProcessRelay relay{clock};
    std::vector<std::unique_ptr<RelayRoomClient>> clients;

    InProcessService() { relay.AddServer("local", 0); }
    IRelayClient& Join(const std::function<void(IRelayClient&)>& setUp) {
        clients.push_back(relay.NewClient());
        RelayRoomClient& client = *clients.back();
        // Types are registered before the client connects, so no stored record can reach it ahead
        // of its registry entries. The join must be complete on return, because the fixture then
        // reads the actor number.
        setUp(client);
        EXPECT_TRUE(client.ConnectToRegion("local"));
        client.Service();
        EXPECT_TRUE(client.JoinOrCreateRoom("room", RoomOptions{0, true}));
        Deliver();
        EXPECT_TRUE(client.InRoom());
        return client;
    }
    // Every client reads what the room stored; a few rounds, so that what a callback raised
    // reaches every reader too.
    void Deliver() {
        for (int round = 0; round < 3; ++round)
            for (auto& client : clients) client->Service();
    }
    std::size_t Held() { return relay.Records("local", "room").size(); }
    static constexpr LogLevel DropLevel = LogLevel::Warning;
    static std::string Dropped(int code, int actor, const std::string& reason) {
        return "relay: event " + std::to_string(code) + " of actor " + std::to_string(actor) + " dropped: " + reason;
    }
};

template <class Local>
class Room : public ::testing::Test {
protected:
    Room() {
        for (int i = 0; i < 3; ++i) Join(true);
    }
    IRelayClient& Join(bool registerNote) {
        IRelayClient& client = local.Join([&](IRelayClient& c) {
            if (registerNote) RegisterNote(c);
        });
        // Made only after the join, when the actor number is known. The client keeps a reference
        // to the recorder, and the unique_ptr keeps that address fixed while the vector grows.
        recorders.push_back(std::make_unique<Recorder>(client.LocalActorNumber(), log));
        client.AddCallbackTarget(*recorders.back());
        clients.push_back(&client);
        return client;
    }
    // Actor numbers start at 1 and follow the order of joining, so actor 3 is clients[2], and its
    // recorder is recorders[2].
    IRelayClient& Client(int actor) { return *clients[static_cast<std::size_t>(actor - 1)]; }
    // For raises that must succeed; tests that expect a refusal or an exception call the client
    // directly.
    void Raise(int actor, std::uint8_t code, std::any content, RaiseEventOptions options) {
        ASSERT_TRUE(Client(actor).RaiseEvent(code, content, options, SendOptions{}));
    }
    // What every receiver got, receiver by receiver, each in its order of arrival.
    std::vector<Received> Deliver() {
        local.Deliver();
        std::vector<Received> got = std::exchange(log, {});
        // The order in which receivers take turns is left open, so entries are grouped by
        // receiver. The sort must be stable: 2:a, 3:a, 2:b becomes 2:a, 2:b, 3:a, with each
        // receiver's own arrival order intact.
        std::stable_sort(got.begin(), got.end(), [](const Received& a, const Received& b) { return a.Receiver < b.Receiver; });
        return got;
    }

    Local local;
    // Not owning: the clients belong to the local room.
    std::vector<IRelayClient*> clients;
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<Received> log;
};

using LocalRooms = ::testing::Types<LocalClients, InProcessService>;
// Each TYPED_TEST runs once per listed type, which it sees as TypeParam. The fixture is a
// dependent base there, hence the this-> before its members.
TYPED_TEST_SUITE(Room, LocalRooms);

TYPED_TEST(Room, ReceiverGroupsReachOthersAllOrTheMaster) {
    struct Case {
        int sender;
        ReceiverGroup receivers;
        std::vector<int> reached;
    };
    // Others leaves out the sender, All includes it, and a master that sends to the master
    // receives its own event, as the last row shows.
    const std::vector<Case> cases = {
        {1, ReceiverGroup::Others, {2, 3}},     {2, ReceiverGroup::Others, {1, 3}},
        {2, ReceiverGroup::All, {1, 2, 3}},     {2, ReceiverGroup::MasterClient, {1}},
        {1, ReceiverGroup::MasterClient, {1}},
    };
    EXPECT_TRUE(this->Client(1).IsMasterClient());
    EXPECT_FALSE(this->Client(2).IsMasterClient());
    for (const auto& c : cases) {
        this->Raise(c.sender, 9, {}, {c.receivers});
        std::vector<int> reached;
        for (const auto& r : this->Deliver()) {
            EXPECT_EQ(r.Sender, c.sender);
            reached.push_back(r.Receiver);
        }
        EXPECT_EQ(reached, c.reached) << "sender " << c.sender;
    }
}

TYPED_TEST(Room, AnInterestGroupReachesOnlyItsListeners) {
    // ChangeGroups takes the groups to leave first and those to enter second. After the three
    // calls client 2 hears group 3 and client 1 no longer does.
    const std::uint8_t three[] = {3};
    const std::uint8_t none[] = {0};
    this->Client(2).ChangeGroups({}, three);
    this->Client(1).ChangeGroups({}, three);
    this->Client(1).ChangeGroups(three, none);  // removing stops listening; group 0 stays on
    RaiseEventOptions toGroup{ReceiverGroup::Others, EventCaching::DoNotCache, 3};
    this->Raise(3, 120, {}, toGroup);
    this->Raise(2, 120, {}, toGroup);  // the only listener is the sender
    this->Raise(3, 121, {}, RaiseEventOptions{ReceiverGroup::Others, EventCaching::DoNotCache, 0});
    // Event 120 from actor 3 reaches only client 2; the one from actor 2 reaches nobody, since
    // Others excludes its sender. Event 121 goes to group 0 and so to both 1 and 2.
    EXPECT_EQ(this->Deliver(), (std::vector<Received>{{1, 121, 3, "none"}, {2, 120, 3, "none"}, {2, 121, 3, "none"}}));
}

TYPED_TEST(Room, EveryClientReceivesEventsInTheOneOrderTheyWereRaised) {
    // The senders are 2, 3, 1 on purpose: delivery sorted by sender would give 153, 151, 152 and
    // fail.
    this->Raise(2, 151, std::int32_t{1}, {ReceiverGroup::All});
    this->Raise(3, 152, std::int32_t{2}, {ReceiverGroup::All});
    this->Raise(1, 153, std::int32_t{3}, {ReceiverGroup::All});
    std::vector<std::vector<int>> orders(3);
    for (const auto& r : this->Deliver()) orders[static_cast<std::size_t>(r.Receiver - 1)].push_back(r.Code);
    for (const auto& order : orders) EXPECT_EQ(order, (std::vector<int>{151, 152, 153}));
}

TYPED_TEST(Room, ContentTravelsAsBytesAndArrivesAsANewValue) {
    auto note = std::make_shared<Note>(Note{"hello"});
    this->Client(2).AddCallbackTarget(*this->recorders[1]);  // adding twice changes nothing
    this->recorders[1]->OnReceive = [&](const EventData& event) {
        if (const auto* received = std::any_cast<std::shared_ptr<Note>>(&event.CustomData)) {
            // Compares the pointers, not the texts: within one process the sender's own object
            // could have been handed over, and the receiver must hold another one.
            EXPECT_NE(*received, note);
        }
    };
    this->Raise(1, 155, note, {});
    this->Raise(1, 155, std::int32_t{-42}, {});
    this->Raise(1, 151, {}, {});
    EXPECT_EQ(this->Deliver(), (std::vector<Received>{{2, 155, 1, "hello"},
                                                      {2, 155, 1, "-42"},
                                                      {2, 151, 1, "none"},
                                                      {3, 155, 1, "hello"},
                                                      {3, 155, 1, "-42"},
                                                      {3, 151, 1, "none"}}));
}

TYPED_TEST(Room, UndecodableContentIsDroppedWithALineAndDeliveryGoesOn) {
    LogCapture capture;
    this->Join(false);  // actor 4 registered nothing
    this->Raise(1, 153, std::make_shared<Note>(Note{"x"}), {});
    this->Raise(1, 153, std::make_shared<Note>(Note{""}), {});  // its deserialise step fails
    this->Raise(1, 154, std::int32_t{5}, {});
    EXPECT_EQ(this->Deliver(), (std::vector<Received>{{2, 153, 1, "x"},
                                                      {2, 154, 1, "5"},
                                                      {3, 153, 1, "x"},
                                                      {3, 154, 1, "5"},
                                                      {4, 154, 1, "5"}}));
    std::vector<std::string> lines;
    for (const std::string& line : capture.Texts(TypeParam::DropLevel))
        if (line.find("dropped") != std::string::npos) lines.push_back(line);
    // Sorting removes the order in which clients were served. "payload type" sorts before
    // "unregistered", which fixes the order of the expected list.
    std::sort(lines.begin(), lines.end());
    const std::string unregistered = TypeParam::Dropped(153, 1, "unregistered payload type 7");
    const std::string undecodable = TypeParam::Dropped(153, 1, "payload type 7: no text");
    // Actors 2 and 3 each drop the empty note as undecodable; actor 4 drops both notes as
    // unregistered. That makes two lines of each kind.
    EXPECT_EQ(lines, (std::vector<std::string>{undecodable, undecodable, unregistered, unregistered}));
}

TYPED_TEST(Room, SendingAnUnregisteredTypeIsAProgrammingError) {
    // Compared with its own earlier value rather than with zero, so the test assumes nothing about
    // what the room already holds.
    const std::size_t held = this->local.Held();
    EXPECT_THROW(this->Client(1).RaiseEvent(1, std::string("text"), {}, {}), std::invalid_argument);
    EXPECT_EQ(this->local.Held(), held);
}

TYPED_TEST(Room, RegisteringATakenTypeOrCodeFails) {
    auto ignore = [](const std::any&) { return std::span<const std::uint8_t>(); };
    auto none = [](std::span<const std::uint8_t>) { return std::any(); };
    // The fixture has registered Note under 7, so this fails on the type and the next call on the
    // code. std::int32_t is refused although no test registered it.
    EXPECT_FALSE(this->Client(1).RegisterType(typeid(std::shared_ptr<Note>), 8, ignore, none));
    EXPECT_FALSE(this->Client(1).RegisterType(typeid(double), 7, ignore, none));
    EXPECT_FALSE(this->Client(1).RegisterType(typeid(std::int32_t), 9, ignore, none));
    // double and 9 each took part in a refused call above; success here shows that a refusal
    // leaves neither of them taken.
    EXPECT_TRUE(this->Client(1).RegisterType(typeid(double), 9, ignore, none));
}

TYPED_TEST(Room, TheLowestPresentActorTakesOverWhenTheMasterLeaves) {
    this->Raise(3, 1, {}, {ReceiverGroup::All});
    EXPECT_TRUE(this->Client(1).LeaveRoom());
    EXPECT_FALSE(this->Client(1).IsMasterClient());
    EXPECT_FALSE(this->Client(1).RaiseEvent(1, {}, {}, {}));
    // A client that left before delivery gets nothing of what was raised earlier.
    EXPECT_EQ(this->Deliver(), (std::vector<Received>{{2, 1, 3, "none"}, {3, 1, 3, "none"}}));
    EXPECT_TRUE(this->Client(2).IsMasterClient());
    this->Raise(3, 2, {}, {ReceiverGroup::MasterClient});
    EXPECT_EQ(this->Deliver(), (std::vector<Received>{{2, 2, 3, "none"}}));
    this->Client(2).Disconnect();
    EXPECT_FALSE(this->Client(2).IsConnected());
    // Called for its effect: client 3 gets a round of delivery in which to learn that client 2 is
    // gone.
    this->Deliver();
    EXPECT_TRUE(this->Client(3).IsMasterClient());
}

// Only the room of local clients holds events for a later tick; the relay's readers see what
// was stored before they read.
using LocalClientsRoom = Room<LocalClients>;

TEST_F(LocalClientsRoom, EventsRaisedWhileDeliveringWaitForTheNextTick) {
    recorders[1]->OnReceive = [&](const EventData& event) {
        // The check on the code stops an endless chain, because actor 2 also receives the event 11
        // that it sends to All.
        if (event.Code == 10) Client(2).RaiseEvent(11, {}, {ReceiverGroup::All}, {});
    };
    // Actor 3 removes its target from within the callback, so the list changes while an event is
    // being delivered. The effect shows in the second delivery, where event 11 leaves no entry for
    // actor 3.
    recorders[2]->OnReceive = [&](const EventData&) { Client(3).RemoveCallbackTarget(*recorders[2]); };
    Raise(1, 10, {}, {ReceiverGroup::Others});
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 10, 1, "none"}, {3, 10, 1, "none"}}));
    EXPECT_EQ(local.room.PendingCount(), 1u);
    EXPECT_EQ(Deliver(), (std::vector<Received>{{1, 11, 2, "none"}, {2, 11, 2, "none"}}));
}

TEST(OfflineRoom, HasOneClientThatReceivesItsOwnEvents) {
    InProcessRoom room({"app", "1.0"}, InProcessRoom::Mode::Offline);
    auto& client = room.Join();
    EXPECT_THROW(room.Join(), std::logic_error);
    EXPECT_TRUE(client.OfflineMode());
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_EQ(client.ServerSettings().AppIdRealtime, "app");
    std::vector<Received> log;
    Recorder recorder(1, log);
    client.AddCallbackTarget(recorder);
    client.RaiseEvent(5, std::int32_t{3}, {ReceiverGroup::MasterClient}, {});
    client.RaiseEvent(50, {}, {ReceiverGroup::Others}, {});
    room.Tick();
    // With one client, Others is an empty set, so event 50 leaves no entry; the master is the
    // sender itself, so event 5 comes back.
    EXPECT_EQ(log, (std::vector<Received>{{1, 5, 1, "3"}}));
}

TEST(OfflineService, IsARoomOfOneWhoseClientReceivesItsOwnEvents) {
    ManualClock clock{1000.0};
    InProcessRelay relay(clock);
    auto client = relay.NewClient({}, RelaySettings{"app", "1.0", {}});
    client->SetOfflineMode(true);
    client->Service();
    ASSERT_TRUE(client->JoinRandomRoom());
    client->Service();
    // A fatal check, because the room is dereferenced below.
    ASSERT_TRUE(client->InRoom());
    EXPECT_TRUE(client->OfflineMode());
    EXPECT_TRUE(client->IsMasterClient());
    EXPECT_EQ(client->CurrentRoom()->PlayerCount(), 1);
    EXPECT_EQ(client->ServerSettings().AppIdRealtime, "app");
    std::vector<Received> log;
    Recorder recorder(1, log);
    client->AddCallbackTarget(recorder);
    client->RaiseEvent(5, std::int32_t{3}, {ReceiverGroup::MasterClient}, {});
    client->RaiseEvent(50, {}, {ReceiverGroup::Others}, {});
    client->Service();
    EXPECT_EQ(log, (std::vector<Received>{{1, 5, 1, "3"}}));
}

}  // namespace
}  // namespace Platform::Relay
