// The leave-battle confirmation: what leaving raises and sends offline, as the room's master and
// as another client, and the ways it closes without leaving.
#include "battle_client/views/screens/fight_escape_window.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "core/battle_net/network_utils.h"
#include "core/events/net_master_event.h"
#include "data/profile/user_info.h"
#include "platform/relay/relay_client.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Modules::UI::ButtonRole;
using Modules::UI::ScreenType;

// A relay client that keeps what is sent through it.
class SendingRelay final : public Platform::Relay::IRelayClient {
public:
    // Both flags are set by a test before it clicks; the window sees them through OfflineMode and
    // IsMasterClient.
    bool Offline = false;
    bool Master = false;
    std::vector<std::string> Sent;

    bool RegisterType(std::type_index, std::uint8_t, Platform::Relay::SerializeMethod,
                      Platform::Relay::DeserializeMethod) override {
        return true;
    }
    // Keeps each send as one line of code, value and receiver, such as "4 77 to master", so a test
    // can compare whole lists of sends.
    bool RaiseEvent(std::uint8_t code, const std::any& content, const Platform::Relay::RaiseEventOptions& options,
                    const Platform::Relay::SendOptions&) override {
        // The pointer form of any_cast gives null on another type instead of throwing; such
        // content is then recorded as "?".
        const auto* value = std::any_cast<std::int32_t>(&content);
        const bool toMaster = options.Receivers == Platform::Relay::ReceiverGroup::MasterClient;
        Sent.push_back(std::to_string(code) + " " + (value != nullptr ? std::to_string(*value) : "?") +
                       (toMaster ? " to master" : " to others"));
        return true;
    }
    bool ChangeGroups(std::span<const std::uint8_t>, std::span<const std::uint8_t>) override { return true; }
    bool IsMasterClient() const override { return Master; }
    int LocalActorNumber() const override { return 1; }
    bool InRoom() const override { return true; }
    bool IsConnected() const override { return !Offline; }
    bool OfflineMode() const override { return Offline; }
    bool LeaveRoom() override { return true; }
    void Disconnect() override {}
    void AddCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    void RemoveCallbackTarget(Platform::Relay::IOnEventCallback&) override {}
    const Platform::Relay::RelaySettings& ServerSettings() const override { return _settings; }
    void SetAppId(std::string) override {}
    void SetAppVersion(std::string) override {}

private:
    Platform::Relay::RelaySettings _settings;
};

class FightEscapeWindowTest : public Testing::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        User->Id.SetValue(77);
        Scene.BindInstance<ORV::Data::UserInfo>(User);
        Scene.BindInstance<Platform::Relay::IRelayClient>(Relay);
        // Attach is given a bare pointer, so the fixture's shared pointer has to keep the relay
        // alive until TearDown detaches it.
        Modules::Network::NetworkUtils::Attach(Relay.get());
        for (const UiEvent event : {UiEvent::OfflinePlayerEscape, UiEvent::SlavePlayerEscape, UiEvent::BattleEscape}) {
            // The event is captured by value because the handler runs long after the loop variable
            // is gone.
            Subscriptions.Add(Streams::Subscribe(event, [this, event] { Events.push_back(Modules::UI::EnumText(event)); }));
        }
        Start();
    }
    void TearDown() override {
        // Detached while the relay still exists, as the fixture releases its members only after
        // TearDown.
        Modules::Network::NetworkUtils::Attach(nullptr);
        OverlayFixture::TearDown();
    }
    // Opens a new confirmation and presses one of its buttons. A failed assertion here ends only
    // this helper, and the calling test goes on.
    void Click(ButtonRole role) {
        auto* window = Open<FightEscapeWindow>(ScreenType::FightEscape);
        ASSERT_NE(window, nullptr);
        // Drops what the opening recorded, leaving in Events only what the click causes.
        Events.clear();
        window->GetButton(role)->Button->Click();
    }

    std::shared_ptr<ORV::Data::UserInfo> User = std::make_shared<ORV::Data::UserInfo>();
    std::shared_ptr<SendingRelay> Relay = std::make_shared<SendingRelay>();
};

// Offline, nothing may reach the relay. Online, the player's id 77 goes to the master in both
// cases, and the slave event is the only difference between them.
TEST_F(FightEscapeWindowTest, LeavingLosesOfflineTellsTheMasterOnlineAndANonMasterAlsoTellsItsOwnController) {
    const struct {
        const char* Name;
        bool Offline;
        bool Master;
        std::vector<std::string> Raised;
        std::vector<std::string> Sent;
    } cases[] = {
        {"offline", true, true, {"closed FightEscape", "OfflinePlayerEscape", "BattleEscape"}, {}},
        {"master", false, true, {"closed FightEscape", "BattleEscape"}, {"4 77 to master"}},
        {"not master", false, false, {"closed FightEscape", "SlavePlayerEscape", "BattleEscape"}, {"4 77 to master"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Relay->Offline = c.Offline;
        Relay->Master = c.Master;
        // The relay is shared by the three cases, so the sends of the previous one must not count
        // in the next.
        Relay->Sent.clear();
        Click(ButtonRole::Ok);
        EXPECT_FALSE(IsOpen(ScreenType::FightEscape));
        // Comparing whole lists checks the order as well: the window has to close before it raises
        // any escape event.
        EXPECT_EQ(Events, c.Raised);
        EXPECT_EQ(Relay->Sent, c.Sent);
    }
}

TEST_F(FightEscapeWindowTest, CancelExitAndAnotherScreensCloseOnlyCloseIt) {
    for (const ButtonRole role : {ButtonRole::Cancel, ButtonRole::Exit}) {
        SCOPED_TRACE(Modules::UI::EnumText(role));
        Click(role);
        EXPECT_FALSE(IsOpen(ScreenType::FightEscape));
        EXPECT_EQ(Events, std::vector<std::string>{"closed FightEscape"});
    }
    // The other screen must really be open first, or closing it would have nothing to announce.
    Modules::UI::UIController::OpenScreen(ScreenType::BattleCardInfo);
    Open<FightEscapeWindow>(ScreenType::FightEscape);
    Events.clear();
    Modules::UI::UIController::CloseScreen(ScreenType::BattleCardInfo);
    EXPECT_FALSE(IsOpen(ScreenType::FightEscape));
    // The second entry follows from the first through the window's subscription. Its single
    // appearance also shows that the window does not answer its own close with another.
    EXPECT_EQ(Events, (std::vector<std::string>{"closed BattleCardInfo", "closed FightEscape"}));
    // Nothing clears the sends in this test, so this covers the Cancel and Exit clicks above too.
    EXPECT_TRUE(Relay->Sent.empty());
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
