/*
 * Raises the UI events a player would cause and compares the journal of popups and commands with
 * the expected one. RateRig starts from a profile for which the prompt is due, so each prompt case
 * needs to change just one condition. The answer cases also choose a platform and look at the
 * opened addresses and the publisher SDK's recorded calls. Platform, tweaks and both recordings
 * are shared by the whole process, so the rig resets or clears what it can, and the address check
 * compares against the count from before.
 */
#include "app/meta/rate_us_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/meta/testing/meta_rig.h"
#include "app/profile/testing/profile_controller_rig.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/engine/system_info.h"
#include "platform/engine/url_handler.h"
#include "platform/publisher/publisher_sdk.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;
using ::Platform::Engine::RuntimePlatform;
using ::Platform::Engine::SystemInfo;
using Journal = std::vector<std::string>;
using Testing::RigNow;

// Fills in only the screen; the first member of the opening info keeps its default value.
void OpenScreen(ScreenType screen) {
    Streams::Raise(UiEvent::ScreenOpened, Modules::UI::UIController::ScreenOpeningInfo{{}, screen});
}

// Prompts from a best rating of 100, at most 3 times, an hour apart; a store page per platform.
struct RateRig : Testing::MetaRig {
    RateRig() {
        auto& store = *Profile.Store;
        store.AddFileBinary("gameSettings", Obj({{"id", 1},
                                                 {"deckSize", 4},
                                                 {"rateWindowRating", 100},
                                                 {"rateWindowCountShow", 3},
                                                 {"rateWindowCooldown", 3600}}));
        // The rows serve the answer cases: osx has an address of a refused kind, and Windows has
        // no row at all.
        store.AddFileBinary("platforms", Rows({Obj({{"id", 1}, {"code", "android"}, {"appStoreURL", "market://details?id=cb"}}),
                                               Obj({{"id", 2}, {"code", "ios"}, {"appStoreURL", "https://apps.example/cb"}}),
                                               Obj({{"id", 3}, {"code", "linux"}, {"appStoreURL", "https://store.example/cb"}}),
                                               Obj({{"id", 4}, {"code", "osx"}, {"appStoreURL", "javascript:alert(1)"}})}));
        auto& user = *Profile.User;
        // Every limit is met with room to spare: a best rating of 150 against 100, one prompt of 3
        // shown, and 7200 seconds since the last against a cooldown of 3600.
        user.RatingMax().SetValue(150);
        user.AppRateShown = 1;
        user.AppRateTime = Utils::CreateFromUnixTime(RigNow - 7200);
        ::Platform::Publisher::PublisherSdk::Instance().ClearRecording();
    }
    // The platform override and the tweaks outlive the rig. A skip switch left on by one case
    // would keep the popup shut in all the later ones.
    ~RateRig() {
        SystemInfo::ResetForTests();
        auto tweaks = Data::Tweaks::Instance();
        tweaks->SkipRateUsPopup = false;
        tweaks->SkipPopupsOnStart = false;
    }
    // Separate from the constructor so that a case can alter the profile first, and callable again
    // after the controller is gone, as the reload test does.
    void Start() {
        Controller = std::make_unique<RateUsController>(Profile.Store, Profile.User);
        Controller->Initialize();
        Take();
    }
    // As a member of the derived rig it is destroyed before the base, so its subscriptions end
    // while the profile and storage still exist.
    std::unique_ptr<RateUsController> Controller;
};

// The cases stand on both sides of each limit: rating 99 and 100, 3 and 2 prompts shown, 3599 and
// 3600 seconds since the last prompt. A comparison that is off by one fails at least one of them.
TEST(RateUsControllerPrompt, ThePromptOpensOnHomeWhenEveryConditionHolds) {
    struct Case {
        const char* Name;
        std::function<void(RateRig&)> Given;
        ScreenType Screen;
        bool Opens;
    };
    const auto nothing = [](RateRig&) {};
    const std::vector<Case> cases = {
        {"every condition holds", nothing, ScreenType::Home, true},
        {"another screen", nothing, ScreenType::Bank, false},
        {"rated 5 already", [](auto& r) { r.Profile.User->AppRate = 5; }, ScreenType::Home, false},
        {"best rating one short", [](auto& r) { r.Profile.User->RatingMax().SetValue(99); }, ScreenType::Home, false},
        {"best rating exactly enough", [](auto& r) { r.Profile.User->RatingMax().SetValue(100); }, ScreenType::Home, true},
        {"shown 3 times of 3", [](auto& r) { r.Profile.User->AppRateShown = 3; }, ScreenType::Home, false},
        {"shown 2 times of 3", [](auto& r) { r.Profile.User->AppRateShown = 2; }, ScreenType::Home, true},
        {"cooldown not over by a second",
         [](auto& r) { r.Profile.User->AppRateTime = Utils::CreateFromUnixTime(RigNow - 3599); }, ScreenType::Home, false},
        {"cooldown just over", [](auto& r) { r.Profile.User->AppRateTime = Utils::CreateFromUnixTime(RigNow - 3600); },
         ScreenType::Home, true},
        {"the rate-us switch", [](auto&) { Data::Tweaks::Instance()->SkipRateUsPopup = true; }, ScreenType::Home, false},
        {"the start-up popups switch", [](auto&) { Data::Tweaks::Instance()->SkipPopupsOnStart = true; }, ScreenType::Home, false},
    };
    for (const auto& c : cases) {
        RateRig rig;
        c.Given(rig);
        rig.Start();
        OpenScreen(c.Screen);
        // The whole journal is compared, so a refused prompt must also leave no other trace.
        EXPECT_EQ(rig.Take(), c.Opens ? Journal{"open PopupLike"} : Journal{}) << c.Name;
    }
}

