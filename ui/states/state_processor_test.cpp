/*
 * Drives the state processor through a real view, with a manual clock and hand-run frames, so each
 * expected position and delay follows from exact time steps. The fixture builds a view with one
 * child target that carries a recording tween and an event sink. Tests add states with numbered
 * roles, apply them, step the clock, then read the recorded names, the target's X, the running
 * trackers or the log. The last test replays a longer script twice in separate client contexts and
 * compares the results bit by bit.
 */
#include "ui/states/state_processor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/message.h"
#include "platform/context/client_context.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "ui/binding/reference_view.h"
#include "ui/states/visual_states.h"
#include "ui/tween/base_tween_animation.h"

namespace Modules::UI {
namespace {

// Kept only for the side effect of its initialiser, which runs before the tests do.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Platform::Animation::AnimationClip;
using Platform::Animation::AnimationCurve;
using Platform::Animation::AnimationEvent;
using Platform::Animation::ClipProperty;
using Platform::Engine::GameObject;

// A tween player that only notes what it was asked, so the order of applied changes shows.
class RecordingTween final : public Platform::Engine::ComponentOf<RecordingTween, BaseTweenAnimation> {
public:
    RecordingTween() : ComponentOf(false) {}
    std::vector<std::string> Played;
    bool IsPlaying() const override { return false; }
    void PlaySequence(std::string_view name) override { Played.emplace_back(name); }
    void PlayAll() override {}
    // Recorded as well, so an unexpected stop would show up in the compared order.
    void StopAll() override { Played.emplace_back("stop"); }
};

// Receives clip events by name.
class EventSink final : public Platform::Engine::ComponentOf<EventSink> {
public:
    EventSink() : ComponentOf(false) {}
    std::vector<std::string> Received;
    void OnHit(const Platform::Animation::MessageArgument& argument) {
        // std::get throws when the argument holds another type, so the events here must carry a
        // string.
        Received.push_back(std::get<std::string>(argument));
    }
};

// X runs from 0 to 10 over the clip's length, so a position shows the elapsed share: 0.25 s into a
// 1 s clip gives 2.5. A length of 0 leaves the clip without curves.
std::shared_ptr<const AnimationClip> Clip(float length, bool loop = false, std::vector<AnimationEvent> events = {}) {
    std::vector<Platform::Animation::ClipCurve> curves;
    if (length > 0.0f) curves.push_back({"", ClipProperty::LocalPositionX, AnimationCurve({{0.0f, 0.0f}, {length, 10.0f}})});
    return std::make_shared<AnimationClip>("clip", std::move(curves), std::move(events), loop);
}

AnimationEvent Hit(float time, std::string text) {
    AnimationEvent event;
    event.Time = time;
    // Has to match the name the fixture registers for EventSink, or the event would not reach
    // OnHit.
    event.FunctionName = "OnHit";
    event.StringParameter = std::move(text);
    return event;
}

// Lets the tests use plain numbers as roles, whether or not the enum names them.
StateRole Role(int value) { return static_cast<StateRole>(value); }

// Members are built in the order they are declared, and later ones use earlier ones: the driver
// takes the clock, the target is parented to the root, and the tween and sink sit on the target.
// Keep that order when adding members.
struct States : ::testing::Test {
    // Before the view below is made, so that it gets its processor.
    bool Installed = [] {
        InstallVisualStates();
        Platform::Animation::MessageHandlers::Default().Register<EventSink>("OnHit", &EventSink::OnHit);
        return true;
    }();
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    GameObject& Root = GameObject::Create("View");
    GameObject& Target = [this]() -> GameObject& {
        auto& target = GameObject::Create("Target");
        target.GetTransform().SetParent(&Root.GetTransform(), false);
        return target;
    }();
    RecordingTween& Tween = Target.AddComponent<RecordingTween>();
    EventSink& Sink = Target.AddComponent<EventSink>();
    ReferenceView& View = Root.AddComponent<ReferenceView>();

