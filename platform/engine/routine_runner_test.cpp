/*
 * Tests routines through a FrameDriver on a clock moved by hand, so that one Step of the fixture
 * is one whole frame. Small coroutines count their steps, wait once, throw or log an id, and the
 * tests compare those traces with the number of frames run. Because Start already runs a first
 * step, the expected counts are usually one higher than the number of frames.
 */
#include "platform/engine/routine_runner.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"

namespace Platform::Engine {
namespace {

struct Host : ComponentOf<Host> {};

// Never ends by itself. The frame holds only the pointer, so the counter has to outlive the
// routine's last step.
Routine CountFrames(int* steps) {
    for (;;) {
        ++*steps;
        co_yield NextFrame();
    }
}

Routine WaitThen(YieldInstruction wait, bool* done) {
    co_yield std::move(wait);
    *done = true;
}

// Yields first, so that the exception comes out of a frame's pass and not out of Start.
Routine Throws() {
    co_yield NextFrame();
    throw std::runtime_error("routine failed");
}

struct Routines : ::testing::Test {
    // Declared before the driver, which is constructed from it.
    ManualClock Clock;
    FrameDriver Driver{Clock};
    void Step(double seconds = 0.1) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
};

TEST_F(Routines, FirstStepRunsAtStartThenOncePerFrame) {
    int steps = 0;
    Driver.Routines().Start(CountFrames(&steps));
    EXPECT_EQ(steps, 1);
    Step();
    Step();
    // One step from Start and one from each of the two frames.
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, NextFrameMeansTheNextFrameWhereverTheRoutineStarted) {
    int fromUpdate = 0, between = 0;
    struct Starter : ComponentOf<Starter> {
        int* Steps = nullptr;
        void Update() override {
            // The exchange leaves Steps null, so later updates don't start a second counter.
            if (Steps != nullptr) StartRoutine(CountFrames(std::exchange(Steps, nullptr)));
        }
    };
    GameObject::Create("s").AddComponent<Starter>().Steps = &fromUpdate;
    Step();
    EXPECT_EQ(fromUpdate, 1) << "not resumed again in the frame it started in";
    Driver.Routines().Start(CountFrames(&between));
    Step();
    EXPECT_EQ(fromUpdate, 2);
    // One step from Start and one from the frame after it.
    EXPECT_EQ(between, 2) << "started between frames: resumed in the very next one";
}

TEST_F(Routines, DeferredStartRunsItsFirstStepInTheNextUpdate) {
    int steps = 0;
    Driver.Routines().StartNextUpdate(CountFrames(&steps));
    // Nothing has run yet: the coroutine is created suspended and its first step waits for the
    // update pass.
    EXPECT_EQ(steps, 0);
    Step();
    EXPECT_EQ(steps, 1);
}

TEST_F(Routines, ScaledSecondsStopWhileTheTimeScaleIsZeroRealSecondsDoNot) {
    bool scaled = false, real = false;
    Driver.Routines().Start(WaitThen(WaitForSeconds(0.5), &scaled));
    Driver.Routines().Start(WaitThen(WaitForSecondsRealtime(0.5), &real));
    Driver.SetTimeScale(0.0f);
    // Ten frames of 0.1 are one real second, well past the 0.5 waited for, while the scaled time
    // stands still.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Driver.SetTimeScale(1.0f);
    // Four frames bring the scaled time to 0.4 of the 0.5 seconds; the fifth, below, completes the
    // wait.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_FALSE(scaled);
    Step();
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, ConditionIsTestedEveryUpdate) {
    bool flag = false, done = false;
    Driver.Routines().Start(WaitThen(WaitUntil([&] { return flag; }), &done));
    Step();
    EXPECT_FALSE(done);
    flag = true;
    Step();
    EXPECT_TRUE(done);
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
    bool done = false;
    struct Starter : ITickable {
        RoutineRunner& Runner;
        bool* Done;
        Starter(RoutineRunner& r, bool* d) : Runner(r), Done(d) {}
        // Starts the routine inside the running frame, so a single Step covers both its start and
        // its resumption at the end of that frame.
        void Tick() override { Runner.Start(WaitThen(WaitForEndOfFrame(), Done)); }
    } starter(Driver.Routines(), &done);
    Driver.AddTickable(starter);
    Step();
    // The starter is a local object, so it leaves the driver before it goes out of scope.
    Driver.RemoveTickable(starter);
    EXPECT_TRUE(done);
}

TEST_F(Routines, ARoutineStopsWithItsObject) {
    int steps = 0;
    auto& object = GameObject::Create("o");
    auto& host = object.AddComponent<Host>();
    host.StartRoutine(CountFrames(&steps));
    Step();
    EXPECT_EQ(steps, 2);
    object.SetActive(false);
    object.SetActive(true);
    Step();
    EXPECT_EQ(steps, 2) << "deactivation stops the routine for good, even when undone at once";
    host.SetEnabled(false);
    // A new routine: its start gives 3 and the next frame 4, while the earlier one adds nothing.
    host.StartRoutine(CountFrames(&steps));
    Step();
    EXPECT_EQ(steps, 4) << "a disabled component's routines go on";
    // Ends the counter that is still running, so that the counts below come from one routine only.
    host.StopAllRoutines();
    host.SetEnabled(true);

    // The start gives 5. Destroy takes effect at the end of the frame, so the next Step still
    // gives 6 and the one after it nothing.
    host.StartRoutine(CountFrames(&steps));
    Destroy(&object);
    Step();
    EXPECT_EQ(steps, 6) << "the object lives until the end of the frame";
    Step();
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(Driver.Routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    int steps = 0;
    auto& object = GameObject::Create("Popup");
    auto& host = object.AddComponent<Host>();
    object.SetActive(false);
    EXPECT_EQ(host.StartRoutine(CountFrames(&steps)), 0u);
    // Not even the first step ran, as the owner is checked before the body is resumed.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Routine couldn't be started because the game object 'Popup' is inactive"}));
}

TEST_F(Routines, ARoutineMayStopItselfAndAnExceptionEndsOnlyItsRoutine) {
    LogCapture capture;
    int steps = 0;
    Driver.Routines().Start(Throws());
    // Started after the throwing routine and so resumed after it: its second step shows that the
    // pass went on past the exception.
    RoutineId counting = Driver.Routines().Start(CountFrames(&steps));
    Step();
    EXPECT_EQ(capture.Texts(LogLevel::Exception), (std::vector<std::string>{"routine failed"}));
    EXPECT_TRUE(Driver.Routines().IsRunning(counting));
    Driver.Routines().Stop(counting);
    Step();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Driver.Routines().Count(), 0u);
}

// Ends the given routine when destroyed, as a subscription held by a routine's frame does.
struct StopOnDestroy {
    RoutineRunner* Runner;
    // A pointer, because the id may be assigned only after the holding routine has started; it is
    // read at destruction.
    const RoutineId* Target;
    ~StopOnDestroy() { Runner->Stop(*Target); }
};

Routine HoldsAStopper(RoutineRunner* runner, const RoutineId* target) {
    // Built by the first step and kept alive by the endless loop, so its destructor runs when the
    // suspended frame is destroyed.
    StopOnDestroy stopper{runner, target};
    for (;;) co_yield NextFrame();
}

TEST_F(Routines, AStoppedRoutineMayStopRoutinesWhileItsFrameIsDestroyed) {
    RoutineRunner& runner = Driver.Routines();
    // Started before the routine it stops, so that the list moves that one while it is cleaned.
    RoutineId counter = 0, self = 0;
    const RoutineId stopper = runner.Start(HoldsAStopper(&runner, &counter));
    int steps = 0;
    counter = runner.Start(CountFrames(&steps));
    // Aims at its own id: when its frame is destroyed its entry has already left the list, so that
    // Stop finds nothing.
    self = runner.Start(HoldsAStopper(&runner, &self));

    runner.Stop(stopper);
    EXPECT_FALSE(runner.IsRunning(counter));
    EXPECT_TRUE(runner.IsRunning(self));
    runner.Stop(self);
    EXPECT_EQ(runner.Count(), 0U);
    Step();
    // The counter ran only its first step, inside Start.
    EXPECT_EQ(steps, 1);
}

Routine Note(std::vector<int>* log, int id) {
    for (;;) {
        log->push_back(id);
        co_yield NextFrame();
    }
}

TEST_F(Routines, StoppingRoutinesKeepsTheOthersInStartOrder) {
    RoutineRunner& runner = Driver.Routines();
    std::vector<int> log;
    std::vector<RoutineId> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(runner.Start(Note(&log, i)));
    runner.Stop(ids[1]);
    runner.Stop(ids[4]);
    // Drops the ids logged by the first steps, so that only the frame's order is compared.
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<int>{0, 2, 3, 5}));
    ids.push_back(runner.Start(Note(&log, 6)));
    runner.Stop(ids[0]);
    log.clear();
    Step();
    // Routine 6 was started last and runs last, although earlier entries had been removed before
    // it came.
    EXPECT_EQ(log, (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(runner.Count(), 4u);
}

TEST(Routine, ResetIsNotSupported) {
    bool done = false;
    // Never resumed; the routine's destructor frees the suspended frame.
    Routine routine = WaitThen(NextFrame(), &done);
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

}  // namespace
}  // namespace Platform::Engine
