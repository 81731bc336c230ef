// The optimistic card upgrade over the whole main road against the local game server: confirmed
// by the server's push, refused (game.reject) and unanswered (game.silent, the request times
// out), and with the controller disposed (a reload) between the send and the outcome.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loader/testing/main_road_rig.h"
#include "app/profile/user_info_controller.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/profile/card_info.h"
#include "data/profile/user_info.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Client = Testing::MainRoadClient;
using Testing::MainRoadRig;

std::string Warnings(const MainRoadRig& rig) {
    std::string text;
    for (const auto& line : rig.Log.Texts(::Platform::LogLevel::Warning))
        if (line.find("local change is undone") != std::string::npos) text += line + "\n";
    return text;
}

TEST(ProfileRollbackRoadTest, AnUpgradeIsConfirmedByThePushOrUndoneWhenRefusedOrLost) {
    struct Case {
        const char* Name;
        const char* Knob;  // game.reject / game.silent, or none
        bool Reload;
        bool Kept;  // the upgraded level and the spent gold stay
        bool Warned;
    };
    const Case cases[] = {
        {"confirmed", nullptr, false, true, false},
        {"refused", "game.reject", false, false, true},
        {"unanswered: the request times out", "game.silent", false, false, true},
        {"refused after a reload: the disposed controller hears nothing", "game.reject", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Client client;
        auto& rig = *client.Rig;
        rig.StartClient();
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase(); }));
        auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
        ASSERT_FALSE(user->AvailCards.empty()) << "a new player holds cards";
        auto card = user->AvailCards.front();
        const int gold = user->Gold().Value();
        const int level = card->LevelIndex;
        if (c.Knob != nullptr) rig.Server->Faults().Set(c.Knob, "cardUpgrade");

        std::shared_ptr<Modules::ServerConnection::CommandBase> upgrade;
        const auto sent = Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand, [&](const std::shared_ptr<Modules::ServerConnection::CommandBase>& command) {
                if (command->CommandEvent() == "cardUpgrade") upgrade = command;
            });
        Streams::Raise(UiEvent::UpgradeCard, card->Clone());
        ASSERT_EQ(card->LevelIndex, level + 1) << "applied at once";
        const int spent = user->Gold().Value();
        ASSERT_LT(spent, gold);
        // What the main context's disposal on a reload does to it (rebuilding the context under
        // the loaded base scene would leave the scene's windows on a dead container).
        if (c.Reload) rig.Installer->MainContainer()->Resolve<UserInfoController>()->Dispose();

        ASSERT_TRUE(upgrade);
        ASSERT_TRUE(rig.FramesUntil([&] { return upgrade->Answered(); }, std::chrono::seconds(60)));
        if (c.Reload) {
            // Nothing may follow the late outcome.
            (void)rig.FramesUntil([] { return false; }, std::chrono::milliseconds(200));
        } else {
            auto controller = rig.Installer->MainContainer()->Resolve<UserInfoController>();
            ASSERT_TRUE(rig.FramesUntil([&] { return controller->PendingRollbacks() == 0; }, std::chrono::seconds(60)));
        }
        const auto now = user->FindCard(card->CardId);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->LevelIndex, c.Kept ? level + 1 : level);
        EXPECT_EQ(user->Gold().Value(), c.Kept ? spent : gold);
        EXPECT_EQ(!Warnings(rig).empty(), c.Warned) << Warnings(rig);
        if (c.Warned) {
            EXPECT_NE(Warnings(rig).find("cardUpgrade"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace ORV::Project
