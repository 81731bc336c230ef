/*
 * Drives a UiToolsConfig against hand-set surroundings: a manual clock, a settable allocation
 * count, an app context whose phase the tests choose, and a console that records the lines it is
 * sent. The fixture's SetUp installs console, context and memory source through static calls, so
 * the tool reaches them without being handed them. The command and timing tests set a phase, ask
 * for a screen, then compare the recorded lines or run a frame and read the measured figures. The
 * view tests build a small canvas of windows by hand and read back the lists and facts the tool
 * takes from it.
 */
#include "ui/screens/ui_tools_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/memory_storage.h"
#include "core/env/app_context.h"
#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/seams/project_app_context.h"
#include "core/seams/recording_console.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/profiler.h"
#include "platform/engine/resources.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/binding/container_view.h"
#include "ui/binding/scroller_reference.h"
#include "ui/binding/view_window.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/ui_canvas_view.h"
#include "ui/style/safe_editor.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Modules::Streams::Core::Streams;
using ORV::Project::AppPhase;
using Lines = std::vector<std::string>;

// The tool's "MB" figures count in this unit: 5 * MiB / 2 bytes read back as "2.5 MB".
constexpr std::int64_t MiB = 1048576;

class UiToolsConfigTest : public testing::Test {
protected:
    // Must stay above Driver, whose initializer uses it, because members are built in the order of
    // declaration.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::shared_ptr<ORV::Project::AppContext> App = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<ORV::Project::RecordingConsole> Console = std::make_shared<ORV::Project::RecordingConsole>();
    std::shared_ptr<UiToolsConfig> Tools = std::make_shared<UiToolsConfig>();
    // The profiler source installed in SetUp reads this field at the time of the call, so a test
    // changes the reported memory just by assigning here.
    std::int64_t AllocatedBytes = 100 * MiB;

    void SetUp() override {
        ORV::Project::IConsole::Install(Console);
        ORV::Project::ProjectAppContext::Install(App);
        Engine::Profiler::SetTotalAllocatedMemorySource([this] { return AllocatedBytes; });
    }
    void SetPhase(AppPhase phase) { App->AppPhase.SetValue(phase); }
    // One step is 1/64 s, or 15.625 ms, which a double holds exactly, so the expected times carry
    // no rounding error. The clock moves before the frame runs, so work done in the frame sees the
    // new time.
    void Frame() {
        Clock.Advance(1.0 / 64.0);
        Driver.RunFrame();
    }
};

// Traced for the second row: in Battle the call sends "quit"; the phase goes to Loading and then
// Base, where "open Bank" follows; a second trip through Loading to Base adds nothing.
TEST_F(UiToolsConfigTest, CommandLinesPerAppPhaseInTheirOrder) {
    struct Case {
        const char* Name;
        AppPhase Start;
        bool Battle;
        Lines Right;       // sent by the call
        AppPhase Reached;  // the phase that the commands lead to, after Loading
        // The console is cleared once per case, so this list begins with what Right already holds.
        Lines After;
    };
    // Expected whenever a battle screen is asked for outside a battle, Loading included. A base
    // screen asked for while loading sends nothing and just waits for the phase.
    const std::string tutorial = "run_tutorial_fight_by_name 01_first_fight";
    const std::vector<Case> cases = {
        {"base screen in base", AppPhase::Base, false, {"open Bank"}, AppPhase::Base, {"open Bank"}},
        {"base screen in battle", AppPhase::Battle, false, {"quit"}, AppPhase::Base, {"quit", "open Bank"}},
        {"base screen while loading", AppPhase::Loading, false, {}, AppPhase::Base, {"open Bank"}},
        {"base screen before any phase", AppPhase::Unknown, false, {}, AppPhase::Base, {"open Bank"}},
        {"battle screen in battle", AppPhase::Battle, true, {"open BattleHud"}, AppPhase::Battle, {"open BattleHud"}},
        {"battle screen in base", AppPhase::Base, true, {tutorial}, AppPhase::Battle, {tutorial, "open BattleHud"}},
        {"battle screen while loading", AppPhase::Loading, true, {tutorial}, AppPhase::Battle,
         {tutorial, "open BattleHud"}},
    };
    for (const Case& c : cases) {
        Console->Lines.clear();
        // Set after the clear, so an opening left pending by an earlier case and set off by this
        // phase would show up in Right.
        SetPhase(c.Start);
        Tools->BaseScreen = ScreenType::Bank;
        Tools->BattleScreen = ScreenType::BattleHud;
        if (c.Battle) {
            Tools->OpenBattleScreen();
        } else {
            Tools->OpenBaseScreen();
        }
        EXPECT_EQ(Console->Lines, c.Right) << c.Name;
        SetPhase(AppPhase::Loading);
        SetPhase(c.Reached);
        // Only the first arrival opens.
        SetPhase(AppPhase::Loading);
        SetPhase(c.Reached);
        EXPECT_EQ(Console->Lines, c.After) << c.Name;
        EXPECT_EQ(Tools->LastSelectedScreen(), c.Battle ? ScreenType::BattleHud : ScreenType::Bank) << c.Name;
    }
}

