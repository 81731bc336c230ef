/*
 * Pins down how the Streams hub delivers events: who is called, in what order, with which payload,
 * and what a failure does. Each test subscribes handlers that append to a list, raises events from
 * the same thread and compares the whole list, so order and repeats count as much as content. The
 * hub is reached through static functions, so its state outlives a test unless it is reset.
 * Subscriptions are kept in locals because a destroyed handle ends its subscription. The later
 * tests cover the filtered sequences, whose type failures end the subscription, and the ways of
 * owning a handle.
 */
#include "core/events/streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"

namespace Modules::Streams::Core {
namespace {

using Platform::Reactive::CompositeDisposable;
using Platform::Reactive::Disposable;
using Platform::Reactive::Observer;

// Handlers capture the fixture and push into calls by reference. GoogleTest runs TearDown before
// it destroys the fixture, so the reset there drops subscriptions that have no handle while calls
// still exists. Handles held in a test body are gone even earlier, when the body returns.
class StreamsTest : public ::testing::Test {
protected:
    // Both resets matter: this one gives the test an empty hub whatever ran before, and the one in
    // TearDown keeps a subscription that captured this fixture from being called after it is gone.
    void SetUp() override { Streams::ResetForTests(); }
    void TearDown() override { Streams::ResetForTests(); }

    std::vector<std::string> calls;
    Platform::LogCapture log;
};

struct ChainConfig {
    int Id = 0;
};

TEST_F(StreamsTest, SameBareEventRaisedTwiceCallsItsSubscribersTwice) {
    auto sub = Streams::Subscribe(UiEvent::CloseAllScreens, [&] { calls.push_back("close"); });
    Streams::Raise(UiEvent::CloseAllScreens);
    Streams::Raise(UiEvent::CloseAllScreens);
    // A different value of the same enum must not reach the handler. If events were matched by
    // enum type alone, the list would hold three entries instead of two.
    Streams::Raise(UiEvent::DumpScreens);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "close"}));
}

// The hub keeps no past events for late subscribers: the first raise finds no subscriber and is
// dropped without an error, and only the second is counted.
TEST_F(StreamsTest, SubscriberAddedAfterARaiseSeesOnlyTheNextOne) {
    Streams::Raise(UiEvent::CloseAllScreens);
    auto sub = Streams::Subscribe(UiEvent::CloseAllScreens, [&] { calls.push_back("close"); });
    EXPECT_TRUE(calls.empty());
    Streams::Raise(UiEvent::CloseAllScreens);
    EXPECT_EQ(calls.size(), 1u);
}

// An event is matched by its value and also by whether it carries a payload. A handler subscribed
// in the wrong form is silently not called, unlike a payload of the wrong type, which throws.
TEST_F(StreamsTest, BareAndPayloadFormsOfOneValueNeverMeet) {
    auto bare = Streams::Subscribe(UiEvent::ShowNotification, [&] { calls.push_back("bare"); });
    auto typed = Streams::Subscribe<std::string>(UiEvent::ShowNotification,
                                                 [&](const std::string& text) { calls.push_back(text); });
    Streams::Raise(UiEvent::ShowNotification, std::string("hello"));
    EXPECT_EQ(calls, std::vector<std::string>{"hello"});
    Streams::Raise(UiEvent::ShowNotification);
    EXPECT_EQ(calls, (std::vector<std::string>{"hello", "bare"}));
}

// The argument is a char array, not a std::string, and payload types have to match exactly. Raise
// therefore has to turn text literals into std::string, or this subscriber would fail as it does
// for any other mismatched type.
TEST_F(StreamsTest, TextLiteralIsRaisedAsText) {
    auto sub = Streams::Subscribe<std::string>(UiEvent::ShowNotification,
                                               [&](const std::string& text) { calls.push_back(text); });
    Streams::Raise(UiEvent::ShowNotification, "literal");
    EXPECT_EQ(calls, std::vector<std::string>{"literal"});
}

