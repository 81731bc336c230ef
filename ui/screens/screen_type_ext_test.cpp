/*
 * Checks the static calls of ScreenTypeExt by watching what they send over the event streams and
 * what they do with the answers. The fixture declares the windows of Bank and Deck, then
 * subscribes a recording responder, so calls run through UIController into its handlers and back
 * before they return. Requests shows what was sent, Stack what is open. Resetting the streams
 * removes the responder's answers, which is how the tests get the state with no manager.
 */
#include "ui/screens/screen_type_ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/streams.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/composite_disposable.h"
#include "ui/screens/internal/last_activated_screen.h"
#include "ui/screens/screen_info.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace Modules::UI {
namespace {

using Modules::Streams::Core::Streams;
using Platform::Engine::ComponentOf;
using Platform::Engine::GameObject;

// BankTabs comes ahead of BankWindow in the Bank list, so a lookup by class can be told from one
// that takes the first window.
class BankWindow : public ComponentOf<BankWindow, Window> {};
class BankTabs : public ComponentOf<BankTabs, Window> {};
class DeckWindow : public ComponentOf<DeckWindow, Window> {};

// Stands where a scene's screen manager listens: records every request, keeps a stack whose
// entries of one type share one window list, answers queries from it, and on a close runs each
// closed window's after-close action once, as a window's close does.
class RecordingResponder {
public:
    void Listen() {
        _subscriptions.Add(Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const UIController::ScreenQuery& q) { Open("OpenScreen", q, false); }));
        _subscriptions.Add(Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreenUnique, [this](const UIController::ScreenQuery& q) { Open("OpenScreenUnique", q, true); }));
        _subscriptions.Add(Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreenWithType, [this](const UIController::ScreenQuery& q) {
                // Passes false because OpenWithCallback makes its uniqueness test before it sends
                // this request. The callback runs inside the handler, so the caller has its answer
                // when the raise returns.
                auto entry = Open("OpenScreenWithType", q, false);
                if (q.Callback) q.Callback(entry);
            }));
        _subscriptions.Add(Streams::Subscribe<UIController::CloseScreenRequest>(
            UiEvent::CloseScreen, [this](const UIController::CloseScreenRequest& r) { Close(std::get<0>(r)); }));
        _subscriptions.Add(Streams::Subscribe<UIController::ScreenInfoRequest>(
            UiEvent::GetScreenInfo, [this](const UIController::ScreenInfoRequest& r) {
                const ScreenType type = std::get<1>(r);
                Requests.push_back("GetScreenInfo " + EnumText(type));
                // The oldest entry of the type answers; with none, the callback gets nullptr,
                // which IsOpened reads as false.
                auto found = std::find_if(Stack.begin(), Stack.end(), [type](const auto& e) { return e->Screen == type; });
                if (std::get<0>(r)) std::get<0>(r)(found == Stack.end() ? nullptr : *found);
            }));
    }

    // The windows of a screen type, made once and shared by all its entries.
    template <class... Windows>
    void Declare(ScreenType type) {
        // The fold pushes left to right, so list positions follow the template arguments; entries
        // opened later all point to this list.
        auto list = std::make_shared<ScreenInfo::WindowList>();
        (list->push_back(Platform::Engine::Ref<Window>(&Make<Windows>())), ...);
        _windows[type] = std::move(list);
    }

    std::vector<std::string> Requests;
    std::vector<std::shared_ptr<ScreenInfo>> Stack;
    std::vector<std::any> Contexts;

