/*
 * Drives the static facade through a real device implementation and compares what the client's SDK
 * recorded with the expected lines. Each rig owns a fresh client context, so recordings and
 * counters start empty for each test and each table case. The SDK answers an initialisation on
 * Tick(), so a test calls the facade, ticks, and then reads the recording. The order matters: the
 * SDK's answer has to be chosen before the first facade call, which starts the initialisation.
 */
#include "app/social/facebook_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/social/facebook_device_impl.h"
#include "core/env/server_time.h"
#include "core/utils/time_utils.h"
#include "data/profile/user_info.h"
#include "platform/context/client_context.h"
#include "platform/log/log_capture.h"
#include "platform/social/social_sdk.h"
#include "platform/store/kvad_bank_product.h"

namespace ORV::Project::Facebook {
namespace {

using ::Platform::Social::SocialKnobs;
using ::Platform::Social::SocialSdk;

// The fixed server time of the rig. Registration times are counted back from it, so the period
// checks do not depend on the wall clock.
constexpr double Now = 1'700'000'000;

// The facade over the device implementation of the application id "social-app".
struct SocialRig {
    // Its own client: its own SDK and facade.
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};

    // Scope is a member, so this rig's client is already current when the body runs and Sdk() and
    // the facade both reach it. The late case below ticks four times, one more than the LateTicks
    // set here.
    explicit SocialRig(SocialKnobs::InitAnswer answer = SocialKnobs::InitAnswer::Succeeds) {
        Sdk().Knobs.Init = answer;
        Sdk().Knobs.LateTicks = 3;
        FacebookUtils::SetImplementation(std::make_unique<FacebookDeviceImpl>("social-app"));
        ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(Now));
    }
    static SocialSdk& Sdk() { return SocialSdk::Instance(); }
    static std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> calls;
        // rfind with position 0 matches only at the start of a line. The recorded order is kept,
        // so comparing the result also checks the sequence of calls.
        for (const auto& line : Sdk().Recording())
            if (line.rfind(prefix, 0) == 0) calls.push_back(line);
        return calls;
    }
};

TEST(FacebookUtilsTest, InitialisesWithItsParametersAndForwardsMetricEventsWithValueZero) {
    SocialRig rig;
    FacebookUtils::LogEvent("tutorial_step_1", 0.0F, std::nullopt);
    EXPECT_TRUE(SocialRig::Calls("LogAppEvent").empty());  // waits for the initialisation
    SocialRig::Sdk().Tick();
    // The whole recording is compared, which pins the order: initialisation, activation, then the
    // waiting event. A value of 0 must reach the SDK as value=0 and not as a missing one.
    EXPECT_EQ(SocialRig::Sdk().Recording(),
              (std::vector<std::string>{"Init appId=social-app clientToken=none cookie=1 logging=1 status=1 xfbml=0 "
                                        "frictionless=1 authResponse=none locale=en_US",
                                        "ActivateApp", "LogAppEvent tutorial_step_1 value=0 {}"}));
    // No tick follows: once initialised, the facade forwards within the call itself.
    FacebookUtils::SetEmptyDataProcessingOptions();
    EXPECT_EQ(SocialRig::Calls("SetDataProcessingOptions"), std::vector<std::string>{"SetDataProcessingOptions []"});
}