// The fixture still holds the recording console after it is uninstalled, so the last check can
// show that no line reached it.
TEST_F(UiToolsConfigTest, WithoutConsoleOrAppContextNothingIsSentAndNothingFails) {
    ORV::Project::IConsole::Install(nullptr);
    ORV::Project::ProjectAppContext::Install({});
    Tools->RunCommandOnBase(ScreenType::Bank);
    Tools->RunCommandOnBattle(ScreenType::BattleHud);
    Tools->OpenWindow(ScreenType::Deck);
    Frame();
    // 15.625 ms reads as "15 ms": the fraction is dropped, not rounded. Nothing moves the clock
    // during the openings themselves, so one frame is the whole figure.
    EXPECT_EQ(Tools->OpenTime(), "15 ms") << "measured all the same";
    EXPECT_TRUE(Console->Lines.empty());
}

TEST_F(UiToolsConfigTest, InTheStoppedEditorCommandsGoToTheEditorsRunner) {
    Lines editor;
    auto runner = Streams::Subscribe<std::string>(EditorEvent::RunCommand,
                                                  [&](const std::string& line) { editor.push_back(line); });
    // With this set the phase plays no part: in Battle the base command goes out as "open Bank"
    // without a "quit", and the battle command still sends the tutorial line.
    Tools->EditorOutsidePlay = true;
    SetPhase(AppPhase::Battle);
    Tools->RunCommandOnBase(ScreenType::Bank);
    Tools->RunCommandOnBattle(ScreenType::BattleHud);
    Tools->RunGame();
    EXPECT_EQ(editor, (Lines{"open Bank", "run_tutorial_fight_by_name 01_first_fight", "test"}));
    EXPECT_TRUE(Console->Lines.empty());
    // RunGame was called last, yet the selection stays at the screen asked for before it.
    EXPECT_EQ(Tools->LastSelectedScreen(), ScreenType::BattleHud);
}

