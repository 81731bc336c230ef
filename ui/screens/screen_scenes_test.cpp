// Whole scenes: the loader, base and battle scenes registered with the engine, each with its
// installers and a screen list of template-made windows, run headless frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/memory_storage.h"
#include "core/env/app_context.h"
#include "core/env/app_phase.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/facts/fact_kinds.h"
#include "platform/animation/animation_assets.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/promise/promise.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/time/clock.h"
#include "platform/ui/template_lint.h"
#include "platform/ui/template_loader.h"
#include "ui/screens/click_info.h"
#include "ui/screens/notification_settings.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/testing/project_controller_stand_in.h"
#include "ui/screens/testing/scene_stand_ins.h"
#include "ui/screens/ui_framework.h"
#include "ui/screens/ui_controller.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Engine::GameObject;
using Modules::Streams::Core::Streams;
using Platform::Promises::Promise;
using ST = ScreenType;

// Runs scenes without a real main loop: time moves only when a test calls Frame, so a test can
// count the frames a step takes. SetUp registers the three scenes but loads none; each test that
// needs one asks Controller for it.
class ScreenScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every UI kind, so that the lint below reads every template of every folder.
        InstallUiFramework(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        ORV::Facts::FactKinds::InstallLoaders(Resources);
        Platform::Animation::RegisterAnimationLoaders(Resources);
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
        // The first test expects the splash title to read "Loading", the phrase stored here.
        Storage->Phrases = {{"loading_title", "Loading"}, {"menu_title", "Menu"}};
        // Bound before the scenes are registered, since each registration receives this container.
        Project.BindInstance<ORV::Project::AppContext>(App);
        Project.BindInstance<NotificationSettings>(std::make_shared<NotificationSettings>());
        Project.BindInstance<ORV::Data::IStorage>(Storage);

        // Each scene's screen list is designer data under ui/scenes.
        Scene("Loader", "ui/scenes/loader_screens");
        Scene("Base", "ui/scenes/base_screens");
        Scene("Battle", "ui/scenes/battle_screens");
    }
    // Throws where a gtest ASSERT would not be enough: a fatal assertion returns only from this
    // helper, and SetUp would carry on with a null list.
    void Scene(const std::string& name, const std::string& asset) {
        auto screens = Resources.Load<ScreenInstaller>(asset);
        if (!screens) throw std::runtime_error("no screen list " + asset);
        Testing::RegisterScreenScene(Driver.Scenes(), name, Project, screens, Resources.Load<GameObject>("ui/windows/ui_canvas"));
    }
    // The clock moves first, so the frame that runs next sees the new time, a sixtieth of a second
    // later.
    void Frame() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Lists the open screens from the bottom of the stack to the top: menu, then bank, then
    // settings gives "MainMenu Bank Settings". The space is added only once there is text before
    // it. "(none)" means that no manager exists, while an empty stack gives an empty string.
    std::string StackText() const {
        std::string text;
        auto manager = UIController::Instance();
        if (!manager) return "(none)";
        for (const auto& entry : manager->UiStack()) text += (text.empty() ? "" : " ") + EnumText(entry->Screen);
        return text;
    }

    // The order of these members matters: Driver takes Clock and Controller takes the driver's
    // scenes, so each must be declared after what it uses. Destruction runs the other way round.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<ORV::Data::MemoryStorage> Storage = std::make_shared<ORV::Data::MemoryStorage>();
    Platform::DI::DiContainer Project;
    Testing::ProjectControllerStandIn Controller{Driver.Scenes()};
};