    // The cast is unchecked and relies on InstallVisualStates having supplied the view's
    // processor.
    StateProcessor& Processor() { return *static_cast<StateProcessor*>(View.StateProcessor()); }
    float X() const { return Target.GetTransform().LocalPosition().X; }
    // The clock moves before the frame runs, so the frame already sees the new time. The default
    // of 0.25 is exact in binary, which lets tests compare sums of steps without a tolerance.
    void Step(double seconds = 0.25) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }

    // Adds a state whose single change plays a tween sequence named after its role, so
    // Tween.Played reads as the order of application. A parent of 0 means none. The returned
    // reference lasts only until the next AddState, since push_back may move the states.
    StateReference& AddState(int role, int parent = 0, bool hasParent = true) {
        StateReference state;
        state.Role = Role(role);
        state.Node.HasParent = hasParent && parent != 0;
        state.Node.ParentRole = Role(parent);
        StateDescription note;
        note.Type = StateDescriptionTargetType::TweenAnimation;
        note.TweenAnimation = Tween;
        note.TweenAnimationPlaySequence = std::to_string(role);
        state.Description.push_back(note);
        View.States.push_back(std::move(state));
        return View.States.back();
    }
    // Builds a clip change on the fixture's target; passing StopAnimation as the impact makes it a
    // stop instead.
    StateDescription Start(std::shared_ptr<const AnimationClip> clip, AnimationImpactType impact = AnimationImpactType::StartAnimation) {
        StateDescription change;
        change.Type = StateDescriptionTargetType::Animation;
        change.AnimationImpact = impact;
        change.AnimationClip = std::move(clip);
        change.AnimationTarget = Target;
        return change;
    }
};

TEST_F(States, TheAncestorWalkAppliesRootFirstAndEndsAtItsLimitOrARepeat) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Tree;  // role, parent (0: none)
        int Applied;
        std::vector<std::string> Order;
    };
    std::vector<std::pair<int, int>> chain;  // 1 <- 2 <- ... <- 60
    std::vector<std::string> nearest;
    for (int i = 1; i <= 60; ++i) chain.emplace_back(i, i - 1);
    // Applying 60 takes the ancestors 59 down to 10, which is 50 steps, and then 60 itself. The
    // expected order is therefore 10 to 60, 51 names.
    for (int i = 10; i <= 60; ++i) nearest.push_back(std::to_string(i));
    const std::vector<Case> cases = {
        {"no parent", {{1, 0}}, 1, {"1"}},
        {"a chain", {{1, 0}, {2, 1}, {3, 2}}, 3, {"1", "2", "3"}},
        {"60 states: only the 50 nearest ancestors", chain, 60, nearest},
        {"a cycle back to the state", {{1, 2}, {2, 1}}, 1, {"1", "2", "1"}},
        {"its own parent", {{1, 1}}, 1, {"1", "1"}},
        {"a parent no state has", {{1, 99}}, 1, {"1"}},
    };
    for (const auto& c : cases) {
        View.States.clear();
        Tween.Played.clear();
        for (const auto& [role, parent] : c.Tree) AddState(role, parent);
        StateReference* applied = nullptr;
        // Looked up only after the whole tree is built, because adding states can move the earlier
        // ones.
        for (auto& state : View.States) {
            if (state.Role == Role(c.Applied)) applied = &state;
        }
        // Tween changes add nothing to the delay, so it stays 0 however long the chain is.
        EXPECT_EQ(Processor().Apply(*applied), 0.0f) << c.Name;
        EXPECT_EQ(Tween.Played, c.Order) << c.Name;
    }
    EXPECT_TRUE(Log.Texts().empty()) << testing::PrintToString(Log.Texts());
}

