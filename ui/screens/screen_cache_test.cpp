// The window cache and the preloading routine, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "core/env/app_phase.h"
#include "platform/engine/game_object.h"
#include "platform/promise/promise.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/testing/screen_fixture.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {
namespace {

using Platform::Promises::Promise;
using Testing::RecordingWindow;
using ST = ScreenType;

// Records what the preloading routine tells the rest of the program: the promises that hold back
// scene changes, the critical error texts and the switches of the preloading flag. Tests step the
// routine with Frame and compare these records with the cache.
class ScreenCacheTest : public Testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The subscriptions come after the base SetUp, whose App they use, and before any test
        // calls Start, because the first promise is sent while Start is still running.
        Subscriptions.Add(Streams::Subscribe<Promise<>>(UiEvent::DelaySceneChanging,
                                                        [this](const Promise<>& p) { Delays.push_back(p); }));
        Subscriptions.Add(Streams::Subscribe<std::string>(UiEvent::DevCriticalError,
                                                          [this](const std::string& text) { Errors.push_back(text); }));
        Subscriptions.Add(App->IsUiPreloading.Subscribe([this](const bool& on) { Preloading.push_back(on); }));
        // Discards anything delivered during subscribing, so the list holds just the changes a
        // test causes.
        Preloading.clear();
    }
    // Frames until the scene-change promise settles (it must within `limit`).
    int FramesUntilSettled(int limit = 20) {
        // Gives 0 when the promise has already settled and the limit when it never does, so a
        // routine that hangs shows up as a wrong count instead of an endless loop. at(0) throws if
        // no promise was sent.
        int frames = 0;
        while (Delays.at(0).IsPending() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> CachedTypes() const {
        // Lists the screen types that have an entry in the cache. Windows are counted separately
        // through WindowCacheSize, and the two differ when types share a template or a type fails
        // halfway.
        std::vector<std::string> types;
        for (const auto& [type, list] : Manager->Cache()) types.push_back(EnumText(type));
        return types;
    }
    std::vector<std::string> FillCacheLines() const {
        std::vector<std::string> lines;
        for (const auto& text : Log.Texts(Platform::LogLevel::Info)) {
            // rfind from position 0 can match just at the start, so it serves as a prefix test.
            if (text.rfind("#ui# fill cache ", 0) == 0 || text.rfind("Screens instantiate", 0) == 0) lines.push_back(text);
        }
        return lines;
    }

    std::vector<Promise<>> Delays;
    std::vector<std::string> Errors;
    std::vector<bool> Preloading;
};

TEST_F(ScreenCacheTest, PreloadingInstantiatesOneScreenPerFrameAndHoldsSceneChangesMeanwhile) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    AddScreen(ST::Bank);
    // With false the routine runs, and its first step happens inside Start: Home is cached before
    // the first Frame.
    Start(false);
    ASSERT_EQ(Delays.size(), 1U);
    EXPECT_EQ(CachedTypes(), std::vector<std::string>{"Home"});
    Frame();
    EXPECT_EQ(CachedTypes(), (std::vector<std::string>{"Home", "Deck"}));
    EXPECT_TRUE(Delays[0].IsPending());
    // Of these two frames the first makes Bank and the second lets the routine finish. With the
    // Frame above that is three frames for three screens.
    EXPECT_EQ(FramesUntilSettled(), 2);
    EXPECT_TRUE(Delays[0].IsResolved());
    EXPECT_EQ(Manager->Cache().size(), 3U);
    // Made inactive, under the canvas, not opened.
    EXPECT_FALSE(Instance(ST::Bank).GetGameObject().ActiveSelf());
    EXPECT_EQ(Instance(ST::Bank).GetTransform().Parent(), &CanvasObject->GetTransform());
    EXPECT_EQ(Instance(ST::Bank).Opens, 0);
    // The flag goes on and off once per screen made, so three screens leave three pairs.
    EXPECT_EQ(Preloading, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(FillCacheLines(),
              (std::vector<std::string>{"#ui# fill cache started, installer: TestScreens, canvas: /Canvas, Time: 0",
                                        "#ui# fill cache finished, installer: TestScreens, canvas: /Canvas, Time: 0.05",
                                        // Equal times keep the order of the types' values.
                                        "Screens instantiate times\n"
                                        "Bank                                     0.00 ms\n"
                                        "Home                                     0.00 ms\n"
                                        "Deck                                     0.00 ms\n"}));
}

TEST_F(ScreenCacheTest, LazyLoadingRunsNoRoutineAndInstantiatesOnTheFirstOpen) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    Start(true);
    Frame();
    // No promise was sent, so under lazy loading nothing holds back a scene change.
    EXPECT_TRUE(Delays.empty());
    EXPECT_TRUE(Manager->Cache().empty());
    UIController::OpenScreen(ST::Deck);
    EXPECT_EQ(CachedTypes(), std::vector<std::string>{"Deck"});
    // Making a window on demand does not raise the preloading flag, which belongs to the routine.
    EXPECT_TRUE(Preloading.empty());
    UIController::CloseScreen(ST::Deck);
    UIController::OpenScreen(ST::Deck);
    // The second open takes the cached window; a new instance would make this 2.
    EXPECT_EQ(Manager->WindowCacheSize(), 1U);
}