TEST_F(ScreenScenesTest, AHeadlessRunGoesFromTheSplashThroughTheBaseScreensToAnUnloadWithoutLeaks) {
    Platform::Reactive::CompositeDisposable subscriptions;
    // What a bank screen's class does with its close button.
    subscriptions.Add(Streams::Subscribe<ClickInfo>(UiEvent::ScreenButtonClick, [](const ClickInfo& click) {
        if (click.ButtonRole == ButtonRole::Close) ScreenTypeExt::Close(click.Screen);
    }));
    // Collects each opening as it is announced, to be compared with the whole sequence further
    // down.
    std::vector<std::string> opened;
    subscriptions.Add(Streams::Subscribe<UIController::ScreenOpeningInfo>(
        UiEvent::ScreenOpened, [&](const UIController::ScreenOpeningInfo& info) { opened.push_back(EnumText(info.Screen)); }));

    App->AppPhase.SetValue(ORV::Project::AppPhase::Loading);
    Controller.LoadScene("Loader");
    Frame();
    auto loader = UIController::Instance();
    ASSERT_NE(loader, nullptr);
    ScreenTypeExt::Open(ST::LoadingSplashScreen);
    auto* splash = Window::GetWindow(ST::LoadingSplashScreen);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetText(TextRole::Title)->Value(), "Loading");
    // Each scene's manager fills its cache one screen per frame, as long as its list is.
    const int loaderScreens = static_cast<int>(Resources.Load<ScreenInstaller>("ui/scenes/loader_screens")->Screens.size());
    const auto baseScreens = Resources.Load<ScreenInstaller>("ui/scenes/base_screens")->Screens.size();
    Frames(loaderScreens);
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::LoadingSplashScreen));
    EXPECT_TRUE(Controller.SceneChange().IsResolved());
    // The test has to drop its own shared pointer before the next load; otherwise the manager
    // would stay alive and the expiry check would fail whatever the scene did.
    std::weak_ptr<UIController> loaderWatch = loader;
    loader.reset();

    // The base scene: its manager preloads every screen, one per frame, while scene changes wait.
    App->AppPhase.SetValue(ORV::Project::AppPhase::Base);
    Controller.LoadScene("Base");
    Frame();
    EXPECT_TRUE(loaderWatch.expired());
    auto base = UIController::Instance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Installer().Name, "BaseScreens");
    // Still pending after the frame that loaded the scene, and resolved once one frame per row has
    // passed: 22 rows take 22 more frames.
    EXPECT_TRUE(Controller.SceneChange().IsPending());
    Frames(static_cast<int>(baseScreens));
    EXPECT_TRUE(Controller.SceneChange().IsResolved());
    EXPECT_EQ(base->Cache().size(), baseScreens);
    EXPECT_EQ(base->WindowCacheSize(), baseScreens);

    ScreenTypeExt::Open(ST::MainMenu);
    Window::GetWindow(ST::MainMenu)->GetButton(ButtonRole::Bank);
    ScreenTypeExt::Open(ST::Bank);
    ScreenTypeExt::Open(ST::Settings);
    // Checked without running a frame, because opening a screen changes the stack within the call.
    EXPECT_EQ(StackText(), "MainMenu Bank Settings");
    // Activation comes later than the stack change, so a frame has to pass before the top screen
    // is checked.
    Frame();
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::Settings));
    EXPECT_EQ(App->TopScreen.Value(), ST::Settings);
    // The clicks close from the top down, through the subscription made at the start of the test:
    // "MainMenu Bank Settings" loses Settings, then Bank.
    Window::GetWindow(ST::Settings)->GetButton(ButtonRole::Close)->Button->Click();
    Window::GetWindow(ST::Bank)->GetButton(ButtonRole::Close)->Button->Click();
    EXPECT_EQ(StackText(), "MainMenu");
    ScreenTypeExt::Open(ST::Deck);
    // The deck forwards to the view of its panel.
    Window::GetWindow(ST::Deck)->GetButton(ButtonRole::Close)->Button->Click();
    EXPECT_EQ(StackText(), "MainMenu");
    // The menu appears once although it came back to the top twice: being uncovered by a close
    // does not count as an opening.
    EXPECT_EQ(opened, (std::vector<std::string>{"LoadingSplashScreen", "MainMenu", "Bank", "Settings", "Deck"}));

    // Off to battle with the menu open: the unload closes the base stack.
    std::weak_ptr<UIController> baseWatch = base;
    base.reset();
    App->AppPhase.SetValue(ORV::Project::AppPhase::Battle);
    // Cleared so that index 0 below is the first line logged by this scene change.
    Log.Clear();
    Controller.LoadScene("Battle");
    Frame();
    EXPECT_TRUE(baseWatch.expired());
    const auto lines = Log.Texts(Platform::LogLevel::Info);
    // Only the first three lines are fixed, and more may follow. Their order shows that the base
    // manager handles its unload before the battle manager is created.
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], "#app# OnSceneUnloaded Base");
    EXPECT_EQ(lines[1], "#ui# UIController OnSceneUnloaded, installer: BaseScreens");
    EXPECT_EQ(lines[2], "#ui# UIController created, installer: BattleScreens");
    // The last activated entry outlives its scene; its windows read as gone. The activations
    // still pending from the last closes died with the scene.
    auto last = UIController::LastActivatedScreen();
    ASSERT_NE(last, nullptr);
    // Settings and not Deck: the deck was opened and closed with no frame in between, so it never
    // became the activated screen. The last activation to run was the one in the frame after
    // Settings opened.
    EXPECT_EQ(last->Screen, ST::Settings);
    // The entry still has its list, but the weak references in it now give null, because the
    // windows went with the base scene.
    EXPECT_EQ(last->Views->front().Get(), nullptr);
    Frames(2);
    EXPECT_TRUE(Controller.SceneChange().IsResolved());
    ScreenTypeExt::Open(ST::BattleHud);
    EXPECT_EQ(StackText(), "BattleHud");
    Frame();
    EXPECT_TRUE(ScreenTypeExt::IsTop(ST::BattleHud));
}

