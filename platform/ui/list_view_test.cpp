/*
 * Tests the list through a real scroll rect, with a data source of fixed row heights and two cell
 * templates. A test fills the heights, reloads, and then scrolls or reloads again, checking rows,
 * positions and notices directly after each call without advancing a frame. Changed heights count
 * only from the next reload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/ui/list_view.h"

namespace Platform::UI {
namespace {

using Engine::GameObject;

// Rows of fixed heights; even rows use the "a" template, odd rows "b" when Striped.
struct Rows final : IListViewDataSource {
    std::vector<float> Heights;
    // Points into the fixture's template objects, which must stay alive while rows are bound.
    ListViewCell* TemplateA = nullptr;
    ListViewCell* TemplateB = nullptr;
    bool Striped = false;
    std::vector<int> Asked;

    int GetNumberOfCells(ListView&) override { return static_cast<int>(Heights.size()); }
    // The checked access throws if the list asks for a row outside the data.
    float GetCellViewSize(ListView&, int dataIndex) override { return Heights.at(dataIndex); }
    ListViewCell* GetCellView(ListView& list, int dataIndex, int) override {
        Asked.push_back(dataIndex);
        return &list.GetCellView(Striped && dataIndex % 2 == 1 ? *TemplateB : *TemplateA);
    }
};

// A 100-pixel viewport over a top-anchored content.
struct ListFixture : ::testing::Test {
    // Declared before the driver, which is constructed from it; members are built in this order.
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::shared_ptr<GameObject> CellA = GameObject::CreateTemplate("CellA");
    std::shared_ptr<GameObject> CellB = GameObject::CreateTemplate("CellB");
    // The list holds the source weakly, so this is the reference that keeps it alive.
    std::shared_ptr<Rows> Source = std::make_shared<Rows>();
    ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
    ListView* List = nullptr;

    void SetUp() override {
        for (auto* cell : {CellA.get(), CellB.get()}) {
            cell->AddComponent<RectTransform>();
            // Each template's name doubles as its identifier, which gives the two kinds separate
            // pools.
            cell->AddComponent<ListViewCell>().CellIdentifier = cell->Name();
        }
        Source->TemplateA = CellA->GetComponent<ListViewCell>();
        Source->TemplateB = CellB->GetComponent<ListViewCell>();
        auto& root = GameObject::Create("List");
        // With no Viewport assigned, the list falls back to this rectangle for its view height of
        // 100.
        root.AddComponent<RectTransform>().SetSizeDelta({100.0f, 100.0f});
        Scroll = &root.AddComponent<ScrollRect>();
        Content = &GameObject::Create("Content", &root.GetTransform()).AddComponent<RectTransform>();
        // Anchors and pivot at the top left make Y 0 the start of the list and a positive Y the
        // distance scrolled.
        Content->SetAnchorMin({0.0f, 1.0f});
        Content->SetAnchorMax({0.0f, 1.0f});
        Content->SetPivot({0.0f, 1.0f});
        Scroll->Content = Content;
        List = &root.AddComponent<ListView>();
        List->Scroll = Scroll;
        List->SetDataSource(Source);
        // ListView is added after Scroll is set, but OnEnable ran before; re-enable to subscribe.
        List->SetEnabled(false);
        List->SetEnabled(true);
    }

    std::vector<int> VisibleRows() const {
        std::vector<int> rows;
        // Follows each reference unchecked, which works because this source never leaves a gap.
        for (const auto& cell : List->VisibleCells()) rows.push_back(cell->DataIndex);
        return rows;
    }
    // Counts recycled cells too, so it tells how many copies have been made and kept.
    int CellsUnderContent() const { return static_cast<int>(Content->ChildCount()); }
};

TEST_F(ListFixture, OnlyTheRowsOverlappingTheViewportHaveCells) {
    Source->Heights.assign(10, 30.0f);
    List->ReloadData();
    // Rows start at 0, 30, 60 and 90, all above the bottom edge at 100; row 4 starts at 120.
    EXPECT_EQ(VisibleRows(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(List->ContentHeight(), 300.0f);
    EXPECT_FLOAT_EQ(Content->SizeDelta().Y, 300.0f);
    struct Case {
        float Scroll;
        std::vector<int> Rows;
    };
    // At 20 the bottom edge is 120, exactly where row 4 starts, and touching is not overlapping.
    // At 31 row 0, which ends at 30, has just left and row 4 has come in.
    const Case cases[] = {
        {15.0f, {0, 1, 2, 3}},  // row 3 starts at 90 < 115
        {20.0f, {0, 1, 2, 3}},
        {31.0f, {1, 2, 3, 4}},
        {500.0f, {6, 7, 8, 9}},  // clamped at the end: 200..300
        {-500.0f, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // ScrollBy is relative, so the current position is subtracted to make each case an
        // absolute one: going from 15 to 20 scrolls by 5.
        Scroll->ScrollBy({0.0f, c.Scroll - List->ScrollPosition()});
        EXPECT_EQ(VisibleRows(), c.Rows) << c.Scroll;
    }
    // Every case shows four rows, so the bound leaves room for two spare copies but not for one
    // per row.
    EXPECT_LE(CellsUnderContent(), 6) << "cells are reused, not made per row";
}

TEST_F(ListFixture, RowsArePlacedDownFromTheTopWithSpacing) {
    Source->Heights = {10.0f, 20.0f, 30.0f};
    List->Spacing = 5.0f;
    List->ReloadData();
    // The tops are 0, 10 + 5 = 15 and 15 + 20 + 5 = 40, and the last row ends at 40 + 30 = 70.
    // That is less than the viewport, so all three rows are visible and nothing can scroll.
    EXPECT_FLOAT_EQ(List->ContentHeight(), 70.0f);
    std::vector<float> ys;
    for (const auto& cell : List->VisibleCells()) {
        ys.push_back(static_cast<RectTransform&>(cell->GetTransform()).AnchoredPosition().Y);
    }
    EXPECT_EQ(ys, (std::vector<float>{0.0f, -15.0f, -40.0f}));
}

TEST_F(ListFixture, ReloadScrollsToTheFactorOfTheRange) {
    Source->Heights.assign(10, 30.0f);
    struct Case {
        float Factor;
        float Position;
        int FirstRow;
    };
    // Ten rows of 30 in a view of 100 leave a range of 200. Factor 0.5 gives 100, inside row 3 (90
    // to 120), and 200 lies inside row 6 (180 to 210). Factors 7 and -1 are clamped to 1 and 0.
    // The cases share one list, so the last one must also bring it back from the end.
    const Case cases[] = {{0.0f, 0.0f, 0}, {1.0f, 200.0f, 6}, {0.5f, 100.0f, 3}, {7.0f, 200.0f, 6}, {-1.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        List->ReloadData(c.Factor);
        EXPECT_FLOAT_EQ(List->ScrollPosition(), c.Position) << c.Factor;
        EXPECT_EQ(VisibleRows().front(), c.FirstRow) << c.Factor;
    }
}

TEST_F(ListFixture, VisibilityIsToldForEveryShownAndRecycledCell) {
    Source->Heights.assign(10, 50.0f);
    std::vector<std::pair<int, bool>> told;
    auto subscription =
        List->OnCellViewVisibilityChanged().Subscribe([&](ListViewCell* const& cell) { told.emplace_back(cell->DataIndex, cell->Active); });
    List->ReloadData();
    // Row 2 starts at 100, the bottom edge, so just two cells are shown.
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
    told.clear();
    auto* first = List->VisibleCells().front().Get();
    Scroll->ScrollBy({0.0f, 60.0f});
    // The view is now 60 to 160: row 0 is gone, row 1 stays without a notice, and rows 2 and 3
    // come in. The recycling has to come first for row 2 to reuse that cell.
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}, {3, true}}));
    EXPECT_EQ(first, List->VisibleCells()[1].Get()) << "row 2 takes the cell row 0 gave back";
    EXPECT_EQ(Content->ChildCount(), 3u) << "row 3 needs a new copy";
}

TEST_F(ListFixture, CellsOfOneIdentifierAreNeverGivenToTheOther) {
    Source->Heights.assign(40, 25.0f);
    Source->Striped = true;
    List->ReloadData();
    // The range is 40 * 25 - 100 = 900, so 36 steps reach the end and the last four push against
    // it.
    for (int step = 0; step < 40; ++step) {
        Scroll->ScrollBy({0.0f, 25.0f});
        for (const auto& cell : List->VisibleCells()) {
            EXPECT_EQ(cell->CellIdentifier, cell->DataIndex % 2 == 0 ? "CellA" : "CellB") << cell->DataIndex;
        }
    }
}

TEST_F(ListFixture, AFreedSourceIsNeverAskedAgain) {
    Source->Heights.assign(10, 30.0f);
    List->ReloadData();
    std::weak_ptr<Rows> gone = Source;
    Source.reset();
    // Makes sure the list didn't keep the source alive; otherwise the checks below would prove
    // nothing.
    ASSERT_TRUE(gone.expired());
    // The scroll alone makes the list notice the loss and drop its cells; the count changes only
    // with the reload further down.
    Scroll->ScrollBy({0.0f, 60.0f});
    EXPECT_TRUE(List->VisibleCells().empty()) << "no source: nothing shown";
    List->ReloadData();
    EXPECT_EQ(List->NumberOfCells(), 0);
}

TEST_F(ListFixture, ReloadRecyclesEveryCellAndAsksTheSourceAnew) {
    Source->Heights.assign(3, 30.0f);
    List->ReloadData();
    // Changes the data without telling the list, which keeps its old count until it reloads.
    Source->Heights.assign(1, 30.0f);
    EXPECT_EQ(List->NumberOfCells(), 3) << "the count is the one of the last reload";
    List->ReloadData();
    EXPECT_EQ(VisibleRows(), (std::vector<int>{0}));
    int active = 0;
    // Looks at the active flag because recycled cells stay under the content, so the child count
    // alone would include them.
    for (std::size_t i = 0; i < Content->ChildCount(); ++i) active += Content->GetChild(i).GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

}  // namespace
}  // namespace Platform::UI
