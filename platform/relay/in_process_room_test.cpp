#include "platform/relay/in_process_room.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"

namespace Platform::Relay {
namespace {

struct Note {
    std::string Text;
};

// Notes travel as their raw text bytes.
void RegisterNote(IRelayClient& client, std::uint8_t code = 7) {
    auto scratch = std::make_shared<std::string>();
    ASSERT_TRUE(client.RegisterType(
        typeid(std::shared_ptr<Note>), code,
        [scratch](const std::any& content) {
            *scratch = std::any_cast<std::shared_ptr<Note>>(content)->Text;
            return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(scratch->data()),
                                                 scratch->size());
        },
        [](std::span<const std::uint8_t> bytes) -> std::any {
            if (bytes.empty()) throw std::out_of_range("no text");
            return std::make_shared<Note>(Note{std::string(bytes.begin(), bytes.end())});
        }));
}

struct Received {
    int Receiver;
    std::uint8_t Code;
    int Sender;
    std::string Content;
};

struct Recorder final : IOnEventCallback {
    Recorder(int receiver, std::vector<Received>& log) : _receiver(receiver), _log(log) {}
    void OnEvent(const EventData& event) override {
        std::string content = "none";
        if (const auto* number = std::any_cast<std::int32_t>(&event.CustomData)) content = std::to_string(*number);
        if (const auto* note = std::any_cast<std::shared_ptr<Note>>(&event.CustomData)) content = (*note)->Text;
        _log.push_back({_receiver, event.Code, event.Sender, content});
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

void PrintTo(const Received& r, std::ostream* os) {
    *os << "{to " << r.Receiver << " code " << int(r.Code) << " from " << r.Sender << " " << r.Content << "}";
}

class Room : public ::testing::Test {
protected:
    explicit Room(int clients = 3) {
        for (int i = 0; i < clients; ++i) {
            auto& client = room.Join();
            RegisterNote(client);
            recorders.push_back(std::make_unique<Recorder>(client.LocalActorNumber(), log));
            client.AddCallbackTarget(*recorders.back());
            this->clients.push_back(&client);
        }
    }
    InProcessRelayClient& Client(int actor) { return *clients[static_cast<std::size_t>(actor - 1)]; }
    void Raise(int actor, std::uint8_t code, std::any content, RaiseEventOptions options) {
        ASSERT_TRUE(Client(actor).RaiseEvent(code, content, options, SendOptions{}));
    }
    std::vector<Received> Deliver() {
        room.Tick();
        return std::exchange(log, {});
    }

    InProcessRoom room;
    std::vector<InProcessRelayClient*> clients;
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<Received> log;
};

TEST_F(Room, ReceiverGroupsReachOthersAllOrTheMaster) {
    struct Case {
        int sender;
        ReceiverGroup receivers;
        std::vector<int> reached;
    };
    const std::vector<Case> cases = {
        {1, ReceiverGroup::Others, {2, 3}},     {2, ReceiverGroup::Others, {1, 3}},
        {2, ReceiverGroup::All, {1, 2, 3}},     {2, ReceiverGroup::MasterClient, {1}},
        {1, ReceiverGroup::MasterClient, {1}},
    };
    EXPECT_TRUE(Client(1).IsMasterClient());
    EXPECT_FALSE(Client(2).IsMasterClient());
    for (const auto& c : cases) {
        Raise(c.sender, 9, {}, {c.receivers});
        std::vector<int> reached;
        for (const auto& r : Deliver()) {
            EXPECT_EQ(r.Sender, c.sender);
            reached.push_back(r.Receiver);
        }
        EXPECT_EQ(reached, c.reached) << "sender " << c.sender;
    }
}

TEST_F(Room, AnInterestGroupReachesOnlyItsListeners) {
    const std::uint8_t three[] = {3};
    const std::uint8_t none[] = {0};
    Client(2).ChangeGroups({}, three);
    Client(1).ChangeGroups({}, three);
    Client(1).ChangeGroups(three, none);  // removing stops listening; group 0 stays on
    EXPECT_TRUE(Client(1).ListensTo(0));
    RaiseEventOptions toGroup{ReceiverGroup::Others, EventCaching::DoNotCache, 3};
    Raise(3, 120, {}, toGroup);
    Raise(2, 120, {}, toGroup);  // the only listener is the sender
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 120, 3, "none"}}));
}

TEST_F(Room, EveryClientReceivesEventsInTheOneOrderTheyWereRaised) {
    Raise(2, 151, std::int32_t{1}, {ReceiverGroup::All});
    Raise(3, 152, std::int32_t{2}, {ReceiverGroup::All});
    Raise(1, 153, std::int32_t{3}, {ReceiverGroup::All});
    std::vector<std::vector<int>> orders(3);
    for (const auto& r : Deliver()) orders[static_cast<std::size_t>(r.Receiver - 1)].push_back(r.Code);
    for (const auto& order : orders) EXPECT_EQ(order, (std::vector<int>{151, 152, 153}));
}

