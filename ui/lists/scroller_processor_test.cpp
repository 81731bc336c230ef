/*
 * Drives a ScrollerProcessor through a real ListView and checks which rows are shown, filled and
 * released. The fixture builds an inactive screen, gives its ReferenceView one scroller with an
 * even and an odd template, then activates it, which creates the processor and makes it the list's
 * source. Tests add rows through the ScrollerReference, reload, and move the ScrollRect. Each row
 * callback records its number in Shown and ties a Tracker subscription to the row's WhileVisible
 * group, so the count of live subscriptions can be compared with the visible cells. New rows reach
 * the list only after a reload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/binding/reference_view.h"
#include "ui/lists/scroller_processor.h"

namespace Modules::UI {
namespace {

using Platform::Engine::GameObject;
using Platform::UI::RectTransform;

// Counts how many subscriptions tied to rows are still alive.
struct Tracker {
    // Goes up in Track and down on the first Dispose of each handle, so it returns to 0 once every
    // tracked group has been disposed.
    int Alive = 0;
    Platform::Reactive::Disposable Track() {
        ++Alive;
        auto counted = std::make_shared<Counted>(this);
        return Platform::Reactive::Disposable(counted);
    }
    // Holds a plain pointer to its Tracker, so the Tracker must still exist when the subscription
    // is disposed for the first time.
    struct Counted final : Platform::Reactive::IDisposable {
        explicit Counted(Tracker* tracker) : Owner(tracker) {}
        Tracker* Owner;
        bool Done = false;
        void Dispose() override {
            // Done makes a repeated Dispose harmless to the count: one Track followed by two
            // Dispose calls gives 1, 0, 0 and not -1.
            if (!Done) --Owner->Alive;
            Done = true;
        }
    };
};

// A screen view with a 100-pixel list of cells 20 pixels tall, one template per stripe.
class ScrollerTest : public ::testing::Test {
protected:
    // Order matters here: the processors are installed first, and the root stays inactive until
    // the list, its content and the scroller entry are all in place. Activating it last lets the
    // view make its processor from a complete setup.
    void SetUp() override {
        ScrollerProcessor::Install();
        Even = MakeTemplate("EvenCell", 20.0f);
        Odd = MakeTemplate("OddCell", 20.0f);
        auto& root = GameObject::Create("Screen");
        root.SetActive(false);
        root.AddComponent<RectTransform>().SetSizeDelta({100.0f, 100.0f});
        Scroll = &root.AddComponent<Platform::UI::ScrollRect>();
        Content = &GameObject::Create("Content", &root.GetTransform()).AddComponent<RectTransform>();
        // The content is anchored and pivoted at the top left, so rows are laid out downwards from
        // the top edge of the screen.
        Content->SetAnchorMin({0.0f, 1.0f});
        Content->SetAnchorMax({0.0f, 1.0f});
        Content->SetPivot({0.0f, 1.0f});
        Scroll->Content = Content;
        List = &root.AddComponent<Platform::UI::ListView>();
        List->Scroll = Scroll;
        View = &root.AddComponent<ReferenceView>();
        ScrollerReference scroller;
        scroller.Role = ScrollerRole::Items;
        scroller.ListWidget = List;
        scroller.Items = {{ScrollerItemRole::Even, Even->GetComponent<ScrollerItemView>(), nullptr},
                          {ScrollerItemRole::Odd, Odd->GetComponent<ScrollerItemView>(), nullptr}};
        View->Scrollers.push_back(std::move(scroller));
        root.SetActive(true);
    }
    // Also drops the factory wrapper one of the tests installs, which refers to that test's local
    // variables and must not outlive it.
    void TearDown() override { ViewProcessors::Installed() = {}; }

    // The size delta set here is the height the list uses for a row. With 20 in a 100-pixel
    // window, five rows fit exactly and a sixth can show at an edge.
    static std::shared_ptr<GameObject> MakeTemplate(std::string name, float height) {
        auto cell = GameObject::CreateTemplate(std::move(name));
        cell->AddComponent<RectTransform>().SetSizeDelta({100.0f, height});
        cell->AddComponent<ScrollerItemView>();
        cell->AddComponent<ReferenceView>();
        return cell;
    }
    ScrollerReference& Scroller() { return View->Scrollers.front(); }
    // Rows that note which cell showed them and tie one tracked subscription to WhileVisible.
    void AddRows(int count) {
        // Rows alternate by index and carry it as their data: a count of 3 adds Even 0, Odd 1 and
        // Even 2. Nothing is reloaded here; the caller does that.
        for (int i = 0; i < count; ++i) {
            Scroller().AddItem<int>(i % 2 == 0 ? ScrollerItemRole::Even : ScrollerItemRole::Odd, i,
                                    [this](ScrollerRow<int>& row) {
                                        Shown.push_back(row.Data);
                                        Tracked.Track().AddTo(*row.WhileVisible);
                                    });
        }
    }
    std::vector<int> VisibleRows() const {
        std::vector<int> rows;
        for (const auto& cell : List->VisibleCells()) rows.push_back(cell->DataIndex);
        return rows;
    }
    int ActiveCells() const {
        int active = 0;
        // Counts only the active children, because recycled cells may stay under the content
        // switched off, waiting for reuse.
        for (std::size_t i = 0; i < Content->ChildCount(); ++i) active += Content->GetChild(i).GetGameObject().ActiveSelf() ? 1 : 0;
        return active;
    }

    // Declared before Driver, which is initialised from it; members are built in declaration
    // order.
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    // The fixture owns the templates for the whole test, while the pointers below refer to parts
    // of the scene and own nothing.
    std::shared_ptr<GameObject> Even, Odd;
    Platform::UI::ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
    Platform::UI::ListView* List = nullptr;
    ReferenceView* View = nullptr;
    std::vector<int> Shown;
    Tracker Tracked;
};

TEST_F(ScrollerTest, EnablingTheViewMakesTheListsSource) {
    ASSERT_EQ(View->ScrollerProcessors().size(), 1u);
    EXPECT_TRUE(List->IsDataSource(dynamic_cast<ScrollerProcessor*>(View->ScrollerProcessors().front().get())));
}

TEST_F(ScrollerTest, RowsAppearOnlyAfterAReload) {
    AddRows(3);
    // The fixture registers templates for Even and Odd only, so this row is dropped and the count
    // stays at 3.
    Scroller().AddItem<int>(ScrollerItemRole::MailListItem, 99);
    EXPECT_EQ(Scroller().Data.size(), 3u) << "no template for that role: silently nothing";
    EXPECT_EQ(List->NumberOfCells(), 0) << "the list shows the old count until reloaded";
    Scroller().ReloadData();
    EXPECT_EQ(List->NumberOfCells(), 3);
    EXPECT_EQ(Shown, (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollerTest, ClearEmptiesAScrolledListAndGoesBackToTheStart) {
    AddRows(50);
    Scroller().ReloadData();
    // Fifty rows make 1000 pixels of content, so a move of 300 leaves the list well away from the
    // start before it is cleared.
    Scroll->ScrollBy({0.0f, 300.0f});
    ASSERT_GT(List->ScrollPosition(), 0.0f);
    Scroller().Clear();
    EXPECT_EQ(List->NumberOfCells(), 0);
    EXPECT_FLOAT_EQ(List->ScrollPosition(), 0.0f);
    EXPECT_EQ(ActiveCells(), 0);
    EXPECT_EQ(Tracked.Alive, 0);
}

TEST_F(ScrollerTest, ARowWithoutCallbackIsShownUnfilled) {
    Scroller().AddItem<std::string>(ScrollerItemRole::Even, "plain");
    Scroller().ReloadData();
    auto& row = *Scroller().Data.front();
    ASSERT_TRUE(row.CellView);
    EXPECT_EQ(row.View.Get(), row.CellView->GetGameObject().GetComponent<ReferenceView>());
    EXPECT_NE(row.WhileVisible, nullptr);
}

TEST_F(ScrollerTest, CellsAreNamedAfterTheItemRoleSoRolesNeverShareCells) {
    // The last role has no named enumerator, so its identifier falls back to the number as text.
    struct Case {
        ScrollerItemRole Role;
        std::string Identifier;
    };
    const Case cases[] = {
        {ScrollerItemRole::Even, "Even"},
        {ScrollerItemRole::Odd, "Odd"},
        {ScrollerItemRole::MailListItem, "MailListItem"},
        {static_cast<ScrollerItemRole>(77), "77"},
    };
    // Keeps each added template alive to the end of the test, since the scroller items are given
    // only a pointer to its component.
    std::vector<std::shared_ptr<GameObject>> templates;
    for (const Case& c : cases) {
        templates.push_back(MakeTemplate(c.Identifier, 20.0f));
        Scroller().Items.push_back({c.Role, templates.back()->GetComponent<ScrollerItemView>(), nullptr});
        Scroller().Data.clear();
        Scroller().AddItem<int>(c.Role, 0);
        Scroller().ReloadData();
        ASSERT_EQ(List->VisibleCells().size(), 1u);
        EXPECT_EQ(List->VisibleCells().front()->CellIdentifier, c.Identifier);
    }
    // Stripes scrolled through: an even row never lands in an odd cell.
    Scroller().Data.clear();
    AddRows(30);
    Scroller().ReloadData();
    // Thirty rows of 20 make 600 pixels and the window shows 100, so 25 steps cover the 500 of
    // travel and the rest push against the end.
    for (int step = 0; step < 30; ++step) {
        Scroll->ScrollBy({0.0f, 20.0f});
        for (const auto& row : Scroller().Data) {
            // Rows outside the window have no cell and nothing to compare.
            if (!row->CellView) continue;
            EXPECT_EQ(row->CellView->CellIdentifier, row->Role == ScrollerItemRole::Even ? "Even" : "Odd");
        }
    }
}

TEST_F(ScrollerTest, TheCellSizeIsTheTemplatesSizeDeltaNotItsDrawnHeight) {
    auto stretched = MakeTemplate("Stretched", 30.0f);
    auto& rect = static_cast<RectTransform&>(stretched->GetTransform());
    // Anchors spread over the whole parent make the drawn height depend on the parent, while the
    // size delta stays 30. Both the row's size and the content height must follow the latter.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    Scroller().Items = {{ScrollerItemRole::Even, stretched->GetComponent<ScrollerItemView>(), nullptr}};
    Scroller().AddItem<int>(ScrollerItemRole::Even, 0);
    EXPECT_FLOAT_EQ(Scroller().Data.front()->CellSize(), 30.0f);
    Scroller().ReloadData();
    EXPECT_FLOAT_EQ(List->ContentHeight(), 30.0f);
}

TEST_F(ScrollerTest, ARowScrolledOutAndBackGetsAFreshGroupAndIsFilledAgain) {
    AddRows(20);
    Scroller().ReloadData();
    auto& row = *Scroller().Data.front();
    auto* firstGroup = row.WhileVisible.get();
    ASSERT_NE(firstGroup, nullptr);
    // Ten rows of 20 pass by, so row 0 leaves the window; its group is dropped and its cell link
    // cleared.
    Scroll->ScrollBy({0.0f, 200.0f});
    EXPECT_EQ(row.WhileVisible, nullptr);
    EXPECT_FALSE(row.CellView);
    EXPECT_TRUE(row.View) << "the view keeps its last cell";
    // Emptied so that the next check sees only the rows filled on the way back.
    Shown.clear();
    Scroll->ScrollBy({0.0f, -200.0f});
    ASSERT_NE(row.WhileVisible, nullptr);
    EXPECT_FALSE(row.WhileVisible->IsDisposed());
    EXPECT_EQ(Shown, (std::vector<int>{0, 1, 2, 3, 4})) << "filled again";
    EXPECT_EQ(Tracked.Alive, static_cast<int>(List->VisibleCells().size()));
}

// The content is 200000 pixels tall. Moving exactly one window of 100 at a time shows five new
// rows per step, so 2000 windows fill 10000 rows with none skipped or repeated.
TEST_F(ScrollerTest, TenThousandRowsScrolledEndToEndKeepOnlyTheVisibleCells) {
    AddRows(10000);
    Scroller().ReloadData();
    int steps = 0;
    // The step limit ends the loop if the position ever stops advancing.
    while (List->ScrollPosition() < List->ContentHeight() - 100.0f && steps < 20000) {
        Scroll->ScrollBy({0.0f, 100.0f});
        ++steps;
        ASSERT_LE(ActiveCells(), 6);
        ASSERT_EQ(Tracked.Alive, static_cast<int>(List->VisibleCells().size()));
    }
    EXPECT_EQ(VisibleRows().back(), 9999);
    // Twelve is the limit of six active cells, taken once for each of the two templates.
    EXPECT_LE(Content->ChildCount(), 12u) << "both templates' pools together";
    EXPECT_EQ(Shown.size(), 10000u) << "every row was filled once on the way down";
}

TEST_F(ScrollerTest, AnIndexOutsideTheRowsIsAnError) {
    AddRows(2);
    auto* processor = dynamic_cast<ScrollerProcessor*>(View->ScrollerProcessors().front().get());
    // With two rows the valid indexes are 0 and 1, so this tries one below, the first past the end
    // and one far beyond.
    for (int index : {-1, 2, 1000}) {
        EXPECT_THROW(processor->GetCellViewSize(*List, index), std::out_of_range) << index;
        EXPECT_THROW(processor->GetCellView(*List, index, index), std::out_of_range) << index;
    }
}

TEST_F(ScrollerTest, ADisposedProcessorStillAnswersButNoLongerFollowsRecycling) {
    AddRows(20);
    Scroller().ReloadData();
    auto* processor = dynamic_cast<ScrollerProcessor*>(View->ScrollerProcessors().front().get());
    // Disposing ends the visible groups but leaves the processor as the list's source, so it must
    // stay alive while the list can still ask it for cells.
    processor->Dispose();
    EXPECT_EQ(Tracked.Alive, 0);
    for (const auto& row : Scroller().Data) EXPECT_EQ(row->WhileVisible, nullptr);
    EXPECT_EQ(processor->GetNumberOfCells(*List), 20);
    EXPECT_TRUE(List->IsDataSource(processor));
    Scroll->ScrollBy({0.0f, 200.0f});
    EXPECT_TRUE(Scroller().Data.front()->CellView) << "no handler: the recycled row keeps its cell";
}

TEST_F(ScrollerTest, ReEnablingReplacesTheSourceAndAFreedOneIsNeverAskedAgain) {
    AddRows(20);
    // Taken before the replacement so the wrapper can pass the call on to the installed factory
    // and only count it.
    auto make = ViewProcessors::Installed().MakeScrollerProcessor;
    int made = 0;
    ViewProcessors::Installed().MakeScrollerProcessor = [&](ReferenceView& view, ScrollerReference& reference) {
        ++made;
        return make(view, reference);
    };
    View->GetGameObject().SetActive(false);
    View->GetGameObject().SetActive(true);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(View->ScrollerProcessors().size(), 1u);
    EXPECT_TRUE(List->IsDataSource(dynamic_cast<ScrollerProcessor*>(View->ScrollerProcessors().front().get())));
    // The rows belong to the scroller entry and not to the processor, so the new source serves the
    // same 20.
    Scroller().ReloadData();
    EXPECT_EQ(List->NumberOfCells(), 20);
    // The view goes, its processors with it; the list (still alive) must not reach them.
    Platform::Engine::DestroyImmediate(View);
    // Only Scroll and List may be used from here on, because Scroller() goes through the destroyed
    // view.
    Scroll->ScrollBy({0.0f, 200.0f});
    EXPECT_TRUE(List->VisibleCells().empty());
    List->ReloadData();
    EXPECT_EQ(List->NumberOfCells(), 0);
}

TEST_F(ScrollerTest, TheDesignToolAddsARowToTheListHoldingTheItem) {
    AddRows(2);
    // The first item is the Even one, hence the role of the new row. The reload also brings in the
    // two rows added before it.
    Scroller().Items.front().Add();
    EXPECT_EQ(Scroller().Data.size(), 3u);
    EXPECT_EQ(Scroller().Data.back()->Role, ScrollerItemRole::Even);
    EXPECT_EQ(List->NumberOfCells(), 3) << "and the list is reloaded";
    ScrollerItemReference empty{ScrollerItemRole::Even, nullptr, nullptr};
    empty.Add();
    EXPECT_EQ(Scroller().Data.size(), 3u) << "an item without a template raises nothing";
}

}  // namespace
}  // namespace Modules::UI
