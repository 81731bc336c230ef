/*
 * Exercises InstancePool directly, then SharedPool and SoundPool, using small components that
 * record what was done to them. Tests deactivate an object to give it back and compare addresses
 * to tell reuse from a new copy. Counts of free and of existing instances confirm the bookkeeping.
 * A frame is stepped where destruction or a scene load has to take effect before it is checked.
 */
#include "core/pools/instance_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pools/pool_object.h"
#include "core/pools/shared_pool.h"
#include "core/pools/sound_pool.h"
#include "platform/di/di_container.h"
#include "platform/di/injectable.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_manager.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Platform::Engine::GameObject;

// Counts how often the pool prepared it; the flag is what a reused object would forget itself.
struct Effect : Platform::Engine::ComponentOf<Effect>, IPoolObject {
    int Activations = 0;
    void OnActivate() override { ++Activations; }
};

// Filled by the container when the pool makes it through one.
struct Injected : Platform::Engine::ComponentOf<Injected>, Platform::DI::IInjectable {
    std::shared_ptr<int> Value;
    void Inject(Platform::DI::DiContainer& container) override { Value = container.Resolve<int>(); }
};

struct PoolTest : testing::Test {
    void Step() {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    // Built by a lambda called on the spot, so each test starts with its own template that already
    // carries an Effect for the copies to inherit.
    std::shared_ptr<GameObject> original = [] {
        auto t = GameObject::CreateTemplate("Spark");
        t->AddComponent<Effect>();
        return t;
    }();
};

TEST_F(PoolTest, ReusesTheFirstFreeInstanceAndRunsTheActivatorOnlyOnNewOnes) {
    InstancePool pool;
    std::vector<GameObject*> activated;
    const InstancePool::Activator activator = [&](GameObject& o) {
        EXPECT_FALSE(o.ActiveSelf()) << "the activator sees the copy before it is activated";
        activated.push_back(&o);
    };
    GameObject& a = pool.Get(*original, activator);
    // The first instance is still active, so the pool has to make another.
    GameObject& b = pool.Get(*original, activator);
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a.ActiveSelf());
    // Create deactivates the template so that copies start inactive, and does not turn it back on.
    EXPECT_FALSE(original->ActiveSelf());
    EXPECT_EQ(activated, (std::vector<GameObject*>{&a, &b}));

    // Released in the opposite order to creation, so getting the first instance back tells the two
    // orders apart.
    b.SetActive(false);
    a.SetActive(false);
    EXPECT_EQ(&pool.Get(*original, activator), &a) << "creation order, not release order";
    EXPECT_EQ(&pool.Get(*original, activator), &b);
    EXPECT_EQ(activated.size(), 2u);
    // Both instances are in use again, so this call creates a third and the activator count goes
    // from 2 to 3.
    Effect* third = pool.Get<Effect>(*original, activator);
    ASSERT_EQ(activated.size(), 3u);
    EXPECT_EQ(third, activated[2]->GetComponent<Effect>());
}

TEST_F(PoolTest, DestroyedInstancesAreSkippedAndCountedOut) {
    InstancePool pool;
    // The nullptr becomes an empty Activator, which the pool skips.
    GameObject& a = pool.Get(*original, nullptr);
    GameObject& b = pool.Get(*original, nullptr);
    a.SetActive(false);
    b.SetActive(false);
    EXPECT_EQ(pool.Count(*original, false), 2);
    Platform::Engine::DestroyImmediate(&a);
    Platform::Engine::DestroyImmediate(&b);
    EXPECT_EQ(pool.Count(*original, true), 0);
    GameObject& c = pool.Get(*original, nullptr);
    EXPECT_TRUE(c.ActiveSelf());
    EXPECT_EQ(pool.Count(*original, true), 1);
    // The two destroyed instances keep their slots, so the list holds 3 while Count reports the
    // single live one.
    EXPECT_EQ(pool.Instances()[0].Instances.size(), 3u);
}

TEST_F(PoolTest, CountsFreeOrAllAndZeroForAnUnknownTemplate) {
    InstancePool pool;
    // Get leaves one active instance and the two Create calls leave free ones, hence 2 free out of
    // 3.
    pool.Get(*original, nullptr);
    pool.Create(*original);
    pool.Create(*original);
    EXPECT_EQ(pool.Count(*original, false), 2);
    EXPECT_EQ(pool.Count(*original, true), 3);
    auto other = GameObject::CreateTemplate("Other");
    EXPECT_EQ(pool.Count(*other, true), 0);
    EXPECT_EQ(pool.Count(*other, false), 0);

    pool.ReleaseAll();
    EXPECT_EQ(pool.Count(*original, false), 3);
    // Clear only drops the records; it does not destroy the objects.
    pool.Clear();
    EXPECT_EQ(pool.Count(*original, true), 0);
}

