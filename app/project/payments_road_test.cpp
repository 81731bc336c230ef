// A store-priced purchase end to end over the local game server: in a flavour that is not a store
// build through the debug payment, in a store flavour through the store bank's stand-in and its
// notice to the server; either way the reward screen opens only on the server's payment push.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/payments/payments_controller.h"
#include "app/payments/purchase_confirm_context.h"
#include "app/project/project_installer.h"
#include "app/project/testing/local_server_rig.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"
#include "platform/publisher/store_bank.h"
#include "app/project/testing/screen_requests.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Encode;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;

// The shop of both sides: bank item 2 sold on the store as "gems.small", granting 100 gold.
std::vector<std::pair<const char*, Amf>> ShopTables() {
    return {
        {"platforms", Rows({Obj({{"id", 1}, {"code", "android"}})})},
        {"bonuses", Rows({Obj({{"id", 1}, {"elements", List({Obj({{"data", Obj({{"choice", "money"}, {"money", 100}, {"moneyType", 2}})}})})}})})},
        {"mobileBankItems",
         Rows({Obj({{"id", 2},
                    {"title", "Small gems"},
                    {"price", Obj({{"choice", "external"}, {"rates", List({Obj({{"rateId", "gems.small"}, {"platform", "android"}})})}})},
                    {"bonusBuy", 1}})})},
    };
}

struct PaymentsRoad {
    // Its own client: a project is made once per client.
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};

    explicit PaymentsRoad(bool storeBuild) {
        for (const auto& [table, rows] : ShopTables()) {
            const auto bytes = Encode(rows);
            std::ofstream(Rig.Folder / "content/en" / (std::string(table) + ".amf"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // The server reads its shop at start: a new one over the written tables.
        Modules::ServerConnection::Testing::GameServerOptions options;
        options.ContentDir = (Rig.Folder / "content").string();
        Rig.Server = std::make_unique<Modules::ServerConnection::Testing::GameServer>(options);
        auto store = std::make_shared<Data::Storage>();
        Data::Testing::FillProfileTestStore(*store);
        for (const auto& [table, rows] : ShopTables()) store->AddFileBinary(table, rows);
        ::Platform::Publisher::StoreBank::Instance().StoreNotice = [this](const std::string& sku, const std::string& payload) {
            Rig.StoreNotice(sku, payload);
        };
        Rig.Start({}, storeBuild);
        Rig.Installer->BindStorage(store);
        Subscriptions.push_back(Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand, [this](const auto& command) { Journal.push_back("sent " + command->CommandEvent()); }));
    }
    Data::UserInfo& User() { return *Rig.Installer->Container().Resolve<Data::UserInfo>(); }
    const ServerData::IBankItem* Item() { return Rig.Installer->Container().Resolve<PaymentsController>()->GetItemById(2); }

    Testing::LocalServerRig Rig;
    // The commands sent, then what the screens were asked for.
    std::vector<std::string> Journal;
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
    Testing::ScreenRequests Screens;
};

TEST(PaymentsRoadTest, AStorePricedPurchaseReachesTheRewardScreenOnlyOnTheServersPush) {
    struct Case {
        const char* Name;
        bool StoreBuild;
        // Sent before the server answered.
        std::vector<std::string> Sent;
    };
    const std::vector<Case> cases = {
        {"not a store flavour: the debug payment", false, {"sent debugMakePayment"}},
        {"a store flavour: the store, its notice and the push", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PaymentsRoad road(c.StoreBuild);
        ASSERT_TRUE(road.Rig.LogIn());
        ASSERT_TRUE(road.Rig.FramesUntil([&] { return road.User().Id.Value() == 1001; }));
        // The publisher SDK's authorisation loads the store products.
        Streams::Raise(SyncEvent::UserAuthorized);
        road.Rig.Frames(2);
        ASSERT_NE(road.Item(), nullptr);
        road.Journal.clear();
        Streams::Raise(UiEvent::BuyConsumableBankItem, PurchaseConfirmContext{road.Item(), 0});
        // Nothing is delivered before the server's message has been read on a later frame.
        EXPECT_EQ(road.Journal, c.Sent);
        const auto rewarded = [&] { return std::count(road.Screens.Lines.begin(), road.Screens.Lines.end(), "open Reward"); };
        EXPECT_EQ(rewarded(), 0);
        ASSERT_TRUE(road.Rig.FramesUntil([&] { return rewarded() > 0; })) << ::testing::PrintToString(road.Screens.Lines);
        EXPECT_EQ(rewarded(), 1);
        // The server's profile push: its gold with the reward, the item bought.
        const auto& bought = road.User().PurchasedBankItems;
        EXPECT_NE(std::find(bought.begin(), bought.end(), 2), bought.end());
        EXPECT_EQ(road.Rig.Server->Profile("OPEN").value()["money"]["2"], 600);
    }
}

}  // namespace
}  // namespace ORV::Project
