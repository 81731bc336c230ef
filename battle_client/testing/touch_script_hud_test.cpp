// A seat's touch script presses the HUD's own widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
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
#include "battle_client/controllers/buy_card_unit_info.h"
#include "battle_client/controllers/card_drag_info.h"
#include "battle_client/controllers/player_controller.h"
#include "battle/controllers/teams.h"
#include "battle/players/player_factory.h"
#include "battle_client/install/session_battle_installer.h"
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
#include "platform/random/generator.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tween_ticker.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

// The user id of the script's seat: the HUD's player, the controller and the round start all have
// to carry the same one.
constexpr std::int32_t Self = 1;

// Runs a script against a real HUD window: SetUpDuelScene binds what the window resolves, the test
// opens it and adds a TouchScriptPlayer to the driver, and RunFor moves the time on. What the HUD
// raises is caught by subscriptions or by the recording sender.
class TouchScriptHudTest : public Views::Screens::Testing::OverlayFixture {
protected:
    // The window is closed while what it shows still exists. The sender and the ticker are members
    // of this fixture, so the streams and the driver have to let go of them before the members are
    // destroyed.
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
    // The ticker refers to the tween player, so it is declared after Tweens and destroyed before
    // it.
    Platform::Tween::TweenTicker Ticker{*Tweens};
    Modules::Streams::Core::RecordingNetEventSender Sender;
    Battle::Testing::FakeIndicatorPool Pool;
    // The card lookups return raw pointers to these rows, so the rows stay here for the whole
    // test.
    std::vector<std::shared_ptr<ServerData::Cards>> Rows;
    // The HUD's player holds the addresses of these values and of Hand, so a test changes what the
    // HUD shows by setting them.
    Controllers::HudPlayer::Value Summons{0}, Money{0}, CastleHp{100}, FullCastleHp{100}, OpponentCastleHp{100},
        FullOpponentCastleHp{100};
    std::vector<Payloads::ShopCard> Hand;