private:
    template <class W>
    W& Make() {
        _objects.push_back(GameObject::CreateTemplate("window"));
        return _objects.back()->AddComponent<W>();
    }

    // The request and context are logged before the duplicate search, so a unique open that adds
    // nothing still shows in both; it returns the existing entry and leaves that entry's context
    // alone.
    std::shared_ptr<ScreenInfo> Open(const std::string& request, const UIController::ScreenQuery& query, bool unique) {
        Requests.push_back(request + " " + EnumText(query.ScreenType));
        Contexts.push_back(query.Context);
        for (const auto& entry : Stack) {
            if (unique && entry->Screen == query.ScreenType) return entry;
        }
        auto entry = std::make_shared<ScreenInfo>();
        entry->Screen = query.ScreenType;
        // A type that was not declared gets a null list here, and Close walks the list, so Declare
        // must come first.
        entry->Views = _windows[query.ScreenType];
        entry->Context = query.Context;
        entry->IsOpened = true;
        Stack.push_back(entry);
        return entry;
    }

    // Undefined matches only entries of that very type here, so closing it is recorded and leaves
    // Bank and Deck entries open.
    void Close(ScreenType type) {
        Requests.push_back("CloseScreen " + EnumText(type));
        for (auto it = Stack.rbegin(); it != Stack.rend(); ++it) {
            if ((*it)->Screen != type) continue;
            (*it)->IsOpened = false;
            for (const auto& view : *(*it)->Views) {
                // The slot is emptied before the action runs, so two entries sharing one window
                // run it once: the second finds nothing.
                if (auto action = std::exchange(view->OnAfterClose, {})) action();
            }
        }
        // Erasing waits until the walk is over, since it would invalidate the iterators. Entries
        // go by their IsOpened flag, which the loop has just cleared.
        std::erase_if(Stack, [](const auto& e) { return !e->IsOpened; });
    }

    std::vector<std::shared_ptr<GameObject>> _objects;
    std::map<ScreenType, std::shared_ptr<ScreenInfo::WindowList>> _windows;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

class ScreenTypeExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        Manager.Declare<BankTabs, BankWindow>(ScreenType::Bank);
        Manager.Declare<DeckWindow>(ScreenType::Deck);
        Manager.Listen();
    }
    // Index 1 follows the order in SetUp. It needs a Bank entry at the bottom of the stack, so
    // call it before a close removes that entry.
    BankWindow* TheBankWindow() { return dynamic_cast<BankWindow*>((*Manager.Stack.front()->Views)[1].Get()); }

    RecordingResponder Manager;
};

TEST_F(ScreenTypeExtTest, OpenAndCloseRaiseTheRequestsTheyName) {
    ScreenTypeExt::Open(ScreenType::Bank, std::string("from home"));
    ScreenTypeExt::Open(ScreenType::Bank, {}, true);
    ScreenTypeExt::Close(ScreenType::Undefined);
    EXPECT_EQ(Manager.Requests, (std::vector<std::string>{"OpenScreen Bank", "OpenScreenUnique Bank",
                                                          "CloseScreen Undefined"}));
    EXPECT_EQ(std::any_cast<std::string>(Manager.Contexts[0]), "from home");
    EXPECT_FALSE(Manager.Contexts[1].has_value());
}

