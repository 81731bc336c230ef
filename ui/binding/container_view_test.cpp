/*
 * These tests drive a ContainerView through fills, reserves, clears and removals, and read its
 * pool back as a list of strings. The fixture builds one template and one container. Fill labels
 * each item as it shows it, and Pool turns those labels into one text per slot. An item's id is
 * set once while its name changes at every fill, so a test can tell which object was reused and
 * which element it shows now.
 */
#include "ui/binding/container_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Engine::GameObject;

class ContainerViewTest : public testing::Test {
protected:
    // The clock stands before the driver because members are built in declaration order and the
    // driver is constructed from it.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::shared_ptr<GameObject> Template = GameObject::CreateTemplate("Item");
    ContainerView* Container = nullptr;
    // Counts the ids handed out, not the copies made: a reserved copy raises it only when a fill
    // first reaches it.
    int Made = 0;

    // The template gets its ReferenceView before any copy is made, because Fill and Pool look for
    // that component on every item.
    void SetUp() override {
        Template->AddComponent<ReferenceView>();
        auto& object = GameObject::Create("Items");
        Container = &object.AddComponent<ContainerView>();
        Container->SetTemplate(Template);
    }
    // Fills with n elements and names each item after the element it shows.
    void Fill(int n, bool keepItems = false) {
        std::vector<int> items;
        for (int i = 0; i < n; ++i) items.push_back(i);
        Container->FillWithItems<ReferenceView, int>(
            items,
            [&](ReferenceView* view, const int& item) {
                // A failed ASSERT leaves only this lambda, so the fill still goes on to the next
                // element.
                ASSERT_NE(view, nullptr);
                // The id is written only while it is empty and so stays with the object through
                // every reuse.
                if (view->Id.Value().empty()) view->Id.SetValue("made" + std::to_string(Made++));
                view->GetGameObject().SetName("shows" + std::to_string(item));
            },
            keepItems);
    }
    // Pool order: the id each item was made with, "-" for a hidden one.
    std::vector<std::string> Pool() const {
        std::vector<std::string> ids;
        for (const auto& item : Container->Instances()) {
            // This check must come before the item is dereferenced, since a destroyed object
            // leaves an empty reference in its slot.
            if (!item) {
                ids.push_back("destroyed");
                continue;
            }
            const auto* view = item->GetComponent<ReferenceView>();
            ids.push_back(item->ActiveSelf() ? view->Id.Value() : "-");
        }
        return ids;
    }
    using Ids = std::vector<std::string>;
};

// Of five pooled items the second fill shows three and leaves two hidden. The fill with seven
// takes all five and makes two more, so ids run to made6 and Made ends at 7.
TEST_F(ContainerViewTest, FillsReusePooledItemsInTheOrderMade) {
    Fill(5);
    Fill(3);
    EXPECT_EQ(Pool(), (Ids{"made0", "made1", "made2", "-", "-"}));
    Fill(7);
    EXPECT_EQ(Pool(), (Ids{"made0", "made1", "made2", "made3", "made4", "made5", "made6"}));
    EXPECT_EQ(Container->Instances()[5]->GetTransform().GetSiblingIndex(), 5);
    Fill(0);
    EXPECT_EQ(Pool(), (Ids{"-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(Made, 7);
}

// Two items are in use, so reserving four adds two hidden ones, and the last fill takes all four
// without making another.
TEST_F(ContainerViewTest, AReserveMakesHiddenItemsThatLaterFillsTake) {
    Fill(2);
    Container->Reserve(4);
    EXPECT_EQ(Pool(), (Ids{"made0", "made1", "-", "-"}));
    Container->Reserve(3);  // never shrinks
    EXPECT_EQ(Container->Instances().size(), 4u);
    Fill(4);
    EXPECT_EQ(Container->Instances().size(), 4u);
    EXPECT_EQ(Made, 4);  // the reserved ones had no id yet: named on their first fill
}

TEST_F(ContainerViewTest, KeepingItemsPutsNewElementsOnFreeItemsFirst) {
    Fill(3);
    Container->Instances()[1]->SetActive(false);
    // Only item 1 is free, so element 0 goes there, and elements 1 and 2 need new items 3 and 4.
    // Items 0 and 1 therefore both read "shows0".
    Fill(3, true);
    EXPECT_EQ(Pool(), (Ids{"made0", "made1", "made2", "made3", "made4"}));
    EXPECT_EQ(Container->Instances()[0]->Name(), "shows0");
    EXPECT_EQ(Container->Instances()[1]->Name(), "shows0");
    EXPECT_EQ(Container->Instances()[3]->Name(), "shows1");
}

TEST_F(ContainerViewTest, ARemovedItemRestoredIsInUseAndLastInThePool) {
    Fill(3);
    // The reference is taken before the removal, because index 0 names another item afterwards. It
    // stays usable since Remove hides the object without destroying it.
    GameObject& first = *Container->Instances()[0];
    Container->Remove(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(Pool(), (Ids{"made1", "made2"}));
    EXPECT_EQ(first.GetTransform().Parent(), &Container->Root());
    Container->Restore(first);
    EXPECT_EQ(Pool(), (Ids{"made1", "made2", "made0"}));
}

TEST_F(ContainerViewTest, ItemsDestroyedFromOutsideAreSkippedThenDroppedAtTheNextClear) {
    Fill(3);
    Container->Clear();
    // All three items are hidden by now, so the destroyed one would be the first candidate if it
    // were not skipped.
    Engine::DestroyImmediate(Container->Instances()[0].Get());
    // Before the next Clear a destroyed item stays in the pool but is never handed out.
    GameObject& next = Container->AddInstance();
    EXPECT_EQ(next.GetComponent<ReferenceView>()->Id.Value(), "made1");
    EXPECT_EQ(Pool(), (Ids{"destroyed", "made1", "-"}));
    Container->Clear();
    EXPECT_EQ(Pool(), (Ids{"-", "-"}));
}

TEST_F(ContainerViewTest, NewItemsAreInjectedPlacedAndUnscaled) {
    // The template is scaled to 2 so that a copy with scale 1 shows that the scale was set and not
    // inherited.
    Template->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject& item = Container->AddInstance();
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_EQ(item.GetTransform().Parent(), &Container->GetTransform());
    EXPECT_EQ(item.GetTransform().LocalScale().X, 1.0f);
    // The first item is still active and so not free, which makes the second call add a copy at
    // index 1.
    auto* second = Container->AddInstance<ReferenceView>();
    EXPECT_EQ(second, Container->Instances()[1]->GetComponent<ReferenceView>());
}

TEST_F(ContainerViewTest, AComponentTheTemplateLacksGivesNullButTheItemIsShown) {
    int calls = 0;
    Container->FillWithItems<ContainerView, int>({1, 2}, [&](ContainerView* view, const int&) {
        EXPECT_EQ(view, nullptr);
        ++calls;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Container->Instances().size(), 2u);
}

}  // namespace
}  // namespace Modules::UI
