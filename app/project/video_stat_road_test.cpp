// The video error notice and the statistic of unavailable videos, over the local game server.

#include "app/ads/ad_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/project/project_installer.h"
#include "app/project/testing/local_server_rig.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/context/client_context.h"
#include "platform/reactive/disposable.h"
#include "ui/screens/alert_context.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::UIController;

TEST(VideoStatRoadTest, TheStatisticOfUnavailableVideosReachesTheServerOncePerCooldown) {
    ::Platform::ClientContext context;
    ::Platform::ClientContext::Scope scope(context);
    Testing::LocalServerRig rig;
    std::vector<std::string> serverLog;
    std::mutex logMutex;
    Modules::ServerConnection::Testing::GameServerOptions options;
    options.ContentDir = (rig.Folder / "content").string();
    options.Log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        if (line.find("videoPlacementNotAvail") != std::string::npos) serverLog.push_back(line);
    };
    rig.Server = std::make_unique<Modules::ServerConnection::Testing::GameServer>(options);
    rig.Start();
    auto store = std::make_shared<Data::Storage>();
    Data::Testing::FillProfileTestStore(*store);  // a cooldown of 60 s
    rig.Installer->BindStorage(store);
    ASSERT_TRUE(rig.LogIn());
    auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
    std::vector<std::string> alerts;
    std::vector<::Platform::Reactive::Disposable> subscriptions;
    subscriptions.push_back(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, [&](const UIController::ScreenQuery& q) {
        if (const auto* alert = std::any_cast<Modules::UI::AlertContext>(&q.Context)) alerts.push_back(alert->Title);
    }));
    const auto sent = [&] {
        std::lock_guard lock(logMutex);
        return serverLog.size();
    };
    struct Case {
        const char* Name;
        VideoAdResult Result;
        double SecondsLater;
        bool Alert;
        std::size_t Sent;
    };
    const std::vector<Case> cases = {
        {"not available: the notice and the statistic", VideoAdResult::NotAvailable, 0, true, 1},
        {"again within the cooldown: the notice only", VideoAdResult::NotAvailable, 30, true, 1},
        {"an error: the notice, no statistic", VideoAdResult::Error, 100, true, 1},
        {"after the cooldown: the statistic again", VideoAdResult::NotAvailable, 100, true, 2},
        {"rewarded: nothing", VideoAdResult::Rewarded, 200, false, 2},
        {"cancelled: nothing", VideoAdResult::UserCancel, 300, false, 2},
    };
    const auto start = ServerTime::UtcNow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        alerts.clear();
        ServerTime::SetServerTimestamp(start.AddSeconds(c.SecondsLater));
        AdController::HandleVideoErrors(c.Result, "quest", store.get(), *user);
        ASSERT_TRUE(rig.FramesUntil([&] { return sent() >= c.Sent; }));
        rig.Frames(5);
        EXPECT_EQ(sent(), c.Sent);
        EXPECT_EQ(alerts, c.Alert ? std::vector<std::string>{"PopupAlert_VideoError_header"} : std::vector<std::string>{});
    }
    std::lock_guard lock(logMutex);
    EXPECT_EQ(serverLog.front(), "game server: videoPlacementNotAvail quest");
}

}  // namespace
}  // namespace ORV::Project
