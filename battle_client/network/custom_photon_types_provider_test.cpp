/*
 * Runs the battle payloads through an in-process room, from one registered client's writer to
 * another's reader. Events raised on the sender reach the inbox only when the room ticks, so each
 * test raises first, ticks once and then inspects what arrived. The cases cover several payloads
 * in flight at once, the full set of codes, a repeated registration and a payload too short to
 * read.
 */
#include "battle_client/network/custom_photon_types_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/payloads/payload_registration.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"
#include "platform/relay/in_process_room.h"

namespace ORV::Battle::Controllers {
namespace {

// The initialiser runs before main starts any test; nothing reads the bool itself.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using namespace ORV::Battle::Payloads;

class Receiver final : public Platform::Relay::IOnEventCallback {
public:
    // Copies the event, so its payload can still be examined after the callback returns.
    void OnEvent(const Platform::Relay::EventData& event) override { Events.push_back(event); }
    std::vector<Platform::Relay::EventData> Events;
};

class PayloadRegistrationTest : public ::testing::Test {
protected:
    // Both ends register, since one has to write the payloads and the other to read them.
    void SetUp() override {
        ASSERT_TRUE(CustomPhotonTypesProvider::Register(sender));
        ASSERT_TRUE(CustomPhotonTypesProvider::Register(receiver));
        receiver.AddCallbackTarget(inbox);
    }
    void TearDown() override { receiver.RemoveCallbackTarget(inbox); }

    void Raise(std::uint8_t code, const std::any& content) {
        sender.RaiseEvent(code, content, {Platform::Relay::ReceiverGroup::Others}, {});
    }

    // Declaration order matters: the room must exist before the two Join calls that initialise the
    // references below.
    Platform::Relay::InProcessRoom room;
    Platform::Relay::InProcessRelayClient& sender = room.Join();
    Platform::Relay::InProcessRelayClient& receiver = room.Join();
    Receiver inbox;
};

// Ids derive from the player, so squads can't be confused: player 7 with 12 units gets 7001 to
// 7012, player 8 with one unit gets 8001.
std::shared_ptr<SquadUpdateData> LongSquad(std::int32_t playerId, std::int32_t units) {
    std::vector<SquadUnitInfo> squad;
    for (std::int32_t i = 0; i < units; ++i) {
        SquadUnitInfo unit;
        unit.UniqId = playerId * 1000 + i + 1;
        unit.CardUnitId = 100000 + i;
        unit.LevelIndex = i % 3;
        unit.OwnerId = playerId;
        unit.Coords = Logic::Coords(i % 4, i % 5);
        squad.push_back(unit);
    }
    return SquadUpdateData::Create(playerId, units, squad);
}

TEST_F(PayloadRegistrationTest, PayloadsSentInOneFrameEachArriveWithTheirOwnBytesWhateverTheirLength) {
    // The first outgrows the writer's first 64 bytes; the second, shorter, reuses the writer.
    const auto big = LongSquad(7, 12);
    auto ready = std::make_shared<PlayerReadyData>();
    ready->PlayerId = 9;
    ready->Nick = "second";
    const auto small = LongSquad(8, 1);
    // All three are raised before the single tick, so a payload that merely pointed into the
    // shared writer would show a later one's bytes.
    Raise(SquadUpdateData::Code, big);
    Raise(PlayerReadyData::Code, ready);
    Raise(SquadUpdateData::Code, small);
    room.Tick();

    ASSERT_EQ(inbox.Events.size(), 3u);
    const auto first = std::any_cast<std::shared_ptr<SquadUpdateData>>(inbox.Events[0].CustomData);
    EXPECT_EQ(first->PlayerId, 7);
    EXPECT_EQ(first->Squad, big->Squad);
    const auto second = std::any_cast<std::shared_ptr<PlayerReadyData>>(inbox.Events[1].CustomData);
    EXPECT_EQ(second->PlayerId, 9);
    EXPECT_EQ(second->Nick, "second");
    const auto third = std::any_cast<std::shared_ptr<SquadUpdateData>>(inbox.Events[2].CustomData);
    EXPECT_EQ(third->PlayerId, 8);
    EXPECT_EQ(third->Squad, small->Squad);
}

TEST_F(PayloadRegistrationTest, EveryPayloadClassTravelsUnderItsOwnCode) {
    // Default-built payloads must also survive the round trip; the expected list pins the order of
    // AllPayloads as well as its codes.
    AllPayloads::ForEach([&]<class T>() { Raise(T::Code, std::make_shared<T>()); });
    room.Tick();
    std::vector<std::uint8_t> codes;
    for (const auto& event : inbox.Events) codes.push_back(event.Code);
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{1, 2, 6, 101, 102, 103, 105, 106, 107, 152, 153, 154, 156, 157, 158,
                                                159}));
}

TEST_F(PayloadRegistrationTest, ASecondRegistrationOfOneClientIsRefusedAndLogged) {
    Platform::LogCapture log;
    // SetUp has already registered this client, so this is the second time.
    EXPECT_FALSE(CustomPhotonTypesProvider::Register(sender));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error),
              (std::vector<std::string>{"#photon# battle payloads registered twice with one relay client"}));
}

// Does without the fixture because the sending client must not have code 153 taken by the real
// squad class.
TEST(PayloadRegistration, APayloadWhoseBytesEndEarlyIsDroppedByTheRelayAndLogged) {
    Platform::Relay::InProcessRoom room;
    // Joins first, which makes it the actor 1 named in the expected log line.
    auto& stranger = room.Join();
    auto& client = room.Join();
    ASSERT_TRUE(CustomPhotonTypesProvider::Register(client));
    Receiver inbox;
    client.AddCallbackTarget(inbox);
    // A sender whose squad update is one byte long: the receiver's reader runs past its end.
    static const std::uint8_t shortBytes[] = {3};
    struct Short {};
    // The relay picks the writer by the content's type, so the key is the shared_ptr that
    // RaiseEvent is given below. The reader is a stub, as this client receives nothing here.
    stranger.RegisterType(
        typeid(std::shared_ptr<Short>), SquadUpdateData::Code,
        [](const std::any&) { return std::span<const std::uint8_t>(shortBytes); },
        [](std::span<const std::uint8_t>) { return std::any(); });
    Platform::LogCapture log;
    stranger.RaiseEvent(SquadUpdateData::Code, std::make_shared<Short>(), {Platform::Relay::ReceiverGroup::Others}, {});
    room.Tick();
    EXPECT_TRUE(inbox.Events.empty());
    ASSERT_EQ(log.Texts(Platform::LogLevel::Error).size(), 1u);
    // rfind at position 0 tests for a prefix, leaving the reason after the colon free to change.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error)[0].rfind("relay: event 153 from actor 1 dropped: ", 0), 0u);
    client.RemoveCallbackTarget(inbox);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
