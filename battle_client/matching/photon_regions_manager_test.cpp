// When the region pings are measured, and that no measurement leaves the room start waiting.

#include "battle_client/matching/photon_regions_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "data/content/test_amf.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/relay/in_process_relay.h"

namespace ORV::Battle::Controllers {
namespace {

using namespace ORV::Data::Testing;
using Modules::Streams::Core::Streams;

// A relay client that knows no regions. Its connect for the default settings either reaches
// the server (and finds no regions there) or never answers, as over a link that swallows it.
class SilentConnectClient final : public Platform::Relay::IRoomClient {
public:
    bool Connecting = false;
    // Chooses between the two behaviours: true calls back from inside the connect, false leaves
    // the caller waiting.
    bool Answers = false;
    int Disconnects = 0;
    // Not owned. One slot is enough because the manager under test is the only target, and null
    // means that none is registered.
    Platform::Relay::IConnectionCallbacks* Target = nullptr;
    bool RegisterType(std::type_index, std::uint8_t, Platform::Relay::SerializeMethod,
                      Platform::Relay::DeserializeMethod) override { return true; }
    bool RaiseEvent(std::uint8_t, const std::any&, const Platform::Relay::RaiseEventOptions&,
                    const Platform::Relay::SendOptions&) override { return false; }
    bool ChangeGroups(std::span<const std::uint8_t>, std::span<const std::uint8_t>) override { return false; }
    bool IsMasterClient() const override { return false; }
    int LocalActorNumber() const override { return 0; }
    bool InRoom() const override { return false; }
    // Together with OfflineMode below this lets OnBaseLoaded pass its first check, so the manager
    // really goes on to measure.
    bool IsConnected() const override { return false; }
    bool OfflineMode() const override { return false; }
    bool LeaveRoom() override { return false; }
    // Reports back before returning. The manager then unregisters from inside that callback, which
    // sets Target to null, so nothing here may use Target after the call.
    void Disconnect() override {
        ++Disconnects;
        Connecting = false;
        if (Target != nullptr) Target->OnDisconnected(Platform::Relay::DisconnectCause::DisconnectByClientLogic);
    }
    void AddCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    void RemoveCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    const Platform::Relay::RelaySettings& ServerSettings() const override { return _settings; }
    void SetAppId(std::string) override {}
    void SetAppVersion(std::string) override {}
    void SetAutomaticallySyncScene(bool) override {}
    void SetKeepAliveInBackground(float) override {}
    void SetDisconnectTimeout(int) override {}
    void SetUserId(std::string) override {}
    void SetSceneLoader(std::function<void(const std::string&)>) override {}
    bool ConnectToRegion(const std::string&) override { return false; }
    // Returns true even when no answer will follow; false would send the manager down its path for
    // a connect that did not start, and the timeout would never be reached. With Answers set,
    // connect, disconnect and the end of the measurement all run inside this call.
    bool ConnectUsingSettings() override {
        Connecting = true;
        if (Answers && Target != nullptr) Target->OnConnectedToServer();
        return true;
    }
    void DeleteBestRegionPreference() override {}
    // Empty both times the manager asks: in OnBaseLoaded that leads to the connect, in
    // OnConnectedToServer to the error about missing regions.
    std::vector<Platform::Relay::Region> EnabledRegions() const override { return {}; }
    void PingRegion(const std::string&, std::function<void(const Platform::Relay::Region&)>) override {}
    void SetOfflineMode(bool) override {}
    void SetApplicationPaused(bool) override {}
    bool JoinOrCreateRoom(const std::string&, const Platform::Relay::RoomOptions&) override { return false; }
    bool JoinRoom(const std::string&) override { return false; }
    bool JoinRandomRoom() override { return false; }
    std::optional<Platform::Relay::RoomView> CurrentRoom() const override { return std::nullopt; }
    bool SetMaxPlayers(int) override { return false; }
    bool SetRoomProperties(const Platform::Relay::Properties&) override { return false; }
    Platform::Relay::Player LocalPlayer() const override { return {}; }
    bool SetLocalPlayerProperties(const Platform::Relay::Properties&) override { return false; }
    bool LoadLevel(const std::string&) override { return false; }
    std::int32_t ServerTimestamp() const override { return 0; }
    void AddConnectionTarget(Platform::Relay::IConnectionCallbacks& target) override { Target = &target; }
    void RemoveConnectionTarget(Platform::Relay::IConnectionCallbacks&) override { Target = nullptr; }
    void AddMatchmakingTarget(Platform::Relay::IMatchmakingCallbacks&) override {}
    void RemoveMatchmakingTarget(Platform::Relay::IMatchmakingCallbacks&) override {}
    void AddInRoomTarget(Platform::Relay::IInRoomCallbacks&) override {}
    void RemoveInRoomTarget(Platform::Relay::IInRoomCallbacks&) override {}
    void Service() override {}

private:
    // A member because ServerSettings returns a reference to it.
    Platform::Relay::RelaySettings _settings;
};

// SilentConnect and NoRegions run on the stub above; the other three use a client of the
// in-process relay.
enum class Setup { KnownRegions, NoRegions, InRoom, Offline, SilentConnect };

struct Case {
    const char* Name;
    Setup Relay;
    bool TutorialDone;
    bool DisabledByTweak;
    // Each load is followed by 30 frames of 1/60 s, so the next one comes half a second later.
    int HomeLoads;
    double SecondsAfter;  // frame time after the last home load
    // Written as code:ms and compared in order, so a wrong sequence of regions fails as well.
    std::vector<std::string> Pings;
    int Measurements;     // times LastPingsUpdateTime was set
    bool PingingAtEnd;
    int PingingChanges;   // how often IsRegionPinging became true
};

class RegionPings : public ::testing::Test {
protected:
    Platform::LogCapture Log;
};

TEST_F(RegionPings, TableOfMeasurements) {
    // The rows stopped by a check expect 0 measurements. The stub rows expect 1 with no pings at
    // all, because the time is stamped before the connect starts.
    const std::vector<Case> cases = {
        {"KnownRegionsArePingedEachWithoutTheFlag", Setup::KnownRegions, true, false, 1, 0.2, {"eu:30", "us:80"}, 1, false, 0},
        {"TwoHomeLoadsWithinTheCooldownMeasureOnce", Setup::KnownRegions, true, false, 2, 0.2, {"eu:30", "us:80"}, 1, false, 0},
        {"AnUnfinishedHardTutorialNeverMeasures", Setup::KnownRegions, false, false, 1, 0.2, {}, 0, false, 0},
        {"TheSwitchTurnsTheManagerOff", Setup::KnownRegions, true, true, 1, 0.2, {}, 0, false, 0},
        {"NeverInARoom", Setup::InRoom, true, false, 1, 0.2, {}, 0, false, 0},
        {"NeverOffline", Setup::Offline, true, false, 1, 0.2, {}, 0, false, 0},
        {"AConnectThatFindsNoRegionsClearsTheFlag", Setup::NoRegions, true, false, 1, 0.2, {}, 1, false, 1},
        {"ASilentConnectStillPingingBeforeTenSeconds", Setup::SilentConnect, true, false, 1, 9.0, {}, 1, true, 1},
        {"ASilentConnectEndsAfterTenSecondsOfRealTime", Setup::SilentConnect, true, false, 1, 10.5, {}, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Context, clock, relay and user are new for each row, so neither a cooldown nor a queued
        // event reaches the next one.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::ManualClock clock{50.0};
        Platform::Engine::FrameDriver driver(clock);
        Platform::Relay::InProcessRelay relay(clock);
        // The second argument is the ping that the rows expect back, as in "eu:30".
        relay.AddServer("eu", 30);
        relay.AddServer("us", 80);
        Platform::Relay::RelaySettings settings;
        settings.Regions = {{"eu", "eu"}, {"us", "us"}};
        std::unique_ptr<Platform::Relay::RelayRoomClient> room = relay.NewClient({}, settings);
        SilentConnectClient silent;
        silent.Answers = c.Relay == Setup::NoRegions;
        const bool stub = c.Relay == Setup::SilentConnect || c.Relay == Setup::NoRegions;
        // The cast gives both branches the common interface type, since the two clients are
        // different classes.
        Platform::Relay::IRoomClient& client = stub
                                                   ? static_cast<Platform::Relay::IRoomClient&>(silent)
                                                   : *room;
        // The manager's check looks at IsConnected, not at the room, so the connection made here
        // is what keeps it from measuring.
        if (c.Relay == Setup::InRoom) {
            ASSERT_TRUE(room->ConnectToRegion("eu"));
            ASSERT_TRUE(room->JoinOrCreateRoom("busy", {2, true}));
        }
        if (c.Relay == Setup::Offline) room->SetOfflineMode(true);

        ORV::Data::Storage store;
        // The tutorial counts as done from phase 2, so the user's phase of 2 below may measure and
        // 0 may not.
        store.AddFileBinary("battlePassSettings", Encode(Obj({{"id", 1}, {"minTutorialPhaseIndex", 2}})));
        // The cooldown of 60 is what holds back the second home load, raised half a second after
        // the first.
        store.AddFileBinary("matchSettings", Encode(Obj({{"id", 1}, {"photonPingsUpdateCooldown", 60}})));
        // Declared after the store it points to, so it is destroyed before it.
        ORV::Data::UserInfo user;
        user.SetStorage(&store);
        user.TutorialPhaseIndex.SetValue(c.TutorialDone ? 2 : 0);
        ORV::Project::AppContext app;
        ORV::Data::Tweaks tweaks;
        tweaks.DisableRegionPinger.SetValue(c.DisabledByTweak);
        int measurements = 0;
        int pingingChanges = 0;
        // A call with false adds nothing, so the sum is how often the flag was raised, not how
        // often it changed.
        auto watch = app.IsRegionPinging.Subscribe([&](const bool& on) { pingingChanges += on ? 1 : 0; });
        auto stamp = user.LastPingsUpdateTime;

        PhotonRegionsManager manager(client, user, app, tweaks);
        manager.Initialize();
        // One frame of the client: time moves first, then the relay, the frame waits and the
        // manager's timeout see the new time. The event queue is drained last and until empty,
        // since a handler may raise further events.
        auto frame = [&](double seconds) {
            clock.Advance(seconds);
            room->Service();
            driver.RunFrame();
            manager.Tick();
            while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
            // The stamp is the only trace a measurement leaves when no ping is stored, so a change
            // of it is what gets counted.
            if (user.LastPingsUpdateTime.Ticks() != stamp.Ticks()) {
                ++measurements;
                stamp = user.LastPingsUpdateTime;
            }
        };
        for (int load = 0; load < c.HomeLoads; ++load) {
            Streams::Raise(SceneEvent::BaseLoaded);
            // 30 frames leave ample room for the two that the manager waits after the home load.
            for (int i = 0; i < 30; ++i) frame(1.0 / 60.0);
        }
        // Adds to the 0.5 s already run: the row with 9.0 ends at about 9.5 s, before the timeout
        // of 10, and the row with 10.5 at about 11 s, past it.
        for (double t = 0; t < c.SecondsAfter; t += 0.1) frame(0.1);

        std::vector<std::string> pings;
        for (const auto& [code, ping] : manager.RegionsPings()) pings.push_back(code + ":" + std::to_string(ping));
        EXPECT_EQ(pings, c.Pings);
        EXPECT_EQ(measurements, c.Measurements);
        EXPECT_EQ(app.IsRegionPinging.Value(), c.PingingAtEnd);
        EXPECT_EQ(pingingChanges, c.PingingChanges);
        if (stub) {
            // Exactly one disconnect once the measurement is over, whether it came from the
            // server's answer or from the timeout, and none while the connect is still pending.
            EXPECT_EQ(silent.Disconnects, c.PingingAtEnd ? 0 : 1);
        }
        // The NoRegions rows also end with a disconnect, but through the answer, so the warning is
        // expected of the timed-out connect alone.
        if (c.Relay == Setup::SilentConnect && !c.PingingAtEnd) {
            const auto warnings = Log.Texts(Platform::LogLevel::Warning);
            EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                    [](const std::string& w) { return w.find("no answer in 10 s") != std::string::npos; }));
        }
        // Comes after the checks because Dispose lowers the flag that a pending connect holds. The
        // destructor then calls it a second time, which has to be harmless.
        manager.Dispose();
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
