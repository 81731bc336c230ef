/*
 * Checks the search for a path between views from both sides: GetPathToView must give the expected
 * hops, and Transit must lead along such hops to the right view. The shared tree is a window view
 * with an inner card view, whose container holds three offers. Tests reach into it for a target or
 * first add a second route, a cycle or list cells, then search from the window. Comparing whole
 * paths matters because several routes may lead to one view, and an empty path stands for more
 * than one outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Engine::GameObject;

// Sets only the fields this kind of hop uses and leaves the rest at their defaults, as the search
// does when it records a hop.
PathItem Inner(InnerRefRole role) { return {.Transition = Transition::InnerRef, .InnerRefRole = role}; }
PathItem Item(ContainerRole role, int index) { return {.Transition = Transition::Container, .ContainerRole = role, .ContainerIndex = index}; }

// A window view with an inner card view that holds a container of offers.
class ViewPathTest : public testing::Test {
protected:
    void SetUp() override {
        Root = &GameObject::Create("Window").AddComponent<ReferenceView>();
        Card = &GameObject::Create("Card", &Root->GetTransform()).AddComponent<ReferenceView>();
        // FindPath passes over the Unknown record, so of these two links to the same card only the
        // second gives a hop.
        Root->InnerRefs = {{InnerRefRole::Unknown, Card}, {InnerRefRole::Card, Card}};
        Offers = AddContainer(*Card, ContainerRole::Offers, 3);
    }
    // The template carries a ReferenceView so that its instances have one too; the search steps
    // only into items where GetComponent finds it. The new record goes last in Containers and is
    // therefore walked last.
    ContainerView* AddContainer(ReferenceView& view, ContainerRole role, int items) {
        auto itemTemplate = GameObject::CreateTemplate("Offer");
        itemTemplate->AddComponent<ReferenceView>();
        // A shared reference kept by the fixture holds the template alive for the whole test.
        Templates.push_back(itemTemplate);
        auto* container = &GameObject::Create("Items", &view.GetTransform()).AddComponent<ContainerView>();
        container->SetTemplate(itemTemplate);
        for (int i = 0; i < items; ++i) container->AddInstance();
        view.Containers.push_back({role, container});
        return container;
    }
    static ReferenceView* ItemView(ContainerView& container, std::size_t index) {
        return container.Instances().at(index)->GetComponent<ReferenceView>();
    }
    // There is no null check between hops: an inner view hop from nullptr gives nullptr again, so
    // a broken path shows up as a null result.
    static ReferenceView* Follow(ReferenceView* view, const std::vector<PathItem>& path) {
        for (const auto& hop : path) view = hop.Transit(view);
        return view;
    }

    // Must stay above Driver, which is constructed from it; members are initialized in the order
    // they are declared.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Platform::LogCapture Log;
    std::vector<std::shared_ptr<GameObject>> Templates;
    ReferenceView* Root = nullptr;
    ReferenceView* Card = nullptr;
    ContainerView* Offers = nullptr;
};

TEST_F(ViewPathTest, ThePathLeadsThroughInnerViewsAndContainerItemsAndBack) {
    auto* target = ItemView(*Offers, 2);
    // The walk goes from the window by its Card record, then through the card's Offers container
    // to index 2, the last of three items.
    const auto path = Root->GetPathToView(target);
    EXPECT_EQ(path, (std::vector<PathItem>{Inner(InnerRefRole::Card), Item(ContainerRole::Offers, 2)}));
    EXPECT_EQ(Follow(Root, path), target);
}

TEST_F(ViewPathTest, NothingOrTheStartGiveAnEmptyPath) {
    auto stranger = GameObject::CreateTemplate("Stranger");
    // A view outside the tree is never met, so result keeps its initial empty value.
    EXPECT_TRUE(Root->GetPathToView(&stranger->AddComponent<ReferenceView>()).empty());
    // The start matches before any hop is pushed. The path is empty just as for a miss, so a
    // caller who needs to tell them apart must compare the views.
    EXPECT_TRUE(Root->GetPathToView(Root).empty());
    EXPECT_TRUE(Root->GetPathToView(nullptr).empty());
}

TEST_F(ViewPathTest, OfTwoRoutesTheOneWalkedLastWins) {
    auto* second = AddContainer(*Card, ContainerRole::Rewards, 1);
    // The first offer also shows up as the only reward.
    auto* target = ItemView(*Offers, 0);
    // The target is met first as Card, Offers 0 and again as Card, Rewards 0, Card. The second
    // meeting overwrites the first, although its path is one hop longer.
    ItemView(*second, 0)->InnerRefs = {{InnerRefRole::Card, target}};
    EXPECT_EQ(Root->GetPathToView(target),
              (std::vector<PathItem>{Inner(InnerRefRole::Card), Item(ContainerRole::Rewards, 0), Inner(InnerRefRole::Card)}));
}

TEST_F(ViewPathTest, ACycleOfInnerViewsEndsItsBranch) {
    // Two loops: card to window, and offer 1 back to card. Both lead to a view already on the
    // branch, where the walk turns back; otherwise it would recurse without end. Offer 2 is still
    // reached afterwards.
    Card->InnerRefs = {{InnerRefRole::Card, Root}};
    ItemView(*Offers, 1)->InnerRefs = {{InnerRefRole::Card, Card}};
    auto* target = ItemView(*Offers, 2);
    EXPECT_EQ(Root->GetPathToView(target), (std::vector<PathItem>{Inner(InnerRefRole::Card), Item(ContainerRole::Offers, 2)}));
    Root->CopyLocalization();  // the export walks the same cycle and ends too
}

TEST_F(ViewPathTest, HopsFollowTheirKind) {
    struct Case {
        const char* Name;
        PathItem Hop;
        ReferenceView* From;
        ReferenceView* To;
    };
    // The fallback for an index outside the pool. With three items the valid indexes are 0 to 2,
    // so both 3 and -1 lead here.
    auto* templateView = Offers->Template()->GetComponent<ReferenceView>();
    const Case cases[] = {
        {"unknown stays", PathItem{}, Root, Root},
        {"inner view", Inner(InnerRefRole::Card), Root, Card},
        {"hidden pooled item", Item(ContainerRole::Offers, 1), Card, ItemView(*Offers, 1)},
        {"index past the pool gives the template", Item(ContainerRole::Offers, 3), Card, templateView},
        {"negative index gives the template", Item(ContainerRole::Offers, -1), Card, templateView},
        {"missing container", Item(ContainerRole::Rewards, 0), Card, nullptr},
        {"missing inner view", Inner(InnerRefRole::Card), Card, nullptr},
        {"from nothing", Inner(InnerRefRole::Card), nullptr, nullptr},
    };
    // Hidden before the loop runs: a container hop still reaches an inactive item, while a list
    // hop does not reach an inactive cell.
    Offers->Instances()[1]->SetActive(false);
    for (const Case& c : cases) EXPECT_EQ(c.Hop.Transit(c.From), c.To) << c.Name;
}

TEST_F(ViewPathTest, VisibleListCellsAreHopsByTheirCellIndex) {
    auto& listObject = GameObject::Create("List", &Card->GetTransform());
    listObject.AddComponent<Platform::UI::RectTransform>().SetSizeDelta({100.0f, 100.0f});
    auto& scroll = listObject.AddComponent<Platform::UI::ScrollRect>();
    auto& content = GameObject::Create("Content", &listObject.GetTransform()).AddComponent<Platform::UI::RectTransform>();
    scroll.Content = content;
    auto& list = listObject.AddComponent<Platform::UI::ListView>();
    list.Scroll = scroll;
    std::vector<ReferenceView*> cells;
    for (int i = 0; i < 3; ++i) {
        auto& cell = GameObject::Create("Cell", &content.GetTransform());
        // Indexes start at 10 so that they differ from the child positions 0 to 2; a hop that
        // carried the position would not match the expected 12.
        cell.AddComponent<ScrollerItemView>().CellIndex = 10 + i;
        cells.push_back(&cell.AddComponent<ReferenceView>());
    }
    // The search visits active cells only, so switching this one off takes it out of the list
    // while its object and index remain.
    cells[1]->GetGameObject().SetActive(false);  // recycled
    Card->Scrollers.push_back({ScrollerRole::Items, list, {}, {}});
    const PathItem toCell{.Transition = Transition::Scroller, .ScrollerRole = ScrollerRole::Items, .ScrollerItemIndex = 12};
    EXPECT_EQ(Root->GetPathToView(cells[2]), (std::vector<PathItem>{Inner(InnerRefRole::Card), toCell}));
    EXPECT_EQ(toCell.Transit(Card), cells[2]);
    EXPECT_TRUE(Root->GetPathToView(cells[1]).empty()) << "a recycled cell is out of reach";
    PathItem toRecycled = toCell;
    // 11 is the index of the switched-off cell (10 + 1). Following a hop to it fails just as
    // searching for it does.
    toRecycled.ScrollerItemIndex = 11;
    EXPECT_EQ(toRecycled.Transit(Card), nullptr);
}

}  // namespace
}  // namespace Modules::UI
