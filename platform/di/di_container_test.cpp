/*
 * Exercises the container and the scene context through small services that write what happens to
 * them into a shared list of strings, so one comparison checks order, count and absence of calls
 * together. Factories capture that list by reference, and it is declared before the container,
 * because locals are destroyed in reverse and teardown still writes to it. Where destruction
 * itself is under test, the container lives in an inner scope and the comparison follows it. The
 * scene tests drive the same services through a frame driver instead of calling the container
 * directly.
 */
#include "platform/di/di_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/scene_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"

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
    // A reference, so the services of one test append to the same list and their interleaving
    // shows. The list must outlive them, since Dispose writes to it.
    Calls& Log;
};
// Adds only a distinct type: bindings are looked up by type, and this leaves Service free to be
// bound as the interface of First.
struct First : Service {
    using Service::Service;
};
struct Second : Service {
    // Taking First as an argument forces a factory to resolve it before Second can be made.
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

// Second is bound first, but its factory resolves First, so First is finished earlier. The
// expected calls still follow binding order, which shows that the order of making does not decide
// it. First is lazy, yet it is initialised and ticked because making Second has already made it.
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
        // Neither this second call nor the container's destruction adds to the expected list: each
        // service is disposed once.
        container.Dispose();
    }
    EXPECT_EQ(calls, (Calls{"second:init", "first:init", "second:tick", "first:tick", "first:dispose",
                            "second:dispose"}));
}

// A service that reaches the one it was made on from its destructor, as a controller that
// unhooks itself from a manager it holds by reference does.
template <int N>
struct Layer {
    explicit Layer(std::vector<std::string>& log, Layer<N - 1>* below = nullptr) : Log(log), Below(below) {}
    // Calls through Below, a pointer that owns nothing, so a layer must be freed before the one it
    // stands on. Layer 2 above layer 1 writes "free 2 over 1".
    ~Layer() { Log.push_back("free " + std::to_string(N) + (Below != nullptr ? " over " + Below->Name() : "")); }
    std::string Name() const { return std::to_string(N); }
    std::vector<std::string>& Log;
    Layer<N - 1>* Below;
};
// Ends the chain of N - 1: the bottom layer has no Below and takes only the log.
template <>
struct Layer<0> {
    explicit Layer(std::vector<std::string>& log) : Log(log) {}
    ~Layer() { Log.push_back("free 0"); }
    std::string Name() const { return "0"; }
    std::vector<std::string>& Log;
};