TEST(FacebookUtilsTest, CallsDuringOneInitialisationShareItAndAFailedOneIsTriedAgain) {
    struct Case {
        const char* Name;
        SocialKnobs::InitAnswer Answer;
        int Ticks;
        int Initialisations;
        int Activations;
        int Events;
    };
    const std::vector<Case> cases = {
        {"ten calls, one initialisation", SocialKnobs::InitAnswer::Succeeds, 1, 1, 1, 10},
        {"ten calls while a late one runs", SocialKnobs::InitAnswer::Late, 4, 1, 1, 10},
        {"failed: the calls are dropped", SocialKnobs::InitAnswer::Fails, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.Name);
        SocialRig rig(c.Answer);
        ::Platform::LogCapture log;
        // All ten calls are made before the first tick, so they wait for the same initialisation.
        for (int i = 0; i < 10; ++i) FacebookUtils::LogEvent("event", 0.0F, std::nullopt);
        for (int i = 0; i < c.Ticks; ++i) SocialRig::Sdk().Tick();
        EXPECT_EQ(SocialRig::Sdk().Initialisations(), c.Initialisations);
        EXPECT_EQ(SocialRig::Sdk().Activations(), c.Activations);
        EXPECT_EQ(SocialRig::Calls("LogAppEvent").size(), static_cast<std::size_t>(c.Events));
        // A later call finds it initialised (no new initialisation, no new activation), or a
        // failed one and tries again.
        FacebookUtils::LogEvent("later", 0.0F, std::nullopt);
        if (c.Answer == SocialKnobs::InitAnswer::Fails) {
            const auto errors = log.Texts(::Platform::LogLevel::Error);
            // Ten dropped calls leave a single error. The attempt that "later" has just started is
            // not ticked yet, so it adds none.
            EXPECT_EQ(errors, std::vector<std::string>{"Couldn't Initialized Facebook!"});
            SocialRig::Sdk().Knobs.Init = SocialKnobs::InitAnswer::Succeeds;
            FacebookUtils::LogEvent("retried", 0.0F, std::nullopt);
            SocialRig::Sdk().Tick();
            EXPECT_EQ(SocialRig::Sdk().Initialisations(), 2);  // "later" started it again; "retried" shares it
            // Both "later" and "retried" waited for the second attempt; the ten dropped calls do
            // not come back.
            EXPECT_EQ(SocialRig::Calls("LogAppEvent").size(), 2U);
        } else {
            EXPECT_EQ(SocialRig::Sdk().Initialisations(), c.Initialisations);
            EXPECT_EQ(SocialRig::Sdk().Activations(), c.Activations);
        }
    }
}

TEST(FacebookUtilsTest, AResumeRecordsAnActivationAPauseDoesNot) {
    SocialRig rig;
    FacebookUtils::LogEvent("first", 0.0F, std::nullopt);
    SocialRig::Sdk().Tick();
    FacebookUtils::OnApplicationPause(true);
    // This one activation comes from the initialisation; the pause adds nothing to it.
    EXPECT_EQ(SocialRig::Sdk().Activations(), 1);
    FacebookUtils::OnApplicationPause(false);
    EXPECT_EQ(SocialRig::Sdk().Activations(), 2);
}

TEST(FacebookUtilsTest, APurchaseIsReportedForEachPeriodSinceRegistrationAndThenAsAPurchase) {
    struct Case {
        const char* Name;
        double RegisteredAgo;
        std::vector<std::string> Periods;
    };
    constexpr double Hour = 3600, Day = 24 * Hour;
    // Registration 3 days ago is past the 1-day period but within 7 and 28 days, so only
    // Purchases1D drops out. At 30 days only PurchasesAll, which has no age limit in these cases,
    // remains.
    const std::vector<Case> cases = {
        {"2 hours ago", 2 * Hour, {"PurchasesAll", "Purchases1D", "Purchases7D", "Purchases28D"}},
        {"3 days ago", 3 * Day, {"PurchasesAll", "Purchases7D", "Purchases28D"}},
        {"30 days ago", 30 * Day, {"PurchasesAll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SocialRig rig;
        auto user = std::make_shared<Data::UserInfo>();
        user->RegisterTime.SetValue(Utils::CreateFromUnixTime(Now - c.RegisteredAgo));
        user->CastleLevel.SetValue(7);
        ::Platform::Store::KVADBankProduct product{"gems.small", "$4.99", "USD", 4'990'000, "Small gems"};
        FacebookUtils::ProcessPurchase(product, user);
        SocialRig::Sdk().Tick();
        std::vector<std::string> expected;
        // The price of 4'990'000 millionths is reported as 4.99. The periods must arrive in the
        // order listed in the table.
        for (const auto& period : c.Periods)
            expected.push_back("LogAppEvent " + period + " value=4.99 {PaymentNumber=-1, Level=7, Currency=USD}");
        EXPECT_EQ(SocialRig::Calls("LogAppEvent"), expected);
        // Exactly one purchase is recorded, whatever the number of period events, and it carries
        // the product's id and title on top of their parameters.
        EXPECT_EQ(SocialRig::Calls("LogPurchase"),
                  std::vector<std::string>{"LogPurchase 4.99 USD {PaymentNumber=-1, Level=7, Currency=USD, "
                                           "fb_content_id=gems.small, fb_content_type=Small gems}"});
    }
}

}  // namespace
}  // namespace ORV::Project::Facebook
