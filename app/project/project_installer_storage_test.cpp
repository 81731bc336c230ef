/*
 * Checks what ProjectInstaller does after start-up, when content arrives and a main context is
 * built over a relay client. Both tests start a rig, hand its installer a store through
 * BindStorage and read the outcome back from the project container. The start has to come first,
 * because BindStorage works through Container(), which throws until InstallBindings has run.
 * Stores and rows are mostly compared by address, so an equal copy from another store would not
 * pass.
 */
#include "app/project/project_installer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/esrv_user_info_controller.h"
#include "app/project/testing/project_rig.h"
#include "battle_client/matching/matching_controller.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/app_settings.h"
#include "data/tables/card_tables.h"
#include "data/tables/game_settings.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

// The installer's content stores and its main context with a relay; beside the binding-order
// tests, since in one unit with them the test's build needed too much memory.
namespace ORV::Project {
namespace {

using ORV::Data::Testing::Obj;

// Each call builds a new store, so two calls give two addresses to tell apart. With false, the one
// row left out is CardUnitSettings, the last that BindStorage rebinds.
std::shared_ptr<Data::Storage> SampleStore(bool withCardUnitSettings = true) {
    auto store = std::make_shared<Data::Storage>();
    Data::Testing::FillProfileTestStore(*store);
    store->AddFileBinary("settings", Obj({{"id", 1}, {"accountDeletionTime", 60}}));
    if (withCardUnitSettings) store->AddFileBinary("cardUnitSettings", Obj({{"id", 1}}));
    return store;
}

TEST(ProjectInstaller, BindStorageReplacesTheStoreEverywhereAndSkipsARowTheContentLacks) {
    Testing::ProjectRig rig;
    rig.Start();
    EXPECT_FALSE(rig.Installer->HasStorageBinding());
    auto& container = rig.Installer->Container();
    const auto first = SampleStore();
    rig.Installer->BindStorage(first);
    EXPECT_TRUE(rig.Installer->HasStorageBinding());
    EXPECT_EQ(container.Resolve<Data::Storage>(), first);
    EXPECT_EQ(container.Resolve<EsrvUserInfoController>()->Storage(), first);
    // UserInfo is given storage.get(), while the push reader is given the shared pointer, hence
    // the raw comparison here.
    EXPECT_EQ(container.Resolve<Data::UserInfo>()->Storage(), first.get());
    EXPECT_EQ(container.Resolve<ServerData::Settings>()->AccountDeletionTime, 60);
    const auto firstCardUnits = container.Resolve<ServerData::CardUnitSettings>();

    // The second store lacks its card-unit settings: that row keeps the first store's.
    const auto second = SampleStore(false);
    rig.Installer->BindStorage(second);
    EXPECT_EQ(container.Resolve<Data::Storage>(), second);
    EXPECT_EQ(container.Resolve<Data::IStorage>(), second);
    EXPECT_EQ(container.Resolve<EsrvUserInfoController>()->Storage(), second);
    EXPECT_EQ(container.Resolve<Data::UserInfo>()->Storage(), second.get());
    // RebindRow returns early for its own row only, so one missing row doesn't hold back the
    // others: GameSettings now comes from the second store while CardUnitSettings stays with the
    // first.
    EXPECT_EQ(container.Resolve<ServerData::GameSettings>().get(), second->GameSettings());
    EXPECT_EQ(container.Resolve<ServerData::CardUnitSettings>(), firstCardUnits);
    // The text is searched for among the errors, so other logged errors don't matter, but it must
    // match RebindRow's message to the letter.
    const auto errors = rig.Log.Texts(::Platform::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "#app# BindStorage: the content has no CardUnitSettings: its binding is left as it was"),
              errors.end());
}

TEST(ProjectInstaller, WithARelayTheMainContextHoldsTheBattleSessionAndTheBaseSceneSetsThePhase) {
    ::Platform::ManualClock clock;
    ::Platform::Relay::InProcessRelay relay(clock);
    // The installer keeps this client as a raw pointer and calls SetSceneLoader(nullptr) on it in
    // its destructor. Declared before the rig, the client is destroyed after it.
    auto client = relay.NewClient();
    Testing::ProjectRig rig;
    rig.Relay = client.get();
    rig.Start();
    auto& container = rig.Installer->Container();
    EXPECT_EQ(container.Resolve<::Platform::Relay::IRoomClient>().get(), client.get());
    rig.Installer->BindStorage(SampleStore());
    rig.Installer->BindUserInfoDependencies();
    // Without a relay client BindUserInfoDependencies skips InstallSessionMain, and this binding
    // would not come from there.
    EXPECT_NE(rig.Installer->MainContainer()->TryResolve<Battle::Controllers::MatchingController>(), nullptr);

    int baseLoaded = 0;
    auto subscription = Modules::Streams::Core::Streams::Subscribe(SceneEvent::BaseLoaded, [&] { ++baseLoaded; });
    Modules::Streams::Core::Streams::Raise(UiEvent::LoadBase);
    rig.Frames(2);
    EXPECT_EQ(rig.Scene(), "Base");
    EXPECT_EQ(rig.Installer->AppPhase().Value(), AppPhase::Base);
    EXPECT_EQ(baseLoaded, 1);
    // A reload keeps the phase until the base scene is loaded again.
    Modules::Streams::Core::Streams::Raise(SyncEvent::ReloadApp);
    rig.Frame();
    EXPECT_EQ(rig.Scene(), "Loader");
    EXPECT_EQ(rig.Installer->AppPhase().Value(), AppPhase::Base);
}

}  // namespace
}  // namespace ORV::Project