// Initialize makes layer 3, the one non-lazy binding, whose factory resolves 2, which resolves 1,
// which resolves 0. The instances are therefore finished as 0, 1, 2, 3 and must be freed as 3, 2,
// 1, 0. Reversing the binding order instead would free 0 first and leave layer 1 calling into a
// destroyed object.
TEST(DiContainer, ServicesAreFreedNewestFirstWhateverTheirBindingOrder) {
    std::vector<std::string> log;
    {
        DiContainer container;
        // Bound top first, made bottom first: the top's factory resolves what it stands on.
        container.BindSingle<Layer<3>>([&log](DiContainer& c) { return std::make_shared<Layer<3>>(log, c.Resolve<Layer<2>>().get()); },
                                       Laziness::NonLazy);
        // The shared_ptr that Resolve returns ends with this expression and only the raw pointer
        // is kept, so layer 2 does not keep layer 1 alive; the container's order of release has
        // to.
        container.BindSingle<Layer<2>>([&log](DiContainer& c) { return std::make_shared<Layer<2>>(log, c.Resolve<Layer<1>>().get()); });
        container.BindSingle<Layer<1>>([&log](DiContainer& c) { return std::make_shared<Layer<1>>(log, c.Resolve<Layer<0>>().get()); });
        container.BindSingle<Layer<0>>([&log](DiContainer&) { return std::make_shared<Layer<0>>(log); });
        container.Initialize();
        // Nothing has been freed yet, although the factories kept no shared_ptr: the container
        // holds what it made.
        EXPECT_EQ(log, std::vector<std::string>{});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free 3 over 2", "free 2 over 1", "free 1 over 0", "free 0"}));

    // A replaced or unbound instance is let go at once, not kept to the end.
    DiContainer container;
    auto first = std::make_shared<std::string>("first");
    std::weak_ptr<std::string> watched = first;
    // Moved in, so the test is left with a weak pointer and its expiry depends on the container
    // alone.
    container.BindInstance<std::string>(std::move(first));
    container.Initialize();
    container.RebindInstance<std::string>(std::make_shared<std::string>("second"));
    EXPECT_TRUE(watched.expired());
    // The shared_ptr from Resolve is a temporary that ends with this statement, so it cannot delay
    // the expiry checked below.
    std::weak_ptr<std::string> second = container.Resolve<std::string>();
    container.Unbind<std::string>();
    EXPECT_TRUE(second.expired());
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
    // Compares the two pointers, not the clock values. Both calls must give one object, and the
    // counter goes from 0 to 1 rather than to 2.
    EXPECT_EQ(container.Resolve<FixedClock>(), container.Resolve<FixedClock>());
    EXPECT_EQ(made, 1);
}

TEST(DiContainer, InterfaceBindingSharesTheSingleInstance) {
    DiContainer container;
    container.BindSingle<FixedClock>([](DiContainer&) { return std::make_shared<FixedClock>(3); });
    container.BindInterface<IClockSource, FixedClock>();
    // The FixedClock pointer converts to the interface type before the comparison, so this tests
    // identity; a second clock that also answers 3 would fail.
    EXPECT_EQ(container.Resolve<IClockSource>().get(), container.Resolve<FixedClock>().get());
}

TEST(DiContainer, ChildContextFallsBackToItsParentAndMayShadowIt) {
    DiContainer project;
    project.BindInstance(std::make_shared<FixedClock>(1));
    // Declared after the context it points to, so it is destroyed first.
    DiContainer scene(&project);
    EXPECT_EQ(scene.Resolve<FixedClock>()->Now(), 1);
    scene.BindInstance(std::make_shared<FixedClock>(2));
    EXPECT_EQ(scene.Resolve<FixedClock>()->Now(), 2);
    // Binding 2 in the scene hides the project's 1 for the scene only; the parent's own answer is
    // unchanged.
    EXPECT_EQ(project.Resolve<FixedClock>()->Now(), 1);
}

TEST(DiContainer, RebindingReplacesTheInstanceAndDoubleBindingThrows) {
    DiContainer container;
    container.BindInstance(std::make_shared<FixedClock>(1));
    // Binding a type again in the same context is refused; replacing it takes the separate rebind
    // call below.
    EXPECT_THROW(container.BindInstance(std::make_shared<FixedClock>(9)), std::logic_error);
    container.RebindInstance(std::make_shared<FixedClock>(2));
    EXPECT_EQ(container.Resolve<FixedClock>()->Now(), 2);
}

TEST(DiContainer, MissingAndCircularBindingsThrow) {
    struct Loop {};
    DiContainer container;
    EXPECT_THROW(container.Resolve<FixedClock>(), std::runtime_error);
    EXPECT_EQ(container.TryResolve<FixedClock>(), nullptr);
    // The factory asks for the very type it is making, which is the shortest possible cycle. It
    // has to end in an exception rather than in endless recursion.
    container.BindSingle<Loop>([](DiContainer& c) { return c.Resolve<Loop>(); });
    EXPECT_THROW(container.Resolve<Loop>(), std::logic_error);
}

TEST(DiContainer, FactoryMakesANewInstanceEachTime) {
    DiContainer container;
    int next = 0;
    container.BindFactory<FixedClock>([&](DiContainer&) { return std::make_shared<FixedClock>(++next); });
    // The counter rises with each factory run, so the answers are 1 and then 2; a single binding
    // would answer 1 both times.
    EXPECT_EQ(container.Resolve<FixedClock>()->Now(), 1);
    EXPECT_EQ(container.Resolve<FixedClock>()->Now(), 2);
}

// Records its per-frame calls and its disposal, and throws from the one it is told to fail in.
struct Fragile : Engine::ITickable, ILateTickable, Reactive::IDisposable {
    Fragile(std::string name, std::string failIn, bool standard, Calls& calls)
        : Name(std::move(name)), FailIn(std::move(failIn)), Standard(standard), Log(calls) {}
    void Tick() override { Record("tick"); }
    void LateTick() override { Record("late"); }
    void Dispose() override { Record("dispose"); }
    void Record(const std::string& call) {
        // Logged before the throw, so a failing call still appears in the list.
        Log.push_back(Name + ":" + call);
        if (call != FailIn) return;
        if (Standard) throw std::runtime_error(Name + " broke");
        // An int does not derive from std::exception and carries no message, which gives the
        // "unknown exception" case.
        throw 42;
    }
    std::string Name;
    std::string FailIn;
    bool Standard;
    Calls& Log;
};
// Three types with the same behaviour, because a type can be bound only once in a context. The
// first and last are bound on either side of Broken, so the test sees whether a failure stops the
// calls that follow it.
struct Before : Fragile {
    using Fragile::Fragile;
};
struct Broken : Fragile {
    using Fragile::Fragile;
};
struct After : Fragile {
    using Fragile::Fragile;
};

TEST(DiContainer, AServiceThatThrowsIsLoggedByItsTypeAndTheOthersStillRun) {
    struct Case {
        std::string FailIn;
        bool Standard;
        std::string Logged;
    };
    const Case cases[] = {
        {"tick", true, "Exception in Tick of Platform::DI::(anonymous namespace)::Broken: broken broke"},
        {"late", true, "Exception in LateTick of Platform::DI::(anonymous namespace)::Broken: broken broke"},
        // Thrown while the container is destroyed: logged, never out of the destructor.
        {"dispose", true, "Exception in Dispose of Platform::DI::(anonymous namespace)::Broken: broken broke"},
        {"tick", false, "Exception in Tick of Platform::DI::(anonymous namespace)::Broken: unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Logged);
        // The list and the log capture are declared outside the container's scope, because the
        // dispose calls, and in one case the failure, come from its destruction.
        Calls calls;
        LogCapture capture;
        {
            DiContainer container;
            container.BindSingle<Before>(
                [&](DiContainer&) { return std::make_shared<Before>("before", "", true, calls); }, Laziness::NonLazy);
            // Bound through its interface: the log names the instance's own type.
            container.BindSingle<Engine::ITickable>(
                [&](DiContainer&) { return std::make_shared<Broken>("broken", c.FailIn, c.Standard, calls); },
                Laziness::NonLazy);
            container.BindSingle<After>([&](DiContainer&) { return std::make_shared<After>("after", "", true, calls); },
                                        Laziness::NonLazy);
            container.Initialize();
            container.Tick();
            container.LateTick();
        }
        // One list serves all the cases: the failing call is recorded before it throws, and a
        // service that failed in Tick still gets its LateTick and Dispose.
        EXPECT_EQ(calls, (Calls{"before:tick", "broken:tick", "after:tick", "before:late", "broken:late", "after:late",
                                "after:dispose", "broken:dispose", "before:dispose"}));
        // The whole log is compared, so the failure must be reported exactly once and nothing else
        // may be logged.
        EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Exception, c.Logged}}));
    }
}

