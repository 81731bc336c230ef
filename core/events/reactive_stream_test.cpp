/*
 * Tests how a stream delivers values: the order of calls, what happens when observers subscribe,
 * dispose, assign or throw in the middle of a delivery, and how completion or destruction treats
 * handles and captured state. Most tests feed one Recorder from several observers, so a single
 * list comparison shows both who was called and in what order. Handles stay in named locals
 * because a subscription ends when its handle is destroyed.
 */
#include "core/events/reactive_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Modules::Streams::Core {
namespace {

using Platform::Reactive::Disposable;
using Platform::Reactive::Observer;

// Records "name:value" for every call, in order.
struct Recorder {
    std::vector<std::string> Calls;
    // The returned callback holds this Recorder by pointer and the name by copy, so the Recorder
    // must stay in place for as long as the callback can run.
    std::function<void(const int&)> As(const std::string& name) {
        return [this, name](const int& v) { Calls.push_back(name + ":" + std::to_string(v)); };
    }
};

TEST(ReactiveStream, AssigningTheHeldValueNotifiesAgain) {
    ReactiveStream<int> stream(5);
    Recorder r;
    auto a = stream.Subscribe(r.As("A"));
    // Both assignments equal the held 5. Were equal values suppressed, the list would stay empty.
    stream.Value(5);
    stream.Value(5);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:5", "A:5"}));
}

TEST(ReactiveStream, NewSubscriberSeesOnlyLaterAssignments) {
    ReactiveStream<int> stream;
    // These values find no subscriber. The stream holds 3 when A arrives, but it does not replay
    // it.
    stream.Value(1);
    stream.Value(2);
    stream.Value(3);
    Recorder r;
    auto a = stream.Subscribe(r.As("A"));
    EXPECT_TRUE(r.Calls.empty());
    stream.Value(4);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:4"}));
}

TEST(ReactiveStream, CallsObserversInSubscriptionOrderAndSkipsDisposedOnes) {
    ReactiveStream<int> stream;
    Recorder r;
    auto a = stream.Subscribe(r.As("A"));
    auto b = stream.Subscribe(r.As("B"));
    auto c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    b.Dispose();
    stream.Value(2);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "B:1", "C:1", "A:2", "C:2"}));
}

TEST(ReactiveStream, SubscriberAddedDuringDeliveryReceivesThatValue) {
    ReactiveStream<int> stream;
    Recorder r;
    // Declared outside the callback so that the new subscription outlives the call that makes it.
    // The test of d keeps A from adding another D on a later value.
    Disposable d;
    auto a = stream.Subscribe([&](const int& v) {
        r.As("A")(v);
        if (!d) d = stream.Subscribe(r.As("D"));
    });
    auto b = stream.Subscribe(r.As("B"));
    stream.Value(7);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:7", "B:7", "D:7"}));
}

TEST(ReactiveStream, ObserverDisposingItselfDoesNotBreakTheWalk) {
    ReactiveStream<int> stream;
    Recorder r;
    Disposable b;
    auto a = stream.Subscribe(r.As("A"));
    // B sits between A and C, so the walk has to reach C from a node that has just unlinked
    // itself. The handle is declared beforehand because the callback captures it by reference.
    b = stream.Subscribe([&](const int& v) {
        r.As("B")(v);
        b.Dispose();
        b = Disposable();  // the delivery keeps the node alive on its own
    });
    auto c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    stream.Value(2);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "B:1", "C:1", "A:2", "C:2"}));
}

TEST(ReactiveStream, SuccessorDisposedByAnEarlierObserverIsSkipped) {
    ReactiveStream<int> stream;
    Recorder r;
    Disposable c;
    auto a = stream.Subscribe([&](const int& v) {
        r.As("A")(v);
        // c is captured by reference and filled only after A has subscribed. By the time 1 is
        // assigned it refers to C, a node the walk has not reached yet.
        c.Dispose();
    });
    auto b = stream.Subscribe(r.As("B"));
    c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "B:1"}));
}

