/*
 * Checks the layout groups against a table of small trees and the rectangles they must end up
 * with, then covers marking, a fitter under a group and cells of negative width in tests of their
 * own. Tree builds the objects and keeps their rectangles by name, and Placed turns results into
 * top-left coordinates to compare with the expected ones. The table rebuilds at once through
 * LayoutRebuilder, while the marking test waits for the driver to run a frame.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"

namespace Platform::UI {
namespace {

using Math::Rect;
using Math::Vector2;

// A rectangle as a designer reads it: from the parent's top-left corner, y downwards.
Rect Placed(const RectTransform& rect) {
    const Rect inParent = rect.RectInParent();
    const auto* parent = dynamic_cast<const RectTransform*>(rect.Parent());
    const Rect outer = parent != nullptr ? parent->GetRect() : Rect{};
    // Y points up in the rectangles, so the distance from the top is the parent's YMax less the
    // child's.
    return {inParent.X - outer.X, outer.YMax() - inParent.YMax(), inParent.Width, inParent.Height};
}

// Names must differ within a tree: a second rectangle of the same name would replace the first in
// Rects. Clock is declared before Driver because Driver is built from it.
struct Tree {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    std::map<std::string, RectTransform*> Rects;

    RectTransform& Add(const std::string& name, Vector2 size, RectTransform* parent = nullptr) {
        auto& object = Engine::GameObject::Create(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        Rects[name] = &rect;
        return rect;
    }
    // min, preferred, flexible per axis; -1 leaves a value unset.
    RectTransform& Element(const std::string& name, RectTransform& parent, Vector2 min, Vector2 preferred,
                           Vector2 flexible = {-1, -1}) {
        // The 10 x 10 start size shows through where a group leaves the axis alone, as for the
        // widths in the fitter case.
        RectTransform& rect = Add(name, {10, 10}, &parent);
        auto& element = rect.GetGameObject().AddComponent<LayoutElement>();
        element.MinWidth = min.X;
        element.MinHeight = min.Y;
        element.PreferredWidth = preferred.X;
        element.PreferredHeight = preferred.Y;
        element.FlexibleWidth = flexible.X;
        element.FlexibleHeight = flexible.Y;
        return rect;
    }
    template <class Group>
    Group& Row(const std::string& name, Vector2 size, RectTransform* parent = nullptr) {
        return Add(name, size, parent).GetGameObject().template AddComponent<Group>();
    }
};

// Turns off the expansion that is on by default, so that children stop at their preferred size
// unless they are flexible themselves.
template <class Group>
Group& NoExpand(Group& group) {
    group.ChildForceExpandWidth = false;
    group.ChildForceExpandHeight = false;
    return group;
}

// Build fills a fresh tree; Expected lists rectangles in Placed's coordinates, each relative to
// its own parent, and only the names in it are checked.
struct Case {
    const char* Name;
    std::function<void(Tree&)> Build;
    std::map<std::string, Rect> Expected;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"row: padding, spacing, preferred sizes, upper left",
         [](Tree& t) {
             // Each child starts after the one before plus the gap: B at 10 + 50 + 5 = 65, C at 65
             // + 100 + 5 = 170.
             auto& g = NoExpand(t.Row<HorizontalLayoutGroup>("Row", {400, 100}));
             g.Padding = {10, 10, 10, 10};
             g.Spacing = 5;
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {-1, -1}, {50, 20});
             t.Element("B", row, {-1, -1}, {100, 20});
             t.Element("C", row, {-1, -1}, {30, 20});
         },
         {{"A", {10, 10, 50, 20}}, {"B", {65, 10, 100, 20}}, {"C", {170, 10, 30, 20}}}},
        {"row: children centred on both axes",
         [](Tree& t) {
             // The content takes 210 of 400 with padding, so half of the 190 left moves A to 10 +
             // 95 = 105. Down the height, 60 of the inner 80 is free and half of it gives 10 + 30
             // = 40.
             auto& g = NoExpand(t.Row<HorizontalLayoutGroup>("Row", {400, 100}));
             g.Padding = {10, 10, 10, 10};
             g.Spacing = 5;
             g.ChildAlignment = TextAnchor::MiddleCenter;
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {-1, -1}, {50, 20});
             t.Element("B", row, {-1, -1}, {100, 20});
             t.Element("C", row, {-1, -1}, {30, 20});
         },
         {{"A", {105, 40, 50, 20}}, {"B", {160, 40, 100, 20}}, {"C", {265, 40, 30, 20}}}},
        {"row: forced expansion shares the surplus and fills the height",
         [](Tree& t) {
             // Expansion gives each child a flexible size of 1, so the 190 pixels left over split
             // into three shares of 63.33 on top of the preferred widths. The flag for height lets
             // the children fill the inner 80.
             auto& g = t.Row<HorizontalLayoutGroup>("Row", {400, 100});
             g.Padding = {10, 10, 10, 10};
             g.Spacing = 5;
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {-1, -1}, {50, 20});
             t.Element("B", row, {-1, -1}, {100, 20});
             t.Element("C", row, {-1, -1}, {30, 20});
         },
         {{"A", {10, 10, 50 + 190.0f / 3, 80}},
          {"B", {15 + 50 + 190.0f / 3, 10, 100 + 190.0f / 3, 80}},
          {"C", {20 + 150 + 2 * 190.0f / 3, 10, 30 + 190.0f / 3, 80}}}},
        {"row: flexible sizes share the space by weight",
         [](Tree& t) {
             // No widths are asked for, so all 400 pixels go by weight: 400 / (1 + 3) = 100 for
             // each unit.
             NoExpand(t.Row<HorizontalLayoutGroup>("Row", {400, 50}));
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {-1, -1}, {-1, 50}, {1, -1});
             t.Element("B", row, {-1, -1}, {-1, 50}, {3, -1});
         },
         {{"A", {0, 0, 100, 50}}, {"B", {100, 0, 300, 50}}}},
        {"row: between the min and preferred totals children grow together",
         [](Tree& t) {
             NoExpand(t.Row<HorizontalLayoutGroup>("Row", {150, 50}));
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {50, -1}, {100, 50});
             t.Element("B", row, {50, -1}, {100, 50});
         },
         {{"A", {0, 0, 75, 50}}, {"B", {75, 0, 75, 50}}}},
        {"row: below the min total children keep their min and overflow",
         [](Tree& t) {
             // 80 is under the min total of 100, so the growth fraction clamps to 0 and B ends 20
             // pixels past the row's edge.
             NoExpand(t.Row<HorizontalLayoutGroup>("Row", {80, 50}));
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {50, -1}, {100, 50});
             t.Element("B", row, {50, -1}, {100, 50});
         },
         {{"A", {0, 0, 50, 50}}, {"B", {50, 0, 50, 50}}}},
        {"row: uncontrolled children keep their sizes and are aligned in their cells",
         [](Tree& t) {
             // The cells are 40 + 50 = 90 and 60 + 50 = 110 wide. A sits at (90 - 40) / 2 = 25 and
             // B at 90 + (110 - 60) / 2 = 115; the lower alignment puts their tops at 100 - 30 and
             // 100 - 50.
             auto& g = t.Row<HorizontalLayoutGroup>("Row", {200, 100});
             g.ChildControlWidth = false;
             g.ChildControlHeight = false;
             g.ChildForceExpandHeight = false;
             g.ChildAlignment = TextAnchor::LowerCenter;
             RectTransform& row = *t.Rects["Row"];
             t.Add("A", {40, 30}, &row);
             t.Add("B", {60, 50}, &row);
         },
         // The 100 pixels left over are shared (forced expansion); each child sits centred in
         // its share.
         {{"A", {25, 70, 40, 30}}, {"B", {115, 50, 60, 50}}}},
        {"row: reversed arrangement, an inactive and an ignoring child left out",
         [](Tree& t) {
             auto& g = NoExpand(t.Row<HorizontalLayoutGroup>("Row", {400, 50}));
             g.ReverseArrangement = true;
             RectTransform& row = *t.Rects["Row"];
             t.Element("A", row, {-1, -1}, {50, 50});
             t.Element("Hidden", row, {-1, -1}, {70, 50}).GetGameObject().SetActive(false);
             auto& free = t.Element("Free", row, {-1, -1}, {70, 50});
             free.GetGameObject().GetComponent<LayoutElement>()->IgnoreLayout = true;
             // Free is placed by its own anchors: its 10 x 10 square is centred in the 400 x 50
             // row and moved 5 right and 5 up, which gives (200, 15).
             free.SetAnchoredPosition({5, 5});
             t.Element("B", row, {-1, -1}, {100, 50});
         },
         {{"B", {0, 0, 100, 50}}, {"A", {100, 0, 50, 50}}, {"Free", {200, 15, 10, 10}}}},
        {"column: spacing and padding, children stretched across",
         [](Tree& t) {
             auto& g = t.Row<VerticalLayoutGroup>("Column", {100, 300});
             g.ChildForceExpandHeight = false;
             // In the order left, right, top, bottom: the inner width is 100 - 4 - 6 = 90, and B
             // starts at 8 + 40 + 10 = 58.
             g.Padding = {4, 6, 8, 0};
             g.Spacing = 10;
             RectTransform& column = *t.Rects["Column"];
             t.Element("A", column, {-1, -1}, {30, 40});
             t.Element("B", column, {-1, -1}, {30, 60});
         },
         {{"A", {4, 8, 90, 40}}, {"B", {4, 58, 90, 60}}}},
        {"column of rows: sizes resolve bottom-up, places top-down",
         [](Tree& t) {
             auto& column = NoExpand(t.Row<VerticalLayoutGroup>("Column", {500, 500}));
             column.Spacing = 10;
             column.Padding = {5, 5, 5, 5};
             // The 10 x 10 given here must not survive: the column resizes the row to its content,
             // 100 + 4 + 120 = 224 wide and 45 high, the taller child's height. Footer follows at
             // 5 + 45 + 10 = 60.
             auto& row = NoExpand(t.Row<HorizontalLayoutGroup>("Row", {10, 10}, t.Rects["Column"]));
             row.Spacing = 4;
             t.Element("A", *t.Rects["Row"], {-1, -1}, {100, 30});
             t.Element("B", *t.Rects["Row"], {-1, -1}, {120, 45});
             t.Element("Footer", *t.Rects["Column"], {-1, -1}, {80, 20});
         },
         {{"Row", {5, 5, 224, 45}}, {"A", {0, 0, 100, 30}}, {"B", {104, 0, 120, 45}}, {"Footer", {5, 60, 80, 20}}}},
        {"grid: columns follow the width",
         [](Tree& t) {
             auto& g = t.Row<GridLayoutGroup>("Grid", {330, 300});
             // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 pixels and a fourth would need
             // 430, so D opens the second row.
             g.CellSize = {100, 50};
             g.Spacing = {10, 10};
             for (const char* name : {"A", "B", "C", "D", "E"}) t.Add(name, {1, 1}, t.Rects["Grid"]);
         },
         {{"A", {0, 0, 100, 50}}, {"B", {110, 0, 100, 50}}, {"C", {220, 0, 100, 50}}, {"D", {0, 60, 100, 50}}, {"E", {110, 60, 100, 50}}}},
        {"grid: fixed column count from the upper right corner",
         [](Tree& t) {
             auto& g = t.Row<GridLayoutGroup>("Grid", {500, 300});
             g.CellSize = {100, 50};
             g.Spacing = {10, 10};
             g.Constraint = GridLayoutGroup::ConstraintKind::FixedColumnCount;
             g.ConstraintCount = 2;
             // The corner only turns the filling order round: A takes the right column of the 210
             // wide block, while the block itself stays at the left by the default alignment.
             g.StartCorner = GridLayoutGroup::Corner::UpperRight;
             for (const char* name : {"A", "B", "C"}) t.Add(name, {1, 1}, t.Rects["Grid"]);
         },
         {{"A", {110, 0, 100, 50}}, {"B", {0, 0, 100, 50}}, {"C", {110, 60, 100, 50}}}},
        {"grid: fixed row count filled column by column, centred",
         [](Tree& t) {
             auto& g = t.Row<GridLayoutGroup>("Grid", {410, 310});
             g.CellSize = {100, 50};
             g.Spacing = {10, 10};
             g.Constraint = GridLayoutGroup::ConstraintKind::FixedRowCount;
             g.ConstraintCount = 2;
             // Columns fill first, so B goes under A at 100 + 60 and C opens the next column at
             // 100 + 110.
             g.StartAxis = GridLayoutGroup::Axis::Vertical;
             g.ChildAlignment = TextAnchor::MiddleCenter;
             for (const char* name : {"A", "B", "C"}) t.Add(name, {1, 1}, t.Rects["Grid"]);
         },
         // 2 x 2 cells take 210 x 110 of 410 x 310: 100 left and above.
         {{"A", {100, 100, 100, 50}}, {"B", {100, 160, 100, 50}}, {"C", {210, 100, 100, 50}}}},
        {"fitter: a column sized to its content's preferred height",
         [](Tree& t) {
             auto& g = NoExpand(t.Row<VerticalLayoutGroup>("Column", {100, 999}, &t.Add("Root", {600, 600})));
             g.Padding = {0, 0, 10, 10};
             g.Spacing = 5;
             g.ChildControlWidth = false;
             auto& fitter = g.GetGameObject().AddComponent<ContentSizeFitter>();
             fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
             t.Element("A", *t.Rects["Column"], {-1, -1}, {-1, 40});
             // B sets only a min height, which then serves as its preferred one as well: the
             // column comes to 10 + 40 + 5 + 25 + 10 = 90.
             t.Element("B", *t.Rects["Column"], {-1, 25}, {-1, -1});
         },
         // Centred pivot: the height shrinks about the middle of the 600 root.
         {{"Column", {250, 300 - 45, 100, 90}}, {"A", {0, 10, 10, 40}}, {"B", {0, 55, 10, 25}}}},
    };
    return cases;
}

TEST(LayoutGroups, PlaceTheirChildrenAsTheTableSays) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        Tree tree;
        c.Build(tree);
        RectTransform* root = nullptr;
        for (auto& [name, rect] : tree.Rects) {
            // The root is the rectangle without a RectTransform above it; it can't be taken by
            // position, since the map is sorted by name.
            if (dynamic_cast<RectTransform*>(rect->Parent()) == nullptr) root = rect;
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
        for (const auto& [name, expected] : c.Expected) {
            SCOPED_TRACE(name);
            const Rect placed = Placed(*tree.Rects.at(name));
            EXPECT_NEAR(placed.X, expected.X, 1e-3f);
            EXPECT_NEAR(placed.Y, expected.Y, 1e-3f);
            EXPECT_NEAR(placed.Width, expected.Width, 1e-3f);
            EXPECT_NEAR(placed.Height, expected.Height, 1e-3f);
        }
    }
}

TEST(LayoutGroups, MarkedGroupPlacesChildrenInTheLayoutPhase) {
    Tree tree;
    auto& group = NoExpand(tree.Row<HorizontalLayoutGroup>("Row", {300, 40}));
    RectTransform& a = tree.Element("A", *tree.Rects["Row"], {-1, -1}, {60, 40});
    RectTransform& b = tree.Element("B", *tree.Rects["Row"], {-1, -1}, {60, 40});
    group.MarkForRebuild();
    tree.Clock.Advance(0.1);
    tree.Driver.RunFrame();
    EXPECT_EQ(Placed(b).X, 60.0f);
    a.GetGameObject().SetActive(false);
    // The first pass cleared the mark, so this call queues a new one, and B moves into the place A
    // held.
    group.MarkForRebuild();
    tree.Driver.RunFrame();
    EXPECT_EQ(Placed(b).X, 0.0f) << "a child gone inactive frees its place";
}

TEST(LayoutGroups, FitterUnderAGroupThatSizesItIsReportedAndLeftAlone) {
    LogCapture log;
    Tree tree;
    NoExpand(tree.Row<VerticalLayoutGroup>("List", {300, 300}));
    RectTransform& item = tree.Element("Item", *tree.Rects["List"], {-1, -1}, {100, 40});
    auto& fitter = item.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = ContentSizeFitter::FitMode::MinSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*tree.Rects["List"]);
    // The second rebuild shows that the conflict is logged once, not again on each pass.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*tree.Rects["List"]);
    EXPECT_EQ(Placed(item).Height, 40.0f) << "the group's size stands";
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"ContentSizeFitter on 'Item': its parent group 'List' sizes it already; the fitter leaves it alone"}));
}

TEST(LayoutGroups, GridWithCellsOfNoWidthStillEndsItsRows) {
    Tree tree;
    auto& grid = tree.Row<GridLayoutGroup>("Grid", {300, 300});
    // A cell clamped to no width uses up none of the row's 300 pixels, so the width alone can't
    // end a row; getting past the rebuild is part of the test.
    grid.CellSize = {-50, 20};
    for (const char* name : {"A", "B"}) tree.Add(name, {1, 1}, tree.Rects["Grid"]);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*tree.Rects["Grid"]);
    EXPECT_EQ(Placed(*tree.Rects["B"]).Width, 0.0f) << "a negative cell is clamped to nothing";
}

}  // namespace
}  // namespace Platform::UI