TEST_F(ScreenCacheTest, TwoTypesThatNameOneTemplateShareOneInstance) {
    auto shared = Template("Tabs");
    AddScreen(ST::Home, {shared, Template("Home")});
    AddScreen(ST::Deck, {shared});
    Start(true);
    UIController::OpenScreen(ST::Home);
    UIController::OpenScreen(ST::Deck);
    // Three elements are listed, but two of them name the same template, so there are two windows:
    // Tabs and Home. Both opens reach the shared one, hence the count of 2 below.
    EXPECT_EQ(Manager->WindowCacheSize(), 2U);
    EXPECT_EQ(&Instance(ST::Home, 0), &Instance(ST::Deck, 0));
    EXPECT_EQ(Instance(ST::Deck).Opens, 2);
}

TEST_F(ScreenCacheTest, AFailureOnTheThirdScreenRejectsTheDelayAndLeavesTheRestToTheLazyPath) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    auto shop = Template("Shop");
    // The first element is sound and the second is an empty reference, so the type fails after one
    // of its windows has already been made.
    AddScreen(ST::Bank, {shop, Ref<Window>()});
    AddScreen(ST::Settings);
    Start(false);
    // Start makes Home, the first frame Deck, and the second frame reaches Bank and fails there.
    EXPECT_EQ(FramesUntilSettled(), 2);
    EXPECT_TRUE(Delays[0].IsRejected());
    EXPECT_EQ(CachedTypes(), (std::vector<std::string>{"Home", "Deck"}));
    EXPECT_FALSE(App->IsUiPreloading.Value());
    EXPECT_EQ(Errors, std::vector<std::string>{"#ui# Exception while AddToCache! \nScreen: Bank, \ninstaller: TestScreens, "
                                               "\ncanvas: /Canvas, \nException: #ui# Screen Bank has an element without "
                                               "a window template"});
    // The instance made for the failing type stays and is reused.
    EXPECT_EQ(Manager->WindowCacheSize(), 3U);
    // Two more frames show that the routine has ended: Settings, next in the list, is still not
    // cached.
    Frame();
    Frame();
    EXPECT_EQ(Manager->Cache().count(ST::Settings), 0U);
    UIController::OpenScreen(ST::Settings);
    EXPECT_EQ(StackText(), "Settings");
    EXPECT_THROW(UIController::OpenScreen(ST::Bank), std::runtime_error);
    // Home, Deck, Shop and now Settings. The failed open of Bank reused Shop and added nothing.
    EXPECT_EQ(Manager->WindowCacheSize(), 4U);
    Delays[0].Catch([](const std::exception_ptr&) {});
}

