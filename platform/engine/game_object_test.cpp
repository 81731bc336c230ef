/*
 * Checks hook order, activation, destruction, copying, hierarchy searches, scene loading and time
 * against a real driver with a hand-moved clock. Many tests attach Recorder components that write
 * to one shared list, then compare the whole list, so a missing, extra or misplaced hook fails the
 * test. Creating, activating and immediate destruction run hooks inside the call, whereas queued
 * destruction and scene loads need a Step to take effect. Each test starts from a fresh driver
 * whose active scene is called "Untitled".
 */
#include "platform/engine/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/composite_disposable.h"

namespace Platform::Engine {
namespace {

// Records every hook it receives as "name:hook".
class Recorder : public ComponentOf<Recorder> {
public:
    Recorder(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(&log) {}
    std::string Name;
    // A pointer, so that a copied component writes to the same list as its original.
    std::vector<std::string>* Log;
    Ref<GameObject> Target;

protected:
    void Awake() override { Log->push_back(Name + ":awake"); }
    void OnEnable() override { Log->push_back(Name + ":enable"); }
    void OnDisable() override { Log->push_back(Name + ":disable"); }
    void OnDestroy() override { Log->push_back(Name + ":destroy"); }
    void Update() override { Log->push_back(Name + ":update"); }
    void LateUpdate() override { Log->push_back(Name + ":late"); }
    void OnEndOfFrame() override { Log->push_back(Name + ":end"); }
};

struct Engine : ::testing::Test {
    // Before the driver: the driver's shutdown still runs hooks that record here.
    std::vector<std::string> Calls;
    ManualClock Clock;
    // Takes the clock by reference, so it comes after it: built later, destroyed first.
    FrameDriver Driver{Clock};
    void Step(double seconds = 1.0 / 60.0) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

TEST_F(Engine, FrameRunsTickablesUpdatesRoutinesLateUpdatesEndOfFrameThenDestroys) {
    struct Ticker : ITickable {
        std::vector<std::string>& Calls;
        explicit Ticker(std::vector<std::string>& c) : Calls(c) {}
        void Tick() override { Calls.push_back("tick"); }
    } tick(Calls);
    Driver.AddTickable(tick);
    auto& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<Recorder>("a", Calls);
    struct Routines {
        static Routine Run(std::vector<std::string>* calls) {
            for (;;) {
                // StartRoutine runs up to here at once, so the first entry falls in the next
                // frame; the end-of-frame wait then resumes in that same frame.
                co_yield NextFrame();
                calls->push_back("routine");
                co_yield WaitForEndOfFrame();
                calls->push_back("routine:end");
            }
        }
    };
    recorder.StartRoutine(Routines::Run(&Calls));
    auto layout = Driver.Phase(FramePhase::Layout).Subscribe([&](const std::int64_t&) { Calls.push_back("layout"); });
    // Drops the awake and enable entries, leaving just the frame under test.
    Calls.clear();
    // Queued before the frame, yet the object still gets all of that frame's hooks, and its
    // disable and destroy come last.
    Destroy(&object);
    Step();
    EXPECT_EQ(Calls, (std::vector<std::string>{"tick", "a:update", "routine", "a:late", "layout", "routine:end",
                                               "a:end", "a:disable", "a:destroy"}));
    // The ticker is a local while the driver belongs to the fixture and outlives it, so it must be
    // taken off before the test returns.
    Driver.RemoveTickable(tick);
}

TEST_F(Engine, HooksFollowActivationOfTheHierarchy) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent.GetTransform());
    // Added while the parent is off, so waking is put off until the branch first becomes active.
    child.AddComponent<Recorder>("child", Calls);
    EXPECT_TRUE(Calls.empty()) << "no hook on an inactive branch";
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(Calls, (std::vector<std::string>{"child:awake", "child:enable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake appears once; switching off and on again repeats the disable and enable hooks alone.
    EXPECT_EQ(Calls, (std::vector<std::string>{"child:awake", "child:enable", "child:disable", "child:enable"}));
}

TEST_F(Engine, DisabledComponentAwakesButNeitherEnablesNorUpdates) {
    auto& object = GameObject::Create("o");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>("r", Calls);
    recorder.SetEnabled(false);
    // Activation wakes even a disabled component, which is why one entry stands here with no
    // enable or update after it.
    object.SetActive(true);
    Step();
    EXPECT_EQ(Calls, (std::vector<std::string>{"r:awake"}));
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(Calls, (std::vector<std::string>{"r:awake", "r:enable", "r:update", "r:late", "r:end"}));
}

TEST_F(Engine, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    auto& object = GameObject::Create("o");
    Ref<GameObject> ref(object);
    Destroy(&object);
    EXPECT_TRUE(ref) << "still alive during the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // A dead reference converts to false and gives nullptr from Get, but going through the arrow
    // throws instead of handing out a null pointer.
    EXPECT_THROW((void)ref->Name(), std::logic_error);
    EXPECT_EQ(Driver.Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(Engine, DestroyImmediateLeavesADetectablyDestroyedObjectAndChildren) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.GetTransform());
    auto& component = child.AddComponent<Recorder>("c", Calls);
    Ref<Recorder> componentRef(component);
    DestroyImmediate(&parent);
    EXPECT_TRUE(parent.IsDestroyed()) << "raw pointers of this frame stay readable";
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_FALSE(componentRef);
    // Four entries and no more: the child is switched off along with its parent and isn't disabled
    // a second time when its own turn to be destroyed comes.
    EXPECT_EQ(Calls, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:destroy"}));
    EXPECT_EQ(Driver.Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(Engine, DestroyingAComponentKeepsItsObject) {
    auto& object = GameObject::Create("o");
    auto& component = object.AddComponent<Recorder>("r", Calls);
    DestroyImmediate(&component);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_THROW(DestroyImmediate(&object.GetTransform()), std::logic_error);
}

TEST_F(Engine, InstantiateCopiesTheSubtreeAndRedirectsInnerReferences) {
    auto prefab = GameObject::CreateTemplate("Popup");
    // Creating under a template's transform makes the child part of the template: it takes the
    // parent's missing scene and joins no root list.
    auto& inner = GameObject::Create("Button", &prefab->GetTransform());
    inner.SetTag("Respawn");
    auto& recorder = prefab->AddComponent<Recorder>("popup", Calls);
    recorder.Target = inner;
    EXPECT_TRUE(Calls.empty()) << "a template never runs hooks";

    auto& parent = GameObject::Create("Canvas");
    auto& copy = Instantiate(*prefab, &parent.GetTransform());
    EXPECT_EQ(copy.Name(), "Popup(Clone)");
    EXPECT_EQ(Calls, (std::vector<std::string>{"popup:awake", "popup:enable"}));
    Transform* button = copy.GetTransform().Find("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGameObject().Tag(), "Respawn");
    // The copy's reference leads to the copied button, while the original still points to its own.
    EXPECT_EQ(copy.GetComponent<Recorder>()->Target.Get(), &button->GetGameObject());
    EXPECT_EQ(recorder.Target.Get(), &inner);
}

TEST_F(Engine, InstantiatingAnInactiveTemplateRunsNoHooks) {
    auto prefab = GameObject::CreateTemplate("Window");
    prefab->SetActive(false);
    prefab->AddComponent<Recorder>("w", Calls);
    // The copy takes over the inactive flag, so it joins the active scene without waking; the two
    // hooks come with SetActive.
    auto& copy = Instantiate(*prefab);
    EXPECT_TRUE(Calls.empty());
    copy.SetActive(true);
    EXPECT_EQ(Calls, (std::vector<std::string>{"w:awake", "w:enable"}));
}

TEST_F(Engine, SiblingOrderAndFindByPath) {
    auto& root = GameObject::Create("Canvas");
    auto& a = GameObject::Create("A", &root.GetTransform());
    auto& b = GameObject::Create("B", &root.GetTransform());
    GameObject::Create("Deep", &b.GetTransform());
    // Turns the order A, B into B, A, which puts A at index 1, the last place; asking for 99 later
    // leaves it there.
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    a.GetTransform().SetSiblingIndex(99);
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1) << "clamped";
    ASSERT_NE(root.GetTransform().Find("B/Deep"), nullptr);
    EXPECT_EQ(root.GetTransform().Find("B/Missing"), nullptr);
    // B is a child of the canvas, so this would close a loop in the hierarchy.
    EXPECT_THROW(root.GetTransform().SetParent(&b.GetTransform()), std::invalid_argument);

    b.GetTransform().SetParent(nullptr);
    EXPECT_EQ(root.GetTransform().ChildCount(), 1u);
    // The canvas and B, which left it to become a root.
    EXPECT_EQ(Driver.Scenes().ActiveScene().RootCount(), 2u);
}

TEST_F(Engine, ComponentSearchesWalkAncestorsAndDescendants) {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", &root.GetTransform());
    auto& leaf = GameObject::Create("leaf", &mid.GetTransform());
    auto& top = root.AddComponent<Recorder>("top", Calls);
    auto& low = leaf.AddComponent<Recorder>("low", Calls);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &low);
    // The middle object has no recorder of its own, so the search climbs to the root; for the leaf
    // it stops at the leaf itself.
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &top);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &low);
    // Switching off the leaf hides it from the default search but not from one that includes
    // inactive objects.
    leaf.SetActive(false);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(true), &low);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Engine, SingleLoadReplacesScenesButKeepsSurvivors) {
    std::vector<std::string> events;
    Driver.Scenes().Register("Base", [&](Scene& scene) { GameObject::Create("BaseRoot", scene); });
    Driver.Scenes().Register("Battle", [&](Scene& scene) { GameObject::Create("BattleRoot", scene); });
    Reactive::CompositeDisposable subscriptions;
    subscriptions.Add(Driver.Scenes().Loaded().Subscribe(
        [&](const SceneLoaded& e) { events.push_back("loaded " + e.LoadedScene->Name()); }));
    subscriptions.Add(
        Driver.Scenes().Unloaded().Subscribe([&](Scene* const& s) { events.push_back("unloaded " + s->Name()); }));

    auto& keeper = GameObject::Create("Keeper");
    Ref<GameObject> keeperRef(keeper);
    // Moves this object out of reach of the single load below, which destroys what the old scene
    // holds.
    Driver.Scenes().DontDestroyOnLoad(keeper);
    auto& doomed = GameObject::Create("Doomed");
    doomed.AddComponent<Recorder>("doomed", Calls);

    auto operation = Driver.Scenes().LoadScene("Base");
    EXPECT_FALSE(operation->IsDone()) << "a load completes in the next frame";
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Driver.Scenes().ActiveScene().Name(), "Base");
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(Calls, (std::vector<std::string>{"doomed:awake", "doomed:enable", "doomed:disable", "doomed:destroy"}));
    Driver.Scenes().LoadScene("Battle", LoadSceneMode::Additive);
    Step();
    // An additive load keeps the active scene, so two scenes are loaded: Base and Battle. The
    // scene for survivors isn't counted.
    EXPECT_EQ(Driver.Scenes().ActiveScene().Name(), "Base");
    EXPECT_EQ(Driver.Scenes().LoadedScenes().size(), 2u);
    // The old scene is unloaded before the new one reports loaded; the additive load unloads
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded Base", "loaded Battle"}));
}

TEST_F(Engine, AdditiveScenesUnloadOnRequestButTheLastSceneStays) {
    Driver.Scenes().Register("Hud", [](Scene& scene) { GameObject::Create("HudRoot", scene); });
    std::vector<std::string> changes;
    auto subscription = Driver.Scenes().ActiveSceneChanged().Subscribe(
        [&](const std::pair<Scene*, Scene*>& change) { changes.push_back(change.second->Name()); });
    Driver.Scenes().LoadScene("Hud", LoadSceneMode::Additive);
    Step();
    Scene* hud = Driver.Scenes().GetSceneByName("Hud");
    ASSERT_NE(hud, nullptr);
    Ref<GameObject> hudRoot(hud->GetRootGameObjects()[0]);
    EXPECT_TRUE(Driver.Scenes().SetActiveScene(*hud));
    EXPECT_FALSE(Driver.Scenes().SetActiveScene(Driver.Scenes().SurvivorScene()));
    EXPECT_TRUE(Driver.Scenes().UnloadScene("Hud"));
    EXPECT_TRUE(hudRoot) << "unloads happen at the start of the next frame";
    Step();
    EXPECT_FALSE(hudRoot);
    EXPECT_EQ(Driver.Scenes().ActiveScene().Name(), "Untitled");
    // By now this is the last scene, and the request is turned down, as it is for a name that
    // isn't loaded.
    EXPECT_FALSE(Driver.Scenes().UnloadScene("Untitled"));
    EXPECT_FALSE(Driver.Scenes().UnloadScene("Missing"));
    // Records the new scene of each change: one from SetActiveScene, one from the fallback when
    // the active Hud is unloaded.
    EXPECT_EQ(changes, (std::vector<std::string>{"Hud", "Untitled"}));
    // The handler writes to a local list, which goes away before the driver does.
    subscription.Dispose();
}

TEST_F(Engine, LoadingAnUnknownSceneLogsAndChangesNothing) {
    LogCapture capture;
    auto operation = Driver.Scenes().LoadScene("Nowhere");
    Step();
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(Driver.Scenes().ActiveScene().Name(), "Untitled");
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded because it is not registered"}));
}

TEST_F(Engine, AnExceptionInOneUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : ComponentOf<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture capture;
    GameObject::Create("t").AddComponent<Thrower>();
    // A second object, whose update must still run in the frame where the first one's throws.
    GameObject::Create("r").AddComponent<Recorder>("r", Calls);
    Step();
    EXPECT_EQ(capture.Texts(LogLevel::Exception), (std::vector<std::string>{"boom"}));
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), "r:update"), Calls.end());
}