// The walk stands on A after A unlinked itself, so A's unchanged link still leads to B; B was
// disposed by then and its subscriber may be gone, so it must not be called.
TEST(ReactiveStream, SubscriptionDisposedDuringADeliveryIsNeverCalledByIt) {
    ReactiveStream<int> stream;
    Recorder r;
    Disposable a, b;
    auto gone = std::make_unique<int>(0);
    a = stream.Subscribe([&](const int& v) {
        r.As("A")(v);
        a.Dispose();
        b.Dispose();
        // B would write through this pointer, so a walk that still called B would dereference null
        // as well as record B:1.
        gone.reset();
    });
    b = stream.Subscribe([&](const int& v) {
        r.As("B")(v);
        *gone = v;
    });
    auto c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    stream.Value(2);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "C:1", "C:2"}));
}

TEST(ReactiveStream, DisposingThePredecessorDuringItsSuccessorsCallKeepsTheWalk) {
    ReactiveStream<int> stream;
    Recorder r;
    Disposable a;
    a = stream.Subscribe(r.As("A"));
    auto b = stream.Subscribe([&](const int& v) {
        r.As("B")(v);
        // B runs for both values, so its second call disposes an A that has already ended, which
        // changes nothing.
        a.Dispose();
    });
    auto c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    stream.Value(2);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "B:1", "C:1", "B:2", "C:2"}));
}

// The walk holds no reference counts: a node unlinked during a delivery lives on until the
// outermost delivery of its stream ends, and only then is what its observer held released.
TEST(ReactiveStream, NodeUnlinkedDuringADeliveryIsReleasedWhenTheOutermostDeliveryEnds) {
    ReactiveStream<int> stream;
    Recorder r;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    bool aliveInNested = false;
    // The move leaves the observer as sole owner of the int, so watch expires exactly when the
    // observer's captures are released.
    Disposable a = stream.Subscribe([&r, held = std::move(held)](const int& v) { r.As("A")(v); });
    auto b = stream.Subscribe([&](const int& v) {
        r.As("B")(v);
        if (v != 1) {
            // Sampled in the nested delivery of 2, when A is unlinked and its handle cleared; what
            // still keeps the int alive is the stream's deferred release.
            aliveInNested = !watch.expired();
            return;
        }
        a.Dispose();
        a = Disposable();
        // The nested delivery runs to its end first, giving B:2 and C:2, and then the outer one
        // resumes with C:1. A is missing from both because it was unlinked before the nested walk
        // began.
        stream.Value(2);
    });
    auto c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    EXPECT_TRUE(aliveInNested);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "B:1", "B:2", "C:2", "C:1"}));
}

TEST(ReactiveStream, DisposingTwiceUnlinksOnce) {
    ReactiveStream<int> stream;
    Recorder r;
    auto a = stream.Subscribe(r.As("A"));
    auto b = stream.Subscribe(r.As("B"));
    auto c = stream.Subscribe(r.As("C"));
    b.Dispose();
    b.Dispose();
    // Removing A after B's repeated Dispose shows that the repeat left the links intact: C is
    // still reached.
    a.Dispose();
    stream.Value(1);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"C:1"}));
}

TEST(ReactiveStream, NestedAssignmentIsDeliveredDepthFirstAndOuterValueGoesOn) {
    ReactiveStream<int> stream;
    Recorder r;
    auto a = stream.Subscribe(r.As("A"));
    auto b = stream.Subscribe([&](const int& v) {
        r.As("B")(v);
        // The guard ends the recursion, since the nested delivery calls B again with 2.
        if (v == 1) stream.Value(2);
    });
    auto c = stream.Subscribe(r.As("C"));
    stream.Value(1);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "B:1", "A:2", "B:2", "C:2", "C:1"}));
    // C was called with 1 last, yet the stream holds 2: the outer delivery carries its own value
    // on without storing it again.
    EXPECT_EQ(stream.Value(), 2);
}

TEST(ReactiveStream, ThrowingObserverStopsThatDeliveryButKeepsTheValueAndSubscription) {
    ReactiveStream<int> stream;
    Recorder r;
    auto a = stream.Subscribe([&](const int& v) {
        r.As("A")(v);
        if (v == 1) throw std::runtime_error("boom");
    });
    auto b = stream.Subscribe(r.As("B"));
    // The exception leaves the assignment before B is reached, but 1 has already been stored. The
    // next assignment reaches both observers, so the failed delivery left the stream usable.
    EXPECT_THROW(stream.Value(1), std::runtime_error);
    EXPECT_EQ(stream.Value(), 1);
    stream.Value(2);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"A:1", "A:2", "B:2"}));
}