TEST_F(ScreenCacheTest, AnOpenOfATypeNotReachedYetInstantiatesItAndTheRoutineOnlyWaitsItsFrame) {
    AddScreen(ST::Home);
    AddScreen(ST::Deck);
    AddScreen(ST::Bank);
    Start(false);
    UIController::OpenScreen(ST::Bank);
    // Opening Bank early does not shorten the routine: it takes the same three frames as when it
    // makes all three screens itself.
    EXPECT_EQ(FramesUntilSettled(), 3);
    EXPECT_EQ(Manager->WindowCacheSize(), 3U);
    EXPECT_EQ(StackText(), "Bank");
}

TEST_F(ScreenCacheTest, InTheBattlePhaseTheSplashPassPreOpensTheMarkedDeckAndBankBehindTheSplash) {
    struct Case {
        const char* Name;
        std::vector<ST> Marked;
        std::string Journal;
        int Frames;
    };
    // The four screens take four frames, and in these rows a marked screen adds one more: 5 with
    // Deck, 7 with three marked. In the first journal the splash is opened again after Deck and
    // after Bank, so it ends up on top of what was pre-opened; at the end the two screens close
    // first and the splash last.
    const std::vector<Case> cases = {
        {"splash, deck and bank marked",
         {ST::LoadingSplashScreen, ST::Deck, ST::Bank},
         "open Deck, open LoadingSplashScreen, close LoadingSplashScreen, open Bank, open LoadingSplashScreen, "
         "close Deck, close Bank, close LoadingSplashScreen",
         7},
        // The first step runs before the manager listens: that pre-opening reaches nobody.
        {"deck marked first", {ST::Deck}, "", 5},
        {"nothing marked", {}, "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        // The list outlives a case, so it is emptied here; otherwise Delays.at(0) would still be
        // the previous case's settled promise.
        Delays.clear();
        for (ST type : {ST::LoadingSplashScreen, ST::Home, ST::Deck, ST::Bank}) {
            AddScreen(type).PreloadUnderSplash = std::find(c.Marked.begin(), c.Marked.end(), type) != c.Marked.end();
        }
        // With Deck marked first, it must come first in the list.
        if (c.Marked.size() == 1) std::swap(Installer->Screens[0], Installer->Screens[2]);
        App->AppPhase.SetValue(ORV::Project::AppPhase::Battle);
        Log.Clear();
        Start(false);
        EXPECT_EQ(FramesUntilSettled(), c.Frames);
        EXPECT_TRUE(Delays.at(0).IsResolved());
        EXPECT_EQ(Joined(Journal), c.Journal);
        // Whatever was pre-opened has to be closed again by the time the promise settles.
        EXPECT_EQ(StackText(), "");
        const auto lines = FillCacheLines();
        ASSERT_GE(lines.size(), 3U);
        // Compares the first 29 characters, up to "heav", so the variable rest of the message does
        // not matter.
        EXPECT_EQ(lines[1].substr(0, 29), "#ui# fill cache finished heav");
    }
}

TEST_F(ScreenCacheTest, AScreenPreOpenedBehindTheSplashThatThrowsStillSettlesTheDelay) {
    AddScreen(ST::LoadingSplashScreen).PreloadUnderSplash = true;
    AddScreen(ST::Deck).PreloadUnderSplash = true;
    // Deck was added last, so back() is its template. The hook is set before Start, ahead of the
    // instance being made.
    Templates.back()->GetComponent<RecordingWindow>()->OpenHook = [](RecordingWindow&, const std::any&) {
        throw std::runtime_error("no cards");
    };
    App->AppPhase.SetValue(ORV::Project::AppPhase::Battle);
    Start(false);
    // Start deals with the splash, and the first frame reaches Deck, whose open throws. The
    // promise must still settle and the flag must drop, or scene changes would stay blocked.
    EXPECT_EQ(FramesUntilSettled(), 1);
    EXPECT_TRUE(Delays[0].IsRejected());
    EXPECT_FALSE(App->IsUiPreloading.Value());
    Delays[0].Catch([](const std::exception_ptr&) {});
}

TEST_F(ScreenCacheTest, OutsideTheBattlePhaseTheFirstStepClosesTheSplashOfAManagerAlreadyListening) {
    // The loader scene's manager still shows its splash.
    AddScreen(ST::LoadingSplashScreen);
    // Lazy, so this manager runs no routine of its own and the splash is closed by nothing but the
    // second manager's first step.
    Start(true);
    UIController::OpenScreen(ST::LoadingSplashScreen);
    auto loader = Manager;

    auto& baseCanvas = GameObject::Create("BaseCanvas");
    baseCanvas.AddComponent<Platform::UI::Canvas>();
    auto baseScreens = std::make_shared<ScreenInstaller>();
    baseScreens->Name = "BaseScreens";
    ScreenData row;
    row.Screen = ST::LoadingSplashScreen;
    row.Elements = {Template("BaseSplash")};
    baseScreens->Screens.push_back(row);
    Platform::DI::DiContainer baseContainer;
    // These pointers share ownership of baseScreens while pointing at its members, so the
    // installer stays alive as long as the manager holds any of them.
    auto base = UIController::Create(Ref<Platform::UI::Canvas>(baseCanvas.GetComponent<Platform::UI::Canvas>()),
                                     std::shared_ptr<std::vector<ScreenData>>(baseScreens, &baseScreens->Screens),
                                     baseContainer, Settings, App,
                                     std::shared_ptr<UiConfig>(baseScreens, &baseScreens->UiConfig), baseScreens);
    base->Initialize();
    // StackText looks at the first manager: its splash was closed during Initialize, before any
    // frame ran.
    EXPECT_EQ(StackText(), "");
    EXPECT_TRUE(base->UiStack().empty());
    EXPECT_EQ(UIController::Instance(), base);
    base.reset();
}

TEST_F(ScreenCacheTest, TheSceneGoingMidPreloadEndsTheRoutineAndLetsSceneChangesGoOn) {
    struct Case {
        const char* Name;
        bool DestroyCanvas;
        bool DropManager;
    };
    const std::vector<Case> cases = {
        {"canvas destroyed", true, false},
        {"manager destroyed", false, true},
        {"scene unloaded: both", true, true},
    };
    Ref<GameObject> canvas(CanvasObject);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Delays.clear();
        // The reference tests false once its object is destroyed. The case that drops just the
        // manager leaves its canvas alive, and it is removed here before the next one is made.
        if (canvas) Platform::Engine::DestroyImmediate(canvas.Get());
        CanvasObject = &GameObject::Create("Canvas");
        canvas = Ref<GameObject>(CanvasObject);
        CanvasObject->AddComponent<Platform::UI::Canvas>();
        for (ST type : {ST::Home, ST::Deck, ST::Bank}) AddScreen(type);
        Start(false);
        // One frame after Start, Home and Deck are made and Bank is still to come, so the scene
        // goes away in the middle of the work.
        Frame();
        if (c.DestroyCanvas) Platform::Engine::DestroyImmediate(CanvasObject);
        if (c.DropManager) Manager.reset();
        EXPECT_EQ(FramesUntilSettled(), 1);
        // Losing the scene counts as an end and not as a failure: the promise is resolved, so a
        // waiting scene change goes ahead.
        EXPECT_TRUE(Delays[0].IsResolved());
        Frame();
        if (Manager) {
            // Still Home and Deck after the extra frame: the routine did not go on to Bank once
            // the canvas was gone.
            EXPECT_EQ(Manager->Cache().size(), 2U);
        }
    }
}

}  // namespace
}  // namespace Modules::UI