TEST_F(StreamsTest, DisposedSubscriptionReceivesNothingMore) {
    auto sub = Streams::Subscribe(SyncEvent::CardsUpdated, [&] { calls.push_back("cards"); });
    Streams::Raise(SyncEvent::CardsUpdated);
    sub.Dispose();
    Streams::Raise(SyncEvent::CardsUpdated);
    EXPECT_EQ(calls.size(), 1u);
}

// A raise made inside a handler runs to its end before the outer one goes on. Raising 1 calls A
// and B; B raises 2, which walks A, B and C in full; only then does C get the outer 1. C thus sees
// 2 before 1, so handlers cannot rely on seeing nested events in the order they were raised.
TEST_F(StreamsTest, NestedImmediateRaiseIsDeliveredDepthFirst) {
    auto a = Streams::Subscribe<int>(UiEvent::TouchCountChanged, [&](int n) { calls.push_back("A" + std::to_string(n)); });
    auto b = Streams::Subscribe<int>(UiEvent::TouchCountChanged, [&](int n) {
        calls.push_back("B" + std::to_string(n));
        // The test on n ends the recursion: the nested delivery calls B again with 2, and without
        // the condition B would raise for ever.
        if (n == 1) Streams::Raise(UiEvent::TouchCountChanged, 2);
    });
    auto c = Streams::Subscribe<int>(UiEvent::TouchCountChanged, [&](int n) { calls.push_back("C" + std::to_string(n)); });
    Streams::Raise(UiEvent::TouchCountChanged, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B1", "A2", "B2", "C2", "C1"}));
}

// A delivery walks the live list of subscribers, not a copy taken at its start. One added during
// the walk is reached by that same raise, after those already there, and one that ends itself does
// not make the walk skip the next.
TEST_F(StreamsTest, SubscriptionsMadeOrEndedDuringADeliveryFollowTheWalk) {
    // Both handles are declared empty ahead of the handlers because the handlers capture them by
    // reference and assign or dispose them during a raise.
    Disposable self;
    Disposable late;
    auto first = Streams::Subscribe(UiEvent::EnableHud, [&] {
        calls.push_back("first");
        // An empty handle tests false, so the late subscriber is added once only. The second raise
        // calls first again, and without this check it would replace the handle.
        if (!late) late = Streams::Subscribe(UiEvent::EnableHud, [&] { calls.push_back("late"); });
    });
    self = Streams::Subscribe(UiEvent::EnableHud, [&] {
        calls.push_back("self");
        // The handler ends its own subscription while it is running. The assignment to self is
        // complete by then, since handlers run only inside Raise.
        self.Dispose();
    });
    auto last = Streams::Subscribe(UiEvent::EnableHud, [&] { calls.push_back("last"); });
    Streams::Raise(UiEvent::EnableHud);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "last", "late"}));
    calls.clear();
    Streams::Raise(UiEvent::EnableHud);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "late"}));
}

// Payload types are compared exactly, with no numeric conversion, so an int raised to a long
// subscriber throws std::bad_cast out of Raise. Subscribers further down the list are not called
// for that event.
TEST_F(StreamsTest, PayloadReadAsAnotherTypeFailsToTheRaiserAndStopsThatEvent) {
    // The mismatched subscriber has to come first: it fails before the walk gets to the int one,
    // which is why calls stays empty.
    auto wrong = Streams::Subscribe<long>(UiEvent::RerollQuest, [&](long) { calls.push_back("wrong"); });
    auto after = Streams::Subscribe<int>(UiEvent::RerollQuest, [&](int) { calls.push_back("after"); });
    EXPECT_THROW(Streams::Raise(UiEvent::RerollQuest, 3), std::bad_cast);
    EXPECT_TRUE(calls.empty());
    // The failing subscription stays in place.
    EXPECT_THROW(Streams::Raise(UiEvent::RerollQuest, 4), std::bad_cast);
    // Once the failing subscription is gone, the same raise reaches the int subscriber, which
    // shows that the earlier exceptions left the hub usable.
    wrong.Dispose();
    Streams::Raise(UiEvent::RerollQuest, 5);
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
}