// RecordFailure receives nothing but the exception, so it finds its list here. Point this at a
// live vector before a failure can arrive.
std::vector<std::string>* g_failures = nullptr;
void RecordFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        g_failures->push_back(e.what());
    }
}

TEST(ReactiveStream, CatchingDeliveryHandsFailuresOnAndGoesOnWithTheNextObserver) {
    ReactiveStream<int> stream;
    Recorder r;
    std::vector<std::string> failures;
    g_failures = &failures;
    auto a = stream.Subscribe([&](const int&) { throw std::runtime_error("boom"); });
    auto b = stream.Subscribe(r.As("B"));
    // Unlike a plain assignment, this passes A's exception to the handler and still calls B with
    // 3.
    stream.SetValueAndNotifyCatching(3, &RecordFailure);
    EXPECT_EQ(failures, std::vector<std::string>{"boom"});
    EXPECT_EQ(r.Calls, std::vector<std::string>{"B:3"});
}

TEST(ReactiveStream, DisposeCompletesEachObserverOnceInOrderThenStoresWithoutNotifying) {
    ReactiveStream<int> stream;
    std::vector<std::string> calls;
    // The name is captured by copy because the parameter is gone once make returns, while calls is
    // shared by reference.
    auto make = [&](std::string name) {
        Observer<int> o;
        o.OnNext = [&calls, name](const int& v) { calls.push_back(name + ":" + std::to_string(v)); };
        o.OnCompleted = [&calls, name] { calls.push_back(name + ":done"); };
        return o;
    };
    auto a = stream.Subscribe(make("A"));
    auto b = stream.Subscribe(make("B"));
    stream.Dispose();
    stream.Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:done", "B:done"}));

    // An observer that joins the finished stream is completed too. That makes three entries,
    // A:done, B:done and L:done, and the count below shows that assigning 9 adds none.
    auto late = stream.Subscribe(make("L"));
    late.Dispose();
    EXPECT_EQ(calls.back(), "L:done");
    stream.Value(9);
    EXPECT_EQ(stream.Value(), 9);
    EXPECT_EQ(calls.size(), 3u);
    b.Dispose();  // unlinks from its former neighbours only
    a.Dispose();
}

// Handles of a completed stream and of a destroyed one end nothing when disposed later, and the
// stream's end releases what the observers held.
TEST(ReactiveStream, HandlesOutliveTheirStreamSafely) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    Disposable completedHandle;
    Disposable destroyedHandle;
    int completions = 0;
    {
        // Both streams live in this inner scope while the handles live outside it, so the handles
        // are used after their streams are gone.
        ReactiveStream<int> completed;
        completedHandle = completed.Subscribe(Observer<int>{.OnCompleted = [&completions] { ++completions; }});
        completed.Dispose();
        ReactiveStream<int> destroyed;
        destroyedHandle = destroyed.Subscribe([held = std::move(held)](const int&) {});
        auto neighbour = destroyed.Subscribe([](const int&) {});
    }
    EXPECT_TRUE(watch.expired()) << "the destroyed stream released its observers";
    ASSERT_TRUE(completedHandle);
    ASSERT_TRUE(destroyedHandle);
    completedHandle.Dispose();
    // The handle still tests true after its stream has died and turns false once disposed; the
    // second call does nothing.
    destroyedHandle.Dispose();
    destroyedHandle.Dispose();
    EXPECT_FALSE(destroyedHandle);
    // The one completion came from disposing the stream. Disposing the handle later does not add
    // another.
    EXPECT_EQ(completions, 1);
}

TEST(ReactiveStream, ToStringOfAnEmptyReferenceIsNull) {
    struct Item {
        std::string ToString() const { return "item"; }
    };
    // The stream starts with an empty pointer, which prints as a fixed text. Once set, the text
    // comes from the object pointed to.
    ReactiveStream<std::shared_ptr<const Item>> stream;
    EXPECT_EQ(stream.ToString(), "(null)");
    stream.Value(std::make_shared<const Item>());
    EXPECT_EQ(stream.ToString(), "item");
    ReactiveStream<int> numbers(42);
    EXPECT_EQ(numbers.ToString(), "42");
}

}  // namespace
}  // namespace Modules::Streams::Core