TEST_F(Room, ContentTravelsAsBytesAndArrivesAsANewValue) {
    auto note = std::make_shared<Note>(Note{"hello"});
    Client(2).AddCallbackTarget(*recorders[1]);  // adding twice changes nothing
    recorders[1]->OnReceive = [&](const EventData& event) {
        if (const auto* received = std::any_cast<std::shared_ptr<Note>>(&event.CustomData)) {
            EXPECT_NE(*received, note);
        }
    };
    Raise(1, 155, note, {});
    Raise(1, 155, std::int32_t{-42}, {});
    Raise(1, 151, {}, {});
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 155, 1, "hello"},
                                                {3, 155, 1, "hello"},
                                                {2, 155, 1, "-42"},
                                                {3, 155, 1, "-42"},
                                                {2, 151, 1, "none"},
                                                {3, 151, 1, "none"}}));
}

TEST_F(Room, UndecodableContentIsDroppedWithAnErrorAndDeliveryGoesOn) {
    LogCapture capture;
    auto& stranger = room.Join();  // actor 4 registered nothing
    Recorder strangerRecorder(4, log);
    stranger.AddCallbackTarget(strangerRecorder);
    Raise(1, 153, std::make_shared<Note>(Note{"x"}), {});
    Raise(1, 153, std::make_shared<Note>(Note{""}), {});  // its deserialise step fails
    Raise(1, 154, std::int32_t{5}, {});
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 153, 1, "x"},
                                                {3, 153, 1, "x"},
                                                {2, 154, 1, "5"},
                                                {3, 154, 1, "5"},
                                                {4, 154, 1, "5"}}));
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "relay: event 153 from actor 1 dropped: unregistered payload type 7",
                  "relay: event 153 from actor 1 dropped: payload type 7: no text",
                  "relay: event 153 from actor 1 dropped: payload type 7: no text",
                  "relay: event 153 from actor 1 dropped: unregistered payload type 7",
              }));
}

TEST_F(Room, SendingAnUnregisteredTypeIsAProgrammingError) {
    EXPECT_THROW(Client(1).RaiseEvent(1, std::string("text"), {}, {}), std::invalid_argument);
    EXPECT_EQ(room.PendingCount(), 0u);
}

TEST_F(Room, RegisteringATakenTypeOrCodeFails) {
    auto ignore = [](const std::any&) { return std::span<const std::uint8_t>(); };
    auto none = [](std::span<const std::uint8_t>) { return std::any(); };
    EXPECT_FALSE(Client(1).RegisterType(typeid(std::shared_ptr<Note>), 8, ignore, none));
    EXPECT_FALSE(Client(1).RegisterType(typeid(double), 7, ignore, none));
    EXPECT_FALSE(Client(1).RegisterType(typeid(std::int32_t), 9, ignore, none));
    EXPECT_TRUE(Client(1).RegisterType(typeid(double), 9, ignore, none));
}

TEST_F(Room, TheLowestPresentActorTakesOverWhenTheMasterLeaves) {
    Raise(3, 1, {}, {ReceiverGroup::All});
    EXPECT_TRUE(Client(1).LeaveRoom());
    EXPECT_TRUE(Client(2).IsMasterClient());
    EXPECT_FALSE(Client(1).IsMasterClient());
    EXPECT_FALSE(Client(1).RaiseEvent(1, {}, {}, {}));
    // A client that left before delivery gets nothing of what was raised earlier.
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 1, 3, "none"}, {3, 1, 3, "none"}}));
    Raise(3, 2, {}, {ReceiverGroup::MasterClient});
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 2, 3, "none"}}));
    Client(2).Disconnect();
    EXPECT_FALSE(Client(2).IsConnected());
    EXPECT_TRUE(Client(3).IsMasterClient());
}

TEST_F(Room, EventsRaisedWhileDeliveringWaitForTheNextTick) {
    recorders[1]->OnReceive = [&](const EventData& event) {
        if (event.Code == 10) Client(2).RaiseEvent(11, {}, {ReceiverGroup::All}, {});
    };
    recorders[2]->OnReceive = [&](const EventData&) { Client(3).RemoveCallbackTarget(*recorders[2]); };
    Raise(1, 10, {}, {ReceiverGroup::Others});
    EXPECT_EQ(Deliver(), (std::vector<Received>{{2, 10, 1, "none"}, {3, 10, 1, "none"}}));
    EXPECT_EQ(room.PendingCount(), 1u);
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
    EXPECT_EQ(log, (std::vector<Received>{{1, 5, 1, "3"}}));
}

}  // namespace
}  // namespace Platform::Relay
