// The maintenance watch end to end: the local game server announces a window 90 s ahead of the
// login (its end before its start, so the loader's gate lets the client in), then its clock runs
// ahead past the start and the window becomes a running one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/loader/testing/main_road_rig.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/context/client_context.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;

TEST(MaintenanceRoad, TheClientOnTheBaseSceneReloadsOnceWhenTheWindowStartsAndTheLoaderStopsOnTechWorks) {
    ::Platform::ClientContext context;
    ::Platform::ClientContext::Scope scope(context);
    auto rig = std::make_unique<Testing::MainRoadRig>();
    rig->Server->Faults().Apply("game.maintenance=90,-10");
    rig->StartClient();
    ASSERT_TRUE(rig->FramesUntil([&] { return rig->OnBase(); }));
    int reloads = 0;
    auto counting = Streams::Subscribe(SyncEvent::ReloadApp, [&] { ++reloads; });

    // Frames on the base scene: the start is still ahead.
    for (int i = 0; i < 120; ++i) rig->FramesUntil([] { return true; });
    EXPECT_EQ(reloads, 0);

    // The server's clock runs 100 s ahead; the next reply's "tms" brings it to the client.
    rig->Server->Faults().Apply("game.clock_offset=100");
    rig->Server->Faults().Apply("game.maintenance=-10,3600");
    Streams::Raise(UiEvent::AppFocusChanged, true);
    const auto techWorks = [&] {
        const auto& opened = rig->Opened();
        return std::find(opened.begin(), opened.end(), "TechWorks") != opened.end();
    };
    ASSERT_TRUE(rig->FramesUntil(techWorks));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(rig->Driver->Scenes().ActiveScene().Name(), "Loader");
    EXPECT_TRUE(rig->Logged("#app# OnSceneLoaded Loader, LoadSceneMode Single"));
    counting.Dispose();
    rig.reset();
}

}  // namespace
}  // namespace ORV::Project