TEST(DiContainer, RebindStopsAndDisposesTheOldInstanceBeforeMakingTheNewOne) {
    Calls calls;
    DiContainer container;
    container.BindSingle<First>([&](DiContainer&) { return std::make_shared<First>("old", calls); }, Laziness::NonLazy);
    container.BindInterface<Service, First>();
    container.Initialize();
    container.Tick();
    EXPECT_EQ(container.Resolve<Service>()->Name, "old");
    // Rebound after Initialize, and the test does not call that again, so the replacement has to
    // be initialised as part of the running container before its first tick.
    container.RebindSingle<First>(
        [&](DiContainer&) {
            // Marks the moment the factory runs, which lets the list prove that "old:dispose"
            // comes before it.
            calls.push_back("make new");
            return std::make_shared<First>("new", calls);
        },
        Laziness::NonLazy);
    container.Tick();
    EXPECT_EQ(container.Resolve<Service>()->Name, "new") << "the interface follows the rebinding";
    container.Dispose();
    EXPECT_EQ(calls, (Calls{"old:init", "old:tick", "old:dispose", "make new", "new:init", "new:tick", "new:dispose"}));
}

// Rebinds its own type from its Tick, the last reference to it being the container's.
struct SelfReplacing : Service {
    SelfReplacing(std::string name, Calls& calls, DiContainer& container)
        : Service(std::move(name), calls), Container(container) {}
    void Tick() override {
        Service::Tick();
        // The replacement is named "new" and stops here; without this check each tick would rebind
        // again.
        if (Name != "old") return;
        // Local references to the list and the container, taken because the rebind may free this
        // object while its Tick is still running. The factory captures these instead of this, and
        // no member may be touched after the call.
        Calls& log = Log;
        DiContainer& container = Container;
        container.RebindSingle<SelfReplacing>(
            [&log, &container](DiContainer&) { return std::make_shared<SelfReplacing>("new", log, container); },
            Laziness::NonLazy);
    }
    DiContainer& Container;
};

