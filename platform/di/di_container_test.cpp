#include "platform/di/di_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/scene_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"

namespace Platform::DI {
namespace {

using Calls = std::vector<std::string>;

// A service that records its lifecycle.
struct Service : IInitializable, Engine::ITickable, Reactive::IDisposable {
    Service(std::string name, Calls& calls) : Name(std::move(name)), Log(calls) {}
    void Initialize() override { Log.push_back(Name + ":init"); }
    void Tick() override { Log.push_back(Name + ":tick"); }
    void Dispose() override { Log.push_back(Name + ":dispose"); }
    std::string Name;
    Calls& Log;
};
struct First : Service {
    using Service::Service;
};
struct Second : Service {
    Second(Calls& calls, std::shared_ptr<First> first) : Service("second", calls), Dependency(std::move(first)) {}
    std::shared_ptr<First> Dependency;
};

struct IClockSource {
    virtual ~IClockSource() = default;
    virtual int Now() const = 0;
};
struct FixedClock : IClockSource {
    explicit FixedClock(int now) : Value(now) {}
    int Now() const override { return Value; }
    int Value;
};

TEST(DiContainer, RunsInitializeTickDisposeInBindingOrderAndDisposesInReverse) {
    Calls calls;
    {
        DiContainer container;
        container.BindSingle<Second>(
            [&](DiContainer& c) { return std::make_shared<Second>(calls, c.Resolve<First>()); }, Laziness::NonLazy);
        container.BindSingle<First>([&](DiContainer&) { return std::make_shared<First>("first", calls); });
        container.Initialize();
        container.Tick();
        container.Dispose();
        container.Dispose();
    }
    EXPECT_EQ(calls, (Calls{"second:init", "first:init", "second:tick", "first:tick", "first:dispose",
                            "second:dispose"}));
}

TEST(DiContainer, LazySingleIsMadeOnceOnFirstResolve) {
    int made = 0;
    DiContainer container;
    container.BindSingle<FixedClock>([&](DiContainer&) {
        ++made;
        return std::make_shared<FixedClock>(5);
    });
    container.Initialize();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(container.Resolve<FixedClock>(), container.Resolve<FixedClock>());
    EXPECT_EQ(made, 1);
}

TEST(DiContainer, InterfaceBindingSharesTheSingleInstance) {
    DiContainer container;
    container.BindSingle<FixedClock>([](DiContainer&) { return std::make_shared<FixedClock>(3); });
    container.BindInterface<IClockSource, FixedClock>();
    EXPECT_EQ(container.Resolve<IClockSource>().get(), container.Resolve<FixedClock>().get());
}

TEST(DiContainer, ChildContextFallsBackToItsParentAndMayShadowIt) {
    DiContainer project;
    project.BindInstance(std::make_shared<FixedClock>(1));
    DiContainer scene(&project);
    EXPECT_EQ(scene.Resolve<FixedClock>()->Now(), 1);
    scene.BindInstance(std::make_shared<FixedClock>(2));
    EXPECT_EQ(scene.Resolve<FixedClock>()->Now(), 2);
    EXPECT_EQ(project.Resolve<FixedClock>()->Now(), 1);
}

TEST(DiContainer, RebindingReplacesTheInstanceAndDoubleBindingThrows) {
    DiContainer container;
    container.BindInstance(std::make_shared<FixedClock>(1));
    EXPECT_THROW(container.BindInstance(std::make_shared<FixedClock>(9)), std::logic_error);
    container.RebindInstance(std::make_shared<FixedClock>(2));
    EXPECT_EQ(container.Resolve<FixedClock>()->Now(), 2);
}

TEST(DiContainer, MissingAndCircularBindingsThrow) {
    struct Loop {};
    DiContainer container;
    EXPECT_THROW(container.Resolve<FixedClock>(), std::runtime_error);
    EXPECT_EQ(container.TryResolve<FixedClock>(), nullptr);
    container.BindSingle<Loop>([](DiContainer& c) { return c.Resolve<Loop>(); });
    EXPECT_THROW(container.Resolve<Loop>(), std::logic_error);
}

TEST(DiContainer, FactoryMakesANewInstanceEachTime) {
    DiContainer container;
    int next = 0;
    container.BindFactory<FixedClock>([&](DiContainer&) { return std::make_shared<FixedClock>(++next); });
    EXPECT_EQ(container.Resolve<FixedClock>()->Now(), 1);
    EXPECT_EQ(container.Resolve<FixedClock>()->Now(), 2);
}

// A view that takes its collaborator through injection and checks it has it when it awakes.
struct ClockView : Engine::ComponentOf<ClockView>, IInjectable {
    void Inject(DiContainer& container) override { Clock = container.Resolve<IClockSource>(); }
    void Awake() override { SeenAtAwake = Clock ? Clock->Now() : -1; }
    std::shared_ptr<IClockSource> Clock;
    int SeenAtAwake = 0;
};

TEST(DiContainer, InstantiatePrefabInjectsBeforeTheFirstHook) {
    ManualClock clock;
    Engine::FrameDriver driver(clock);
    DiContainer container;
    container.BindInstance<IClockSource>(std::make_shared<FixedClock>(7));
    auto prefab = Engine::GameObject::CreateTemplate("View");
    prefab->AddComponent<ClockView>();
    auto& copy = container.InstantiatePrefab(*prefab);
    EXPECT_EQ(copy.GetComponent<ClockView>()->SeenAtAwake, 7);
}

TEST(SceneContext, BuildsWithTheSceneTicksEachFrameAndDisposesOnUnload) {
    Calls calls;
    ManualClock clock;
    Engine::FrameDriver driver(clock);
    DiContainer project;
    project.BindInstance<IClockSource>(std::make_shared<FixedClock>(4));
    driver.Scenes().Register("Base", [&](Engine::Scene& scene) {
        auto& view = Engine::GameObject::Create("View", scene).AddComponent<ClockView>();
        (void)view;
        Engine::GameObject::Create("Context", scene)
            .AddComponent<SceneContext>(&project, std::vector<DiContainer::Installer>{[&](DiContainer& c) {
                c.BindSingle<First>([&](DiContainer&) { return std::make_shared<First>("scene", calls); },
                                    Laziness::NonLazy);
            }});
    });
    driver.Scenes().Register("Other", [](Engine::Scene&) {});
    driver.Scenes().LoadScene("Base");
    driver.RunFrame();
    driver.RunFrame();
    auto* view = driver.Scenes().ActiveScene().GetRootGameObjects()[0]->GetComponent<ClockView>();
    EXPECT_EQ(view->Clock->Now(), 4) << "scene objects are injected from the parent context";
    driver.Scenes().LoadScene("Other");
    driver.RunFrame();
    EXPECT_EQ(calls, (Calls{"scene:init", "scene:tick", "scene:tick", "scene:dispose"}));
}

}  // namespace
}  // namespace Platform::DI
