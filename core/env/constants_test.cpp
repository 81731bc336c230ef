/*
 * Pins three enabled scenes in a fixed order, a frame time equal to the float nearest one sixtieth
 * of a second, and the first two language codes.
 */
#include "core/env/constants.h"

#include <gtest/gtest.h>

namespace ORV::Project {
namespace {

TEST(Constants, ScenePathsEndInTheSceneExtensionInLoaderBaseBattleOrder) {
    const auto scenes = Constants::GetEnabledEditorScenes();
    // Stops the test on a wrong count, since the indexing below needs three elements.
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "Assets/Scenes/Loader" + std::string(Constants::SCENE_FILE_EXTENSION));
    EXPECT_EQ(scenes[1], "Assets/Scenes/Base" + std::string(Constants::SCENE_FILE_EXTENSION));
    EXPECT_EQ(scenes[2], "Assets/Scenes/CoreGameplay" + std::string(Constants::SCENE_FILE_EXTENSION));
    EXPECT_EQ(Constants::FrameTime, 0.016666668f);
    EXPECT_EQ(Constants::AvailLangs[0], "ru");
    EXPECT_EQ(Constants::AvailLangs[1], "en");
}

}  // namespace
}  // namespace ORV::Project