TEST_F(States, ChildrenComeGenerationByGeneration) {
    AddState(1);
    AddState(2, 1);
    AddState(3, 1);
    AddState(4, 2);
    AddState(5);
    // From 1 the first generation is 2 and 3, the second is 4 through its parent 2. State 5 has no
    // parent and stays out.
    const auto& children = StateProcessor::GetChildren(View.States[0], View);
    std::vector<StateRole> roles;
    for (auto* child : children) roles.push_back(child->Role);
    EXPECT_EQ(roles, (std::vector<StateRole>{Role(2), Role(3), Role(4)}));
}

TEST_F(States, TheDelayIsTheLongestNonLoopingClipOverTheStateAndItsAncestors) {
    struct Case {
        const char* Name;
        std::vector<StateDescription> Parent, Child;
        float Delay;
    };
    // At 5 s it would stand out as the delay if the missing target did not exclude it.
    StateDescription noTarget = Start(Clip(5.0f));
    noTarget.AnimationTarget = {};
    const std::vector<Case> cases = {
        {"no changes", {}, {}, 0.0f},
        {"clips of 0.5 and 1.2 under a parent's 2.0", {Start(Clip(2.0f))}, {Start(Clip(0.5f)), Start(Clip(1.2f))}, 2.0f},
        {"the child's clip is the longest", {Start(Clip(0.5f))}, {Start(Clip(1.2f))}, 1.2f},
        {"only looping clips", {Start(Clip(3.0f, true))}, {Start(Clip(1.0f, true))}, 0.0f},
        {"a stop counts nothing", {}, {Start(Clip(3.0f), AnimationImpactType::StopAnimation)}, 0.0f},
        {"a clip without a target is skipped", {}, {noTarget}, 0.0f},
        {"a clip without keys lasts 0", {}, {Start(Clip(0.0f))}, 0.0f},
    };
    for (const auto& c : cases) {
        View.States.clear();
        // Assigning Description replaces the recording change from AddState, so only the case's
        // own clips count.
        AddState(1).Description = c.Parent;
        AddState(2, 1).Description = c.Child;
        EXPECT_FLOAT_EQ(Processor().Apply(View.States[1]), c.Delay) << c.Name;
    }
}

TEST_F(States, AStateWithoutClipsResolvesAtOnceAndTheDelayWaitsOnTheScaledGameClock) {
    AddState(1);
    EXPECT_TRUE(View.ApplyState(View.States[0]).IsResolved());

    View.States[0].Description = {Start(Clip(1.0f))};
    // At half speed each 0.25 s step adds 0.125 s of game time. Four steps finish the 1 s clip on
    // real time but bring the wait only to 0.5 s; eight bring it to 1 s.
    Platform::Engine::Time::SetTimeScale(0.5f);
    Step();
    bool done = false;
    View.ApplyState(View.States[0]).Then([&] { done = true; });
    // The clip runs on real time: over after one real second; the wait takes two at half speed.
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_TRUE(Processor().Animations().empty());
    EXPECT_FALSE(done);
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_TRUE(done);
}

TEST_F(States, AStartedClipMovesFromTheNextUpdateTimedFromTheApplication) {
    AddState(1).Description = {Start(Clip(1.0f))};
    Processor().Apply(View.States[0]);
    // Applying only queues the tracker on the state; the target doesn't move until an update hands
    // it over.
    EXPECT_EQ(View.States[0].ScheduledForPlaying.size(), 1u);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    std::vector<float> xs;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        xs.push_back(X());
    }
    // The first frame already shows 2.5, not 0: the 0.25 s between the application and the first
    // update counts. The fourth frame reaches the end, and the fifth shows that the pose stays
    // after the tracker is gone.
    EXPECT_EQ(xs, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_TRUE(View.States[0].ScheduledForPlaying.empty());
    EXPECT_TRUE(Processor().Animations().empty());
}