TEST_F(PoolTest, DestroyAllDestroysEveryInstanceAndForgetsThem) {
    InstancePool pool;
    Platform::Engine::Ref<GameObject> a(pool.Get(*original, nullptr));
    Platform::Engine::Ref<GameObject> b(pool.Create(*original));
    pool.DestroyAll();
    // Destroy, unlike DestroyImmediate above, is given a frame to finish before the references are
    // expected to be empty.
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(pool.Instances().empty());
}

TEST_F(PoolTest, InstancesMadeThroughAContainerAreInjected) {
    Platform::DI::DiContainer container;
    container.BindInstance(std::make_shared<int>(42));
    // Added before the first Get, because an instance takes its components from the template when
    // it is copied.
    original->AddComponent<Injected>();
    InstancePool pool;
    Injected* injected = pool.Get<Injected>(*original, &container, nullptr);
    ASSERT_NE(injected, nullptr);
    ASSERT_NE(injected->Value, nullptr);
    EXPECT_EQ(*injected->Value, 42);
}

// Resets the shared pool around each test, so that instances and activation counts do not carry
// over.
struct SharedPoolTest : PoolTest {
    void SetUp() override {
        SharedPool::ResetForTests();
        container.BindInstance(std::make_shared<int>(7));
    }
    void TearDown() override { SharedPool::ResetForTests(); }
    Platform::DI::DiContainer container;
};

TEST_F(SharedPoolTest, ReservedInstancesAreFreeAndPreparedOnce) {
    SharedPool* pool = SharedPool::Instance();
    ASSERT_NE(pool, nullptr);
    pool->Init(&container);
    pool->Reserve(*original, 3, true);
    EXPECT_EQ(pool->Count(*original, false), 3);
    Effect* effect = pool->Get<Effect>(*original);
    ASSERT_NE(effect, nullptr);
    // One activation shows that the object was prepared while being reserved and not again when
    // taken; taking it leaves 2 of the 3 free.
    EXPECT_EQ(effect->Activations, 1);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->Count(*original, false), 2);
    EXPECT_EQ(pool->Count(*original, true), 3);
}

TEST_F(SharedPoolTest, ActivatorFindsThePoolObjectOnAnInactiveChild) {
    auto parent = GameObject::CreateTemplate("Parent");
    auto& child = GameObject::Create("Child", &parent->GetTransform());
    child.AddComponent<Effect>();
    // With the child inactive, the pool's activator finds its component only by searching inactive
    // children too, as the lookup with true does below.
    child.SetActive(false);
    GameObject& instance = SharedPool::Instance()->Get(*parent);
    Effect* effect = instance.GetComponentInChildren<Effect>(true);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Activations, 1);
}

TEST_F(SharedPoolTest, EmptyObjectsArePooledToo) {
    SharedPool* pool = SharedPool::Instance();
    GameObject& a = pool->GetEmptyObject();
    a.SetActive(false);
    // The same address shows that a released empty object is reused rather than created anew.
    EXPECT_EQ(&pool->GetEmptyObject(), &a);
    EXPECT_TRUE(a.ActiveSelf());
}

TEST_F(PoolTest, SoundEmittersSurviveSceneLoadsUntilThePoolIsDisposed) {
    driver.Scenes().Register("Base", [](Platform::Engine::Scene&) {});
    SoundPool pool;
    pool.Reserve(*original, 2);
    EXPECT_EQ(pool.Count(*original, false), 2);
    GameObject& emitter = pool.Get(*original);
    // The emitter comes from the two reserved ones, so it was prepared once and the total stays at
    // 2 below.
    EXPECT_EQ(emitter.GetComponent<Effect>()->Activations, 1);
    Platform::Engine::Ref<GameObject> held(emitter);
    driver.Scenes().LoadScene("Base");
    Step();
    Step();
    EXPECT_TRUE(held);
    // Loading a scene would take an ordinary object with it; the emitter lives in the driver's
    // survivor scene and stays until Dispose.
    EXPECT_EQ(held->GetScene(), &driver.Scenes().SurvivorScene());
    EXPECT_EQ(pool.Count(*original, true), 2);
    pool.Dispose();
    Step();
    EXPECT_FALSE(held);
    EXPECT_EQ(pool.Count(*original, true), 0);
}

}  // namespace
}  // namespace ORV::Project
