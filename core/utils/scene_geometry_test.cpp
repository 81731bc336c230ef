/*
 * Checks the distance, containment, visibility and debug drawing helpers on live scene objects.
 * The fixture routes debug lines into a list, so a test can read back what a draw call produced,
 * in order. Time comes from a manual clock that moves only when a test advances it and runs a
 * frame. The expected numbers are worked out from world positions, which is why objects are
 * parented, moved and turned first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/utils/geometry_utils.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/time/clock.h"

namespace ORV::Project::Utils {
namespace {

using Platform::Engine::BoxCollider;
using Platform::Engine::Camera;
using Platform::Engine::DebugLine;
using Platform::Engine::GameObject;
using Platform::Engine::MeshRenderer;

class SceneGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Debug::SetSink([this](const DebugLine& line) { Lines.push_back(line); });
    }
    // The sink holds a pointer to this fixture; left installed, a line drawn later would be
    // written into a destroyed list.
    void TearDown() override { Platform::Engine::Debug::SetSink({}); }

    Platform::ManualClock Clock;
    // Takes the clock as an argument, so it must be declared after it: members are built in order
    // of declaration and destroyed in reverse.
    Platform::Engine::FrameDriver Driver{Clock};
    std::vector<DebugLine> Lines;
};

TEST_F(SceneGeometryTest, ObjectsStandForTheirWorldPositions) {
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10.0F, 0.0F, 0.0F});
    auto& a = GameObject::Create("a");
    a.GetTransform().SetParent(&parent.GetTransform(), false);
    // Under the parent at x = 10 this puts a at (10, 0, 3) in the world, 4 below b. Measured on
    // local positions the distance would be about 10.8 instead.
    a.GetTransform().SetLocalPosition({0.0F, 0.0F, 3.0F});
    auto& b = GameObject::Create("b");
    b.GetTransform().SetLocalPosition({10.0F, 4.0F, 3.0F});
    auto& collider = b.AddComponent<BoxCollider>();
    EXPECT_EQ(DistanceTo(a, b), 4.0F);
    EXPECT_EQ(DistanceTo(a.GetTransform(), b.GetTransform()), 4.0F);
    EXPECT_EQ(DistanceTo(collider, Vector3(10.0F, 4.0F, 0.0F)), 3.0F);
    EXPECT_EQ(DistanceTo(Vector3(10.0F, 4.0F, 0.0F), collider), 3.0F);
    // The limit is inclusive: a distance of exactly 4 is within 4.
    EXPECT_TRUE(Within(a, b, 4.0F));
    EXPECT_FALSE(Within(a, b, 3.99F));
    EXPECT_TRUE(Within(collider, a.GetTransform(), 4.0F));
    EXPECT_TRUE(Within(Vector3(10.0F, 4.0F, 1.0F), collider, 2.0F));
    EXPECT_TRUE(Within(a.GetTransform(), Vector3(10.0F, 0.0F, 5.0F), 2.0F));
}

TEST_F(SceneGeometryTest, ColliderRectangleFollowsItsObject) {
    auto& box = GameObject::Create("box");
    auto& collider = box.AddComponent<BoxCollider>();
    collider.Size = {2.0F, 1.0F, 2.0F};
    // The half sizes are 1 on X and Z. Height is ignored, so Y = 5 does not matter, while a point
    // right on the edge at X = 1 counts as outside.
    EXPECT_TRUE(ContainsPointByXZ(collider, {0.5F, 5.0F, 0.5F}));
    EXPECT_FALSE(ContainsPointByXZ(collider, {1.0F, 0.0F, 0.0F}));
    box.GetTransform().SetPositionAndRotation({5.0F, 0.0F, 0.0F}, Quaternion::Euler(0.0F, 45.0F, 0.0F));
    // Turned by 45 degrees, the square reaches about 1.41 from its centre along Z, so 1.3 is
    // inside. The next point is off by 0.9 on both axes: inside an unturned square, but 0.9 + 0.9
    // = 1.8 is beyond 1.41 here.
    EXPECT_TRUE(ContainsPointByXZ(collider, {5.0F, 0.0F, 1.3F}));
    EXPECT_FALSE(ContainsPointByXZ(collider, {5.9F, 0.0F, 0.9F}));
}

TEST_F(SceneGeometryTest, VisibilityNeedsBothAndTestsTheFrustum) {
    auto& eye = GameObject::Create("eye");
    auto& camera = eye.AddComponent<Camera>();
    auto& thing = GameObject::Create("thing");
    auto& renderer = thing.AddComponent<MeshRenderer>();
    renderer.Bounds = Platform::Math::Bounds({0.0F, 0.0F, 10.0F}, {1.0F, 1.0F, 1.0F});
    EXPECT_FALSE(IsVisibleFrom(nullptr, &camera));
    EXPECT_FALSE(IsVisibleFrom(&renderer, nullptr));
    EXPECT_TRUE(IsVisibleFrom(&renderer, &camera));
    // Faces the camera along negative Z, away from the box at Z = 10. Moving it to Z = 20 then
    // puts the box in front of it again, with the same rotation.
    eye.GetTransform().SetRotation(Quaternion::Euler(0.0F, 180.0F, 0.0F));
    EXPECT_FALSE(IsVisibleFrom(&renderer, &camera));
    eye.GetTransform().SetPosition({0.0F, 0.0F, 20.0F});
    EXPECT_TRUE(IsVisibleFrom(&renderer, &camera));
    camera.Orthographic = true;
    renderer.Bounds.Center = {6.0F, 0.0F, 10.0F};
    EXPECT_TRUE(IsVisibleFrom(&renderer, &camera));  // half-width 5 * 16/9
    // Only the centre moves. At Y = 7 the box begins above the half-height of 5, so it is out of
    // view, though 6 was still inside the wider horizontal range.
    renderer.Bounds.Center = {0.0F, 7.0F, 10.0F};
    EXPECT_FALSE(IsVisibleFrom(&renderer, &camera));
}

TEST_F(SceneGeometryTest, DebugShapesDrawTheirLinesInOrder) {
    const Color c = Color::Red();
    DrawDebugRect({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, c, 2.0F);
    ASSERT_EQ(Lines.size(), 4U);
    // The corners are given in two rows, so the outline has to go from the second to the fourth
    // and close from the third to the first. Joining them in the order given would draw diagonals.
    EXPECT_TRUE(Lines[1].From.ExactlyEquals({1, 0, 0}) && Lines[1].To.ExactlyEquals({1, 1, 0}));
    EXPECT_TRUE(Lines[3].From.ExactlyEquals({0, 1, 0}) && Lines[3].To.ExactlyEquals({0, 0, 0}));
    EXPECT_EQ(Lines[0].Duration, 2.0F);
    Lines.clear();

    DrawDebugBox({0, 0, 0}, {1, 2, 3}, c, 0.0F);
    ASSERT_EQ(Lines.size(), 12U);
    for (const DebugLine& l : Lines) {
        const Vector3 d = l.To - l.From;
        const int axes = (d.X != 0) + (d.Y != 0) + (d.Z != 0);
        // An edge of the box changes one coordinate only; a diagonal would change two or three.
        EXPECT_EQ(axes, 1);
    }
    Lines.clear();

    DrawDebugCircle({1, 1, 0}, 2.0F, c, 0.0F);
    ASSERT_EQ(Lines.size(), 360U);
    EXPECT_TRUE(Lines[0].From.ExactlyEquals(Lines[0].To));
    EXPECT_TRUE(Lines[0].From.ExactlyEquals({1, 3, 0}));
    EXPECT_NEAR(Lines[90].To.X, -1.0F, 1e-4F);  // 90 degrees about z turns up to the left
    Lines.clear();

    Clock.Advance(0.25);
    // The frame has to run before the drawing: a pillar without a duration lasts for the time of
    // the current frame, here 0.25.
    Driver.RunFrame();
    DrawPillar({1, 0, 1});
    DrawPillar({1, 0, 1}, 3.0F, Color::Green());
    ASSERT_EQ(Lines.size(), 2U);
    EXPECT_EQ(Lines[0].LineColor, Color::Magenta());
    EXPECT_EQ(Lines[0].Duration, 0.25F);
    EXPECT_TRUE(Lines[0].To.ExactlyEquals({1, 4, 1}));
    EXPECT_EQ(Lines[1].LineColor, Color::Green());
    EXPECT_EQ(Lines[1].Duration, 3.0F);
}

}  // namespace
}  // namespace ORV::Project::Utils
