// The session rig's co-op battle of four clients with a seat of each side placed by touches, the
// battle's real screens open on every client.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/content_rules.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/controllers/squad_teammate_controller.h"
#include "battle_client/seams/teammate_shop.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_rig.h"
#include "battle_client/testing/touch_script.h"
#include "battle_client/views/deck_widget.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "platform/context/client_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

namespace Headless = ORV::Battle::Testing;

const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Tools = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim";

std::set<std::int32_t> UniqIds(const std::vector<RigUnit>& units) {
    std::set<std::int32_t> ids;
    for (const auto& unit : units) ids.insert(unit.UniqId);
    return ids;
}

// What the touch seat's teammate holds of it at the end of a preparation: the mirror's units, the
// teammate's hand and the hand cards its panel shows.
struct TeammateView {
    std::set<std::int32_t> Mirror;
    std::set<std::int32_t> Hand;
    std::set<std::int32_t> Panel;
};

// Seat 2 (Blue, order 1; its teammate is seat 0's client 0) and seat 1 (Red, order 0) play the
// sample script; their squads are each round's last broadcast. Played again by those squads,
// every client computes the same frames and result, and on client 0 the teammate's mirror, hand
// and panel follow seat 2's purchases and sales, however a gesture reached the placement.
TEST(SessionRigTouches, ACoopBattleByTouchesEqualsItsSquadsAndTheTeammateFollows) {
    Platform::UI::TemplateComponents kinds;
    Platform::Engine::Resources resources;
    const auto screens = Views::Screens::Testing::LoadShippedBattleScreens(resources, kinds, Assets.string());
    ASSERT_NE(screens, nullptr);

    Headless::SimPack& pack = SharedPack(Assets / "Storage/en", Assets / "Content/Facts");
    const auto input = Headless::ParseSquads(Headless::ReadTextFile(Tools / "battles/coop.json"));
    const auto rules = Logic::ReadBattleRules({pack.Storage, pack.Settings, pack.Tweaks}, {.RatingMax = 1000});
    Logic::FieldSize half{0, 0};
    for (const auto& info : rules.FightModes) {
        if (info.FightMode == Logic::FightMode::Coop) half = {info.Cols, info.Rows / 2};
    }
    const auto script = std::make_shared<const TouchScript>(
        ParseTouchScript(Headless::ReadTextFile(Tools / "touches/duel_seat0.json"), half));
    const std::vector<std::size_t> touchSeats = {2, 1};

    RigOptions byTouches = RigOf(pack, input, 1);
    for (const std::size_t seat : touchSeats) PlayByTouches(byTouches.Seats[seat], script);
    byTouches.Screens = screens;
    const std::int32_t watched = byTouches.Seats[2].Id;
    std::vector<Platform::ClientContext*> contexts(4, nullptr);
    SquadTeammateController* mirror = nullptr;
    TeammateShop* hand = nullptr;
    Views::DeckWidget* panel = nullptr;
    byTouches.OnScene = [&](std::size_t client, Platform::DI::DiContainer& scene) {
        contexts.at(client) = &Platform::ClientContext::Current();
        if (client != 0) return;
        mirror = scene.Resolve<SquadTeammateController>().get();
        hand = scene.Resolve<TeammateShop>().get();
        panel = scene.Resolve<Views::DeckWidgets>()->Get(Views::DeckWidgets::TeammateDeck);
    };
    TeammateView latest;
    std::vector<TeammateView> preparations;
    byTouches.OnSharedState = [&](std::size_t client, const std::string& moment, const Payloads::SharedState&) {
        if (client == 0 && moment == "prepared") preparations.push_back(latest);
    };
    std::vector<std::vector<RigClientResult>> results(2);
    std::vector<bool> hudSeen(4, false);
    {
        SessionRig rig(byTouches);
        ASSERT_TRUE(rig.RunUntil(
            [&] {
                for (std::size_t k = 0; k < contexts.size(); ++k) {
                    if (contexts[k] == nullptr || hudSeen[k]) continue;
                    Platform::ClientContext::Scope scope(*contexts[k]);
                    hudSeen[k] = Modules::UI::ScreenTypeExt::IsOpened(Modules::UI::ScreenType::HudNew);
                }
                if (mirror == nullptr || hand == nullptr) return false;
                TeammateView now;
                for (const auto* unit : mirror->TeammateSquad()) now.Mirror.insert(unit->UniqId);
                for (const auto& card : hand->Shop.Cards) {
                    now.Hand.insert(card.UniqId);
                    if (panel != nullptr && panel->FindCardView(card) != nullptr) now.Panel.insert(card.UniqId);
                }
                latest = std::move(now);
                return false;
            },
            3600.0));
        results[0] = rig.Results();
        EXPECT_EQ(SessionRig::Difference(byTouches, results[0]), "");
    }
    EXPECT_EQ(hudSeen, std::vector<bool>(4, true)) << "every client plays with its HUD open";

    // The same battle by the squads the touch seats fought with, without screens.
    const std::size_t rounds = results[0][0].Rounds.size();
    RigOptions bySquads = RigOf(pack, input, 1);
    for (const std::size_t seat : touchSeats) {
        bySquads.Seats[seat].Rounds = FoughtSquads(results[0][0].SquadUpdates, bySquads.Seats[seat].Id, rounds);
    }
    {
        SessionRig rig(bySquads);
        ASSERT_TRUE(rig.Run(3600.0));
        results[1] = rig.Results();
    }
    ASSERT_EQ(results[1].size(), results[0].size());
    for (std::size_t k = 0; k < results[0].size(); ++k) {
        SCOPED_TRACE("client " + std::to_string(k));
        EXPECT_EQ(results[0][k].Refused, 0U);
        EXPECT_EQ(results[0][k].Winner, results[1][k].Winner);
        EXPECT_EQ(results[0][k].History, results[1][k].History);
        ASSERT_EQ(results[0][k].Rounds.size(), results[1][k].Rounds.size());
        for (std::size_t r = 0; r < rounds; ++r) {
            EXPECT_EQ(results[0][k].Rounds[r].Digests, results[1][k].Rounds[r].Digests) << "round " << r;
        }
        // Every client took the touch seats' squads alike.
        for (const std::size_t seat : touchSeats) {
            const std::int32_t id = byTouches.Seats[seat].Id;
            const auto fought = FoughtSquads(results[0][k].SquadUpdates, id, rounds);
            EXPECT_EQ(fought.size(), rounds);
            for (std::size_t r = 0; r < fought.size(); ++r) {
                EXPECT_EQ(UniqIds(fought[r]), UniqIds(bySquads.Seats[seat].Rounds[r])) << "player " << id << " round " << r;
            }
        }
    }

    // The watched seat's purchases leave its teammate's hand and panel and stand in the mirror; a
    // unit it sold in a preparation is off the mirror and back in the hand and on the panel.
    ASSERT_EQ(preparations.size(), rounds);
    bool sold = false;
    for (std::size_t r = 0; r < rounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const auto fought = UniqIds(bySquads.Seats[2].Rounds[r]);
        const TeammateView& view = preparations[r];
        EXPECT_EQ(view.Mirror, fought);
        for (const std::int32_t id : fought) {
            EXPECT_EQ(view.Hand.count(id), 0U) << id;
            EXPECT_EQ(view.Panel.count(id), 0U) << id;
        }
        std::set<std::int32_t> placed;
        for (const auto& update : results[0][0].SquadUpdates) {
            if (update.PlayerId != watched || update.InFight || update.Round != static_cast<std::int32_t>(r)) continue;
            for (const auto& unit : update.Units) placed.insert(unit.UniqId);
        }
        for (const std::int32_t id : placed) {
            if (fought.count(id) != 0) continue;
            sold = true;
            EXPECT_EQ(view.Mirror.count(id), 0U) << id;
            EXPECT_EQ(view.Hand.count(id), 1U) << id;
            EXPECT_EQ(view.Panel.count(id), 1U) << id;
        }
    }
    EXPECT_TRUE(sold) << "the script sells a unit it placed";
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