TEST_F(StreamsTest, OnePayloadSubscriberOfSoundReceivesTheFirstOfTwoPayloads) {
    // The payload is a shared_ptr to a const ChainConfig. A pointer to the non-const type would be
    // a different payload type and would not match the subscribers below.
    auto chain = std::make_shared<const ChainConfig>(ChainConfig{7});
    using Chain = std::shared_ptr<const ChainConfig>;
    auto one = Streams::Subscribe<Chain>(SoundEvent::ExecuteChain,
                                         [&](const Chain& c) { calls.push_back("one " + std::to_string(c->Id)); });
    // The second payload is itself a std::any, so an empty one arrives as a value the handler can
    // query with has_value, not as a missing argument.
    auto two = Streams::Subscribe<Chain, std::any>(SoundEvent::ExecuteChain, [&](const Chain& c, const std::any& scope) {
        calls.push_back("two " + std::to_string(c->Id) + (scope.has_value() ? " scope" : " no scope"));
    });
    // An absent scope is still a two-payload event.
    Streams::Raise(SoundEvent::ExecuteChain, chain, std::any());
    EXPECT_EQ(calls, (std::vector<std::string>{"one 7", "two 7 no scope"}));
}

// The reverse of the previous case is not allowed: a subscriber may ignore the second payload but
// cannot ask for one that was not raised. The null Chain plays no part in the failure, as the
// handler never reads it.
TEST_F(StreamsTest, TwoPayloadSubscriberOfAOnePayloadRaiseFails) {
    using Chain = std::shared_ptr<const ChainConfig>;
    auto two = Streams::Subscribe<Chain, std::any>(BattleSoundEvent::Talent, [&](const Chain&, const std::any&) {});
    EXPECT_THROW(Streams::Raise(BattleSoundEvent::Talent, Chain()), std::bad_cast);
}

// Of 1, 2 and 3 the predicate n > 1 lets 2 and 3 through.
TEST_F(StreamsTest, WhereYieldsMatchingPayloadsOnly) {
    std::vector<int> seen;
    auto sub = Streams::Where<int>(UiEvent::TouchCountChanged, [](const int& n) { return n > 1; })
                   .Subscribe([&](const int& n) { seen.push_back(n); });
    for (int n : {1, 2, 3}) Streams::Raise(UiEvent::TouchCountChanged, n);
    // The value 9 would pass the predicate, so its absence from seen shows that Where also filters
    // by event.
    Streams::Raise(UiEvent::RerollQuest, 9);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

// With two payload types, both the predicate and the subscriber get the second payload alone. The
// int is still part of the match but is not passed on: (1, skip) is filtered out and (2, play)
// arrives as play.
TEST_F(StreamsTest, WhereOnTwoPayloadsFiltersAndYieldsTheSecond) {
    std::vector<std::string> seen;
    auto sub = Streams::Where<int, std::string>(SoundEvent::PlayContainer, [](const std::string& s) { return s != "skip"; })
                   .Subscribe([&](const std::string& s) { seen.push_back(s); });
    Streams::Raise(SoundEvent::PlayContainer, 1, std::string("skip"));
    Streams::Raise(SoundEvent::PlayContainer, 2, std::string("play"));
    EXPECT_EQ(seen, std::vector<std::string>{"play"});
}

// Unlike a plain Subscribe, a filtered sequence reports a type mismatch to its own error callback
// and Raise returns normally. The int subscriber after it therefore gets both events.
TEST_F(StreamsTest, WherePayloadOfAnotherTypeEndsThatSubscriptionThroughItsErrorCallback) {
    int errors = 0;
    std::vector<long> seen;
    auto sub = Streams::Where<long>(UiEvent::RerollQuest, [](const long&) { return true; })
                   .Subscribe([&](const long& n) { seen.push_back(n); }, [&](std::exception_ptr) { ++errors; });
    auto other = Streams::Subscribe<int>(UiEvent::RerollQuest, [&](int) { calls.push_back("other"); });
    Streams::Raise(UiEvent::RerollQuest, 1);
    Streams::Raise(UiEvent::RerollQuest, 2);
    // Two raises give one error because the first failure ended the subscription, so the second
    // raise no longer reaches it.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "other"}));
}

// With no error callback the exception goes out through Raise. The subscription is ended all the
// same, so the second raise finds nothing to fail; a plain Subscribe would throw again.
TEST_F(StreamsTest, WhereFailureWithoutErrorCallbackReachesTheRaiserOnce) {
    auto sub = Streams::Where<long>(UiEvent::RerollQuest, [](const long&) { return true; }).Subscribe([](const long&) {});
    EXPECT_THROW(Streams::Raise(UiEvent::RerollQuest, 1), std::bad_cast);
    EXPECT_NO_THROW(Streams::Raise(UiEvent::RerollQuest, 2));
}

// The elements of this sequence are the enum values themselves, since a bare event has no payload
// to yield. EnableHud is raised first to show that other values are filtered out.
TEST_F(StreamsTest, AsObservableFiltersBareEventsByValue) {
    std::vector<UiEvent> seen;
    auto sub = Streams::AsObservable(UiEvent::DisableHud).Subscribe([&](const UiEvent& e) { seen.push_back(e); });
    Streams::Raise(UiEvent::EnableHud);
    Streams::Raise(UiEvent::DisableHud);
    EXPECT_EQ(seen, std::vector<UiEvent>{UiEvent::DisableHud});
}

// AddRange takes handles that are temporaries here, so the group becomes their only owner.
// Disposing the group ends both subscriptions, and neither raise afterwards is recorded.
TEST_F(StreamsTest, AddRangeHandsSubscriptionsToTheGroup) {
    CompositeDisposable group;
    Streams::AddRange(group, Streams::Subscribe(UiEvent::EnableHud, [&] { calls.push_back("enable"); }),
                      Streams::Subscribe(UiEvent::DisableHud, [&] { calls.push_back("disable"); }));
    EXPECT_EQ(group.Count(), 2u);
    group.Dispose();
    Streams::Raise(UiEvent::EnableHud);
    Streams::Raise(UiEvent::DisableHud);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Streams::DebugMode());
}