TEST_F(UiToolsConfigTest, OpeningsAreMeasuredOnTheNextFrameAndFirstOpeningsKept) {
    SetPhase(AppPhase::Base);
    // Each opening takes a known time and memory; the frame after it adds its 15.625 ms.
    double takes = 0.0625;
    std::int64_t grows = 5 * MiB / 2;
    bool fail = false;
    // Runs inside the command, before the measuring frame. It captures the locals by reference, so
    // assigning takes, grows or fail further down changes the next opening. The throw comes after
    // clock and memory have moved, which leaves a failing opening with figures to measure.
    Console->OnRun = [&](std::string_view) {
        Clock.Advance(takes);
        AllocatedBytes += grows;
        if (fail) throw std::runtime_error("no such screen");
    };

    EXPECT_EQ(Tools->FirstOpenTime(), "?");
    EXPECT_EQ(Tools->FirstOpenMemory(), "?");
    Tools->RunCommandOnBase(ScreenType::Bank);
    EXPECT_EQ(Tools->OpenTime(), "0 ms") << "not before the next frame";
    Frame();
    // 62.5 ms in the command plus 15.625 ms for the frame make 78.125 ms, shown without the
    // fraction.
    EXPECT_EQ(Tools->OpenTime(), "78 ms");
    EXPECT_EQ(Tools->Memory(), "2.5 MB");
    EXPECT_EQ(Tools->FirstOpenTime(), "78 ms");
    EXPECT_EQ(Tools->FirstOpenMemory(), "2.5 MB");
    Frame();
    // The second frame moved the clock by another 15.625 ms, but no opening was waiting to be
    // measured.
    EXPECT_EQ(Tools->OpenTime(), "78 ms") << "measured once";

    // Again: the first opening stays, a memory drop counts as none.
    takes = 0.015625;
    grows = -3 * MiB;
    Tools->RunCommandOnBase(ScreenType::Bank);
    Frame();
    // 15.625 ms in the command and the same again for the frame give 31.25 ms.
    EXPECT_EQ(Tools->OpenTime(), "31 ms");
    // The allocation count fell by 3 MiB; the negative difference is shown as zero.
    EXPECT_EQ(Tools->Memory(), "0.0 MB");
    EXPECT_EQ(Tools->FirstOpenTime(), "78 ms");
    EXPECT_EQ(Tools->FirstOpenMemory(), "2.5 MB");

    // A command that throws is still measured.
    fail = true;
    // Integer division gives 209715 bytes, slightly under a fifth of a MiB, which one decimal
    // shows as 0.2.
    grows = MiB / 5;
    Tools->RunCommandOnBase(ScreenType::Deck);
    Frame();
    EXPECT_EQ(Tools->OpenTime(), "31 ms");
    EXPECT_EQ(Tools->Memory(), "0.2 MB");
    // First figures belong to a screen: this is the first opening of Deck, so it gets its own 31
    // ms while the 78 ms stay with Bank.
    EXPECT_EQ(Tools->FirstOpenTime(), "31 ms");
    EXPECT_EQ(Console->Lines, (Lines{"open Bank", "open Bank", "open Deck"}));
}

TEST_F(UiToolsConfigTest, TotalAllocatedMemoryIsInMegabytes) {
    AllocatedBytes = 3 * MiB + MiB / 2;
    EXPECT_FLOAT_EQ(UiToolsConfig::TotalAllocatedMemory(), 3.5F);
    Engine::Profiler::SetTotalAllocatedMemorySource({});
    // With an empty source installed no exact figure is expected, so just the lower bound is
    // checked.
    EXPECT_GE(UiToolsConfig::TotalAllocatedMemory(), 0.0F);
}

TEST_F(UiToolsConfigTest, LanguagesStayUncachedUntilTheStoreHasSome) {
    EXPECT_EQ(Tools->Languages(), nullptr) << "no store";
    auto store = std::make_shared<ORV::Data::MemoryStorage>();
    // The store arrives through a callback: the tool raises the request with a function, and this
    // subscriber calls that function with the store. Until this line nobody answers, hence the
    // nullptr above.
    auto answer = Streams::Subscribe<SafeEditor::StorageCallback>(
        EditorEvent::GetStorage, [&](const SafeEditor::StorageCallback& give) { give(store); });
    // This empty result must not be kept, or the rows added next would stay unseen until
    // ClearCache.
    EXPECT_EQ(Tools->Languages(), nullptr) << "an empty table";
    // Key 2 goes in before key 1, so the expected "Russian", "English" shows that the titles come
    // in key order.
    store->LanguageTitleRows[2] = "English";
    store->LanguageTitleRows[1] = "Russian";
    ASSERT_NE(Tools->Languages(), nullptr);
    EXPECT_EQ(*Tools->Languages(), (Lines{"Russian", "English"}));
    store->LanguageTitleRows[3] = "German";
    EXPECT_EQ(Tools->Languages()->size(), 2U) << "cached";
    Tools->ClearCache();
    EXPECT_EQ(Tools->Languages()->size(), 3U);
}