TEST(DiContainer, AServiceRebindingItselfMidTickLeavesEveryOtherServiceTickedOnce) {
    Calls calls;
    DiContainer container;
    container.BindSingle<First>([&](DiContainer&) { return std::make_shared<First>("a", calls); }, Laziness::NonLazy);
    container.BindSingle<SelfReplacing>(
        [&](DiContainer& c) { return std::make_shared<SelfReplacing>("old", calls, c); }, Laziness::NonLazy);
    container.BindSingle<Second>([&](DiContainer& c) { return std::make_shared<Second>(calls, c.Resolve<First>()); },
                                 Laziness::NonLazy);
    container.Initialize();
    // Drops the init entries, so the expected list covers just the two ticks.
    calls.clear();
    container.Tick();
    container.Tick();
    // In the first tick the replacement is initialised but not yet ticked, and "second", bound
    // after it, is neither skipped nor ticked twice. In the second tick "new" runs in the old
    // one's place, between "a" and "second".
    EXPECT_EQ(calls, (Calls{"a:tick", "old:tick", "old:dispose", "new:init", "second:tick", "a:tick", "new:tick",
                            "second:tick"}));
}

// At namespace scope, unlike the local Loop above, so its qualified name is the plain one the
// expected message spells out.
struct Cycle {};

TEST(DiContainer, ErrorsNameTheTypeReadably) {
    struct Case {
        std::function<void(DiContainer&)> Act;
        std::string Message;
    };
    const Case cases[] = {
        {[](DiContainer& c) { (void)c.Resolve<FixedClock>(); },
         "Unable to resolve Platform::DI::(anonymous namespace)::FixedClock"},
        {[](DiContainer& c) {
             c.BindInstance(std::make_shared<FixedClock>(1));
             c.BindInstance(std::make_shared<FixedClock>(2));
         },
         "Already bound in this context: Platform::DI::(anonymous namespace)::FixedClock"},
        {[](DiContainer& c) {
             c.BindSingle<Cycle>([](DiContainer& inner) { return inner.Resolve<Cycle>(); });
             (void)c.Resolve<Cycle>();
         },
         "Circular dependency while resolving Platform::DI::(anonymous namespace)::Cycle"},
    };
    for (const auto& c : cases) {
        DiContainer container;
        // Caught by hand because the message is what matters. The base class covers both the
        // runtime_error of a missing binding and the logic_error of a double or circular one.
        try {
            c.Act(container);
            ADD_FAILURE() << "no error for: " << c.Message;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
    }
}

// A view that takes its collaborator through injection and checks it has it when it awakes.
struct ClockView : Engine::ComponentOf<ClockView>, IInjectable {
    void Inject(DiContainer& container) override { Clock = container.Resolve<IClockSource>(); }
    void Awake() override { SeenAtAwake = Clock ? Clock->Now() : -1; }
    std::shared_ptr<IClockSource> Clock;
    // Tells three outcomes apart: 0 means Awake has not run, -1 that it ran without a clock, and
    // otherwise it is the time the clock gave.
    int SeenAtAwake = 0;
};

TEST(DiContainer, InstantiatePrefabInjectsBeforeTheFirstHook) {
    ManualClock clock;
    Engine::FrameDriver driver(clock);
    DiContainer container;
    container.BindInstance<IClockSource>(std::make_shared<FixedClock>(7));
    auto prefab = Engine::GameObject::CreateTemplate("View");
    prefab->AddComponent<ClockView>();
    // The component was added to the template, but the copy is what gets checked: it must have
    // received the clock bound as 7 before its own Awake.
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
        // Created before the context, so it is the first root object, which the lookup by index 0
        // below relies on.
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
    // The clock is bound only in the project container, so the 4 has to come through the scene
    // container's parent.
    EXPECT_EQ(view->Clock->Now(), 4) << "scene objects are injected from the parent context";
    driver.Scenes().LoadScene("Other");
    driver.RunFrame();
    // Three frames run but only two ticks are expected: the frame after the switch to "Other"
    // disposes the service without ticking it.
    EXPECT_EQ(calls, (Calls{"scene:init", "scene:tick", "scene:tick", "scene:dispose"}));
}

TEST(SceneContext, LateTicksItsServicesAfterTheFramesUpdates) {
    Calls calls;
    ManualClock clock;
    Engine::FrameDriver driver(clock);
    driver.Scenes().Register("Base", [&](Engine::Scene& scene) {
        Engine::GameObject::Create("Context", scene)
            .AddComponent<SceneContext>(nullptr, std::vector<DiContainer::Installer>{[&](DiContainer& c) {
                c.BindSingle<Before>([&](DiContainer&) { return std::make_shared<Before>("late", "", true, calls); },
                                     Laziness::NonLazy);
            }});
    });
    driver.Scenes().LoadScene("Base");
    driver.RunFrame();
    driver.RunFrame();
    // One service gets both calls in each frame, the tick from the driver and the late one from
    // the context's LateUpdate. The context has no parent here.
    EXPECT_EQ(calls, (Calls{"late:tick", "late:late", "late:tick", "late:late"}));
}

}  // namespace
}  // namespace Platform::DI