// A service that subscribes a member function and is destroyed without disposing: its handle
// ends the subscription, so a later raise does not reach the freed object.
TEST_F(StreamsTest, DestroyedSubscriberOwningItsHandleIsNotCalled) {
    class Service {
    public:
        // The handler captures a raw this, so the subscription must not outlive the object.
        // Holding the handle as a member ties the two lifetimes together.
        explicit Service(int& hits)
            : _hits(hits), _subscription(Streams::Subscribe<int>(UiEvent::RerollQuest, [this](int n) { OnReroll(n); })) {}

    private:
        void OnReroll(int n) { _hits += n; }
        int& _hits;
        // Declared last, so it is set up after _hits and destroyed before it. A handler can then
        // never run against a reference that is not yet bound.
        Disposable _subscription;
    };
    int hits = 0;
    auto service = std::make_unique<Service>(hits);
    Streams::Raise(UiEvent::RerollQuest, 2);
    service.reset();
    Streams::Raise(UiEvent::RerollQuest, 3);
    // The first raise adds 2. Had the second still been delivered, it would have added 3 through a
    // freed object.
    EXPECT_EQ(hits, 2);
}

// The handle returned by Subscribe is a temporary that dies at the end of the statement, which
// would normally end the subscription at once. Forever detaches the subscription from it, leaving
// a reset of the hub as the way used here to end it.
TEST_F(StreamsTest, ForeverSubscriptionOutlivesItsHandleUntilTheHubIsReset) {
    Streams::Subscribe(UiEvent::EnableHud, [&] { calls.push_back("hud"); }).Forever();
    Streams::Raise(UiEvent::EnableHud);
    Streams::ResetForTests();
    Streams::Raise(UiEvent::EnableHud);
    EXPECT_EQ(calls, std::vector<std::string>{"hud"});
}

}  // namespace
}  // namespace Modules::Streams::Core