TEST_F(Engine, TimeScaleScalesDeltaButNotRealTime) {
    Step(0.5);
    Driver.SetTimeScale(0.0f);
    Step(0.5);
    // After two steps of 0.5 real time is 1.0, but the second step ran at scale 0 and adds nothing
    // to game time, which stays at 0.5. These values are exact in binary, so comparing for
    // equality holds.
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_THROW(Driver.SetTimeScale(-1.0f), std::invalid_argument);
}

TEST_F(Engine, SetParentKeepsTheWorldPlacementOnlyWhenAsked) {
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& kept = GameObject::Create("kept");
    kept.GetTransform().SetLocalPosition({12.0f, 4.0f, 0.0f});
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    // World (12, 4) under a parent at (10, 0) with scale 2 gives ((12 - 10) / 2, (4 - 0) / 2) =
    // (1, 2), and the world scale of 1 becomes 1 / 2 = 0.5.
    EXPECT_EQ(kept.GetTransform().LocalPosition(), (Math::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(kept.GetTransform().Position(), (Math::Vector3{12.0f, 4.0f, 0.0f}));
    EXPECT_EQ(kept.GetTransform().LocalScale(), (Math::Vector3{0.5f, 0.5f, 0.5f}));

    auto& local = GameObject::Create("local");
    local.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    // Local (1, 0) is kept, so the world place moves to 10 + 2 * 1 = 12.
    EXPECT_EQ(local.GetTransform().Position(), (Math::Vector3{12.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace Platform::Engine
