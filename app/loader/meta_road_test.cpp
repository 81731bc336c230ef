// Quests, mail and offers over the whole main road against the local game server, with the
// server's clock moved on (game.clock_offset) and the client's real time with it: a daily reset
// that comes due clears and refills the quests, a letter appears at its start, and an offer
// refresh brings the popup of a new offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/loader/testing/main_road_rig.h"
#include "app/meta/mail_controller.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/profile/mail_info.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Client = Testing::MainRoadClient;
using Testing::MainRoadRig;

// The server's clock and the client's real time move on together; a fast ping (focus back)
// brings the server's "tms".
void MoveClocks(MainRoadRig& rig, std::int64_t& offset, std::int64_t seconds) {
    offset += seconds;
    rig.Server->Faults().Set("game.clock_offset", std::to_string(offset));
    rig.Frame(static_cast<double>(seconds));
    Streams::Raise(UiEvent::AppFocusChanged, false);
    Streams::Raise(UiEvent::AppFocusChanged, true);
}

std::int64_t SecondsToNextReset(Data::UserInfo& user) {
    const auto now = ServerTime::UtcNow();
    const auto daily = user.GetQuestsUpdateTime(Data::QuestInfo::QuestTypeE::Daily, now);
    const auto season = user.GetQuestsUpdateTime(Data::QuestInfo::QuestTypeE::Season, now);
    return Utils::GetUnixTimeStampUtc(std::min(daily, season)) - Utils::GetUnixTimeStampUtc(now);
}

TEST(MetaRoadTest, ADailyResetThatComesDueClearsAndRefillsTheQuests) {
    Client client;
    auto& rig = *client.Rig;
    rig.StartClient();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase(); }));
    auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
    std::vector<std::size_t> sizes;
    const auto heard = Streams::Subscribe(UiEvent::QuestsUpdated, [&] { sizes.push_back(user->Quests.size()); });
    std::int64_t offset = 0;
    // The first reset deals the quests; the next one clears them and deals them again.
    for (int reset = 0; reset < 2; ++reset) {
        const std::int64_t due = SecondsToNextReset(*user);
        ASSERT_GT(due, 0);
        ASSERT_LT(due, 8 * 86400);
        MoveClocks(rig, offset, due + 2);
        ASSERT_TRUE(rig.FramesUntil([&] {
            return !user->Quests.empty() && !sizes.empty() && sizes.back() > 0 &&
                   std::count(sizes.begin(), sizes.end(), 0u) >= static_cast<long>(reset + 1);
        })) << "reset " << reset;
    }
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 0u), 2) << "each reset cleared the list first";
}

TEST(MetaRoadTest, ALetterAppearsAtItsStart) {
    Client client;
    auto& rig = *client.Rig;
    rig.Server->Faults().Set("game.letter_in", "300");
    rig.StartClient();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase(); }));
    auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
    ASSERT_EQ(user->MailBox.size(), 1u) << "the welcome letter";
    MailController mail(user, rig.Installer->Container().Resolve<Data::Storage>());
    mail.Initialize();
    EXPECT_TRUE(mail.MailBox().empty());
    ASSERT_TRUE(mail.TimerSeconds().has_value());
    EXPECT_NEAR(*mail.TimerSeconds(), 300, 5);
    std::int64_t offset = 0;
    MoveClocks(rig, offset, 150);
    // The ping's round trip, and the letter still ahead.
    rig.FramesUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(mail.MailBox().empty());
    MoveClocks(rig, offset, 155);
    ASSERT_TRUE(rig.FramesUntil([&] { return !mail.MailBox().empty(); }));
    EXPECT_EQ(mail.MailBox().front()->LetterId, "welcome");
    EXPECT_TRUE(mail.HasNewMail().Value());
}

TEST(MetaRoadTest, AnOfferRefreshBringsTheNewOffersPopup) {
    Client client;
    auto& rig = *client.Rig;
    rig.StartClient();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.OnBase(); }));
    auto user = rig.Installer->Container().Resolve<Data::UserInfo>();
    const auto popups = [&] {
        return std::count_if(rig.Opened().begin(), rig.Opened().end(),
                             [](const std::string& s) { return s == "PopupOffer" || s == "PopupVideoOffer"; });
    };
    std::vector<std::string> events;
    const auto sent = Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
        SyncEvent::SendEsrvCommand, [&](const std::shared_ptr<Modules::ServerConnection::CommandBase>& command) {
            if (command->CommandEvent() == "clientUserEvent")
                events.push_back(command->Value("action").StringValue() + " " + command->Value("value").StringValue() + " " +
                                 command->Value("param").StringValue());
        });
    // A new best rating asks for the offers: the first is dealt for an hour and shown.
    user->RatingMax().SetValue(10);
    ASSERT_TRUE(rig.FramesUntil([&] { return popups() == 1; }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front(), "offer 1 autoopen");
    // When it ends the refresh deals the next, which comes up in its popup.
    std::int64_t offset = 0;
    MoveClocks(rig, offset, 3602);
    ASSERT_TRUE(rig.FramesUntil([&] { return popups() == 2; }));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "offer 2 autoopen");
}

}  // namespace
}  // namespace ORV::Project
