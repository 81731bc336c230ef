/*
 * Drives the ad controller through a simulated SDK, a manual clock and a frame driver, and checks
 * what the requests, the sound and the SDK recording show. AdRig wires the real controller to a
 * real sound controller and collects callbacks, splash events and sent commands in one journal, so
 * a single comparison checks both content and order. A test sets the knobs, builds the rig, raises
 * PlayVideoAd and then runs frames, because the SDK's events reach the controller when the driver
 * ticks it. Most scenarios sit in tables of cases, with a new rig for each case.
 */
#include "app/ads/ad_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/sound_controller.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "net/commands/command_base.h"
#include "platform/ads/rewarded_video_sdk.h"
#include "platform/audio/audio_mixer.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/disposable.h"
#include "platform/time/clock.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;
using ::Platform::Ads::AdsKnobs;
using ::Platform::Ads::RewardedVideoSdk;
using Outcome = AdsKnobs::ShowOutcome;

// The controller over the SDK stand-in and a sound controller whose mixer shows whether the
// music plays; callbacks, splash opens and closes and commands sent go to one journal.
struct AdRig {
    // Its own client: its own SDK, hub and driver.
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};

    // The members declared further down are already constructed when this body runs. The knobs are
    // set before the controller initialises the SDK, so Init and the first tick work with them.
    explicit AdRig(AdsKnobs knobs = {}) {
        RewardedVideoSdk::Instance().Knobs = std::move(knobs);
        // Both volumes are exposed before the sound controller starts; MusicAudible reads the
        // first of them back.
        Mixer->ExposeParameter("MusicVolume", 0.0F);
        Mixer->ExposeParameter("SfxVolume", 0.0F);
        auto settings = std::make_shared<Sound::SoundSettings>();
        settings->Mixer = Facts::AssetLink<::Platform::Audio::AudioMixer>(Mixer);
        Sound = std::make_shared<Sound::SoundController>(User, settings, App, Driver);
        Sound->Initialize();
        Controller = std::make_unique<AdController>(User, App, Sound, Driver.Routines(), "ads-key");
        Controller->Initialize();
        // From here on each driver frame calls the controller's Tick, which pumps the SDK.
        Driver.AddTickable(*Controller);
        Subscriptions.push_back(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreenUnique, [this](const auto& q) {
            if (q.ScreenType == ScreenType::LoadingSplashScreen) Journal.push_back("splash");
        }));
        Subscriptions.push_back(
            Streams::Subscribe<UIController::CloseScreenRequest>(UiEvent::CloseScreen, [this](const auto& request) {
                if (std::get<0>(request) == ScreenType::LoadingSplashScreen) Journal.push_back("splash closed");
            }));
        Subscriptions.push_back(Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand,
            [this](const auto& command) { Journal.push_back("sent " + command->CommandEvent()); }));
        // Moves the clock to 0.1 s and gives the SDK its first tick, so tests begin with a
        // controller that has already heard the initial availability.
        Frame();
    }
    ~AdRig() {
        // The driver holds a plain reference to the controller, so it lets go before the
        // controller is disposed and destroyed.
        Driver.RemoveTickable(*Controller);
        Controller->Dispose();
        Sound->Dispose();
    }

    // The clock moves first, so the frame already sees the new time.
    void Frame(double seconds = 0.1) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
    // Builds a request whose four callbacks write to the journal with the tag in front, as in
    // "second rewarded", which tells two requests apart. The callbacks capture the rig, so a
    // request must not be answered after the rig is gone.
    std::shared_ptr<VideoAdContext> Request(const std::string& placement, const std::string& tag = "") {
        auto ctx = std::make_shared<VideoAdContext>();
        ctx->PlacementName = placement;
        ctx->OnRewarded = [this, tag] { Journal.push_back(tag + "rewarded"); };
        ctx->OnError = [this, tag] { Journal.push_back(tag + "error"); };
        ctx->OnCanceled = [this, tag] { Journal.push_back(tag + "canceled"); };
        ctx->OnNotAvailable = [this, tag] { Journal.push_back(tag + "not available"); };
        return ctx;
    }
    void Play(const std::shared_ptr<VideoAdContext>& ctx) { Streams::Raise(UiEvent::PlayVideoAd, ctx); }
    bool MusicAudible() const {
        float value = 0.0F;
        Mixer->GetFloat("MusicVolume", value);
        // A volume of 0 counts as audible, and one of -80 or lower as silent.
        return value > -80.0F;
    }
    std::vector<std::string> SdkCalls(const std::string& prefix) const {
        std::vector<std::string> calls;
        for (const auto& line : RewardedVideoSdk::Instance().Recording())
            if (line.rfind(prefix, 0) == 0) calls.push_back(line);
        return calls;
    }

    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    std::shared_ptr<::Platform::Audio::AudioMixer> Mixer = std::make_shared<::Platform::Audio::AudioMixer>();
    std::shared_ptr<Data::UserInfo> User = std::make_shared<Data::UserInfo>();
    std::shared_ptr<AppContext> App = std::make_shared<AppContext>();
    std::shared_ptr<Sound::SoundController> Sound;
    std::unique_ptr<AdController> Controller;
    std::vector<std::string> Journal;
    // Declared last and so destroyed first, before the journal that the handlers write to.
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
};