    // A duel's HUD over the sample field, its own panel showing hand cards 100 and 101 of round
    // 0, the script's seat playing it; what the HUD raises for the placement is journaled.
    // A duel's scene for the HUD with the given game settings: its context, the field with its
    // slots, the own panel, the HUD's player and the smiles; the HUD is not yet open.
    Grid::CardLookup SetUpDuelScene(const std::vector<std::uint8_t>& gameSettings) {
        Storage->AddFileBinary("gameSettings", gameSettings);
        Context = std::make_shared<Logic::BattleContext>(Battle::Testing::SampleRules(), BattleClock);
        Context->Fill(Battle::Testing::SampleFill(Logic::FightMode::Duel, 3));
        for (std::int32_t id = 1; id <= 2; ++id) Rows.push_back(Battle::Testing::MakeSquadCard(id, {}));
        const Grid::CardLookup cards = [this](std::int32_t id) -> const ServerData::Cards* {
            for (const auto& row : Rows) {
                if (row->Id == id) return row.get();
            }
            return nullptr;
        };
        auto decks = std::make_shared<Views::DeckWidgets>();
        decks->Bind(Views::DeckWidgets::PlayerDeck,
                    std::make_shared<Views::DeckWidget>(Views::DeckWidgetDeps{*Context, cards, nullptr, nullptr, Tweens.get()}));
        // The field takes its size from the context and the slots are built on both, so this has
        // to follow Fill.
        Field.emplace(Context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
        Slots = std::make_shared<Grid::SlotManager>(*Context, *Field, Pool, Grid::MobCells{}, cards);
        // The manager is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object that was not made with new.
        Scene.BindInstance(std::shared_ptr<Logic::BattleManager>(&Manager, [](Logic::BattleManager*) {}));
        Scene.BindInstance(Context);
        Scene.BindInstance(std::make_shared<Payloads::SharedState>());
        Scene.BindInstance(std::make_shared<Controllers::HudPlayer>(Controllers::HudPlayer{
            Self, &Summons, &Money, &CastleHp, &FullCastleHp, &OpponentCastleHp, &FullOpponentCastleHp, &Hand}));
        Scene.BindInstance(decks);
        Scene.BindInstance(Tweens);
        Scene.BindInstance(SampleSmiles());
        // The tweens move only when the driver ticks them; without this a tapped card would never
        // finish its flight.
        Driver.AddTickable(Ticker);
        Modules::Streams::Core::Streams::SetNetSender(&Sender);
        return cards;
    }

    // The gestures are the bare entries of round 0. Both times count from the round's start, and a
    // preparationEnd of 0 means that the preparation is not ended. The result is left in Events.
    void PlayOnCards(const std::string& gestures, double seconds, double preparationEnd = 0) {
        using namespace ORV::Data::Testing;
        // The long-press delay of 0.5 s lies between the two holds of the table: 0.8 s is a long
        // press and 0.1 s is a tap.
        const Grid::CardLookup cards = SetUpDuelScene(Encode(Obj({{"winRoundsCount", 3}, {"cardInfoLongTapDelay", 0.5}})));
        Scene.BindInstance(Slots);
        // The seed is fixed, so the cell that the HUD draws is the same in each run. The journal
        // notes only that there was a cell, not which one.
        Scene.BindInstance(std::make_shared<Platform::Random::Generator>(7));
        // The subscriptions are made before the window opens and the round starts, so nothing
        // raised from then on is missed.
        Subscriptions.Add(Streams::Subscribe(UiEvent::ReserveBuyCardUnit, [this] { Events.push_back("reserve"); }));
        Subscriptions.Add(Streams::Subscribe<BuyCardUnitInfo>(UiEvent::BuyCardUnit, [this](const BuyCardUnitInfo& info) {
            Events.push_back("buy " + std::to_string(info.ShopCard.UniqId) + (info.Coords.HasValue ? " at cell" : ""));
        }));
        Subscriptions.Add(Streams::Subscribe<std::shared_ptr<Grid::ScreenCardInfo>>(
            UiEvent::CardDragBegin,
            [this](const std::shared_ptr<Grid::ScreenCardInfo>& info) { Events.push_back("drag begin " + std::to_string(info->ShopCard.UniqId)); }));
        Subscriptions.Add(Streams::Subscribe<CardDragInfo>(UiEvent::CardDrag, [this](const CardDragInfo&) {
            // Drag events that follow each other are written once, as their number depends on the
            // frames and not on the script.
            if (Events.empty() || Events.back() != "drag") Events.push_back("drag");
        }));
        Subscriptions.Add(Streams::Subscribe<std::shared_ptr<Grid::ScreenCardInfo>>(
            UiEvent::CardDragEnd,
            [this](const std::shared_ptr<Grid::ScreenCardInfo>& info) { Events.push_back("drag end " + std::to_string(info->ShopCard.UniqId)); }));
        Subscriptions.Add(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const Modules::UI::UIController::ScreenQuery& query) {
                // Other screens open through the same event, so only the card information is
                // noted.
                if (query.ScreenType == ScreenType::BattleCardInfo) Events.push_back("card info");
            }));
        Start();
        Hud = Open<Views::Screens::HudWindow>(ScreenType::HudNew);
        ASSERT_NE(Hud, nullptr);
        // The script's cells are checked against the own half: all the columns and half of the
        // rows.
        const auto script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [)" + gestures + "]}]}",
                                             {Context->Cols(), Context->Rows() / 2});
        Own.emplace(*Context, Self);
        TouchScriptPlayer player(TouchScriptDeps{script, *Slots, *Own, [this] { return Now(); }, cards});
        Driver.AddTickable(player);
        Payloads::ShopData shop;
        shop.Cards.emplace_back(100, 1, 0);
        shop.Cards.emplace_back(101, 2, 0);
        // The same two cards go to the HUD through Hand and to the controller through its shop
        // data, so both have card 100 at place 0 and card 101 at place 1.
        Hand = shop.Cards;
        Own->ShopData = shop;
        Summons.Value(2);
        // The event is queued, and the queue is emptied before time moves, so the script's seconds
        // count from this moment.
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(Self, 0, false, shop));
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
        // The run is split at the end of the preparation but keeps its total: with 1.1 of 3.0
        // seconds the event is raised after 1.1 s and 1.9 s follow.
        if (preparationEnd > 0) {
            RunFor(preparationEnd);
            Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
            while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
            seconds -= preparationEnd;
        }
        RunFor(seconds);
        // The player is a local object, so the driver has to drop it before this method returns.
        Driver.RemoveTickable(player);
    }

    std::shared_ptr<Logic::BattleContext> Context;
    std::optional<Grid::NumericBattleground> Field;
    std::shared_ptr<Grid::SlotManager> Slots;
    std::optional<Controllers::PlayerController> Own;
    Views::Screens::HudWindow* Hud = nullptr;
};