// Dispose runs twice on the first controller, here and again in its destructor, and must allow
// that. A subscription that survived would open PopupLike twice.
TEST(RateUsControllerPrompt, AfterTheBaseSceneIsReloadedHomeIsHandledOnce) {
    RateRig rig;
    rig.Start();
    rig.Controller->Dispose();
    rig.Controller.reset();
    rig.Start();
    OpenScreen(ScreenType::Home);
    EXPECT_EQ(rig.Take(), (Journal{"open PopupLike"}));
    // The answers are subscribed in the constructor and not in Initialize, so they need their own
    // check: one like must send one command.
    Streams::Raise(UiEvent::AcceptLike);
    EXPECT_EQ(rig.Count("clientUserEvent"), 1);
}

// Each case names the full journal, the address opened and the SDK call made, with an empty string
// for none. The order within the journal is part of the check: after 3 stars PopupReview opens
// before PopupRateUs closes.
TEST(RateUsControllerAnswers, EachAnswerByPlatform) {
    struct Case {
        const char* Name;
        RuntimePlatform Platform;
        std::function<void()> Answer;
        Journal Log;
        std::string Opened;
        std::string Sdk;
    };
    // Builds the answer for a given number of stars. n is copied into the inner lambda, because
    // that runs long after stars has returned.
    const auto stars = [](int n) { return [n] { Streams::Raise(UiEvent::AcceptRateUs, std::int32_t{n}); }; };
    const std::vector<Case> cases = {
        {"like", RuntimePlatform::Android, [] { Streams::Raise(UiEvent::AcceptLike); },
         {"close PopupLike", "open PopupRateUs", "send clientUserEvent action=\"appRateAgree\" value=\"1\" param=\"\""}, "", ""},
        {"dislike", RuntimePlatform::Android, [] { Streams::Raise(UiEvent::CancelLike); },
         {"close PopupLike", "open PopupReview", "send clientUserEvent action=\"appRateAgree\" value=\"0\" param=\"\""}, "", ""},
        {"4 stars on Android open the store", RuntimePlatform::Android, stars(4),
         {"send appRateSet value=4", "close PopupRateUs"}, "market://details?id=cb", ""},
        {"4 stars on iOS open nothing", RuntimePlatform::IPhonePlayer, stars(4), {"send appRateSet value=4", "close PopupRateUs"},
         "", ""},
        {"5 stars on the desktop open its store page", RuntimePlatform::LinuxPlayer, stars(5),
         {"send appRateSet value=5", "close PopupRateUs"}, "https://store.example/cb", ""},
        {"a store page that is no https: or market: address is not opened", RuntimePlatform::OSXPlayer, stars(5),
         {"send appRateSet value=5", "close PopupRateUs"}, "", ""},
        {"a platform without a row opens nothing", RuntimePlatform::WindowsPlayer, stars(5),
         {"send appRateSet value=5", "close PopupRateUs"}, "", ""},
        {"3 stars ask for a review", RuntimePlatform::IPhonePlayer, stars(3),
         {"send appRateSet value=3", "open PopupReview", "close PopupRateUs"}, "", ""},
        {"0 stars are refused", RuntimePlatform::Android, stars(0), {}, "", ""},
        {"6 stars are refused", RuntimePlatform::Android, stars(6), {}, "", ""},
        {"no rating", RuntimePlatform::Android, [] { Streams::Raise(UiEvent::CancelRateUs); }, {"close PopupRateUs"}, "", ""},
        {"a review on Android opens the support form", RuntimePlatform::Android, [] { Streams::Raise(UiEvent::AcceptReview); },
         {"close PopupReview"}, "", "ShowSupportForm"},
        {"a review on iOS opens the support form", RuntimePlatform::IPhonePlayer, [] { Streams::Raise(UiEvent::AcceptReview); },
         {"close PopupReview"}, "", "ShowSupportForm"},
        {"a review on the desktop opens the stand-in alert", RuntimePlatform::LinuxPlayer,
         [] { Streams::Raise(UiEvent::AcceptReview); }, {"open PopupAlert PelluxSupport", "close PopupReview"}, "", ""},
        {"no review", RuntimePlatform::Android, [] { Streams::Raise(UiEvent::CancelReview); }, {"close PopupReview"}, "", ""},
    };
    for (const auto& c : cases) {
        RateRig rig;
        // Has to come before the answer is raised, since the controller asks for the platform name
        // while handling it.
        SystemInfo::SetPlatformForTests(c.Platform);
        rig.Start();
        // The list of opened addresses carries over from case to case, so its size is noted first;
        // only growth counts as an address opened by this answer.
        const auto opened = ::Platform::Engine::UrlHandler::Opened().size();
        c.Answer();
        EXPECT_EQ(rig.Take(), c.Log) << c.Name;
        const auto& urls = ::Platform::Engine::UrlHandler::Opened();
        EXPECT_EQ(urls.size() > opened ? urls.back() : std::string(), c.Opened) << c.Name;
        // The rig's constructor cleared this recording, so its last entry, if there is one,
        // belongs to this case.
        const auto& sdk = ::Platform::Publisher::PublisherSdk::Instance().Recording();
        EXPECT_EQ(sdk.empty() ? std::string() : sdk.back(), c.Sdk) << c.Name;
        const bool refused = c.Log.empty();
        // The expected AppRate is read from the expected journal. "send appRateSet value=" is 22
        // characters long, so "send appRateSet value=4" yields 4; any other first entry means 0.
        // refused is tested first because front() on an empty journal is undefined.
        EXPECT_EQ(rig.Profile.User->AppRate, refused || c.Log.front().rfind("send appRateSet", 0) != 0 ? 0 : std::stoi(c.Log.front().substr(22)))
            << c.Name;
    }
}

}  // namespace
}  // namespace ORV::Project