TEST_F(ScreenTypeExtTest, OpenWithCallbackOpensUnlessUniqueAndOpenThenCallsBackAtOnce) {
    struct Case {
        const char* Name;
        bool AlreadyOpen;
        bool IsUnique;
        std::vector<std::string> Requests;
        std::size_t Entries;
        int Calls;
    };
    // Only the unique rows ask GetScreenInfo first. In the last row the answer is an open entry,
    // so the call returns with one entry, one request and no callback.
    const std::vector<Case> cases = {
        {"closed", false, false, {"OpenScreenWithType Bank"}, 1, 1},
        {"closed, unique", false, true, {"GetScreenInfo Bank", "OpenScreenWithType Bank"}, 1, 1},
        {"open: a second entry over the shared window", true, false, {"OpenScreenWithType Bank"}, 2, 1},
        {"open, unique: nothing", true, true, {"GetScreenInfo Bank"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Manager.Stack.clear();
        if (c.AlreadyOpen) ScreenTypeExt::Open(ScreenType::Bank);
        Manager.Requests.clear();
        std::vector<BankWindow*> called;
        ScreenTypeExt::OpenWithCallback<BankWindow>(
            ScreenType::Bank, [&](BankWindow* w) { called.push_back(w); }, c.IsUnique);
        EXPECT_EQ(Manager.Requests, c.Requests);
        EXPECT_EQ(Manager.Stack.size(), c.Entries);
        ASSERT_EQ(called.size(), static_cast<std::size_t>(c.Calls));
        // The first window of the asked class, not the entry's first window.
        if (c.Calls == 1) {
            EXPECT_EQ(called[0], TheBankWindow());
        }
    }
}

TEST_F(ScreenTypeExtTest, OpenWithCallbackPassesNullWithoutAWindowOfTheClassAndNothingWithoutAManager) {
    std::vector<DeckWindow*> called;
    ScreenTypeExt::OpenWithCallback<DeckWindow>(ScreenType::Bank, [&](DeckWindow* w) { called.push_back(w); });
    // Bank holds BankTabs and BankWindow but no DeckWindow, so the callback still runs, with
    // nullptr.
    EXPECT_EQ(called, (std::vector<DeckWindow*>{nullptr}));

    Streams::ResetForTests();
    called.clear();
    // Deck does have a DeckWindow, so the silence comes from the missing listener.
    ScreenTypeExt::OpenWithCallback<DeckWindow>(ScreenType::Deck, [&](DeckWindow* w) { called.push_back(w); });
    EXPECT_TRUE(called.empty());
}

TEST_F(ScreenTypeExtTest, OpenWithOnCloseCallbackRunsOnceAtTheWindowsNextClose) {
    std::vector<BankWindow*> closed;
    ScreenTypeExt::OpenWithOnCloseCallback<BankWindow>(ScreenType::Bank, [&](BankWindow* w) { closed.push_back(w); });
    // Taken now because the close below removes the entry it is read through.
    BankWindow* window = TheBankWindow();
    EXPECT_TRUE(closed.empty());
    ScreenTypeExt::Close(ScreenType::Bank);
    EXPECT_EQ(closed, (std::vector<BankWindow*>{window}));
    ScreenTypeExt::Open(ScreenType::Bank);
    ScreenTypeExt::Close(ScreenType::Bank);
    // The window is the same object in the second round, so a count still at one shows the action
    // was used up by the first close.
    EXPECT_EQ(closed.size(), 1U);

    // Unique on an open screen arms nothing.
    ScreenTypeExt::Open(ScreenType::Bank);
    ScreenTypeExt::OpenWithOnCloseCallback<BankWindow>(
        ScreenType::Bank, [&](BankWindow* w) { closed.push_back(w); }, true);
    EXPECT_FALSE(window->OnAfterClose);
}

TEST_F(ScreenTypeExtTest, IsOpenedAsksTheManagerAndIsFalseWithoutOne) {
    EXPECT_FALSE(ScreenTypeExt::IsOpened(ScreenType::Bank));
    ScreenTypeExt::Open(ScreenType::Bank);
    EXPECT_TRUE(ScreenTypeExt::IsOpened(ScreenType::Bank));
    EXPECT_FALSE(ScreenTypeExt::IsOpened(ScreenType::Deck));
    // An entry still opening is not open yet.
    Manager.Stack.front()->IsOpened = false;
    EXPECT_FALSE(ScreenTypeExt::IsOpened(ScreenType::Bank));

    // Set back to true so that the false below comes from the lost listener and not from the flag.
    Manager.Stack.front()->IsOpened = true;
    Streams::ResetForTests();
    EXPECT_FALSE(ScreenTypeExt::IsOpened(ScreenType::Bank));
    EXPECT_EQ(UIController::GetScreenInfo(ScreenType::Bank), nullptr);
}

TEST_F(ScreenTypeExtTest, IsTopReadsTheLastActivatedEntryNotTheStack) {
    ScreenTypeExt::Open(ScreenType::Bank);
    EXPECT_FALSE(ScreenTypeExt::IsTop(ScreenType::Bank));  // no activation yet
    // The responder activates nothing, so the test sets the last activated entry by hand. Deck
    // then goes on top of the stack while Bank stays the activated one.
    Internal::LastActivatedScreenEntry() = Manager.Stack.back();
    ScreenTypeExt::Open(ScreenType::Deck);
    EXPECT_TRUE(ScreenTypeExt::IsTop(ScreenType::Bank));
    EXPECT_FALSE(ScreenTypeExt::IsTop(ScreenType::Deck));
    EXPECT_EQ(UIController::LastActivatedScreen(), Manager.Stack.front());
}

}  // namespace
}  // namespace Modules::UI
