/*
 * Checks in which order a context makes and ends its slots, and which context a thread sees as
 * scopes come and go. Slot types log their construction and destruction through g_events into the
 * fixture's vector, while the scope tests compare the addresses Current() returns. Get
 * default-constructs a slot, so the log has to be a global, and a Recorded or NeedsOther may live
 * only while a ClientContextTest is set up.
 */
#include "platform/context/client_context.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

std::vector<std::string>* g_events = nullptr;

// Each character makes a distinct type and so a distinct slot: 'a' and 'b' sit side by side in one
// context.
template <char Name>
struct Recorded {
    Recorded() { g_events->push_back(std::string("make ") + Name); }
    ~Recorded() { g_events->push_back(std::string("end ") + Name); }
};

// Makes the slot it needs while it is being made, and reaches the context while it ends.
struct NeedsOther {
    NeedsOther() {
        ClientContext::Current().Get<Recorded<'d'>>();
        g_events->push_back("make n");
    }
    ~NeedsOther() {
        g_events->push_back("end n");
        // The context clears its scopes only after its slots are gone, so Current() is still the
        // ending context and takes this slot.
        ClientContext::Current().Get<Recorded<'z'>>();
    }
};

class ClientContextTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
};

TEST_F(ClientContextTest, SlotsAreMadeOnFirstUseAndEndLastMadeFirst) {
    auto context = std::make_unique<ClientContext>();
    ClientContext::Scope scope(*context);
    auto& a = context->Get<Recorded<'a'>>();
    EXPECT_EQ(&context->Get<Recorded<'a'>>(), &a);
    EXPECT_EQ(context->Find<Recorded<'b'>>(), nullptr);
    context->Get<Recorded<'b'>>();
    // A slot is stored once its constructor returns, so 'd' enters the list before NeedsOther: a,
    // b, d, n. Ending pops n, which appends z; z goes next, then d, b, a.
    context->Get<NeedsOther>();
    EXPECT_NE(context->Find<Recorded<'d'>>(), nullptr);
    context.reset();
    // What a slot makes while it ends is ended with the context, not left behind.
    EXPECT_EQ(events, (std::vector<std::string>{"make a", "make b", "make d", "make n", "end n", "make z", "end z",
                                                 "end d", "end b", "end a"}));
}

TEST_F(ClientContextTest, ContextsKeepSeparateSlots) {
    ClientContext first;
    ClientContext second;
    first.Get<Recorded<'a'>>();
    EXPECT_EQ(second.Find<Recorded<'a'>>(), nullptr);
    EXPECT_NE(&first.Get<Recorded<'a'>>(), &second.Get<Recorded<'a'>>());
}

TEST_F(ClientContextTest, SharedSlotIsSeenGoneAfterTheContext) {
    std::weak_ptr<Recorded<'a'>> held;
    {
        ClientContext context;
        // The temporary handle dies with this statement, leaving the context as sole owner.
        held = context.Share<Recorded<'a'>>();
        EXPECT_EQ(held.lock().get(), &context.Get<Recorded<'a'>>());
    }
    EXPECT_TRUE(held.expired());
}

TEST(ClientContextScope, ScopesNestAndRestoreInAnyOrder) {
    ClientContext& outer = ClientContext::Current();
    ClientContext a;
    ClientContext b;
    {
        ClientContext::Scope first(a);
        EXPECT_EQ(&ClientContext::Current(), &a);
        {
            ClientContext::Scope second(b);
            EXPECT_EQ(&ClientContext::Current(), &b);
        }
        EXPECT_EQ(&ClientContext::Current(), &a);
    }
    EXPECT_EQ(&ClientContext::Current(), &outer);

    // Scopes held apart from the stack, ended first-made first.
    auto first = std::make_unique<ClientContext::Scope>(a);
    auto second = std::make_unique<ClientContext::Scope>(b);
    // Unlinks the lower scope only; the top stays at second, so b remains current.
    first.reset();
    EXPECT_EQ(&ClientContext::Current(), &b);
    auto third = std::make_unique<ClientContext::Scope>(a);
    // Third now links past second to what lay below it, so ending third cannot land on a destroyed
    // scope.
    second.reset();
    EXPECT_EQ(&ClientContext::Current(), &a);
    third.reset();
    EXPECT_EQ(&ClientContext::Current(), &outer);
}

TEST(ClientContextScope, ContextEndedWhileCurrentHereFallsBackToTheOneBefore) {
    ClientContext below;
    ClientContext::Scope belowScope(below);
    auto context = std::make_unique<ClientContext>();
    {
        ClientContext::Scope scope(*context);
        // The scope stays in the chain with a null context, and Current() skips it.
        context.reset();
        EXPECT_EQ(&ClientContext::Current(), &below);
    }
    EXPECT_EQ(&ClientContext::Current(), &below);
}

TEST(ClientContextScope, ContextEndedWhileCurrentOnAnotherThreadLeavesThatThreadOnItsDefault) {
    auto context = std::make_unique<ClientContext>();
    std::promise<void> entered;
    std::promise<void> ended;
    bool sawOwn = false;
    bool sawDefaultAfter = false;
    std::thread worker([&] {
        ClientContext::Scope scope(*context);
        // Reads the unique_ptr before entered is set, because the main thread resets it right
        // after.
        sawOwn = &ClientContext::Current() == context.get();
        entered.set_value();
        ended.get_future().wait();
        sawDefaultAfter = &ClientContext::Current() == &ClientContext::ProcessDefault();
        // The scope ends here, after its context: it must not reach it.
    });
    entered.get_future().wait();
    context.reset();
    ended.set_value();
    worker.join();
    EXPECT_TRUE(sawOwn);
    EXPECT_TRUE(sawDefaultAfter);
}

TEST(ClientContextScope, ThreadWithoutScopeUsesTheProcessDefault) {
    ClientContext* seen = nullptr;
    // The chain of scopes is thread-local, so a new thread starts with none, whatever is current
    // here.
    std::thread([&] { seen = &ClientContext::Current(); }).join();
    EXPECT_EQ(seen, &ClientContext::ProcessDefault());
}

}  // namespace
}  // namespace Platform
