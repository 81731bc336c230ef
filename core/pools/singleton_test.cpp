/*
 * Exercises the whole life of a Singleton against a real FrameDriver: making one on first access,
 * adopting one placed in a scene, meeting two at once, and refusing to return after destruction.
 * Instance and quitting flag sit in the client context, outside the fixture, so each test starts
 * and ends by resetting them.
 */
#include "core/pools/singleton.h"

#include <gtest/gtest.h>

#include "core/pools/shared_pool.h"
#include "core/pools/ui_shared_pool.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Platform::LogLevel;
using Platform::Engine::GameObject;

struct Dispatcher final : Singleton<Dispatcher> {};

// A destroyed singleton leaves its quitting flag raised, and Instance() would then give nullptr to
// the next test; hence the resets on both sides.
struct SingletonTest : testing::Test {
    void SetUp() override {
        Dispatcher::ResetForTests();
        SharedPool::ResetForTests();
        UiSharedPool::ResetForTests();
    }
    void TearDown() override {
        UiSharedPool::ResetForTests();
        Dispatcher::ResetForTests();
        SharedPool::ResetForTests();
    }
    void Step() {
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    // Declared before the driver, which is constructed from it and must be destroyed first.
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
};

TEST_F(SingletonTest, FirstAccessMakesOneThatSurvivesSceneLoads) {
    Dispatcher* instance = Dispatcher::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject().Name(), "(singleton) " + Platform::TypeName<Dispatcher>());
    EXPECT_EQ(instance->GetGameObject().GetScene(), &driver.Scenes().SurvivorScene());
    EXPECT_EQ(Dispatcher::Instance(), instance);

    // An empty scene is enough: the check is that loading it leaves the instance alone.
    driver.Scenes().Register("Base", [](Platform::Engine::Scene&) {});
    driver.Scenes().LoadScene("Base");
    Step();
    EXPECT_EQ(Dispatcher::Instance(), instance);
    EXPECT_EQ(Platform::Engine::FindObjectsOfType<Dispatcher>(driver.Scenes()).size(), 1u);
}

TEST_F(SingletonTest, OnePlacedInASceneBecomesTheInstance) {
    auto& object = GameObject::Create("Placed");
    // No Instance() call is needed first: Awake makes it, finds this component and moves its
    // object to the survivor scene.
    Dispatcher& placed = object.AddComponent<Dispatcher>();
    EXPECT_EQ(Dispatcher::Instance(), &placed);
    EXPECT_EQ(object.GetScene(), &driver.Scenes().SurvivorScene());
}

TEST_F(SingletonTest, MoreThanOneIsAnErrorAndTheFirstFoundIsUsedUnmarked) {
    GameObject::Create("Held").AddComponent<Dispatcher>();  // held, moved to the survivors
    auto& second = GameObject::Create("Second");
    // Its Awake gets the held instance back, so this object stays in its own scene.
    Dispatcher& placed = second.AddComponent<Dispatcher>();
    Dispatcher::ResetForTests();  // as if nothing were held yet
    Platform::LogCapture capture;
    EXPECT_EQ(Dispatcher::Instance(), &placed) << "loaded scenes are searched before the survivors";
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                       "singleton! Reopening the scene might fix it."});
    EXPECT_NE(second.GetScene(), &driver.Scenes().SurvivorScene()) << "not marked to survive";
}

TEST_F(SingletonTest, AfterItsDestructionItIsNeverMadeAgainWhileOthersStillWork) {
    SharedPool* pool = SharedPool::Instance();
    ASSERT_NE(pool, nullptr);
    {
        Platform::LogCapture capture;
        // Runs OnDestroy, which empties the pool, logs and raises the quitting flag.
        Platform::Engine::DestroyImmediate(&pool->GetGameObject());
        EXPECT_EQ(capture.Texts(LogLevel::Info),
                  std::vector<std::string>{"Destroyed singleton (singleton) ORV::Project::SharedPool (ORV::Project::SharedPool)"});
    }
    Platform::LogCapture capture;
    EXPECT_EQ(SharedPool::Instance(), nullptr);
    EXPECT_EQ(SharedPool::Instance(), nullptr);
    const std::string warning =
        "[Singleton] Instance 'ORV::Project::SharedPool' already destroyed on application quit. Won't create again - "
        "returning null.";
    // Two accesses, two warnings: the refusal is logged on every call.
    EXPECT_EQ(capture.Texts(LogLevel::Warning), (std::vector<std::string>{warning, warning}));
    EXPECT_TRUE(Platform::Engine::FindObjectsOfType<SharedPool>(driver.Scenes()).empty());
    // State is a separate type for each T, so one pool's flag does not touch the other.
    EXPECT_NE(UiSharedPool::Instance(), nullptr);
}

}  // namespace
}  // namespace ORV::Project
