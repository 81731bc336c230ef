/*
 * Checks the publisher glue against a PublisherSdk whose knobs choose its answers and whose
 * recording lists the calls it received. KvadRig plays loads of the application, and the tests
 * compare recorded calls, UserAuthorized events and log texts. The SDK is one shared instance, so
 * each test assigns a fresh one before it builds a manager. The support test raises the ticket
 * events by hand and reads the flag.
 */
#include "app/publisher/kvad_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/publisher/support_manager.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/facts/build_settings.h"
#include "data/profile/user_info.h"
#include "platform/log/log_capture.h"
#include "platform/publisher/publisher_sdk.h"

namespace Tools::KVAD {
namespace {

using ::Platform::Publisher::PublisherKnobs;
using ::Platform::Publisher::PublisherSdk;
using Calls = std::vector<std::string>;

ORV::Data::PlatformConf Conf() {
    ORV::Data::PlatformConf conf;
    conf.KvadId = 4242;
    conf.KvadSecret = "SECRET";
    conf.TallixSdkKey = "TALLIX";
    return conf;
}

struct KvadRig {
    KvadRig() {
        authorized = Modules::Streams::Core::Streams::Subscribe(SyncEvent::UserAuthorized, [this] { ++Authorized; });
    }
    // One load of the application: the SDK's initialisation and its open id, then the login's id.
    std::string Load(int userId) {
        std::string openId;
        // The callback writes to a local through a reference, so the answer has to arrive before
        // Load returns; the tick below is there for that.
        Manager.InitKvad(User).Then([&](const std::string& id) { openId = id; });
        PublisherSdk::Instance().Tick();
        // Drops the initialisation calls, so that the recording holds just what the user id sets
        // off.
        PublisherSdk::Instance().ClearRecording();
        User.Id.SetValue(userId);
        return openId;
    }
    // conf has to precede Manager, whose initialiser takes its address. Destruction runs in
    // reverse: the subscription goes before the counter it increments, and Manager before User and
    // conf.
    ORV::Data::PlatformConf conf = Conf();
    ORV::Data::UserInfo User;
    KvadManager Manager{&conf, false};
    int Authorized = 0;
    ::Platform::Reactive::Disposable authorized;
};

TEST(KvadManagerTest, TheProfilesUserIdRegistersOnceAndAuthorisesOnEveryLoad) {
    struct Case {
        std::string Name;
        std::function<void(PublisherKnobs&)> Knobs;
        std::vector<int> Loads;
        // Only the calls after the last load's initialisation, while Authorized below adds up over
        // all the loads of the case.
        Calls LastLoad;
        int Authorized;
    };
    // With loads 1001 and 1001 the second has no TrackRegistration, yet UserAuthorized has come
    // twice. When the SDK reports no current user, the same two loads both register.
    const std::vector<Case> cases = {
        {"first login", {}, {1001}, {"CurrentUser", "SetUserId 1001", "TrackRegistration", "SetUserId 1001", "TrackLogin"}, 1},
        {"a later login with the same id", {}, {1001, 1001}, {"CurrentUser", "SetUserId 1001", "TrackLogin"}, 2},
        {"another player on the device", {}, {1001, 1002},
         {"CurrentUser", "SetUserId 1002", "TrackRegistration", "SetUserId 1002", "TrackLogin"}, 2},
        {"no id yet", {}, {0}, {}, 0},
        {"a negative id", {}, {-5}, {}, 0},
        {"the SDK knows no current user", [](PublisherKnobs& k) { k.Users = PublisherKnobs::UsersAnswer::Missing; }, {1001, 1001},
         {"CurrentUser", "SetUserId 1001", "TrackRegistration", "SetUserId 1001", "TrackLogin"}, 2},
        {"the users facade throws", [](PublisherKnobs& k) { k.Users = PublisherKnobs::UsersAnswer::Throws; }, {1001},
         {"CurrentUser", "SetUserId 1001", "SetUserId 1001"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PublisherSdk::Instance() = PublisherSdk();
        if (c.Knobs) c.Knobs(PublisherSdk::Instance().Knobs);
        ::Platform::LogCapture log;
        KvadRig rig;
        for (int id : c.Loads) EXPECT_EQ(rig.Load(id), "desktop-open-id-0001");
        EXPECT_EQ(PublisherSdk::Instance().Recording(), c.LastLoad);
        EXPECT_EQ(rig.Authorized, c.Authorized);
        if (c.Name == "the users facade throws") {
            const auto exceptions = log.Texts(::Platform::LogLevel::Exception);
            ASSERT_FALSE(exceptions.empty());
            EXPECT_EQ(exceptions.front(), "[kvad] CurrentUser is null");
        }
    }
}

TEST(KvadManagerTest, InitialisationPassesTheFlavoursIdsAndTheOpenIdArrivesOnceOnTheMainThread) {
    PublisherSdk::Instance() = PublisherSdk();
    PublisherSdk::Instance().Knobs.OpenId = PublisherKnobs::OpenIdAnswer::Late;
    PublisherSdk::Instance().Knobs.OpenIdLateFrames = 2;
    KvadRig rig;
    int answers = 0;
    rig.Manager.InitKvad(rig.User).Then([&](const std::string&) { ++answers; });
    EXPECT_EQ(PublisherSdk::Instance().Recording(),
              (Calls{"Initialize appId=4242 debug=1 testDevice=1 billing= localPush=0 tracker=TALLIX forwardMetrics=1 attribution=0 "
                     "attributionDebug=0",
                     "SetSupportThemeFollowsDevice", "RequestOpenId"}));
    EXPECT_EQ(rig.User.Id.Value(), 0) << "each load starts with no user";
    // The checks come before the tick, so frames 0 to 2 see no answer, the third tick delivers it,
    // and frames 3 and 4 see one; frame 4 shows that a further tick does not repeat it.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(answers, frame < 3 ? 0 : 1) << "frame " << frame;
        EXPECT_EQ(rig.Manager.WhenKvadInitialized().IsResolved(), frame >= 3);
        rig.Manager.Tick();
    }

    KvadManager store(&rig.conf, true);
    // Makes the store manager's Initialize the first recorded call, which front() reads below.
    PublisherSdk::Instance().ClearRecording();
    store.InitKvad(rig.User);
    EXPECT_NE(PublisherSdk::Instance().Recording().front().find(" debug=0 testDevice=0 "), std::string::npos)
        << "a store build turns neither on";
}

TEST(SupportManagerTest, NewTicketsSetTheFlagUntilTheSupportDialogCloses) {
    PublisherSdk::Instance() = PublisherSdk();
    // Made after the SDK is replaced, because its constructor registers it as the listener of the
    // current one.
    SupportManager support;
    auto& sdk = PublisherSdk::Instance();
    sdk.RaiseNewTickets();
    sdk.RaiseNewTickets();
    EXPECT_TRUE(support.HasNewAnsweredSupportTicket.Value());
    sdk.RaiseSupportDialogClosed();
    sdk.RaiseSupportDialogClosed();
    EXPECT_FALSE(support.HasNewAnsweredSupportTicket.Value());
    ::Platform::LogCapture log;
    sdk.RaiseTicketsError("offline");
    EXPECT_EQ(log.Texts(::Platform::LogLevel::Error), std::vector<std::string>{"[kvad] tickets error: offline"});
    support.CheckNewTickets();
    EXPECT_EQ(sdk.Recording().back(), "CheckTickets");
}

}  // namespace
}  // namespace Tools::KVAD
