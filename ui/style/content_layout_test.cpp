/*
 * Checks the offsets that ContentBorderConstraint and ContentSizePadding write to a child
 * rectangle after a simulated frame. The fixture builds a 400 by 200 parent with one child; each
 * test adds a component, sets its public fields and then runs the driver, because the fields can
 * be set only once the component exists. Expected numbers follow from the parent's size, halved
 * for the constraint.
 */
#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "ui/style/content_border_constraint.h"
#include "ui/style/content_size_padding.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Platform::Math::Vector2;
using Platform::UI::RectTransform;

class ContentLayoutTest : public testing::Test {
protected:
    // Declared before Driver, which is constructed from it.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    RectTransform* Parent = nullptr;
    RectTransform* Child = nullptr;

    void SetUp() override {
        auto& parent = Engine::GameObject::Create("Parent");
        Parent = &parent.AddComponent<RectTransform>();
        Parent->SetSizeDelta({400, 200});
        auto& child = Engine::GameObject::Create("Child", &parent.GetTransform());
        Child = &child.AddComponent<RectTransform>();
    }
};

TEST_F(ContentLayoutTest, PinnedLeftBorderResetsAHandSetBottomEveryFrame) {
    auto& constraint = Child->GetGameObject().AddComponent<ContentBorderConstraint>();
    constraint.FixedLeft = true;
    constraint.Left = 10;
    Driver.RunFrame();
    // Half the parent's width plus Left: 400 * 0.5 + 10 = 210. The y is 0 because the bottom is
    // not pinned.
    EXPECT_EQ(Child->OffsetMin(), Vector2(210, 0));

    Child->SetOffsetMin({5, 33});
    Driver.RunFrame();
    EXPECT_EQ(Child->OffsetMin(), Vector2(210, 0));
}

TEST_F(ContentLayoutTest, AllBordersPinnedKeepTheirDistances) {
    auto& constraint = Child->GetGameObject().AddComponent<ContentBorderConstraint>();
    constraint.FixedLeft = constraint.FixedRight = constraint.FixedTop = constraint.FixedBottom = true;
    constraint.Left = -150;
    constraint.Right = 150;
    constraint.Bottom = -80;
    constraint.Top = 80;
    Parent->SetSizeDelta({600, 300});
    Driver.RunFrame();
    // 600 * 0.5 - 150 = 150 and 300 * 0.5 - 80 = 70. The max corner subtracts the halves instead,
    // giving 150 - 300 and 80 - 150.
    EXPECT_EQ(Child->OffsetMin(), Vector2(150, 70));
    EXPECT_EQ(Child->OffsetMax(), Vector2(-150, -70));
}

TEST_F(ContentLayoutTest, ParentOfNoWidthOrNoRectangleChangesNothing) {
    // Zero width makes Apply return before it writes, though the left border is pinned and the
    // height is 200.
    Parent->SetSizeDelta({0, 200});
    Child->SetOffsetMin({7, 8});
    auto& constraint = Child->GetGameObject().AddComponent<ContentBorderConstraint>();
    constraint.FixedLeft = true;
    Driver.RunFrame();
    EXPECT_EQ(Child->OffsetMin(), Vector2(7, 8));

    // Plain gets no RectTransform, so the orphan's cast of its parent yields null and its offsets
    // stay.
    auto& plain = Engine::GameObject::Create("Plain");
    auto& orphan = Engine::GameObject::Create("Orphan", &plain.GetTransform());
    auto& rect = orphan.AddComponent<RectTransform>();
    rect.SetOffsetMin({1, 2});
    orphan.AddComponent<ContentBorderConstraint>().FixedLeft = true;
    Driver.RunFrame();
    EXPECT_EQ(rect.OffsetMin(), Vector2(1, 2));
}

TEST_F(ContentLayoutTest, PaddingInsetsFromTheAnchorsEveryFrame) {
    Child->SetAnchorMin({0, 0});
    Child->SetAnchorMax({1, 1});
    auto& padding = Child->GetGameObject().AddComponent<ContentSizePadding>();
    padding.Padding = {.Top = 10, .Bottom = 20, .Left = 30, .Right = 40};
    Driver.RunFrame();
    EXPECT_EQ(Child->OffsetMin(), Vector2(30, 20));
    EXPECT_EQ(Child->OffsetMax(), Vector2(-40, -10));
    // The anchors span the whole 400 by 200 parent, leaving 400 - 30 - 40 = 330 by 200 - 20 - 10 =
    // 170.
    EXPECT_EQ(Child->GetRect().Size(), Vector2(330, 170));
}

}  // namespace
}  // namespace Modules::UI
