/*
 * Checks which objects the scene-wide search returns and in what order, using one marker each for
 * a survivor, a root, its child, an inactive object and a template.
 */
#include "platform/engine/find_objects.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace Platform::Engine {
namespace {

struct Marker : ComponentOf<Marker> {
    explicit Marker(int id) : Id(id) {}
    int Id;
};

TEST(FindObjectsOfType, FindsActiveObjectsOfEveryLoadedSceneSurvivorsLast) {
    ManualClock clock;
    FrameDriver driver(clock);
    // Made first yet expected last: the order follows the scenes, not creation.
    auto& survivor = GameObject::Create("survivor");
    survivor.AddComponent<Marker>(1);
    driver.Scenes().DontDestroyOnLoad(survivor);
    auto& root = GameObject::Create("root");
    root.AddComponent<Marker>(2);
    auto& child = GameObject::Create("child", &root.GetTransform());
    child.AddComponent<Marker>(3);
    auto& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Marker>(4);
    hidden.SetActive(false);
    auto templ = GameObject::CreateTemplate("template");
    templ->AddComponent<Marker>(5);

    std::vector<int> ids;
    for (Marker* marker : FindObjectsOfType<Marker>(driver.Scenes())) ids.push_back(marker->Id);
    // 2 and 3 are the root and its child in pre-order, then comes survivor 1; inactive 4 and
    // template 5 are left out.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace Platform::Engine
