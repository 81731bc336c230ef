// A seat's touch script presses the HUD's own widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/seams/hud_player.h"
#include "battle_client/testing/touch_script.h"
#include "battle_client/testing/touch_script_player.h"
#include "battle_client/views/deck_widget.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/views/screens/hud_window.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "core/events/net_global_event.h"
#include "core/events/recording_net_event_sender.h"
#include "data/content/test_amf.h"
#include "data/facts/battle_settings.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tween_ticker.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

constexpr std::int32_t Self = 1;

class TouchScriptHudTest : public Views::Screens::Testing::OverlayFixture {
protected:
    void TearDown() override {
        Modules::UI::UIController::CloseScreen(ScreenType::HudNew);
        Modules::Streams::Core::Streams::SetNetSender(nullptr);
        Driver.RemoveTickable(Ticker);
        OverlayFixture::TearDown();
    }

    Battle::Testing::ManualBattleClock BattleClock;
    Logic::BattleManager Manager;
    // Shared with the scene, which outlives the test's members.
    std::shared_ptr<Platform::Tween::TweenPlayer> Tweens = std::make_shared<Platform::Tween::TweenPlayer>();
    Platform::Tween::TweenTicker Ticker{*Tweens};
    Modules::Streams::Core::RecordingNetEventSender Sender;
    Battle::Testing::FakeIndicatorPool Pool;
    std::vector<std::shared_ptr<ServerData::Cards>> Rows;
    Controllers::HudPlayer::Value Summons{0}, Money{0}, CastleHp{100}, FullCastleHp{100}, OpponentCastleHp{100},
        FullOpponentCastleHp{100};
    std::vector<Payloads::ShopCard> Hand;
};

TEST_F(TouchScriptHudTest, PressesTheHudsButtonsAndEmoteCells) {
    using namespace ORV::Data::Testing;
    Storage->AddFileBinary("gameSettings", Encode(Obj({{"winRoundsCount", 3}, {"pingsLimit", 3}})));
    auto context = std::make_shared<Logic::BattleContext>(Battle::Testing::SampleRules(), BattleClock);
    context->Fill(Battle::Testing::SampleFill(Logic::FightMode::Duel, 3));
    for (std::int32_t id = 1; id <= 2; ++id) Rows.push_back(Battle::Testing::MakeSquadCard(id, {}));
    const Grid::CardLookup cards = [this](std::int32_t id) -> const ServerData::Cards* {
        for (const auto& row : Rows) {
            if (row->Id == id) return row.get();
        }
        return nullptr;
    };
    auto decks = std::make_shared<Views::DeckWidgets>();
    decks->Bind(Views::DeckWidgets::PlayerDeck,
                std::make_shared<Views::DeckWidget>(Views::DeckWidgetDeps{*context, cards, nullptr, nullptr, Tweens.get()}));
    Scene.BindInstance(std::shared_ptr<Logic::BattleManager>(&Manager, [](Logic::BattleManager*) {}));
    Scene.BindInstance(context);
    Scene.BindInstance(std::make_shared<Payloads::SharedState>());
    Scene.BindInstance(std::make_shared<Controllers::HudPlayer>(Controllers::HudPlayer{
        Self, &Summons, &Money, &CastleHp, &FullCastleHp, &OpponentCastleHp, &FullOpponentCastleHp, &Hand}));
    Scene.BindInstance(decks);
    Scene.BindInstance(Tweens);
    Scene.BindInstance(SampleSmiles());
    Grid::NumericBattleground field(context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
    Grid::SlotManager slots(*context, field, Pool, Grid::MobCells{}, cards);
    Driver.AddTickable(Ticker);
    Modules::Streams::Core::Streams::SetNetSender(&Sender);
    int smiles = 0;
    Subscriptions.Add(Streams::Subscribe(UiEvent::LocalSmileShown, [&smiles] { ++smiles; }));
    Start();
    auto* hud = Open<Views::Screens::HudWindow>(ScreenType::HudNew);
    ASSERT_NE(hud, nullptr);

    const auto script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [
        {"at": 0, "emote": 0},
        {"at": 0.1, "press": "chat"},
        {"at": 0.3, "emote": 1},
        {"at": 0.5, "press": "ally-nick"},
        {"at": 0.7, "press": "fight"}]}]})",
                                         {context->Cols(), context->Rows() / 2});
    Controllers::PlayerController own(*context, Self);
    TouchScriptPlayer player(TouchScriptDeps{script, slots, own, [this] { return Now(); }});
    Driver.AddTickable(player);
    Payloads::ShopData shop;
    shop.Cards.emplace_back(100, 1, 0);
    shop.Cards.emplace_back(101, 2, 0);
    Hand = shop.Cards;
    Summons.Value(2);
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(Self, 0, false, shop));
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    // A purchase shows the ready button.
    Hand.erase(Hand.begin());
    Summons.Value(1);
    BuyCardUnitInfo buy;
    buy.ShopCard = shop.Cards[0];
    Streams::Raise(UiEvent::BuyCardUnit, buy);
    RunFor(0.2);
    EXPECT_EQ(smiles, 0) << "the folded plate sends nothing";
    RunFor(1.0);
    Driver.RemoveTickable(player);
    EXPECT_EQ(player.Played(), 5);
    EXPECT_EQ(smiles, 1);
    EXPECT_FALSE(hud->CardsDeckShown()) << "a nickname without its player shows no deck";
    const bool ready = std::any_of(Sender.Sends.begin(), Sender.Sends.end(), [](const auto& sent) { return sent.Code == 155; });
    EXPECT_TRUE(ready) << "the Fight press sends the readiness";
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