TEST(AdControllerTest, InitialisesTheSdkWithTheKeyAndItsFiveHandlers) {
    AdRig rig;
    const std::vector<std::string> expected = {"ValidateIntegration",           "SetVideoClosedHandler",
                                               "SetAvailabilityChangedHandler", "SetVideoEndedHandler",
                                               "SetVideoRewardedHandler",       "SetShowFailedHandler",
                                               "Init ads-key"};
    auto recording = RewardedVideoSdk::Instance().Recording();
    // Compares just the first seven calls, since the rig's first frame may add more. Taking the
    // minimum keeps a short recording from being padded with empty strings.
    recording.resize(std::min(recording.size(), expected.size()));
    EXPECT_EQ(recording, expected);
    // No frame runs between raising the pause and checking it: the controller forwards it to the
    // SDK at once, not on its next tick.
    Streams::Raise(UiEvent::AppPausedChanged, true);
    Streams::Raise(UiEvent::AppPausedChanged, false);
    EXPECT_EQ(rig.SdkCalls("OnApplicationPause"), (std::vector<std::string>{"OnApplicationPause 1", "OnApplicationPause 0"}));
    rig.Controller->Dispose();
    // One clearing call for each of the five handlers. The rig's destructor disposes again, which
    // adds no work because the controller remembers that it is disposed.
    EXPECT_EQ(rig.SdkCalls("Clear").size(), 5U);
}