// The first emote is pressed while the plate is folded, "chat" unfolds it, and the second emote
// then sends. The script has no card gestures, so its player gets no card lookup.
TEST_F(TouchScriptHudTest, PressesTheHudsButtonsAndEmoteCells) {
    using namespace ORV::Data::Testing;
    SetUpDuelScene(Encode(Obj({{"winRoundsCount", 3}, {"pingsLimit", 3}})));
    auto& context = Context;
    Grid::SlotManager& slots = *Slots;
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
    // At 0.2 s the emote at 0 and the "chat" press at 0.1 are due, while the emote at 0.3 is not,
    // so a smile counted here could come only from the folded plate.
    RunFor(0.2);
    EXPECT_EQ(smiles, 0) << "the folded plate sends nothing";
    // This brings the time to 1.2 s, past the last gesture at 0.7.
    RunFor(1.0);
    Driver.RemoveTickable(player);
    // Played counts gestures that had no visible effect too: the emote on the folded plate and the
    // press on the nickname are among the five.
    EXPECT_EQ(player.Played(), 5);
    EXPECT_EQ(smiles, 1);
    EXPECT_FALSE(hud->CardsDeckShown()) << "a nickname without its player shows no deck";
    // This asks only whether the message was sent at all, not how often or in what order.
    const bool ready = std::any_of(Sender.Sends.begin(), Sender.Sends.end(), [](const auto& sent) { return sent.Code == 155; });
    EXPECT_TRUE(ready) << "the Fight press sends the readiness";
}

// The scene as the session installs it: the HUD draws the tapped card's cell from the scene's own
// generator, and the placement buys there.
TEST_F(TouchScriptHudTest, InTheInstalledSceneATapWithoutACellBuys) {
    using namespace ORV::Data::Testing;
    Storage->AddFileBinary("gameSettings", Encode(Obj({{"winRoundsCount", 3}, {"cardInfoLongTapDelay", 0.5}})));
    // The card rows go into the storage here, because this test does not use the fixture's own
    // lookup. The helper is named in full since the fixture's member Rows would hide it.
    Storage->AddFileBinary("cards", Encode(ORV::Data::Testing::Rows({Obj({{"id", 1}}), Obj({{"id", 2}})})));
    // The teams and the setup are given this factory and the generator by reference or address, so
    // both are declared before them.
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Platform::Random::Generator engine{1};
    SessionBattleSetup setup;
    setup.Battle.Context = std::make_shared<Logic::BattleContext>(Battle::Testing::SampleRules(), BattleClock);
    setup.Battle.Context->Fill(Battle::Testing::SampleFill(Logic::FightMode::Duel, 3));
    setup.Battle.Battleground = std::make_shared<Grid::NumericBattleground>(setup.Battle.Context->FieldSize,
                                                                            Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
    setup.Battle.Indicators = std::make_shared<Battle::Testing::FakeIndicatorPool>();
    setup.Manager = std::make_shared<Logic::BattleManager>();
    // No bots are needed: the callback returns empty player data and the list of leagues is empty.
    setup.Teams = std::make_shared<Logic::Teams>(
        *setup.Manager, *setup.Battle.Context, factory,
        [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData{}; },
        std::vector<Logic::LeagueBots>{}, Self);
    setup.Engine = &engine;
    setup.SelfId = Self;
    setup.SkipIntro = true;
    // The relay's answers make this client an ordinary member of the room: actor 2 is the master,
    // and its own relay id "1" is the text of Self.
    setup.IsRelayMaster = [] { return false; };
    setup.MasterActor = [] { return 2; };
    setup.UserIdOf = [](int actor) { return std::to_string(actor); };
    setup.RelayUserId = [] { return std::string("1"); };
    SessionBattleInstaller::Install(Scene, setup);
    Scene.BindInstance(SampleSmiles());
    Driver.AddTickable(Ticker);
    Modules::Streams::Core::Streams::SetNetSender(&Sender);
    std::vector<std::string> bought;
    Subscriptions.Add(Streams::Subscribe<BuyCardUnitInfo>(UiEvent::BuyCardUnit, [&bought](const BuyCardUnitInfo& info) {
        bought.push_back(std::to_string(info.ShopCard.UniqId) + (info.Coords.HasValue ? " at cell" : ""));
    }));
    Start();
    // The installed scene has to be ticked by the driver as well; the other tests tick only the
    // tweens and the script's player.
    Driver.AddTickable(Scene);
    auto* hud = Open<Views::Screens::HudWindow>(ScreenType::HudNew);
    ASSERT_NE(hud, nullptr);
    // The script plays on the slots and the controller that the installer made, not on the
    // fixture's Slots and Own, which stay empty in this test.
    auto slots = Scene.Resolve<Grid::SlotManager>();
    auto own = Scene.Resolve<PlayerController>();
    const auto script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [{"at": 1.0, "buy": 0}]}]})",
                                         {setup.Battle.Context->Cols(), setup.Battle.Context->Rows() / 2});
    TouchScriptPlayer player(TouchScriptDeps{script, *slots, *own, [this] { return Now(); }});
    Driver.AddTickable(player);
    Payloads::ShopData shop;
    shop.Cards.emplace_back(100, 1, 0);
    shop.Cards.emplace_back(101, 2, 0);
    // The test fills neither Hand nor Summons here; the shop reaches the installed scene with this
    // event alone.
    Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(Self, 0, false, shop));
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    // The tap comes at 1.0 s and its flight ends within 2 s, so the purchase is done by 3 s.
    RunFor(3.0);
    Driver.RemoveTickable(player);
    Driver.RemoveTickable(Scene);
    // The comparison is exact: a second purchase, another card or a purchase without a cell would
    // fail it.
    EXPECT_EQ(bought, std::vector<std::string>{"100 at cell"});
    std::int32_t standing = 0;
    // A raised purchase does not prove a placement, so the units standing on the slots are counted
    // as well.
    for (const auto& slot : slots->Slots.Slots) standing += slot.Unit != nullptr ? 1 : 0;
    EXPECT_EQ(standing, 1) << "the placement put the unit on the cell";
}