TEST_F(ScreenScenesTest, AFailedPreloadRejectsTheSceneChangeAndTheNextLoadNeverStarts) {
    auto screens = std::make_shared<ScreenInstaller>();
    screens->Name = "BrokenScreens";
    ScreenData broken;
    broken.Screen = ST::Home;
    // Adds a null reference, the same state that ResolveElements leaves for a path without a
    // window. Preloading this row must therefore fail.
    broken.Elements.emplace_back();
    screens->Screens.push_back(broken);
    // Registered directly, because this list is built in memory and has no asset path for the
    // Scene helper to load.
    Testing::RegisterScreenScene(Driver.Scenes(), "Broken", Project, screens, Resources.Load<GameObject>("ui/windows/ui_canvas"));
    std::vector<std::string> errors;
    auto subscription = Streams::Subscribe<std::string>(UiEvent::DevCriticalError, [&](const std::string& e) { errors.push_back(e); });
    Controller.LoadScene("Broken");
    // One frame is enough, since the broken row is the first and only one to preload.
    Frame();
    EXPECT_TRUE(Controller.SceneChange().IsRejected());
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("canvas: /UICanvas(Clone)"), std::string::npos) << errors[0];
    // Requested while the current change stands rejected, so this load must be rejected too. The
    // two frames give a wrongly started load time to replace the active scene, which has to remain
    // "Broken".
    auto next = Controller.LoadScene("Loader");
    Frames(2);
    EXPECT_TRUE(next.IsRejected());
    EXPECT_EQ(Driver.Scenes().ActiveScene().Name(), "Broken");
    // Both promises are rejected by now, and the empty handlers take their exceptions.
    next.Catch([](const std::exception_ptr&) {});
    Controller.SceneChange().Catch([](const std::exception_ptr&) {});
}

// Every template under assets/ui loads with the screens' kinds, and every view's records point
// at their widgets. The battle's windows are of the battle client's kinds; it lints them.
TEST_F(ScreenScenesTest, EveryWindowTemplateLoadsAndBindsWhole) {
    // Compared with an empty list and not just tested for emptiness, so that a failure prints the
    // problems found.
    EXPECT_EQ(Platform::UI::LintTemplates("ui", Kinds, Resources, {"ui/windows/battle"}), std::vector<std::string>{});
    for (const auto& window : Resources.LoadAll<GameObject>("ui/windows")) {
        // Stops the test, because the lines below dereference the window. The record checks use
        // EXPECT instead, so that one run reports every broken record, with the window's name from
        // where.
        ASSERT_NE(window, nullptr);
        const std::string where = window->Name();
        for (auto* view : window->GetComponentsInChildren<ReferenceView>(true)) {
            for (const auto& r : view->Buttons) EXPECT_TRUE(r.Button) << where;
            for (const auto& r : view->Texts) EXPECT_FALSE(r.IsEmpty()) << where;
            for (const auto& r : view->Images) EXPECT_TRUE(r.Image) << where;
            for (const auto& r : view->Toggles) EXPECT_TRUE(r.Toggle) << where;
        }
    }
    auto deck = Resources.Load<GameObject>("ui/windows/deck");
    ASSERT_NE(deck, nullptr);
    auto* window = deck->GetComponent<Window>();
    ASSERT_NE(window, nullptr);
    // The deck's window must refer to the view on its Panel child. The Close button that the first
    // test clicks on the deck is found through that link.
    EXPECT_EQ(window->Refs.Get(), deck->GetTransform().Find("Panel")->GetGameObject().GetComponent<ReferenceView>());
    EXPECT_TRUE(Resources.Load<GameObject>("ui/windows/bank")->GetComponent<Window>()->Fullscreen);
}

}  // namespace
}  // namespace Modules::UI