TEST_F(States, ARestartFinishesTheOlderTrackerAndAStopEndsItAtItsLastPose) {
    // Both states share this one clip object, because trackers are matched by clip and target; two
    // separate Clip calls would not match.
    auto clip = Clip(1.0f);
    AddState(1).Description = {Start(clip)};
    AddState(2).Description = {Start(clip, AnimationImpactType::StopAnimation)};
    // Stopping a clip that is not running does nothing.
    Processor().Apply(View.States[1]);
    Step();
    EXPECT_TRUE(Processor().Animations().empty());
    EXPECT_FLOAT_EQ(X(), 0.0f);

    // Applied twice before the update: the second finishes the first, which is dropped.
    Processor().Apply(View.States[0]);
    Step();
    // Applied at 0.25 s, so at the next frame the new tracker is 0.25 s old and gives 2.5, while
    // the older one, left to itself, would have given 5.
    Processor().Apply(View.States[0]);
    Step();
    ASSERT_EQ(Processor().Animations().size(), 1u);
    EXPECT_FLOAT_EQ(X(), 2.5f);  // the older one was sampled at its end first; the newer wins

    // A stop samples the clip once more at its end, then drops it.
    Processor().Apply(View.States[1]);
    Step();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_TRUE(Processor().Animations().empty());
}

TEST_F(States, AtMostOneClipEventFiresPerFrameAndALoopFiresThemAgain) {
    // Three events with two at the same time: at 0.5 s both b and c are due, but c has to wait for
    // the frame at 0.75 s.
    AddState(1).Description = {Start(Clip(1.0f, false, {Hit(0.0f, "a"), Hit(0.3f, "b"), Hit(0.3f, "c")}))};
    AddState(2).Description = {Start(Clip(0.5f, true, {Hit(0.1f, "loop")}))};
    Processor().Apply(View.States[0]);
    std::vector<std::vector<std::string>> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        perFrame.push_back(Sink.Received);
    }
    using Seen = std::vector<std::string>;
    // Received is never cleared between these frames, so each entry holds everything up to that
    // frame, and the fourth repeats the third.
    EXPECT_EQ(perFrame, (std::vector<Seen>{{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}));

    Sink.Received.clear();
    Processor().Apply(View.States[1]);
    // Six steps make 1.5 s, three passes of the 0.5 s loop, and so three events.
    for (int frame = 0; frame < 6; ++frame) Step();
    EXPECT_EQ(Sink.Received, (Seen{"loop", "loop", "loop"}));
    // The one tracker left is the loop; the first clip ended after its four steps.
    EXPECT_EQ(Processor().Animations().size(), 1u);
}

TEST_F(States, AnEventWhoseReceiverFailsIsLoggedAndCountsAsDispatched) {
    // Both events are due by the first frame at 0.25 s, but one goes out per frame, hence one
    // error and then two.
    auto clip = Clip(1.0f, false, {Hit(0.0f, "a"), Hit(0.1f, "b")});
    AddState(1).Description = {Start(clip)};
    // Takes the place of the fixture's OnHit handler for the same component type.
    Platform::Animation::MessageHandlers::Default().Register(typeid(EventSink), "OnHit",
        [](Platform::Engine::Component&, const Platform::Animation::MessageArgument&) { throw std::runtime_error("broken"); });
    Processor().Apply(View.States[0]);
    Step();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).size(), 1u);
    Step();
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error).size(), 2u);
    // An index of 2 means both events are behind it, so a failed one is not sent again. The clip
    // is only 0.5 s in here, so front() still has a tracker.
    EXPECT_EQ(Processor().Animations().front().NextEventIndex(), 2);
}

TEST_F(States, AnUnknownKindOfChangeStopsTheApplicationThere) {
    auto& state = AddState(1);
    StateDescription unknown;
    unknown.Type = static_cast<StateDescriptionTargetType>(14);
    state.Description.push_back(unknown);
    // Placed after the unknown change, this one would record "after" if the application carried on
    // past the throw.
    StateDescription after = state.Description.front();
    after.TweenAnimationPlaySequence = "after";
    state.Description.push_back(after);
    EXPECT_THROW(Processor().Apply(state), std::out_of_range);
    EXPECT_EQ(Tween.Played, (std::vector<std::string>{"1"}));
}