TEST_F(UiToolsConfigTest, ScreenChoicesComeFromTheSceneInstallersByName) {
    Engine::Resources resources;
    auto base = std::make_shared<ScreenInstaller>();
    // Listed out of alphabetical order, so the sorted result below cannot come from the order of
    // insertion.
    for (ScreenType type : {ScreenType::Settings, ScreenType::Bank, ScreenType::MainMenu}) {
        ScreenData row;
        row.Screen = type;
        base->Screens.push_back(row);
    }
    resources.Add<ScreenInstaller>(std::string(UiToolsConfig::BASE_INSTALLER), base);
    // Finds the installers by name in these resources. The battle one was not added, which must
    // give an empty list, not a failure.
    Tools->OnEnable(resources);
    EXPECT_EQ(UiToolsConfig::BaseScreens(), (std::vector<ScreenType>{ScreenType::Bank, ScreenType::MainMenu,
                                                                      ScreenType::Settings}));
    EXPECT_TRUE(UiToolsConfig::BattleScreens().empty()) << "no battle installer";
}

// A window whose screen is a plain field, so that a test can put windows of several screens under
// one canvas.
class TestWindow : public Engine::ComponentOf<TestWindow, ViewWindow> {
public:
    ScreenType Type = ScreenType::Undefined;
    ScreenType GetScreenType() const override { return Type; }
};

TEST_F(UiToolsConfigTest, ViewListsOfTheOpenScreenAreCachedUntilTheNextOpening) {
    auto& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<UiCanvasView>();
    // Puts a window and a view on the same object: the window tells which screen it belongs to,
    // and the view is what the tool lists.
    auto window = [&](const char* name, ScreenType type) -> ReferenceView& {
        auto& object = Engine::GameObject::Create(name, &canvas.GetTransform());
        object.AddComponent<TestWindow>().Type = type;
        return object.AddComponent<ReferenceView>();
    };
    ReferenceView& bank = window("Bank", ScreenType::Bank);
    window("Deck", ScreenType::Deck);
    Engine::GameObject::Create("NoView", &canvas.GetTransform());
    ReferenceView& bankTabs = window("BankTabs", ScreenType::Bank);

    auto& inner = Engine::GameObject::Create("Inner", &bank.GetTransform()).AddComponent<ReferenceView>();
    const auto innerRole = static_cast<InnerRefRole>(11);
    bank.InnerRefs.push_back({innerRole, &inner});
    auto& list = Engine::GameObject::Create("List", &bank.GetTransform()).AddComponent<ContainerView>();
    auto& shown = Engine::GameObject::Create("Shown", &list.GetTransform()).AddComponent<ReferenceView>();
    // Inactive children of a container are left out of the container list, as is the record with a
    // null container added below; only "Shown" is expected.
    Engine::GameObject::Create("Hidden", &list.GetTransform()).AddComponent<ReferenceView>().GetGameObject().SetActive(false);
    const auto containerRole = static_cast<ContainerRole>(22);
    bank.Containers.push_back({containerRole, &list});
    bank.Containers.push_back({containerRole, nullptr});

    SetPhase(AppPhase::Base);
    Tools->RunCommandOnBase(ScreenType::Bank);
    const auto& views = Tools->CurrentWindow();
    // Four objects under the canvas come down to two: "Deck" belongs to another screen and
    // "NoView" has no window. The order is that of the children. The size is asserted because the
    // next lines index into the list.
    ASSERT_EQ(views.size(), 2U);
    EXPECT_EQ(views[0].Get(), &bank);
    EXPECT_EQ(views[1].Get(), &bankTabs);
    ASSERT_EQ(Tools->InnerRefs().size(), 1U);
    EXPECT_EQ(Tools->InnerRefs()[0].Role, innerRole);
    EXPECT_EQ(Tools->InnerRefs()[0].View.Get(), &inner);
    ASSERT_EQ(Tools->Containers().size(), 1U);
    EXPECT_EQ(Tools->Containers()[0].Container, containerRole);
    EXPECT_EQ(Tools->Containers()[0].View.Get(), &shown);

    window("BankExtra", ScreenType::Bank);
    EXPECT_EQ(Tools->CurrentWindow().size(), 2U) << "cached";
    // Opening the same screen again is enough to drop the cached lists, and "BankExtra" then
    // counts as the third view.
    Tools->OpenWindow(ScreenType::Bank);
    EXPECT_EQ(Tools->CurrentWindow().size(), 3U);
}

