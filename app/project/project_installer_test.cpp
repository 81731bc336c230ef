/*
 * Runs the installer's start-up, its login step and its hooks into lower layers, and checks the
 * order in which things happen. Recording services append a line to a shared journal when they are
 * made, initialized, ticked and disposed, so one comparison of string lists covers both which rows
 * were bound and in what sequence. RecordingSetup plugs such services into the installer's
 * optional hooks. The last test uses no journal: it listens on the event streams and the watch
 * list instead.
 */
#include "app/project/project_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/project/testing/project_rig.h"
#include "app/seams/watch_list.h"
#include "net/esrv/esrv_manager.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/ui_controller.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "battle/stats/metric_utils.h"
#include "core/seams/project_app_context.h"
#include "core/seams/session_view.h"
#include "core/seams/user_profile.h"
#include "data/profile/user_info.h"
#include "platform/context/client_context.h"
#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Project {
namespace {

using ::Platform::DI::DiContainer;

// A service that writes its life into a shared journal.
class Recording final : public ::Platform::DI::IInitializable,
                        public ::Platform::Engine::ITickable,
                        public ::Platform::Reactive::IDisposable {
public:
    Recording(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {
        _journal.push_back("new " + _name);
    }
    void Initialize() override { _journal.push_back("init " + _name); }
    void Tick() override { _journal.push_back("tick " + _name); }
    void Dispose() override { _journal.push_back("dispose " + _name); }

private:
    std::string _name;
    // Held by reference, since all services of a test write into one list. The vector must outlive
    // each of them, as Dispose also writes to it; the tests therefore declare it before the rig.
    std::vector<std::string>& _journal;
};

// Binds a recording eager service of its own type, so that each row keeps its place.
template <int Row>
DiContainer::Installer RecordingRow(std::string name, std::vector<std::string>& journal) {
    return [name, &journal](DiContainer& container) {
        // A local type inside a function template is a different type for each Row, so
        // RecordingRow<11> and RecordingRow<18> bind two separate services. With one common type
        // the rows would share a single binding key.
        struct Service final : ::Platform::DI::IInitializable, ::Platform::Engine::ITickable, ::Platform::Reactive::IDisposable {
            Service(std::string n, std::vector<std::string>& j) : Inner(std::move(n), j) {}
            void Initialize() override { Inner.Initialize(); }
            void Tick() override { Inner.Tick(); }
            void Dispose() override { Inner.Dispose(); }
            Recording Inner;
        };
        // The factory takes its own copy of the name because the container keeps it after this
        // installer call has returned.
        container.BindSingle<Service>([name, &journal](DiContainer&) { return std::make_shared<Service>(name, journal); },
                                      ::Platform::DI::Laziness::NonLazy);
    };
}

// The template numbers follow the installer's row comments but only keep the types apart. The
// journal's order comes from when the installer calls each hook.
ProjectSetup RecordingSetup(std::vector<std::string>& journal) {
    ProjectSetup setup;
    setup.RegisterConsoleCommands = [&journal](DiContainer&) { journal.push_back("register console commands"); };
    setup.GiveTestRunnerContainer = [&journal](DiContainer& c) {
        // StaticInit runs before the installer binds itself, so the plain text is expected. Were
        // the static set-up moved behind the profile rows, the other text would appear and the
        // journal comparison would fail.
        journal.push_back(c.HasBinding<ProjectInstaller>() ? "test runner after bindings" : "test runner");
    };
    setup.Developer.ConsoleHost = RecordingRow<11>("console host", journal);
    setup.Developer.ProfilingController = RecordingRow<18>("profiling", journal);
    setup.Developer.DebugController = RecordingRow<27>("debug", journal);
    setup.Developer.UiAutomationAgent = RecordingRow<28>("automation", journal);
    setup.MainInstaller = RecordingRow<100>("main", journal);
    return setup;
}

TEST(ProjectInstaller, BindsInTheTableOrderAndDeveloperRowsOnlyWhereTheFlavourAllows) {
    struct Case {
        const char* Name;
        bool Store;
        bool Automation;
        std::vector<std::string> Journal;
    };
    // Each journal has the two static set-up lines, then all the constructions, all the
    // initializations and one tick for each service. Three services give 2 + 3 * 3 = 11 lines;
    // automation adds a fourth and gives 14; the store flavour drops the debug row and gives 8.
    const Case cases[] = {
        {"developer flavour",
         false,
         false,
         {"register console commands", "test runner", "new console host", "new profiling", "new debug", "init console host",
          "init profiling", "init debug", "tick console host", "tick profiling", "tick debug"}},
        {"with UI automation",
         false,
         true,
         {"register console commands", "test runner", "new console host", "new profiling", "new debug", "new automation",
          "init console host", "init profiling", "init debug", "init automation", "tick console host", "tick profiling",
          "tick debug", "tick automation"}},
        {"store flavour",
         true,
         false,
         {"register console commands", "test runner", "new console host", "new profiling", "init console host",
          "init profiling", "tick console host", "tick profiling"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> journal;
        {
            // Each flavour is a process of its own.
            ::Platform::ClientContext context;
            ::Platform::ClientContext::Scope scope(context);
            // Declared after the scope, the rig is torn down first, while its own context is still
            // the current one.
            Testing::ProjectRig rig;
            rig.Start(RecordingSetup(journal), c.Store, c.Automation);
            rig.Frame();
            EXPECT_EQ(journal, c.Journal);
            // The project's own services in their rows, each once.
            auto& container = rig.Installer->Container();
            EXPECT_EQ(container.Resolve<ProjectInstaller>().get(), rig.Installer.get());
            EXPECT_EQ(container.Resolve<ProjectContainer>()->Container, &container);
            EXPECT_EQ(container.Resolve<IUserProfile>()->Id().Value(), container.Resolve<Data::UserInfo>()->Id.Value());
            // The view answers nullopt both when there is no session and when the session's
            // event-server host is empty.
            EXPECT_FALSE(container.Resolve<ISessionView>()->EventServerHost());
            EXPECT_EQ(ProjectAppContext::Get(), container.Resolve<AppContext>());
            EXPECT_EQ(rig.Installer->AppPhase().Value(), AppPhase::Loading);
            EXPECT_TRUE(Battle::Logic::MetricUtils::Seams().SendTutorialStep);
            for (const auto* scene : {"Loader", "Base", "CoreGameplay"}) EXPECT_TRUE(rig.Driver->Scenes().IsRegistered(scene)) << scene;
        }
    }
}

TEST(ProjectInstaller, EachLoginReplacesTheMainContextAndDisposesTheOldOne) {
    std::vector<std::string> journal;
    Testing::ProjectRig rig;
    rig.Start(RecordingSetup(journal), true);
    EXPECT_EQ(rig.Installer->MainContainer(), nullptr);
    // Drops the start-up lines, so that what follows shows the login step alone.
    journal.clear();
    rig.Installer->BindUserInfoDependencies();
    // BindUserInfoDependencies initializes the new container itself, so both lines are there
    // without a frame having run.
    EXPECT_EQ(journal, (std::vector<std::string>{"new main", "init main"}));
    auto* first = rig.Installer->MainContainer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), &rig.Installer->Container());
    journal.clear();
    rig.Installer->BindUserInfoDependencies();
    // The old context is disposed before the main installer runs again. If the new one were built
    // first, "new main" would precede "dispose main" and both contexts would be live for a while.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose main", "new main", "init main"}));
}

TEST(ProjectInstaller, LowerLayersReachTheShellThroughTheirSeams) {
    // The developer watch list hears the app phase; the session's waiting screen is the Waiting
    // screen; the battle's tutorial steps become the step command.
    struct Watch final : IWatchList {
        void Set(const std::string& name, const std::string& value) override { Values.push_back(name + "=" + value); }
        std::vector<std::string> Values;
    };
    auto watch = std::make_shared<Watch>();
    // Installed before the start, because the Loading phase is published during it and a later
    // watcher would miss that value.
    IWatchList::Install(watch);
    Testing::ProjectRig rig;
    rig.Start();
    EXPECT_EQ(watch->Values, std::vector<std::string>{"AppPhase=Loading"});
    IWatchList::Install(nullptr);

    std::vector<std::string> requests;
    auto opened = Modules::Streams::Core::Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
        UiEvent::OpenScreen, [&](const Modules::UI::UIController::ScreenQuery& q) {
            requests.push_back("open " + Modules::Streams::Core::EnumText(q.ScreenType));
        });
    auto closed = Modules::Streams::Core::Streams::Subscribe<Modules::UI::UIController::CloseScreenRequest>(
        UiEvent::CloseScreen, [&](const Modules::UI::UIController::CloseScreenRequest& r) {
            requests.push_back("close " + Modules::Streams::Core::EnumText(std::get<0>(r)));
        });
    const int owner = 0;
    // The same address goes to Hold and Release as the holder's identity. One hold and one release
    // reach the Open and Close callbacks set in BindProfileRows, which ask for the Waiting screen
    // through the UI streams.
    rig.Installer->Waiting().Hold(&owner);
    rig.Installer->Waiting().Release(&owner);
    EXPECT_EQ(requests, (std::vector<std::string>{"open Waiting", "close Waiting"}));

    std::vector<std::string> sent;
    auto commands = Modules::Streams::Core::Streams::Subscribe<Loader::EsrvManager::CommandPtr>(
        SyncEvent::SendEsrvCommand, [&](const Loader::EsrvManager::CommandPtr& c) { sent.push_back(c->Rc); });
    // Calls the seam as the battle code would. The installer's lambda wraps the event name in a
    // command and sends it, and the stream then carries the command, whose Rc is the command's own
    // name and not "tutorial_fight_1".
    Battle::Logic::MetricUtils::Seams().SendTutorialStep("tutorial_fight_1");
    EXPECT_EQ(sent, std::vector<std::string>{"tutorialStepComplete"});
}

}  // namespace
}  // namespace ORV::Project
