/*
 * Runs the whole client against the local game server, from its first bindings to the base scene
 * or to the screen that stops it. A test builds a Client, sets server faults or publisher SDK
 * knobs, calls StartClient and then runs frames until a condition on the rig holds. That order
 * matters, since the knobs have to be in place before the loader begins. Results are read from
 * what the run leaves behind: the log, the list of opened screens, the SDK's recorded calls, the
 * preferences and the audio journal. One table-driven test covers the loader's endings; the others
 * cover a second start on stored data, server pushes during loading, and the music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/loader/testing/main_road_rig.h"
#include "core/sound/sound_assets.h"
#include "core/env/app_context.h"
#include "core/events/process.h"
#include "core/events/profiler_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/profile/user_info.h"
#include "net/commands/account_commands.h"
#include "net/esrv/esrv_manager.h"
#include "net/testing/game_server.h"
#include "platform/audio/audio_journal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/context/client_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/url_handler.h"
#include "platform/publisher/publisher_sdk.h"
#include "platform/ui/button.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/window.h"

namespace ORV::Project {
namespace {

using Modules::UI::ScreenType;
using Testing::MainRoadRig;

bool Has(const std::vector<std::string>& list, const std::string& item) {
    // An exact match of the whole string, so a screen or call name has to be given in full.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A client of its own: each run gets a fresh client context, as a process would.
struct Client {
    // An empty path leaves the choice of data folder to the rig; passing the same path to two
    // clients in turn lets the second find what the first stored.
    explicit Client(std::filesystem::path data = {}) : Rig(std::make_unique<MainRoadRig>(std::move(data))) {}
    // The rig goes while Scope still has this client's context installed; the explicit reset keeps
    // that so even if the members are reordered.
    ~Client() { Rig.reset(); }
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};
    // Declared last because members are built in declaration order: the context and its scope must
    // exist before the rig's constructor runs.
    std::unique_ptr<MainRoadRig> Rig;
};

// Serves as the failure message of the frame waits. Each log line is cut to its first 300 bytes,
// so one long payload does not bury the rest.
std::string Dump(const MainRoadRig& rig) {
    std::string text;
    for (const auto& line : rig.Log.Texts()) text += line.substr(0, 300) + "\n";
    return text;
}

// Counts by prefix, because the recorded call carries its arguments ("ShowDefaultAgreement
// appId=0"). The exact counts expected below rely on the recording starting empty for each Client.
int Agreements() {
    int count = 0;
    for (const auto& call : ::Platform::Publisher::PublisherSdk::Instance().Recording())
        count += call.rfind("ShowDefaultAgreement", 0) == 0 ? 1 : 0;
    return count;
}

// False when the window is not there, has no Ok button or that button is not bound; otherwise
// whatever the click itself reports. It can therefore be called before the window is up.
bool ClickOk(ScreenType screen) {
    auto* window = Modules::UI::Window::GetWindow(screen);
    if (window == nullptr) return false;
    auto* ok = window->GetButton(Modules::UI::ButtonRole::Ok);
    return ok != nullptr && ok->Button.Get() != nullptr && ok->Button->Click();
}

// The base scene's context binds the camera the scene carries.
::testing::AssertionResult BaseSceneBindsItsCamera(MainRoadRig& rig) {
    const auto loaded = rig.Driver->Scenes().LoadedScenes();
    if (loaded.empty()) return ::testing::AssertionFailure() << "no scene";
    ::Platform::Engine::Camera* carried = nullptr;
    ::Platform::DI::DiContainer* container = nullptr;
    // Only root objects of the last loaded scene are searched; if several carry a camera or a
    // context, the last one found counts.
    for (auto* object : loaded.back()->GetRootGameObjects()) {
        if (auto* camera = object->GetComponent<::Platform::Engine::Camera>()) carried = camera;
        if (auto* context = object->GetComponent<::Platform::DI::SceneContext>()) container = context->Container();
    }
    if (carried == nullptr || container == nullptr) return ::testing::AssertionFailure() << "no camera or no context";
    auto bound = container->TryResolve<::Platform::Engine::Camera>();
    // Compares addresses: an equal but separate camera in the container would not do.
    if (bound.get() != carried) return ::testing::AssertionFailure() << "the context binds another camera";
    return ::testing::AssertionSuccess();
}

TEST(MainRoadTest, AFreshClientGoesFromItsFirstBindingsToTheBaseSceneAndASecondStartDownloadsNothing) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto data = std::filesystem::temp_directory_path() / ("app_main_road_data_" + std::to_string(::getpid()));
    // Stored content left in the folder would be reused by the first client, and the expectation
    // that it downloads something would fail.
    std::filesystem::remove_all(data);
    {
        Client first(data);
        auto& rig = *first.Rig;
        rig.StartClient();
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase() && Has(rig.Opened(), "Home"); })) << Dump(rig);
        // The whole vector is compared, so a missing, extra or swapped loader line fails. The
        // escaped bytes are the UTF-8 ellipsis: the id "desktop-open-id" has to appear as "desk"
        // followed by that one character.
        EXPECT_EQ(rig.Lines({"#loader# ", "#app# OnSceneLoaded"}),
                  (std::vector<std::string>{"#loader# Initialized", "#app# OnSceneLoaded Loader, LoadSceneMode Single",
                                            "#loader# onUserHasAcceptedGDPR(withAdvertising: True)", "#loader# InitKvad",
                                            "#loader# openUdid = desk\xE2\x80\xA6", "#loader# Auth.OpenUdid = desk\xE2\x80\xA6",
                                            "#loader# OnAuthSuccess", "#loader# OnEsrvConnectionSuccess",
                                            "#loader# OnEsrvAuthSuccess", "#app# OnSceneLoaded Base, LoadSceneMode Single"}));
        EXPECT_EQ(rig.Installer->AppPhase().Value(), AppPhase::Base);
        EXPECT_TRUE(BaseSceneBindsItsCamera(rig));
        EXPECT_GT(rig.ContentRequests(), 0u) << "a fresh data folder downloads the content";
        EXPECT_TRUE(Has(::Platform::Publisher::PublisherSdk::Instance().Recording(), "ShowDefaultAgreement appId=0"));
        for (const auto& text : rig.Log.Texts())
            EXPECT_EQ(text.find("desktop-open-id"), std::string::npos) << "the open id is logged masked: " << text;

        // The base scene stays in step with the server: a profile push changes the profile.
        auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
        ASSERT_EQ(rig.Push(R"({"ec": "userInfo", "data": {"money": {"2": 777}}})"), 200);
        // Status 200 only says that the push was accepted; the profile changes on a later frame,
        // hence the wait.
        EXPECT_TRUE(rig.FramesUntil([&] { return user->Gold().Value() == 777; }));
        EXPECT_EQ(rig.Installer->AppPhase().Value(), AppPhase::Base);
    }
    {
        // The first client was destroyed at the end of its block, so the two share nothing but the
        // data folder.
        Client second(data);
        auto& rig = *second.Rig;
        rig.StartClient();
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase(); })) << Dump(rig);
        EXPECT_EQ(rig.ContentRequests(), 0u) << "the stored content is reused";
    }
    std::filesystem::remove_all(data);
}

// Pushes raised while the loader runs: once the store is bound (before the event server's own
// profile push) and once the event-server login is done (before the base scene).
TEST(MainRoadTest, AProfilePushDuringTheLoaderRunIsAppliedAndTheRoadGoesOn) {
    using Modules::ServerConnection::Testing::GameServer;
    using Modules::Streams::Process;
    using Modules::Streams::Core::Streams;
    Client client;
    auto& rig = *client.Rig;
    // Subscribed before StartClient, or the early process events would be missed. The two pushes
    // set different fields, so losing either one shows up as its own failed expectation.
    const auto subscription = Streams::Subscribe<Process>(ProfilerEvent::ProcessFinished, [&](Process process) {
        if (process == Process::StorageLoading)
            Streams::Raise(SyncEvent::UpdateUserInfo, GameServer::ToAmf({{"flawlessFightsCount", 4}}));
        if (process == Process::EsrvConnection)
            Streams::Raise(SyncEvent::UpdateUserInfo, GameServer::ToAmf({{"money", {{"2", 777}}}}));
    });
    rig.StartClient();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase() && Has(rig.Opened(), "Home"); })) << Dump(rig);
    auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
    EXPECT_EQ(user->FlawlessFightsCount.Value(), 4) << "applied against the bound store, kept by the login's push";
    EXPECT_EQ(user->Gold().Value(), 777) << "applied after the login's push";
    EXPECT_EQ(rig.Installer->AppPhase().Value(), AppPhase::Base);
}

// Each case: the knobs, what runs after the start, and the screen the loader ends on.
TEST(MainRoadTest, TheLoaderEndsOnTheScreenOrPopupItsServerAndSdkLeadTo) {
    // Knobs go to the server's faults, then Before runs, both ahead of StartClient. Done is polled
    // while frames run and may also act on the client, so its actions need a guard against
    // repeating. Before and Check may be empty.
    struct Case {
        std::string Name;
        std::vector<std::string> Knobs;
        std::function<void(MainRoadRig&)> Before;
        std::function<bool(MainRoadRig&)> Done;
        std::function<void(MainRoadRig&)> Check;
    };
    // Captures the pointer by value, which is fine for the string literals passed here. The list
    // of opened screens is a history: a popup that has since closed still counts.
    const auto opened = [](const char* screen) { return [screen](MainRoadRig& rig) { return Has(rig.Opened(), screen); }; };
    const auto notOnBase = [](MainRoadRig& rig) { EXPECT_FALSE(rig.OnBase()) << Dump(rig); };
    // A maintenance knob holds the window's start and end in seconds relative to the login:
    // -10,3600 is running and 600,3600 is still ahead, and both stop the client, while -3600,-10
    // is over and lets it in. For the version gate, "1.7" gives 7, which a minimum of 7 accepts;
    // "1.2.beta" gives the smallest 32-bit integer, which is below the minimum.
    const std::vector<Case> cases = {
        {"version too old", {"game.min_version=1000"}, {}, opened("NewVersion"),
         [&](MainRoadRig& rig) {
             notOnBase(rig);
             // A failed ASSERT inside this lambda leaves only the lambda, not the test.
             ASSERT_TRUE(ClickOk(ScreenType::NewVersion));
             EXPECT_EQ(::Platform::Engine::UrlHandler::Opened(), std::vector<std::string>{"https://store.invalid/cardbattler"});
         }},
        {"maintenance running", {"game.maintenance=-10,3600"}, {}, opened("TechWorks"), notOnBase},
        {"maintenance ahead", {"game.maintenance=600,3600"}, {}, opened("TechWorks"), notOnBase},
        {"a version text with no number after its last dot", {},
         [](MainRoadRig&) { ::Platform::Engine::Application::SetVersion("1.2.beta"); }, opened("NewVersion"), notOnBase},
        {"the minimum version equal to the version", {"game.min_version=7"},
         [](MainRoadRig&) { ::Platform::Engine::Application::SetVersion("1.7"); }, [](MainRoadRig& rig) { return rig.OnBase(); },
         {}},
        {"maintenance finished", {"game.maintenance=-3600,-10"}, {}, [](MainRoadRig& rig) { return rig.OnBase(); }, {}},
        {"wrong digest", {"game.bad_md5=cards"}, {}, opened("PopupNetworkError"),
         [&](MainRoadRig& rig) {
             notOnBase(rig);
             EXPECT_FALSE(rig.Prefs->HasKey("BuildTimeStamp")) << "a failed load writes no marks";
             EXPECT_FALSE(rig.Installer->HasStorageBinding());
         }},
        // With TCP refused the session falls back to long polling; both gone is no event server.
        {"no event server", {"tcp.refuse", "http.status=503"}, {}, opened("PopupNetworkError"), notOnBase},
        {"no client API", {"https.status=503"}, {}, opened("PopupNetworkError"),
         [&](MainRoadRig& rig) {
             notOnBase(rig);
             // The reload case below uses the same fault: without a bound store, the next run asks
             // for consent again.
             EXPECT_FALSE(rig.Installer->HasStorageBinding());
         }},
        {"auth refused", {"game.auth_error"}, {}, opened("PopupNetworkError"), notOnBase},
        {"consent error, then accepted", {},
         [](MainRoadRig&) { ::Platform::Publisher::PublisherSdk::Instance().Knobs.Apply("consent=error_then_accepted"); },
         [](MainRoadRig& rig) {
             // The alert stays in the opened list after it closes, so the log line of the
             // acceptance is what ends the clicking. The click's result is ignored, as the window
             // may already be gone on a later poll.
             if (Has(rig.Opened(), "PopupAlert") && !rig.Logged("#loader# onUserHasAcceptedGDPR(withAdvertising: True)"))
                 ClickOk(ScreenType::PopupAlert);
             return rig.OnBase();
         },
         [](MainRoadRig& rig) {
             EXPECT_TRUE(rig.Logged("#loader# onGDPRError"));
             EXPECT_TRUE(Has(rig.Opened(), "PopupAlert"));
             EXPECT_EQ(Agreements(), 2) << "OK shows the agreement again";
         }},
        {"consent without advertising, then the tracking dialog", {},
         [](MainRoadRig&) {
             auto& knobs = ::Platform::Publisher::PublisherSdk::Instance().Knobs;
             knobs.Apply("consent=no_ads");
             knobs.Apply("tracking=1");
         },
         [](MainRoadRig& rig) { return rig.OnBase(); },
         [](MainRoadRig& rig) {
             EXPECT_TRUE(rig.Logged("#loader# onUserHasAcceptedGDPR(withAdvertising: False)"));
             // Both searches must run over this one vector for their iterators to be comparable. A
             // dialog that was not shown yields end(), which is before nothing, so its absence
             // fails too.
             const auto& calls = ::Platform::Publisher::PublisherSdk::Instance().Recording();
             const auto tracking = std::find(calls.begin(), calls.end(), "ShowTrackingDialog");
             const auto openId = std::find(calls.begin(), calls.end(), "RequestOpenId");
             EXPECT_TRUE(tracking < openId) << "the SDK starts once the tracking dialog is done";
         }},
        {"no open id", {},
         [](MainRoadRig&) { ::Platform::Publisher::PublisherSdk::Instance().Knobs.Apply("open_id=never"); },
         [](MainRoadRig& rig) {
             // Each poll moves the rig's clock on by a second, so the 15 seconds of OpenIdTimeout
             // pass in about fifteen polls instead of a real wait.
             rig.Clock.Advance(1.0);
             return Has(rig.Opened(), "PopupNetworkError");
         },
         notOnBase},
        {"reload after a failure before any store was bound: consent again", {"https.status=503"}, {},
         [](MainRoadRig& rig) {
             // Closing the popup reloads the application. The fault stays on, so the second run
             // fails as well; the count of one "Initialized" line keeps its popup from being
             // closed and a third run from starting.
             if (rig.Lines({"#loader# Initialized"}).size() == 1 && Has(rig.Opened(), "PopupNetworkError"))
                 Modules::UI::ScreenTypeExt::Close(ScreenType::PopupNetworkError);
             return rig.Lines({"#loader# Initialized"}).size() == 2 && rig.Logged("#loader# InitKvad") &&
                    Agreements() == 2;
         },
         [](MainRoadRig& rig) { EXPECT_EQ(rig.Lines({"#loader# onUserHasAcceptedGDPR"}).size(), 2u); }},
        {"reload after a store was bound: no consent", {"tcp.refuse", "http.status=503"}, {},
         [](MainRoadRig& rig) {
             if (rig.Lines({"#loader# Initialized"}).size() == 1 && Has(rig.Opened(), "PopupNetworkError")) {
                 EXPECT_TRUE(rig.Installer->HasStorageBinding());
                 // Cleared before the popup closes, so the run that the closing starts finds the
                 // event server reachable and can get to the base scene.
                 rig.Server->Faults().Clear();
                 Modules::UI::ScreenTypeExt::Close(ScreenType::PopupNetworkError);
             }
             return rig.Lines({"#loader# Initialized"}).size() == 2 && rig.OnBase();
         },
         [](MainRoadRig& rig) {
             EXPECT_EQ(Agreements(), 1);
             EXPECT_EQ(rig.Lines({"#loader# InitKvad"}).size(), 2u) << "the reload starts with the SDK";
         }},
        {"the SDK's device facade throws", {},
         [](MainRoadRig&) { ::Platform::Publisher::PublisherSdk::Instance().Knobs.Apply("open_id=throw"); },
         opened("PopupNetworkError"), notOnBase},
        {"cached commands", {},
         [](MainRoadRig& rig) {
             // Puts a serialized command where the loader looks for cached ones, as if an earlier
             // session had left it unsent.
             Modules::ServerConnection::Commands::SetTutorialPhaseCommand phase(100);
             rig.Prefs->SetString(Loader::EsrvManager::CachedCommands, *Modules::ServerConnection::CommandBase::Serialize(phase));
         },
         [](MainRoadRig& rig) { return rig.OnBase(); },
         [](MainRoadRig& rig) {
             // Two lines are the first start and the reload after the replay. With the key
             // removed, the second run has nothing left to replay and goes on to the base scene.
             EXPECT_EQ(rig.Lines({"#loader# Initialized"}).size(), 2u) << "the replay reloads once";
             EXPECT_FALSE(rig.Prefs->HasKey(Loader::EsrvManager::CachedCommands));
         }},
    };
    for (const auto& c : cases) {
        // Every case fails on the same source lines, so the trace is what names the one at fault.
        SCOPED_TRACE(c.Name);
        // Built inside the loop, so a case's faults, preferences and recorded calls end with it.
        Client client;
        auto& rig = *client.Rig;
        for (const auto& knob : c.Knobs) rig.Server->Faults().Apply(knob);
        if (c.Before) c.Before(rig);
        rig.StartClient();
        // A case that does not reach its end stops the test here, and the cases after it do not
        // run.
        ASSERT_TRUE(rig.FramesUntil([&] { return c.Done(rig); })) << Dump(rig);
        // A few frames more: the road must not go on behind the screen it ended on.
        rig.FramesUntil([] { return false; }, std::chrono::milliseconds(300));
        // Runs after the extra frames, so notOnBase also catches a loader that moves on late.
        if (c.Check) c.Check(rig);
    }
}

// The music per app phase and the player's switches, as the audio journal heard them.
TEST(MainRoadTest, TheMusicFollowsTheAppPhaseAndTheMusicSwitchFromTheServer) {
    using Platform::Audio::AudioEntryKind;
    using Platform::Audio::AudioJournal;
    using Modules::Streams::Core::Streams;
    Client client;
    auto& rig = *client.Rig;
    rig.StartClient();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase() && Has(rig.Opened(), "Home"); })) << Dump(rig);
    // Gives the container names in the order they started, read afresh from the journal on each
    // call.
    auto starts = [] {
        std::vector<std::string> containers;
        for (const auto& e : AudioJournal::Current().Entries()) {
            if (e.Kind == AudioEntryKind::Start) containers.push_back(e.Container);
        }
        return containers;
    };
    ASSERT_TRUE(rig.FramesUntil([&] { return Has(starts(), "base_music"); }));
    // One copy is kept because each call to starts() returns a new vector, and the positions
    // compared below must come from the same one.
    auto heard = starts();
    const auto loading = std::find(heard.begin(), heard.end(), "loading_music");
    ASSERT_NE(loading, heard.end());
    EXPECT_LT(loading - heard.begin(), std::find(heard.begin(), heard.end(), "base_music") - heard.begin());

    auto& resources = ::Platform::Engine::Resources::Default();
    auto mixer = resources.Load<::Platform::Audio::AudioMixer>("sound/mixer");
    ASSERT_NE(mixer, nullptr);
    auto volume = [&](const char* name) {
        // Preset to a value that no expectation below accepts, so a lookup that writes nothing
        // makes the check fail.
        float value = 1.0f;
        mixer->GetFloat(name, value);
        return value;
    };
    EXPECT_FLOAT_EQ(volume("MusicVolume"), 0.0f);
    ASSERT_EQ(rig.Push(R"({"ec": "userInfo", "data": {"isMusicOn": 0}})"), 200);
    EXPECT_TRUE(rig.FramesUntil([&] { return volume("MusicVolume") == -80.0f; }));
    // The music switch must leave the effects' volume alone.
    EXPECT_FLOAT_EQ(volume("SfxVolume"), 0.0f);

    // A reload disposes every sound and the music starts again.
    auto base = resources.Load<ORV::Sound::SoundContainerConfig>("sound/containers/base_music");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->InstanceCount, 1);
    // Without this, the base music's start from before the reload would satisfy the wait at once.
    AudioJournal::Current().Clear();
    Streams::Raise(SyncEvent::ReloadApp);
    ASSERT_TRUE(rig.FramesUntil([&] { return Has(starts(), "base_music"); })) << Dump(rig);
    // Still 1 after the second start: the reload gave back the earlier instance, which would
    // otherwise make it 2.
    EXPECT_EQ(base->InstanceCount, 1);
}

}  // namespace
}  // namespace ORV::Project
