/*
 * Checks the player controller through the event streams, with a recording sender in place of the
 * network. A helper raises a round start locally and drains the queue; two others turn the shop
 * and the sent requests into plain lists to compare. One test checks the values a round start
 * fills in, the other runs a table of shop actions on one controller, refilling the shop before
 * each.
 */
#include "battle_client/controllers/player_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/master_payloads.h"
#include "core/events/recording_net_event_sender.h"
#include "core/events/streams.h"
#include "platform/context/fresh_context_per_test.h"

namespace ORV::Battle::Controllers {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Payloads::ShopCard;

class PlayerControllerTest : public ::testing::Test {
public:
    // The controller already exists when this body runs, but it reads the castle values at a round
    // start, so filling the context here is early enough.
    PlayerControllerTest() {
        EXPECT_EQ(context.Fill(Testing::SampleFill(Logic::FightMode::Duel, 1)), "");
        Streams::SetNetSender(&sent);
    }
    // The sender is a member and dies after this body, so the streams must let go of its address
    // first.
    ~PlayerControllerTest() override { Streams::SetNetSender(nullptr); }

    void RoundStart(std::int32_t playerId, std::int32_t round, std::vector<ShopCard> cards) {
        Payloads::ShopData shop{std::move(cards)};
        // The round start is queued, so nothing has changed until the loop below has emptied the
        // queue; a handler may queue more meanwhile.
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(playerId, round, false, shop));
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    std::vector<std::int32_t> ShopIds() const {
        std::vector<std::int32_t> ids;
        for (const auto& card : controller.ShopData.Cards) ids.push_back(card.UniqId);
        return ids;
    }
    // "buy 7 card 12", "sell 7 card 13".
    std::vector<std::string> Sends() const {
        std::vector<std::string> lines;
        for (const auto& send : sent.Sends) {
            // The pointer form of any_cast gives null for another type, so messages that are
            // neither a purchase nor a sale are skipped.
            if (const auto* buy = std::any_cast<std::shared_ptr<Payloads::BuyCardUnitData>>(&send.Content)) {
                lines.push_back("buy " + std::to_string((*buy)->PlayerId) + " card " + std::to_string((*buy)->CardId));
            } else if (const auto* sell = std::any_cast<std::shared_ptr<Payloads::SellCardUnitData>>(&send.Content)) {
                lines.push_back("sell " + std::to_string((*sell)->PlayerId) + " card " +
                                std::to_string((*sell)->ShopCard.CardId));
            }
        }
        return lines;
    }

    // Declaration order matters: the context takes the clock and the controller takes the context,
    // so each is built after what it refers to and destroyed before it.
    Testing::ManualBattleClock clock;
    Logic::BattleContext context{Testing::SampleRules(), clock};
    Modules::Streams::Core::RecordingNetEventSender sent;
    PlayerController controller{context, 7};
};

TEST_F(PlayerControllerTest, OwnRoundStartFillsTheShopAndBothCastles) {
    RoundStart(7, 1, {{701, 12, 0}, {702, 13, 1}});
    EXPECT_EQ(ShopIds(), (std::vector<std::int32_t>{701, 702}));
    EXPECT_EQ(controller.Summons.Value(), 2);
    EXPECT_EQ(controller.CastleHp.Value(), context.GetPlayerCastleHp(1));
    EXPECT_EQ(controller.FullCastleHp.Value(), context.GetPlayerCastleHp(1));
    EXPECT_EQ(controller.OpponentCastleHp.Value(), context.GetOpponentCastleHp(1));
    EXPECT_EQ(controller.FullOpponentCastleHp.Value(), context.GetOpponentCastleHp(1));
    // Without this the comparisons above would also pass if both sides were 0.
    EXPECT_GT(controller.CastleHp.Value(), 0);
}

TEST_F(PlayerControllerTest, ShopRequestsFollowTheShop) {
    struct Case {
        std::string name;
        std::function<void(PlayerControllerTest&)> act;
        std::vector<std::int32_t> shop;
        std::int32_t summons;
        std::vector<std::string> sends;
    };
    const ShopCard a{701, 12, 0};
    const ShopCard b{702, 13, 1};
    // The purchases carry a null table card, so the card id sent comes from the shop card: 12 for
    // the first, 13 for the second.
    const std::vector<Case> cases = {
        {"a buy sends the content card and leaves the shop",
         [&](PlayerControllerTest&) { Streams::Raise(UiEvent::BuyCardUnit, BuyCardUnitInfo{nullptr, a, {}}); },
         {702}, 1, {"buy 7 card 12"}},
        {"a second buy of one shop card sends nothing",
         [&](PlayerControllerTest& t) {
             Streams::Raise(UiEvent::BuyCardUnit, BuyCardUnitInfo{nullptr, a, {}});
             // Unit 701 left the shop with the first purchase, so this one finds nothing and only
             // one request is expected.
             Streams::Raise(UiEvent::BuyCardUnit, BuyCardUnitInfo{nullptr, a, {}});
             (void)t;
         },
         {702}, 1, {"buy 7 card 12"}},
        {"a sale goes to the end of the shop",
         [&](PlayerControllerTest&) {
             Streams::Raise(UiEvent::BuyCardUnit, BuyCardUnitInfo{nullptr, a, {}});
             Streams::Raise(UiEvent::SellCardUnit, a);
         },
         {702, 701}, 2, {"buy 7 card 12", "sell 7 card 12"}},
        {"a reserve lowers the count until the buy sets it",
         [&](PlayerControllerTest& t) {
             Streams::Raise(UiEvent::ReserveBuyCardUnit);
             // Checked in the middle, because the end value cannot show it: the reserve takes 2 to
             // 1, and the purchase then sets 1 from the one card left.
             EXPECT_EQ(t.controller.Summons.Value(), 1);
             Streams::Raise(UiEvent::BuyCardUnit, BuyCardUnitInfo{nullptr, b, {}});
         },
         {701}, 1, {"buy 7 card 13"}},
        {"another player's round start changes nothing",
         [&](PlayerControllerTest& t) { t.RoundStart(8, 2, {{801, 20, 0}}); }, {701, 702}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one controller, so an own round start puts both cards back and resets
        // the count before each action.
        RoundStart(7, 0, {a, b});
        // Kept to show that the action leaves the castle alone, in particular the start of round 2
        // for player 8.
        const std::int32_t castle = controller.FullCastleHp.Value();
        // Cleared after the refill, so the list holds just what the action itself sends.
        sent.Sends.clear();
        c.act(*this);
        EXPECT_EQ(ShopIds(), c.shop);
        EXPECT_EQ(controller.Summons.Value(), c.summons);
        EXPECT_EQ(Sends(), c.sends);
        EXPECT_EQ(controller.FullCastleHp.Value(), castle);
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