// The readings come at 0.55, 1.0, 1.45, 1.9, 2.35 s and so on. Availability from 0.1 s is due at
// 2.1 s and first reads true at 2.35 s, the fifth reading. A change at 1.2 s is noticed in the
// frame at 1.45 s, is due at 3.45 s and first reads true at 3.7 s, the eighth. Losing the video at
// 2.6 s shows in the very next reading, at 2.8 s.
TEST(AdControllerTest, AvailabilityShowsTwoSecondsLateAndGoesAtOnce) {
    struct Case {
        const char* Name;
        bool Available;
        double ChangeAt;
        // IsAdAvail after each step of 0.45 s from the first availability check (at 0.1 s).
        std::vector<bool> Readings;
    };
    const std::vector<Case> cases = {
        {"available", true, -1.0, {false, false, false, false, true}},
        {"available, then gone within 2 s: never shown", true, 1.2, {false, false, false, false, false, false}},
        {"available, gone after it showed", true, 2.6, {false, false, false, false, true, false}},
        {"not available", false, -1.0, {false, false, false, false, false}},
        {"coming later", false, 1.2, {false, false, false, false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsKnobs knobs;
        knobs.Available = c.Available;
        knobs.ChangeAt = c.ChangeAt;
        AdRig rig(knobs);
        std::vector<bool> readings;
        // The number of frames follows the number of expected readings, so a longer case simply
        // runs longer.
        for (std::size_t i = 0; i < c.Readings.size(); ++i) {
            rig.Frame(0.45);
            readings.push_back(rig.App->IsAdAvail.Value());
        }
        EXPECT_EQ(readings, c.Readings);
    }
}

// The order in the journal matters: a callback runs before the splash closes. With a close before
// the reward the request stays current, so "canceled" is followed by a late "rewarded"; with the
// reward first the request is already taken and the close cancels nothing.
TEST(AdControllerTest, EachOutcomeCallsItsCallbacksInOrderAndSilencesTheSoundUntilTheVideoCloses) {
    struct Case {
        const char* Name;
        AdsKnobs Knobs;
        std::string Placement;
        std::vector<std::string> Journal;
        // After the frame that posts the first events, and after one more.
        bool AudibleAfterFirst;
        bool AudibleAfterSecond;
        std::vector<std::string> Shows;
    };
    // Fills in the knobs that the cases vary and leaves the others at their defaults.
    const auto knobs = [](Outcome outcome, std::vector<std::string> capped = {}, bool available = true) {
        AdsKnobs k;
        k.Outcome = outcome;
        k.Capped = std::move(capped);
        k.Available = available;
        return k;
    };
    const std::vector<Case> cases = {
        {"rewarded, closed", knobs(Outcome::Rewarded), "quest", {"splash", "rewarded", "splash closed"}, true, true,
         {"ShowRewardedVideo quest"}},
        {"ended then rewarded: one reward, no cancel", knobs(Outcome::EndedThenRewarded), "quest",
         {"splash", "rewarded", "splash closed"}, true, true, {"ShowRewardedVideo quest"}},
        {"closed before the reward: cancel, then the late reward", knobs(Outcome::ClosedBeforeReward), "quest",
         {"splash", "canceled", "splash closed", "rewarded"}, true, true, {"ShowRewardedVideo quest"}},
        {"closed after the reward: silent until the close", knobs(Outcome::ClosedAfterReward), "quest",
         {"splash", "rewarded", "splash closed"}, false, true, {"ShowRewardedVideo quest"}},
        {"show failed", knobs(Outcome::ShowFailed), "quest", {"splash", "error", "splash closed"}, true, true,
         {"ShowRewardedVideo quest"}},
        {"capped placement", knobs(Outcome::Rewarded, {"quest"}), "quest", {"not available"}, true, true, {}},
        {"no video", knobs(Outcome::Rewarded, {}, false), "quest", {"not available"}, true, true, {}},
        {"empty placement: the default one, never checked for capping", knobs(Outcome::Rewarded, {""}), "",
         {"splash", "rewarded", "splash closed"}, true, true, {"ShowRewardedVideo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AdRig rig(c.Knobs);
        rig.Play(rig.Request(c.Placement));
        rig.Frame();
        // Sampled between the two frames, because the case that closes after the reward is still
        // silent here and audible one frame later.
        const bool audibleAfterFirst = rig.MusicAudible();
        rig.Frame();
        EXPECT_EQ(rig.Journal, c.Journal);
        EXPECT_EQ(audibleAfterFirst, c.AudibleAfterFirst);
        EXPECT_EQ(rig.MusicAudible(), c.AudibleAfterSecond);
        EXPECT_EQ(rig.SdkCalls("ShowRewardedVideo"), c.Shows);
        // This case lists the empty name as capped, so asking the SDK about it would have refused
        // the video; the recording shows that the question was not put.
        if (c.Placement.empty()) {
            EXPECT_TRUE(rig.SdkCalls("IsPlacementCapped").empty());
        }
        // The mute works through an override, so the profile's own switch stays on throughout.
        EXPECT_TRUE(rig.User->IsMusicOn.Value());
    }
}

// The sound after the close must follow the switch as it stands then, not as it stood before the
// video. If the switch starts off and a push turns it on during the video, the music stays silent
// until the close and is audible after it.
TEST(AdControllerTest, TheSoundIsSilentWhileTheVideoPlaysAndThePlayersMusicSwitchIsLeftAlone) {
    struct Case {
        const char* Name;
        bool MusicBefore;
        // A profile push changes the switch while the video plays.
        bool PushDuring;
        bool MusicAfter;
    };
    const std::vector<Case> cases = {
        {"music on: back after the close", true, false, true},
        {"music off: still off after it", false, false, false},
        {"music turned on by a push during the video: on after it, not overwritten", false, true, true},
        {"music turned off by a push during the video: stays off", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsKnobs knobs;
        knobs.Outcome = Outcome::ClosedAfterReward;
        // Keeps the video open after the reward for long enough to push a change and still find
        // the sound silent.
        knobs.CloseTicks = 3;
        AdRig rig(knobs);
        rig.User->IsMusicOn.SetValue(c.MusicBefore);
        rig.Frame();
        rig.Play(rig.Request("ad_chest"));
        rig.Frame();
        // The push flips the switch, so its new value is the opposite of MusicBefore.
        if (c.PushDuring) rig.User->IsMusicOn.SetValue(!c.MusicBefore);
        rig.Frame();
        EXPECT_FALSE(rig.MusicAudible());  // rewarded, not closed yet
        EXPECT_EQ(rig.Journal, (std::vector<std::string>{"splash", "rewarded"}));
        // Two more frames bring the close, which is why the checks that follow look at the last
        // journal entry.
        rig.Frame();
        rig.Frame();
        EXPECT_EQ(rig.Journal.back(), "splash closed");
        EXPECT_EQ(rig.User->IsMusicOn.Value(), c.MusicAfter);
        EXPECT_EQ(rig.MusicAudible(), c.MusicAfter);
    }
}

TEST(AdControllerTest, ASecondRequestReplacesTheFirstWhichHearsNothing) {
    ::Platform::LogCapture log;
    AdRig rig;
    rig.Play(rig.Request("quest", "first "));
    // No frame runs between the two requests, so the first is still waiting when the second takes
    // its place.
    rig.Play(rig.Request("offer", "second "));
    rig.Frame();
    // Both videos end (the SDK shows the second over the first); only the second request hears it.
    EXPECT_EQ(rig.Journal, (std::vector<std::string>{"splash", "splash", "second rewarded", "splash closed", "splash closed"}));
    const auto warnings = log.Texts(::Platform::LogLevel::Warning);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& t) { return t.find("'quest' is replaced") != std::string::npos; }));
    // The second request released the first one's mute before setting its own, and the close
    // released that one, so no override is left behind.
    EXPECT_TRUE(rig.MusicAudible());
}

TEST(AdControllerTest, MissingCallbacksAreSkipped) {
    // Between them these outcomes reach the reward, cancel and error paths with empty callbacks.
    // The sound must still come back, since the mute is lifted whether or not a callback exists.
    for (const auto outcome : {Outcome::Rewarded, Outcome::ClosedBeforeReward, Outcome::ShowFailed}) {
        AdsKnobs knobs;
        knobs.Outcome = outcome;
        AdRig rig(knobs);
        rig.Play(std::make_shared<VideoAdContext>());
        rig.Frame();
        rig.Frame();
        EXPECT_TRUE(rig.MusicAudible());
    }
    // Covers the fourth callback, for an unavailable video. The journal stays empty because the
    // controller gives up before it opens the splash.
    AdsKnobs none;
    none.Available = false;
    AdRig rig(none);
    rig.Play(std::make_shared<VideoAdContext>());
    EXPECT_EQ(rig.Journal, std::vector<std::string>{});
}

}  // namespace
}  // namespace ORV::Project