// The tool tells what the open screen shows now, hidden views included, and reads the list rows
// anew each time: a row added after a read shows at the next one.
TEST_F(UiToolsConfigTest, TheOpenScreensLiveFactsAndListRowsAreReadAnew) {
    auto& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<UiCanvasView>();
    auto& bankObject = Engine::GameObject::Create("Bank", &canvas.GetTransform());
    bankObject.AddComponent<TestWindow>().Type = ScreenType::Bank;
    ReferenceView& bank = bankObject.AddComponent<ReferenceView>();
    auto& sound = Engine::GameObject::Create("Sound", &bankObject.GetTransform());
    bank.Toggles.push_back({ToggleRole::Sound, Ref<Platform::UI::Toggle>(&sound.AddComponent<Platform::UI::Toggle>())});
    auto& energy = Engine::GameObject::Create("Energy", &bankObject.GetTransform());
    bank.Sliders.push_back({SliderRole::Energy, Ref<Platform::UI::Slider>(&energy.AddComponent<Platform::UI::Slider>())});
    bank.Sliders.back().Slider->MaxValue = 4.0f;
    bank.Sliders.back().Slider->SetValue(1.5f);
    auto& mail = Engine::GameObject::Create("Mail", &bankObject.GetTransform());
    bank.Scrollers.push_back({ScrollerRole::MailListScroller, Ref<Platform::UI::ListView>(&mail.AddComponent<Platform::UI::ListView>())});
    const auto rowRole = static_cast<ScrollerItemRole>(3);
    // The row carries an empty item view, so the facts below count 1 row but 0 cells.
    bank.Scrollers.back().Data.push_back(std::make_shared<ScrollerRow<>>(rowRole, Ref<ScrollerItemView>{}));
    auto& badge = Engine::GameObject::Create("Badge", &bankObject.GetTransform());
    // The Alpha reported for a view follows the group on its own object; "Bank" and "Hidden" have
    // none and read 1.
    badge.AddComponent<Platform::UI::CanvasGroup>().Alpha = 0.5f;
    badge.AddComponent<ReferenceView>().LastState = StateRole::Active;
    auto& hidden = Engine::GameObject::Create("Hidden", &bankObject.GetTransform());
    hidden.AddComponent<ReferenceView>();
    hidden.SetActive(false);

    SetPhase(AppPhase::Base);
    Tools->RunCommandOnBase(ScreenType::Bank);
    // A part for which a view has nothing is left out of its line: "Badge" shows a state but no
    // lists, toggles or sliders.
    EXPECT_EQ(Tools->LiveFacts(),
              (Lines{"View: \"Bank\", Visible: yes, Alpha: 1, Lists: MailListScroller 1 rows 0 cells, Toggles: Sound off, "
                     "Sliders: Energy 1.5 in [0, 4]",
                     "View: \"Badge\", Visible: yes, Alpha: 0.5, State: Active",
                     "View: \"Hidden\", Visible: no, Alpha: 1"}));
    ASSERT_EQ(Tools->ScrollerItemRefs().size(), 1U);
    EXPECT_EQ(Tools->ScrollerItemRefs()[0].Role, rowRole);

    // No opening happens between this change and the reads below, so a cached answer would still
    // say "Sound off" and give one row.
    bank.Toggles.back().Toggle->SetIsOn(true);
    bank.Scrollers.back().Data.push_back(std::make_shared<ScrollerRow<>>(rowRole, Ref<ScrollerItemView>{}));
    EXPECT_EQ(Tools->ScrollerItemRefs().size(), 2U) << "rows are read anew, not cached";
    EXPECT_NE(Tools->LiveFacts().front().find("Toggles: Sound on"), std::string::npos);
}

}  // namespace
}  // namespace Modules::UI