// Each row a script on the panel's widgets and what the HUD raised for the placement. The
// long-press delay is 0.5 s; a tap's flight takes under 2 s; the panel is shown after 1 s.
struct CardTouchRow {
    // This is also the test's name in gtest, so it may hold only letters and digits and has to be
    // unique in the table.
    const char* Name;
    // Only the entries of the list, separated by commas; PlayOnCards puts the round around them.
    const char* Gestures;
    double Seconds;
    // The whole journal in order, so an event that is not listed fails the row as surely as a
    // missing one.
    std::vector<std::string> Events;
    // Seconds after the round start at which its preparation ends; 0: it lasts.
    double PreparationEnd = 0;
};

// gtest finds this through the type's namespace and prints the name of a failed row instead of its
// raw bytes.
void PrintTo(const CardTouchRow& row, std::ostream* out) { *out << row.Name; }

class TouchScriptCardTest : public TouchScriptHudTest, public ::testing::WithParamInterface<CardTouchRow> {};

TEST_P(TouchScriptCardTest, Plays) {
    const auto& row = GetParam();
    PlayOnCards(row.Gestures, row.Seconds, row.PreparationEnd);
    EXPECT_EQ(Events, row.Events);
}

// A finished tap gives "reserve" when it starts and "buy" when its flight lands. The second tap at
// 1.1 s falls into the first one's flight and adds nothing; a preparation ending at 1.1 s leaves
// "reserve" without its "buy". Place 5 lies past a hand of two cards, so that row expects an empty
// journal.
const CardTouchRow CardTouchRows[] = {
    {"ATapWithoutACellFliesThenBuysAtTheGeneratorsCell", R"({"at": 1.0, "buy": 0})", 3.0, {"reserve", "buy 100 at cell"}},
    {"ATapOnTheSecondCard", R"({"at": 1.0, "buy": 1})", 3.0, {"reserve", "buy 101 at cell"}},
    {"ATapWhileAnotherFliesIsIgnored", R"({"at": 1.0, "buy": 0}, {"at": 1.1, "buy": 1})", 3.0, {"reserve", "buy 100 at cell"}},
    {"ACardStillFlyingWhenThePreparationEndsIsNotBought", R"({"at": 1.0, "buy": 0})", 3.0, {"reserve"}, 1.1},
    {"ACardPastTheHandTouchesNothing", R"({"at": 1.0, "buy": 5})", 2.0, {}},
    {"ADragToACellGoesThroughTheWidget", R"({"at": 1.0, "card": 1, "cell": [2, 2]})", 2.0, {"drag begin 101", "drag", "drag end 101"}},
    {"ALongHoldOpensTheInformationInsteadOfBuying", R"({"at": 1.0, "hold-card": 0, "seconds": 0.8})", 2.0, {"card info"}},
    {"AShortHoldIsATap", R"({"at": 1.0, "hold-card": 0, "seconds": 0.1})", 3.0, {"reserve", "buy 100 at cell"}},
    {"ATapGivenACellBuysThereAsBefore", R"({"at": 1.0, "buy": 0, "cell": [1, 1]})", 2.0, {"reserve", "buy 100 at cell"}},
};
// The row's name replaces the index that gtest would use, so one row can be picked by a filter.
INSTANTIATE_TEST_SUITE_P(Cards, TouchScriptCardTest, ::testing::ValuesIn(CardTouchRows),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