TEST_F(States, TheDesignerToolAppliesOnlyStatesOfTheView) {
    AddState(1);
    View.SetInitialState(View.States[0]);
    // Changing the initial state's sequence leaves States[0] playing "1", so the two recorded
    // names tell which one was applied.
    View.InitialState().Description.front().TweenAnimationPlaySequence = "initial";
    // A copy equal in content but at another address, which the processor must not take for its
    // own.
    StateReference foreign = View.States[0];
    View.States[0].ApplyState();
    View.InitialState().ApplyState();
    foreign.ApplyState();
    EXPECT_EQ(Tween.Played, (std::vector<std::string>{"1", "initial"}));
    // Disposing ends the subscription, so the application below adds no third name.
    Processor().Dispose();
    View.States[0].ApplyState();
    EXPECT_EQ(Tween.Played.size(), 2u);
}

TEST_F(States, TheScratchListBelongsToOneClientContext) {
    AddState(1);
    AddState(2, 1);
    auto& mine = StateProcessor::GetParents(View.States[1], View);
    ASSERT_EQ(mine.size(), 1u);
    {
        // The other context's walk clears and fills its own list. With one shared list, mine would
        // come back empty at the end.
        Platform::ClientContext other;
        Platform::ClientContext::Scope scope(other);
        StateReference lone;
        auto& theirs = StateProcessor::GetParents(lone, View);
        EXPECT_NE(&theirs, &mine);
        EXPECT_TRUE(theirs.empty());
    }
    EXPECT_EQ(mine.size(), 1u);
}

// Plays a fixed script of 300 frames and gives the target's X after each. It builds its own
// context, clock and objects, so nothing carries over from one run to the next. The scope is
// declared after the context and so ends before it.
std::vector<float> RunScript() {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    InstallVisualStates();
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    auto& root = GameObject::Create("View");
    auto& target = GameObject::Create("Target");
    target.GetTransform().SetParent(&root.GetTransform(), false);
    auto& view = root.AddComponent<ReferenceView>();
    for (int role = 1; role <= 3; ++role) {
        StateReference state;
        state.Role = Role(role);
        // Makes a chain in which 1 is the parent of 2 and 2 of 3, so applying 3 starts three clips
        // on the same property of one target. Their lengths grow with the role, and the clip of
        // role 2 loops.
        state.Node.HasParent = role > 1;
        state.Node.ParentRole = Role(role - 1);
        StateDescription change;
        change.Type = StateDescriptionTargetType::Animation;
        change.AnimationClip = std::make_shared<AnimationClip>(
            "c", std::vector<Platform::Animation::ClipCurve>{{"", ClipProperty::LocalPositionX, AnimationCurve({{0.0f, 0.0f}, {0.7f * role, 3.0f}, {1.3f * role, -1.0f}})}},
            std::vector<AnimationEvent>{}, role == 2);
        change.AnimationTarget = target;
        state.Description.push_back(change);
        view.States.push_back(state);
    }
    std::vector<float> values;
    for (int frame = 0; frame < 300; ++frame) {
        // Applies at frames 0, 70, 140, 210 and 280, which picks the states 0, 1, 2, 0 and 1.
        if (frame % 70 == 0) view.ApplyState(view.States[static_cast<std::size_t>(frame / 70) % 3]);
        // The step varies from frame to frame, from 1/60 s up to 6 ms more, so the runs must also
        // agree at uneven times.
        clock.Advance(1.0 / 60.0 + (frame % 7) * 0.001);
        driver.RunFrame();
        values.push_back(target.GetTransform().LocalPosition().X);
    }
    return values;
}

TEST(StateDeterminism, TwoRunsOfOneStateScriptGiveTheSameValuesFrameByFrame) {
    const auto first = RunScript();
    const auto second = RunScript();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compares bytes instead of values, so even 0.0 against -0.0 counts as a difference.
        ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof(float)), 0) << "frame " << i;
    }
}

}  // namespace
}  // namespace Modules::UI
