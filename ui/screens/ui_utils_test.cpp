/*
 * Checks the component, emptiness and tween shortcuts on small objects of their own. The tween
 * test steps a private player by hand, so the position at any moment can be worked out.
 */
#include "ui/screens/ui_utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tweener.h"
#include "ui/screens/window.h"

namespace Modules::UI {
namespace {

TEST(UiUtils, GetComponentAlwaysAddsOnlyWhenMissing) {
    auto object = Platform::Engine::GameObject::CreateTemplate("window");
    Window& added = UiUtils::GetComponentAlways<Window>(*object);
    // Comparing addresses shows that the second call returned the existing component, not an equal
    // new one.
    EXPECT_EQ(&UiUtils::GetComponentAlways<Window>(*object), &added);
    EXPECT_EQ(object->GetComponents<Window>().size(), 1U);
}

TEST(UiUtils, EmptyMeansAbsentOrEmpty) {
    EXPECT_TRUE(UiUtils::IsEmpty(std::optional<std::string>()));
    EXPECT_TRUE(UiUtils::IsEmpty(std::string()));
    EXPECT_TRUE(UiUtils::IsEmpty(""));
    EXPECT_FALSE(UiUtils::IsEmpty(std::optional<std::string>("a")));
    EXPECT_FALSE(UiUtils::IsNonEmpty(std::optional<std::string>("")));
    // A null character pointer counts as absent and is not read as text.
    EXPECT_FALSE(UiUtils::IsNonEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(UiUtils::IsNonEmpty(std::string("a")));
}

TEST(UiUtils, StopTweenerPutsTheMovementBackAtItsStartAndKillsItUncompleted) {
    using Platform::Math::Vector3;
    Platform::Tween::TweenPlayer player;
    Vector3 position(1.0F, 0.0F, 0.0F);
    bool completed = false;
    Platform::Tween::Tween move =
        Platform::Tween::To<Vector3>([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(3.0F, 0.0F, 0.0F),
                                     1.0F, player)
            .SetEase(Platform::Tween::Ease::Linear)
            .OnComplete([&] { completed = true; });
    // A second handle to the same tween, since move is emptied by the stop and could no longer
    // tell whether the tween was killed.
    Platform::Tween::Tween kept = move;
    player.Update(0.5F, 0.5F);
    // Half of the one-second linear move from 1 to 3 gives 2.
    ASSERT_FLOAT_EQ(position.X, 2.0F);

    UiUtils::StopTweener(move);
    EXPECT_EQ(move.Core(), nullptr);
    EXPECT_EQ(position.X, 1.0F);
    EXPECT_FALSE(kept.IsActive());
    // Would carry a surviving tween past its end, moving the position and setting completed.
    player.Update(1.0F, 1.0F);
    EXPECT_EQ(position.X, 1.0F);
    EXPECT_FALSE(completed);

    UiUtils::StopTweener(move);  // an empty handle: nothing
    EXPECT_EQ(move.Core(), nullptr);
}

}  // namespace
}  // namespace Modules::UI
