// The battle HUD on a manual clock, as tables: each row a sequence of room messages, UI events
// and button presses, then the window's states, texts, flags and what it sent or raised.
#include "battle_client/views/screens/hud_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player_factory.h"
#include "battle/units/battle_unit_records.h"
#include "battle/views/fx_pool.h"
#include "battle/views/opponent_animation_manager.h"
#include "battle_client/input/input_manager.h"
#include "battle_client/seams/buy_card_unit_info.h"
#include "battle_client/seams/hud_player.h"
#include "battle_client/seams/placement_constraints.h"
#include "battle_client/seams/teammate_shop.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/views/screens/hud_tutorial_hud.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "core/events/recording_net_event_sender.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "platform/animation/skeleton_data.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/random/generator.h"
#include "ui/screens/ui_controller.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tween_ticker.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui/binding/container_view.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Logic::FightMode;
using Logic::Team;
using Modules::UI::ContainerRole;
using Modules::UI::ScreenType;
using Modules::UI::StateRole;
using Modules::UI::TextRole;

// The id Battle passes to Teams as the own player, so every row that says "picked 1" or
// "smile-from 1" speaks about the HUD's owner. RoundStart compares with it too: only for this id
// does it touch the values in Player.
constexpr std::int32_t Self = 1;
constexpr std::int32_t Mate = 2;

// Nick and castle level are derived from the id so that a text check shows whose data was drawn:
// player 3 gives "p3" and level 13, which the opening test expects for the first opponent. The
// order separates the two members of a co-op team, 0 for the first and 1 for the second.
Payloads::PlayerReadyData Ready(std::int32_t id, Team team, std::int32_t order) {
    Payloads::PlayerReadyData data;
    data.PlayerId = id;
    data.Team = static_cast<std::int32_t>(team);
    data.CoopOrder = order;
    data.Nick = "p" + std::to_string(id);
    data.CastleLevel = id + 10;
    return data;
}

// Battle builds and binds everything the window needs and opens it; Step then turns one line of
// text into a room message, a UI event, a pointer action or a changed value. The recorders are
// Events for what was raised and Sender for what went out, and the window itself is asked for
// states and texts. Members that decide what gets bound (PingEffects, MateShop, TutorialView) have
// to be set before Battle runs.
class HudWindowTest : public Testing::OverlayFixture {
protected:
    // Battle of the mode with the own player 1; in co-op 2 is the teammate, 3 and 4 the opponents.
    void Battle(FightMode mode) {
        using namespace ORV::Data::Testing;
        // The rows are built around these numbers, so changing one breaks tables further down.
        // Timer 12 stays above the 5 s alert while 4.5 falls below it; "frames 40" (about 0.67 s)
        // outlasts the 0.5 s long tap; the fourth ping meets the limit of 3; and an average of 250
        // is bad for the relay (200) but would be fine for the master (300).
        Storage->AddFileBinary("gameSettings", Encode(Obj({{"winRoundsCount", 3},
                                                           {"cardInfoLongTapDelay", 0.5},
                                                           {"pingsLimit", 3},
                                                           {"prepareTimerAlertSeconds", 5.0},
                                                           {"rttTreshold", 300.0},
                                                           {"photonRttTreshold", 200.0}})));
        Context = std::make_shared<Logic::BattleContext>(Battle::Testing::SampleRules(), BattleClock);
        Context->Fill(Battle::Testing::SampleFill(mode, 3));
        // Built without league bots, and the callback returns empty data, so the players in the
        // battle are the ones added by hand below.
        Teams = std::make_shared<Logic::Teams>(
            Manager, *Context, Factory, [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) { return Payloads::PlayerReadyData(); },
            std::vector<Logic::LeagueBots>{}, Self);
        // The ids are fixed per side: blue holds 1 and later 2, red holds 3 and later 4. The steps
        // "nick", "leave" and "smile-from" and the nickname checks rely on this layout.
        Teams->AddPlayer(Ready(Self, Team::Blue, 0));
        Teams->AddPlayer(Ready(3, Team::Red, 0));
        // A duel stops at one player a side. Steps that ask for the teammate therefore have to
        // cope with GetPlayer(Mate) finding none, as "decks" does.
        if (mode != FightMode::Duel) {
            Teams->AddPlayer(Ready(Mate, Team::Blue, 1));
            Teams->AddPlayer(Ready(4, Team::Red, 1));
        }
        // Card ids run from 1 to 5, and hand card K is made with card id 1 + K, so a hand of up to
        // five cards finds its rows here. CardOf returns null for anything else.
        for (std::int32_t id = 1; id <= 5; ++id) CardRows.push_back(Battle::Testing::MakeSquadCard(id, {}));
        const Grid::CardLookup cards = [this](std::int32_t id) { return CardOf(id); };
        auto decks = std::make_shared<DeckWidgets>();
        // Both widgets receive raw pointers to the context and the tween player; the fixture's
        // shared pointers keep those alive. The own deck and the teammate's deck are separate
        // widgets under separate keys, which is why the co-op panel test can ask TeammateDeck
        // alone.
        decks->Bind(DeckWidgets::PlayerDeck, std::make_shared<DeckWidget>(DeckWidgetDeps{*Context, cards, nullptr, nullptr, Tweens.get()}));
        decks->Bind(DeckWidgets::TeammateDeck, std::make_shared<DeckWidget>(DeckWidgetDeps{*Context, cards, nullptr, nullptr, Tweens.get()}));
        // The test owns the manager.
        Scene.BindInstance(std::shared_ptr<Logic::BattleManager>(&Manager, [](Logic::BattleManager*) {}));
        Scene.BindInstance(Context);
        // Not owned by the scene: the teams go before the context they unregister from.
        Scene.BindInstance(std::shared_ptr<Logic::Teams>(Teams.get(), [](Logic::Teams*) {}));
        Scene.BindInstance(Shared);
        // Hands the HUD pointers to the fields of Player, not copies. A step that writes
        // Player->CastleHp or edits Player->Hand changes what the window reads, with no further
        // binding, so the Player object must not be replaced once this has run.
        Side = std::make_shared<Controllers::HudPlayer>(Controllers::HudPlayer{
            Self, &Player->Summons, &Player->Money, &Player->CastleHp, &Player->FullCastleHp, &Player->OpponentCastleHp,
            &Player->FullOpponentCastleHp, &Player->Hand});
        Scene.BindInstance(Side);
        Scene.BindInstance(decks);
        Scene.BindInstance(Tweaks);
        Scene.BindInstance(Tweens);
        // Origin zero and scale 1 keep world positions simple. "finger-ping" depends on that
        // together with the camera-less input: it feeds a cell's world X and Y straight in as a
        // touch position.
        Field = std::make_unique<Grid::NumericBattleground>(Context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
        Slots = std::make_shared<Grid::SlotManager>(*Context, *Field, Pool, Grid::MobCells{},
                                                    [this](std::int32_t id) { return CardOf(id); });
        Scene.BindInstance(Slots);
        Scene.BindInstance(Placement);
        // Screen points are world points: the field has no camera.
        Scene.BindInstance(std::make_shared<Controllers::InputManager>());
        // The reveal of a fight against people: idle until a step plays it.
        Reveal = std::make_shared<Managers::OpponentAnimationManager>(Managers::OpponentAnimationDeps{Context.get(), &Manager});
        Scene.BindInstance(Reveal);
        auto settings = SampleSmiles();
        // Without the pool a showing ping has no effect whose end could free its cell. With it, a
        // cell counts as showing for as long as its effect lives, and that difference is what the
        // last five ping rows examine.
        if (PingEffects) {
            // Pings' effects that live a second.
            settings->PingEffectPrefab.Path = "ping";
            Effects = std::make_shared<FxPool>();
            // One second is 60 frames, so "frames 50" leaves the effect alive and "frames 70" ends
            // it. The ping rows with a pool are timed around this value.
            Effects->Register("ping", 1.0F);
            Scene.BindInstance(Effects);
            // The pool ages its effects only when ticked, so it joins the driver here. TearDown
            // takes it out again under the same condition, by testing Effects.
            Driver.AddTickable(*Effects);
        }
        Scene.BindInstance(settings);
        if (MateShop) Scene.BindInstance(MateShop);
        if (TutorialView) Scene.BindInstance(TutorialView);
        // Recording starts before the window is opened, so whatever is raised during opening lands
        // in Events as well. Each entry is a short text that the checks "event", "no-event" and
        // "events" compare literally; rewording one here means rewording the rows.
        Subscriptions.Add(Streams::Subscribe(UiEvent::LocalSmileShown, [this] { Events.push_back("local smile"); }));
        Subscriptions.Add(Streams::Subscribe(UiEvent::TutorialPingShown, [this] { Events.push_back("ping shown"); }));
        Subscriptions.Add(Streams::Subscribe<std::string>(UiEvent::ShowNotification, [this](const std::string& text) {
            Events.push_back("notice " + text);
        }));
        // Any screen may be requested through this event, but only the card information is noted.
        // Other requests leave no trace in Events.
        Subscriptions.Add(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const Modules::UI::UIController::ScreenQuery& query) {
                if (query.ScreenType == ScreenType::BattleCardInfo) Events.push_back("card info");
            }));
        Subscriptions.Add(Streams::Subscribe(UiEvent::ReserveBuyCardUnit, [this] { Events.push_back("reserve"); }));
        Subscriptions.Add(Streams::Subscribe<Controllers::BuyCardUnitInfo>(
            UiEvent::BuyCardUnit, [this](const Controllers::BuyCardUnitInfo& info) {
                // The suffix tells two purchases apart. A tapped card that finishes its flight is
                // bought with a cell and gives "buy 100 at cell"; the "bought" step leaves Coords
                // unset and gives "buy 100".
                Events.push_back("buy " + std::to_string(info.ShopCard.UniqId) + (info.Coords.HasValue ? " at cell" : ""));
            }));
        Subscriptions.Add(Streams::Subscribe<std::shared_ptr<Grid::ScreenCardInfo>>(
            UiEvent::CardDragBegin, [this](const std::shared_ptr<Grid::ScreenCardInfo>& info) {
                Events.push_back("drag begin " + std::to_string(info->ShopCard.UniqId));
            }));
        Subscriptions.Add(Streams::Subscribe<std::shared_ptr<Grid::ScreenCardInfo>>(
            UiEvent::CardDragEnd, [this](const std::shared_ptr<Grid::ScreenCardInfo>& info) {
                Events.push_back("drag end " + std::to_string(info->ShopCard.UniqId));
            }));
        Driver.AddTickable(Ticker);
        // The stream keeps a plain pointer to the fixture's Sender, shared by the whole process.
        // TearDown must clear it, or the next test would send into a destroyed recorder.
        Modules::Streams::Core::Streams::SetNetSender(&Sender);
        Subscriptions.Add(Streams::Subscribe<StateRole>(UiEvent::AddTurnPopup, [this](const StateRole& state) {
            Events.push_back("turn popup " + Modules::UI::EnumText(state));
        }));
        Subscriptions.Add(Streams::Subscribe(UiEvent::SquadManagementEnable, [this] { Events.push_back("squad on"); }));
        Subscriptions.Add(Streams::Subscribe(UiEvent::SquadManagementDisable, [this] { Events.push_back("squad off"); }));
        // Everything has to be bound before this point, since the window opened next gets its
        // collaborators from the scene. A binding added further down would come too late for it.
        Start();
        Hud = Open<HudWindow>(ScreenType::HudNew);
        ASSERT_NE(Hud, nullptr);
        // Runs with the window already open, so what the initialisation of the teams announces can
        // reach it. The opening test reads the nicknames straight after this call.
        Teams->Init(true);
    }
    // Closes the window first, while the sender, the tickers and the battle objects it may use
    // still exist, then detaches what Battle registered, and leaves the base fixture for last. Hud
    // is null when opening failed or when a test closed the window itself, and then there is
    // nothing to close.
    void TearDown() override {
        if (Hud != nullptr) Modules::UI::UIController::CloseScreen(ScreenType::HudNew);
        Modules::Streams::Core::Streams::SetNetSender(nullptr);
        Driver.RemoveTickable(Ticker);
        if (Effects) Driver.RemoveTickable(*Effects);
        OverlayFixture::TearDown();
    }

    // Repeats until the queue is empty because a handler may queue further events while one is
    // processed. Steps that raise room messages call it before returning, so the next step starts
    // with all their consequences in place.
    void Deliver() {
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    // Plays the start of a round for one player with a generated shop. Card i gets unique id 100 +
    // i and card id 1 + i: three cards become 100/1, 101/2 and 102/3, and those ids reappear in
    // rows such as "buy 100" or "drag begin 101". With zero cards the shop is empty, the case in
    // which the Ready button shows at once.
    void RoundStart(std::int32_t player, std::int32_t round, bool picked, int cards) {
        Payloads::ShopData shop;
        for (int i = 0; i < cards; ++i) shop.Cards.emplace_back(100 + i, 1 + i, 0);
        // Only the own player has a side to fill in. For the teammate the message alone goes out,
        // and the values the HUD reads for its owner stay as they were.
        if (player == Self) {
            Player->CastleHp.Value(100);
            Player->FullCastleHp.Value(100);
            Player->OpponentCastleHp.Value(100);
            Player->FullOpponentCastleHp.Value(100);
            // The hand is replaced before the summon count changes, so anything reacting to the
            // count already sees the new cards. The whole block also precedes the message, because
            // the HUD may read these values while it handles the round start.
            Player->Hand = shop.Cards;
            Player->Summons.Value(cards);
        }
        Streams::RaiseLocal(NetGlobalEvent::RoundStarted, Payloads::PlayerStartRoundData::Create(player, round, picked, shop));
        Deliver();
    }

    // One step of a row: "round R picked|unpicked [cards N]", "mate-round picked|unpicked",
    // "picked ID yes|no", "fight", "cancel", "frames N", "prep-end", "ready ID", "hud off",
    // "fight-off", "bot-replace", "wait", "resume", "timer S", "end win|loss|draw", "rtt M P",
// "phase-fight", "bought" (the first hand card bought), "intro start|finish".
    void Step(const std::string& line) {
        // The first word picks the branch and each branch reads its own arguments. A missing
        // trailing number leaves the variable at its initial value, which is how "begin 0" means
        // pointer 0 and "round 0 unpicked" means no cards.
        std::istringstream in(line);
        std::string verb, word;
        in >> verb;
        int a = 0;
        if (verb == "round") {
            in >> a >> word;
            int cards = 0;
            std::string key;
            // The word before the number is consumed but not compared; "cards" is there for the
            // reader of the row. Likewise any word but "picked" counts as unpicked.
            if (in >> key) in >> cards;
            RoundStart(Self, a, word == "picked", cards);
        } else if (verb == "mate-round") {
            in >> word;
            // Fixed to round 0 and two cards. The test of the teammate's panel expects exactly
            // that number in the mirrored shop.
            RoundStart(Mate, 0, word == "picked", 2);
        } else if (verb == "picked") {
            in >> a >> word;
            Streams::RaiseLocal(NetGlobalEvent::PlayerPicked, Payloads::PlayerPickedData::Create(a, word == "yes"));
            Deliver();
        } else if (verb == "fight") {
            Hud->GetButton(Modules::UI::ButtonRole::Fight)->Button->Click();
        } else if (verb == "cancel") {
            Hud->GetButton(Modules::UI::ButtonRole::Cancel)->Button->Click();
        } else if (verb == "frames") {
            in >> a;
            // Sixty frames make one second on the manual clock. Rows use 60 to let a purchase or a
            // dealt hand settle and 90 to outlast the panel's hide or show.
            for (int i = 0; i < a; ++i) Frame();
        } else if (verb == "prep-end") {
            // This message carries no data, hence the empty any.
            Streams::RaiseLocal(NetGlobalEvent::RoundPreparationFinished, std::any());
            Deliver();
        } else if (verb == "ready") {
            in >> a;
            Streams::RaiseLocal(NetGlobalEvent::FightReady, a);
            Deliver();
        } else if (verb == "hud") {
            in >> word;
            Streams::Raise(UiEvent::SetHudButtonsDisabled, word == "off");
        } else if (verb == "fight-off") {
            Streams::Raise(UiEvent::DisableFightButton);
        } else if (verb == "bot-replace") {
            // The replaced player is passed as null; the timer row that uses this step needs only
            // the event itself.
            Streams::Raise(UiEvent::BotReplace, std::shared_ptr<Logic::Player>());
        } else if (verb == "wait") {
            Context->WaitingForMaster.Value(true);
        } else if (verb == "resume") {
            Context->WaitingForMaster.Value(false);
        } else if (verb == "end") {
            in >> word;
            // The two flags are independent, so a draw can be told from both other results: a win
            // gives true and false, a loss false and true, and a draw true and true. With both set
            // neither side loses a heart, which the "hearts 3 3" row confirms.
            Streams::RaiseLocal(NetPlayerEvent::RoundFinished,
                                Payloads::PlayerEndRoundData::Create(word != "loss", word != "win", {}, {}, 0));
            Deliver();
        } else if (verb == "rtt") {
            float m = 0, p = 0;
            in >> m >> p;
            // The two averages are set one after the other, so the window may evaluate the
            // connection between them. In "rtt 400 250" the first value already makes it bad and
            // the second must not report it again; the row expects ConnectionBad to be counted
            // once.
            Context->MasterRoundTripTime().Average.SetValue(m);
            Context->PhotonRoundTripTime.Average.SetValue(p);
        } else if (verb == "intro") {
            // "intro start|finish"
            in >> word;
            Streams::Raise(word == "start" ? UiEvent::StartIntro : UiEvent::FinishIntro);
        } else if (verb == "phase-fight") {
            // Moves the battle into the fight by the phase alone, without the message that ends
            // the preparation. "prep-end" does the reverse, so a row can test either trigger by
            // itself.
            Context->BattlePhase.Value(Logic::BattlePhase::RoundFight);
        } else if (verb == "bought") {
            // An empty hand would make front() undefined, so a row that buys without dealt cards
            // fails here instead.
            ASSERT_FALSE(Player->Hand.empty());
            Controllers::BuyCardUnitInfo buy;
            buy.ShopCard = Player->Hand.front();
            // The widget is looked up while the card is still in the hand. After the erase and the
            // event below the lookup could no longer be relied on, yet the widget is needed at the
            // end to hide it.
            auto* view = Hud->PlayerDeck()->FindCardView(buy.ShopCard);
            // The player controller's part first: it subscribed before the HUD opened.
            Player->Hand.erase(Player->Hand.begin());
            // The count follows the hand's real size: three cards dealt and one bought leaves 2,
            // the number the row "APurchaseShowsIt" reads in the Counter text.
            Player->Summons.Value(static_cast<std::int32_t>(Player->Hand.size()));
            Streams::Raise(UiEvent::BuyCardUnit, buy);
            // The placement's part of a purchase.
            Hud->PlayerDeck()->HideCardAndEmitNext(view);
        } else if (verb == "press" || verb == "release" || verb == "begin" || verb == "drag" || verb == "end-drag") {
            // "press K", "release K", "begin K P", "drag K P", "end-drag K P": pointer P (0 unless given).
            int pointer = 0;
            in >> a >> pointer;
            // Found by unique id, not by position on the panel, so K keeps meaning the same card
            // after others have been bought. In "NoTapWhileReady" card 0 is gone and "press 1"
            // still means card 101.
            auto* button = CardButton(a);
            ASSERT_NE(button, nullptr) << "no widget for card " << a;
            // The position is the same for every pointer action and plays no part in the rows;
            // what matters is the pointer id, which decides whether a drag step belongs to the
            // drag in progress.
            const Platform::UI::PointerEventData event{pointer, {300, 400}};
            if (verb == "press") button->PointerDown(event);
            if (verb == "release") button->PointerUp(event);
            if (verb == "begin") button->BeginDrag(event);
            if (verb == "drag") button->Drag(event);
            if (verb == "end-drag") button->EndDrag(event);
        } else if (verb == "unit") {
            // A squad unit of hand card K stands at (0, K).
            in >> a;
            // Shares the unique id of hand card K, and this is how the HUD can tell that the
            // card's unit already stands on the field. The tap on such a card is expected to do
            // nothing.
            Grid::SquadUnitConf conf;
            conf.UniqId = 100 + a;
            conf.Card = CardOf(1 + a);
            Units.push_back(std::make_unique<Grid::SquadUnit>(conf, std::make_shared<Battle::Testing::FakeUnitView>()));
            // The slot receives a plain pointer and Units keeps the ownership, so an entry must
            // stay in Units for as long as the slot may be read.
            Slots->Slots.At(0, a).Unit = Units.back().get();
            Slots->Slots.At(0, a).CardId = 1 + a;
        } else if (verb == "info-off") {
            Manager.IsBattleUnitInfoDisabled.Value(true);
        } else if (verb == "debug-card") {
            Streams::Raise(UiEvent::DebugUseBattleCard);
        } else if (verb == "nick") {
            in >> word;
            // Unknown words fall through to the opponent's teammate. The rows write "opp-mate" for
            // it.
            const auto role = word == "ally"       ? Modules::UI::ButtonRole::AllyNickname
                              : word == "mate"     ? Modules::UI::ButtonRole::AllyTeammateNickname
                              : word == "opponent" ? Modules::UI::ButtonRole::OpponentNickname
                                                   : Modules::UI::ButtonRole::OpponentTeammateNickname;
            // Nicknames, chat and emotes react to the press, not to a completed click, so these
            // steps send PointerDown while Fight and Cancel use Click.
            Hud->GetButton(role)->Button->PointerDown({});
        } else if (verb == "base-touch") {
            Streams::Raise(UiEvent::BaseScreenTouch);
        } else if (verb == "decks") {
            // Own: cards 1 (level 0) and 2 (level 1); the first opponent: 1 (level 1), 2 (0), 3 (0).
            Teams->GetPlayer(Self)->Deck = {{CardOf(1), 1, 0}, {CardOf(2), 2, 1}};
            Teams->GetPlayer(3)->Deck = {{CardOf(1), 1, 1}, {CardOf(2), 2, 0}, {CardOf(3), 3, 0}};
            if (auto* mate = Teams->GetPlayer(Mate)) mate->Deck = {{CardOf(4), 4, 2}};
        } else if (verb == "leave") {
            in >> a;
            // The place cleared is fixed, the second one of the second team, whatever id the step
            // names. In a co-op battle that is player 4, so "leave 4" in co-op is the form that
            // fits.
            Teams->PlayersByTeams[1][1] = nullptr;
        } else if (verb == "chat") {
            Hud->GetButton(Modules::UI::ButtonRole::Chat)->Button->PointerDown({});
        } else if (verb == "emote") {
            in >> a;
            auto& cells = Hud->GetContainer(ContainerRole::Plate)->Instances();
            // Guards the index before use: a row that names an emote beyond the plate's cells
            // fails with a message instead of reading past the end.
            ASSERT_LT(static_cast<std::size_t>(a), cells.size());
            cells[static_cast<std::size_t>(a)].Get()->GetComponent<Modules::UI::ReferenceView>()
                ->GetButton(Modules::UI::ButtonRole::Select)->Button->PointerDown({});
        } else if (verb == "smile-from") {
            int index = 0;
            in >> a >> index;
            // The index is passed on unchecked on purpose of the rows: 2 and -1 must reach the HUD
            // so that its refusal, one error line for each, can be counted.
            Streams::RaiseLocal(NetGlobalEvent::SendSmile, Payloads::SendSmileData::Create(a, index));
            Deliver();
        } else if (verb == "touch") {
            // The pointer is global engine state. The touch lives for exactly one frame and is
            // then removed, or every later frame of the test would see the finger still down.
            auto& pointer = Platform::Engine::Input::Pointer();
            pointer.Touches = {{0, Platform::Engine::TouchPhase::Began, {10, 10}}};
            Frame();
            pointer.Touches.clear();
        } else if (verb == "mate-picked") {
            // The shared state of the co-op turn: the teammate is picked.
            Payloads::SharedPlayerStateInfo own, mate;
            // The own entry keeps its default, so only the teammate is marked as picked. Pinging
            // depends on this: the ping rows play the step before the round start, which leaves
            // the player waiting while the teammate acts.
            own.PlayerId = Self;
            mate.PlayerId = Mate;
            mate.IsPicked = true;
            Shared->States = {own, mate};
        } else if (verb == "constrain") {
            int col = 0;
            in >> a >> col;
            Controllers::PlacementConstraints constraints;
            constraints.Coords = Logic::Coords(a, col);
            Streams::Raise(UiEvent::EnableMovingConstraints, constraints);
        } else if (verb == "unconstrain") {
            Streams::Raise(UiEvent::DisableMovingConstraints);
        } else if (verb == "ping") {
            int col = 0;
            in >> a >> col;
            // A negative row stands for a release off the field and becomes an empty Coords, not a
            // cell with a negative index. "ping 7 0" is the other kind of miss: a real cell
            // outside the own squad area.
            Hud->ConsiderPing(a < 0 ? Logic::Coords() : Logic::Coords(a, col));
        } else if (verb == "finger-ping") {
            // "finger-ping R C": a finger pressed and lifted on the cell's view position.
            int col = 0;
            in >> a >> col;
            const Platform::Math::Vector3 at = Slots->GetNormalViewPosition(a, col);
            auto& pointer = Platform::Engine::Input::Pointer();
            // Press and release each get a frame of their own, because the input is sampled once a
            // frame and a touch that began and ended within one frame would show just its last
            // phase.
            for (const auto phase : {Platform::Engine::TouchPhase::Began, Platform::Engine::TouchPhase::Ended}) {
                pointer.Touches = {{0, phase, {at.X, at.Y}}};
                Frame();
            }
            pointer.Touches.clear();
        } else if (verb == "mate-ping") {
            int col = 0;
            in >> a >> col;
            // Arrives as a message from the room, so it takes another path than "ping" and must
            // not use up the own limit: the row with the teammate's pings still expects 3 left.
            Streams::RaiseLocal(NetPlayerEvent::TeammatePing, Payloads::PingData::Create(Logic::Coords(a, col)));
            Deliver();
        } else if (verb == "timer") {
            float seconds = 0;
            in >> seconds;
            // Writes the shared state without raising anything. The HUD picks the value up on a
            // later frame, so the timer rows follow it with "frames N" before checking the text.
            Shared->PrepareTimer = seconds;
        } else if (verb == "fight-timer") {
            float seconds = 0;
            in >> seconds;
            Shared->FightTimer = seconds;
        } else if (verb == "reveal-calc") {
            // Preparing and playing the reveal are separate steps because the clock depends on
            // both. Once prepared, its length is already taken off the time shown at the end of
            // the preparation; while it plays, the text holds still.
            Reveal->Calc();
        } else if (verb == "reveal-play") {
            (void)Reveal->Play();
        } else {
            // A misspelt step fails the test loudly. Silently skipping it would let rows that
            // expect nothing to happen pass for the wrong reason.
            FAIL() << "unknown step " << line;
        }
    }
    // The trace adds the step's text to any failure inside it, which is needed because all rows
    // run through the same few source lines.
    void Play(const std::vector<std::string>& steps) {
        for (const auto& step : steps) {
            SCOPED_TRACE(step);
            Step(step);
        }
    }
    // Turns the recorded sends into readable texts in sending order, keeping only the two codes
    // about readiness. Everything else, such as the emotes counted by "smiles-sent", is left out.
    // The number is the content of the message, here the player's id, and any_cast throws if the
    // content is not exactly a 32-bit integer.
    std::vector<std::string> SentCodes() const {
        std::vector<std::string> codes;
        for (const auto& sent : Sender.Sends) {
            if (sent.Code == 155) codes.push_back("FightReady " + std::to_string(std::any_cast<std::int32_t>(sent.Content)));
            if (sent.Code == 3) codes.push_back("FightNotReady " + std::to_string(std::any_cast<std::int32_t>(sent.Content)));
        }
        return codes;
    }
    // The log covers the window's whole life, so a count includes states set while opening and in
    // earlier rounds. "count HurryUp 2" after a second round means one for each preparation.
    int CountState(StateRole role) const {
        const auto& log = Hud->StateLog();
        return static_cast<int>(std::count(log.begin(), log.end(), role));
    }
    std::string Text(TextRole role) { return Hud->GetText(role)->Value(); }
    // Looks at the object's own active flag and not at its parents, and treats a path that does
    // not exist as hidden. The "panel-active" check differs: it asks for activity in the whole
    // hierarchy.
    bool Shown(const char* path) {
        auto* found = Hud->GetTransform().Find(path);
        return found != nullptr && found->GetGameObject().ActiveSelf();
    }
    // A lost heart stays in the container and merely changes state, so the number of instances
    // would not fall. What counts is the last state set on each one.
    int ActiveHearts(ContainerRole role) {
        int active = 0;
        for (const auto& heart : Hud->GetContainer(role)->Instances()) {
            if (heart.Get() != nullptr && heart.Get()->GetComponent<Modules::UI::ReferenceView>()->LastState == StateRole::Active) {
                ++active;
            }
        }
        return active;
    }

    Battle::Testing::ManualBattleClock BattleClock;
    Logic::BattleManager Manager;
    Logic::PlayerFactory Factory{{2, 2.0f}, nullptr};
    std::shared_ptr<Logic::BattleContext> Context;
    // Declared after Context and therefore destroyed before it, as the teams unregister from the
    // context when they go. Keep this order when adding members.
    std::shared_ptr<Logic::Teams> Teams;
    std::shared_ptr<Payloads::SharedState> Shared = std::make_shared<Payloads::SharedState>();
    // The player controller's part: its values, set by the steps as the controller would.
    struct OwnSide {
        // Values the HUD can watch: Value(x) stores and informs, Value() reads. The castle test
        // relies on the former, as its sliders move without a frame in between.
        Controllers::HudPlayer::Value Summons{0}, Money{0}, CastleHp{0}, FullCastleHp{0}, OpponentCastleHp{0},
            FullOpponentCastleHp{0};
        std::vector<Payloads::ShopCard> Hand;
    };
    std::shared_ptr<OwnSide> Player = std::make_shared<OwnSide>();
    std::shared_ptr<Controllers::HudPlayer> Side;
    std::shared_ptr<ORV::Data::Tweaks> Tweaks = std::make_shared<ORV::Data::Tweaks>();
    std::shared_ptr<Platform::Tween::TweenPlayer> Tweens = std::make_shared<Platform::Tween::TweenPlayer>();
    // Refers to the tween player above it, so it has to stay below Tweens in the declaration
    // order. Once the driver ticks it, panel movements, card flights and pulses advance with the
    // frames.
    Platform::Tween::TweenTicker Ticker{*Tweens};
    Modules::Streams::Core::RecordingNetEventSender Sender;
    std::unique_ptr<Grid::NumericBattleground> Field;
    Battle::Testing::FakeIndicatorPool Pool;
    std::shared_ptr<Grid::SlotManager> Slots;
    // A fixed seed makes the draws the same on every run, so a test cannot pass or fail by chance.
    std::shared_ptr<Platform::Random::Generator> Placement = std::make_shared<Platform::Random::Generator>(7);
    // Owns the card records; CardOf and the lookups built on it hand out plain pointers into them.
    // Inside the fixture this name hides the table of card rows further down, which is a different
    // object.
    std::vector<std::shared_ptr<ServerData::Cards>> CardRows;
    std::vector<std::unique_ptr<Grid::SquadUnit>> Units;
    // Not owned. It is null until Battle opens the window, and a test that closes the window must
    // reset it, since TearDown takes a non-null pointer to mean that the window is still open.
    HudWindow* Hud = nullptr;
    std::shared_ptr<Managers::OpponentAnimationManager> Reveal;
    // The effect pool of the pings, when set before the battle.
    bool PingEffects = false;
    std::shared_ptr<FxPool> Effects;
    // Bound when set before the battle.
    std::shared_ptr<Controllers::TeammateShop> MateShop;
    std::shared_ptr<HudTutorialHud> TutorialView;

    // The error lines but those of the panel's card template, which lacks the rarity and class
    // states of the deck widget.
    std::vector<std::string> HudErrors() const {
        // A line is dropped only if it matches both the missing-state message and the path of the
        // own panel. The same message from another part of the HUD still counts as an error.
        std::vector<std::string> errors;
        for (const auto& line : Errors()) {
            const bool panel = line.find("does not contain state") != std::string::npos &&
                               line.find("HudNew(Clone)/Self/") != std::string::npos;
            if (!panel) errors.push_back(line);
        }
        return errors;
    }
    const ServerData::Cards* CardOf(std::int32_t id) const {
        for (const auto& card : CardRows) {
            if (card->Id == id) return card.get();
        }
        return nullptr;
    }
    // The Select button of the widget of hand card k (uniq id 100 + k).
    Platform::UI::Button* CardButton(int k) {
        // The view is found through a card rebuilt from k with the same three numbers RoundStart
        // uses, so the two must change together. Null comes back both when no widget shows the
        // card and when it has no Select button; the pointer steps turn that into a failure.
        auto* view = Hud->PlayerDeck()->FindCardView(Payloads::ShopCard(100 + k, 1 + k, 0));
        if (view == nullptr) return nullptr;
        auto* select = view->GetButton(Modules::UI::ButtonRole::Select);
        return select != nullptr ? select->Button.Get() : nullptr;
    }
};

// A row: the mode, the steps, then the checks: "sent A, B" (FightReady/FightNotReady in order),
// "last STATE", "count STATE N", "blocked 0|1", "paused 0|1", "preparation 0|1", "text ROLE VALUE",
// "event TEXT" (raised at some point), "no-event TEXT", "hearts OWN OPPONENT", "bad 0|1",
// "pulse 0|1", "panel-active 0|1" (the own card panel).
struct HudRow {
    // Steps are played in full before the first check runs, so a check sees the final situation or
    // the accumulated logs. Something in the middle of a sequence needs a shorter row of its own,
    // as the pair "FirstPickedHasItsTurn" and "FirstPickedAfterItsTurnSeesTheTeammatesTurn" shows.
    const char* Name;
    FightMode Mode;
    std::vector<std::string> Steps;
    std::vector<std::string> Checks;
    // The pings' effects come from a pool.
    bool PingEffects = false;
};

// GoogleTest calls this when it prints a parameter; without it the output would be a dump of the
// struct's bytes.
void PrintTo(const HudRow& row, std::ostream* out) { *out << row.Name; }

// Adds the checking half to the fixture: Check reads one expectation by its first word, much as
// Step reads an action. All the HudRow tables run through the single test Plays.
class HudTableTest : public HudWindowTest, public ::testing::WithParamInterface<HudRow> {
protected:
    bool SkipErrors = false;
    void Check(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        std::string rest;
        // Takes the remainder of the line as it stands and strips one leading space, so values may
        // contain spaces and may be empty. "sent " leaves an empty text, which then demands that
        // no readiness message was sent at all.
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        // Anything but "1" reads as false, so a mistyped value expects 0.
        auto flag = [&] { return rest == "1"; };
        if (verb == "sent") {
            std::string joined;
            for (const auto& code : SentCodes()) joined += (joined.empty() ? "" : ", ") + code;
            EXPECT_EQ(joined, rest);
        } else if (verb == "last") {
            EXPECT_EQ(Modules::UI::EnumText(Hud->StateLog().back()), rest);
        } else if (verb == "count") {
            std::istringstream parts(rest);
            std::string state;
            int n = 0;
            parts >> state >> n;
            // State names are resolved by text, and an unknown one stops the check. Otherwise a
            // typo in a "count X 0" line would go unnoticed.
            const auto role = Modules::UI::EnumFromName<StateRole>(state);
            ASSERT_TRUE(role.has_value()) << state;
            EXPECT_EQ(CountState(*role), n) << state;
        } else if (verb == "blocked") {
            EXPECT_EQ(Hud->FightUndoClicksBlocked(), flag());
        } else if (verb == "paused") {
            EXPECT_EQ(Hud->PreparationPaused(), flag());
        } else if (verb == "preparation") {
            EXPECT_EQ(Hud->IsPreparation(), flag());
        } else if (verb == "text") {
            std::istringstream parts(rest);
            std::string role, value;
            parts >> role;
            std::getline(parts, value);
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            const auto text = Modules::UI::EnumFromName<TextRole>(role);
            ASSERT_TRUE(text.has_value()) << role;
            EXPECT_EQ(Text(*text), value) << role;
        } else if (verb == "event") {
            // Searches for a whole entry, not a part of one, and ignores order and repetition.
            // Rows that care about those use "events".
            EXPECT_NE(std::find(Events.begin(), Events.end(), rest), Events.end()) << rest;
        } else if (verb == "no-event") {
            EXPECT_EQ(std::find(Events.begin(), Events.end(), rest), Events.end()) << rest;
        } else if (verb == "hearts") {
            std::istringstream parts(rest);
            int own = 0, other = 0;
            parts >> own >> other;
            EXPECT_EQ(ActiveHearts(ContainerRole::PlayerHearts), own);
            EXPECT_EQ(ActiveHearts(ContainerRole::OpponentHearts), other);
        } else if (verb == "bad") {
            EXPECT_EQ(Hud->IsBadConnection(), flag());
        } else if (verb == "click-blocked") {
            EXPECT_EQ(Hud->CardClickBlocked(), flag());
        } else if (verb == "dragging") {
            // Rows expect -100 when no drag is in progress, so that pointer ids from 0 upwards all
            // remain valid for real drags.
            EXPECT_EQ(Hud->DraggingPointerId(), std::stoi(rest));
        } else if (verb == "summons") {
            EXPECT_EQ(Player->Summons.Value(), std::stoi(rest));
        } else if (verb == "events") {
            std::string joined;
            for (const auto& event : Events) {
                // Drops entries by prefix: the squad management toggles accompany almost any turn
                // change and would clutter the rows. What is left is compared in full, so one
                // unexpected purchase or notice fails the row.
                if (event.rfind("squad", 0) == 0 || event.rfind("hud buttons", 0) == 0 || event.rfind("closed", 0) == 0) continue;
                joined += (joined.empty() ? "" : ", ") + event;
            }
            EXPECT_EQ(joined, rest);
        } else if (verb == "deck") {
            // "deck Left|Right STATE STATE ...": the level states of the side's widgets in order.
            std::istringstream parts(rest);
            std::string sideName, state;
            parts >> sideName;
            auto* container = Hud->GetContainer(sideName == "Left" ? ContainerRole::CardsLeft : ContainerRole::CardsRight);
            std::string shown;
            for (const auto& instance : container->Instances()) {
                // Widgets that are hidden but still held by the container are passed over, so an
                // empty list means nothing is on show even when instances exist.
                if (instance.Get() == nullptr || !instance.Get()->ActiveSelf()) continue;
                auto* view = instance.Get()->GetComponent<Modules::UI::ReferenceView>();
                shown += (shown.empty() ? "" : " ") + Modules::UI::EnumText(view->LastState) + "/" +
                         view->GetText(TextRole::Level)->Value();
            }
            std::string expected;
            std::getline(parts, expected);
            if (!expected.empty() && expected[0] == ' ') expected.erase(0, 1);
            EXPECT_EQ(shown, expected) << sideName;
        } else if (verb == "deck-shown") {
            EXPECT_EQ(Hud->CardsDeckShown(), flag());
        } else if (verb == "smiles") {
            // "smiles Player Teammate Opponent SecondOpponent": the active emotes of each place.
            std::string shown;
            // The order of this list is the order of the four numbers in a row. "0 1 0 0" is one
            // emote at the teammate's place.
            for (const ContainerRole role : {ContainerRole::PlayerSmiles, ContainerRole::TeammateSmiles,
                                             ContainerRole::OpponentSmiles, ContainerRole::SecondOpponentSmiles}) {
                int active = 0;
                for (const auto& instance : Hud->GetContainer(role)->Instances()) {
                    if (instance.Get() != nullptr && instance.Get()->ActiveSelf()) ++active;
                }
                shown += (shown.empty() ? "" : " ") + std::to_string(active);
            }
            EXPECT_EQ(shown, rest);
        } else if (verb == "smiles-sent") {
            int sent = 0;
            for (const auto& one : Sender.Sends) sent += one.Code == 154 ? 1 : 0;
            EXPECT_EQ(sent, std::stoi(rest));
        } else if (verb == "plate") {
            // Only "open" expects an unfolded plate; the rows write "folded" for the opposite.
            EXPECT_EQ(Hud->PlateUnfolded(), rest == "open");
        } else if (verb == "chat-interactable") {
            EXPECT_EQ(Hud->GetButton(Modules::UI::ButtonRole::Chat)->Interactable(), flag());
        } else if (verb == "errors") {
            EXPECT_EQ(static_cast<int>(HudErrors().size()), std::stoi(rest));
            // A row that counts its errors has accounted for them, so the general demand for none
            // at the end of the test is lifted for that row.
            SkipErrors = true;
        } else if (verb == "pings") {
            // The counter and the text drawn from it are compared separately, which catches a
            // count that changed without being redrawn.
            EXPECT_EQ(Hud->PingsCount(), std::stoi(rest));
            EXPECT_EQ(Text(TextRole::PingsCount), rest);
        } else if (verb == "showing") {
            EXPECT_EQ(static_cast<int>(Hud->PingsShowing().size()), std::stoi(rest));
        } else if (verb == "effects") {
            // "effects R,C R,C ...": the ping effects on screen, each on its cell at the field's scale.
            std::string shown;
            for (const PooledFx* fx : Hud->PingEffects()) {
                // Goes back from the effect's position to a cell, then demands the exact position
                // of that cell. An effect slightly off its cell would map to the right coordinates
                // and still fail on the next line.
                const Logic::Coords cell = Slots->GetCoords(fx->Position);
                EXPECT_EQ(fx->Position, Slots->GetNormalViewPosition(cell.Row, cell.Col));
                EXPECT_EQ(fx->Scale, Hud->MaxFieldObjectScale());
                shown += (shown.empty() ? "" : " ") + std::to_string(cell.Row) + "," + std::to_string(cell.Col);
            }
            EXPECT_EQ(shown, rest);
        } else if (verb == "panel-active") {
            EXPECT_EQ(Hud->GetInnerRef(Modules::UI::InnerRefRole::Self)->GetGameObject().ActiveInHierarchy(), flag());
        } else if (verb == "pulse") {
            EXPECT_EQ(Hud->PulseRunning(), flag());
        } else {
            FAIL() << "unknown check " << line;
        }
    }
};

TEST_P(HudTableTest, Plays) {
    const HudRow& row = GetParam();
    // Must precede Battle, which decides there whether a pool is created and bound.
    PingEffects = row.PingEffects;
    Battle(row.Mode);
    Play(row.Steps);
    for (const auto& check : row.Checks) {
        SCOPED_TRACE(check);
        Check(check);
    }
    // Each row thereby also asserts that the HUD logged no error of its own, even when its checks
    // mention nothing of the kind.
    if (!SkipErrors) {
        EXPECT_EQ(HudErrors(), std::vector<std::string>{});
    }
}

// Most rows buy a card first, since a dealt hand keeps the Ready button hidden until a purchase. A
// press starts the panel's hide, and until that ends further presses are refused: "fight", "fight"
// sends once and stays blocked, while 90 frames in between lift the block. The second "fight" in
// that row still sends nothing, because the player is ready by then. Undo mirrors this with the
// panel's show. In co-op the state after Ready is Empty, so no undo is offered.
const HudRow ReadyUndoRows[] = {
    {"ReadyOnceASecondPressWhileThePanelHidesIsIgnored", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "frames 60", "fight", "fight"},
     {"sent FightReady 1", "blocked 1", "paused 1", "last Undo", "event squad off"}},
    {"TheBlockEndsWithThePanelsHide", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "frames 60", "fight", "frames 90", "fight"},
     {"sent FightReady 1", "blocked 0", "paused 1"}},
    {"UndoAfterReadyAndASecondUndoIgnored", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "frames 60", "fight", "frames 90", "cancel", "cancel"},
     {"sent FightReady 1, FightNotReady 1", "blocked 1", "paused 0", "last Ready", "event squad on"}},
    {"UndosBlockEndsWithThePanelsShow", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "frames 60", "fight", "frames 90", "cancel", "frames 90"},
     {"sent FightReady 1, FightNotReady 1", "blocked 0"}},
    {"ReadyInCoopLeavesNoUndo", FightMode::Coop, {"round 0 picked cards 2", "bought", "frames 60", "fight"}, {"sent FightReady 1", "last Empty"}},
    {"TheHudsButtonsDisabled", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "hud off", "fight"}, {"sent ", "paused 0"}},
    {"TheTutorialsFightButtonOff", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "fight-off", "fight"}, {"sent "}},
    {"TheIntroHidesTheOwnPanel", FightMode::Duel, {"intro start"}, {"panel-active 0", "last Invisible"}},
    {"AfterTheIntroTheOwnPanelIsBack", FightMode::Duel, {"intro start", "intro finish", "round 0 unpicked cards 2"},
     {"panel-active 1", "count Show 1"}},
    {"AfterThePreparation", FightMode::Duel, {"round 0 unpicked cards 2", "bought", "prep-end", "fight"}, {"sent ", "last Reset", "count Fight 1"}},
    {"BeforeAnyRound", FightMode::Duel, {"fight", "cancel"}, {"sent "}},
    {"AnEmptyShopShowsTheReadyButton", FightMode::Duel, {"round 0 unpicked cards 0"}, {"last Ready", "preparation 1"}},
    {"AHandHidesItUntilAPurchase", FightMode::Duel, {"round 0 unpicked cards 3"}, {"count Ready 0"}},
    {"APurchaseShowsIt", FightMode::Duel, {"round 0 unpicked cards 3", "bought"}, {"last Ready", "text Counter 2"}},
    {"InCoopTheReadyButtonNamesTheTeamsTurn", FightMode::Coop, {"round 0 unpicked cards 3", "picked 1 yes", "bought"},
     {"count GoTeam 1", "count ReadyTeam 0"}},
};
// The row's name becomes the test's name, so it must be unique within its table and consist of
// letters and digits only; GoogleTest rejects names with spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(ReadyAndUndo, HudTableTest, ::testing::ValuesIn(ReadyUndoRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// "picked" at the round start gives the player the first turn, "unpicked" the second. First: own
// turn, "picked 1 no" passes it to the teammate, "picked 2 no" leaves both waiting. Second: the
// teammate's turn at once, then "picked 1 yes" brings the own. The content texts tell the two
// waits apart, 13 before the own turn and 14 after it. The popup appears only for a turn that
// arrives during the round, not for one held from its start.
const HudRow CoopTurnRows[] = {
    {"FirstPickedHasItsTurn", FightMode::Coop, {"round 0 picked cards 2"},
     {"preparation 1", "count PlayerTurn 2", "text Content HUDnew_tmp_02", "event squad on", "no-event turn popup PlayerTurn"}},
    {"FirstPickedAfterItsTurnSeesTheTeammatesTurn", FightMode::Coop, {"round 0 picked cards 2", "picked 1 no"},
     {"preparation 0", "last TeammateTurn", "text Content HUDnew_tmp_14", "event squad off"}},
    {"ThenTheTeammatesTurnEndsAndBothWait", FightMode::Coop, {"round 0 picked cards 2", "picked 1 no", "picked 2 no"},
     {"last Waiting"}},
    {"SecondPickedWaitsForTheTeammate", FightMode::Coop, {"round 0 unpicked cards 2"},
     {"preparation 0", "last TeammateTurn", "text Content HUDnew_tmp_13", "no-event squad on"}},
    {"SecondPickedGetsItsTurnWithThePopup", FightMode::Coop, {"round 0 unpicked cards 2", "picked 1 yes"},
     {"preparation 1", "last PlayerTurn", "text Content HUDnew_tmp_02", "event turn popup PlayerTurn"}},
    {"TheTeammatesUnpickAfterItsTurnCameMeansWaiting", FightMode::Coop, {"round 0 unpicked cards 2", "picked 2 no"},
     {"last Waiting"}},
    {"TheTeammatesUnpickBeforeItsTurnChangesNothing", FightMode::Coop, {"round 0 picked cards 2", "picked 2 no"},
     {"count Waiting 0", "last PlayerTurn"}},
    {"TheFightClearsTheTeammatesTurn", FightMode::Coop, {"round 0 unpicked cards 2", "phase-fight", "picked 2 no"},
     {"count Waiting 0"}},
};
// The teammate's unpick means waiting only if its turn had been shown. In
// "TheTeammatesUnpickBeforeItsTurnChangesNothing" it comes during the own turn and is ignored, and
// after "phase-fight" the shown turn has been forgotten, so the late message has no effect either.
INSTANTIATE_TEST_SUITE_P(CoopTurns, HudTableTest, ::testing::ValuesIn(CoopTurnRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// The sample rules prepare for 20 s; the end-of-round popup holds the text for 1 s.
const HudRow TimerRows[] = {
    {"ThePopupDelayHoldsTheTimerText", FightMode::Duel, {"round 0 unpicked cards 2", "timer 12", "frames 30"},
     {"text TimerPrepare 20", "count HurryUp 0"}},
    {"AfterTheDelayTheTimerShows", FightMode::Duel, {"round 0 unpicked cards 2", "timer 12", "frames 70"},
     {"text TimerPrepare 12", "count HurryUp 0"}},
    {"HurryUpOncePerPreparation", FightMode::Duel, {"round 0 unpicked cards 2", "timer 4.5", "frames 70", "timer 3.2", "frames 5"},
     {"count HurryUp 1", "pulse 1", "text TimerPrepare 4"}},
    {"ABotReplacementAppliesItAnew", FightMode::Duel, {"round 0 unpicked cards 2", "timer 4", "frames 70", "bot-replace", "frames 2"},
     {"count HurryUp 2", "pulse 1"}},
    {"TheEndOfAWaitAppliesItAnew", FightMode::Duel, {"round 0 unpicked cards 2", "timer 4", "frames 70", "wait", "frames 5", "resume", "frames 2"},
     {"count HurryUp 2"}},
    {"NothingWhileWaitingForTheMaster", FightMode::Duel, {"round 0 unpicked cards 2", "wait", "timer 4", "frames 90"},
     {"count HurryUp 0", "text TimerPrepare 20"}},
    {"AtZeroTheStateButNoPulse", FightMode::Duel, {"round 0 unpicked cards 2", "timer 0", "frames 70"},
     {"count HurryUp 1", "pulse 0", "text TimerPrepare 0"}},
    {"TheNextRoundAppliesItAgain", FightMode::Duel, {"round 0 unpicked cards 2", "timer 4", "frames 70", "prep-end", "round 1 unpicked cards 2", "frames 70"},
     {"count HurryUp 2"}},
};
// The text stays at 20 for the first second: after 30 frames it has not moved, after 70 it shows
// 12. Seconds are rounded up here, 3.2 reading as 4. The alert comes once per preparation, so
// going from 4.5 to 3.2 does not repeat it, but a bot's arrival, the end of a wait or the next
// round arms it anew. At 0 the state is set without the pulse.
INSTANTIATE_TEST_SUITE_P(Timers, HudTableTest, ::testing::ValuesIn(TimerRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// The reveal of a fight against people lasts 2.8666666 s, 172 frames; the shared state's fight
// timer counts it.
const HudRow FightClockRows[] = {
    {"WithoutARevealThePreparationEndShowsTheTimer", FightMode::Duel, {"round 0 unpicked cards 2", "fight-timer 63", "prep-end"},
     {"text TimerBattle 01:03"}},
    {"ThePreparationEndShowsTheFightWithoutTheReveal", FightMode::Duel,
     {"round 0 unpicked cards 2", "reveal-calc", "fight-timer 63", "prep-end"}, {"text TimerBattle 01:00"}},
    {"TheClockHoldsWhileTheRevealPlays", FightMode::Duel,
     {"round 0 unpicked cards 2", "reveal-calc", "fight-timer 63", "prep-end", "reveal-play", "frames 60", "fight-timer 62"},
     {"text TimerBattle 01:00"}},
    {"AfterTheRevealTheClockShowsTheTimer", FightMode::Duel,
     {"round 0 unpicked cards 2", "reveal-calc", "fight-timer 63", "prep-end", "reveal-play", "frames 200", "fight-timer 59.5",
      "frames 1"},
     {"text TimerBattle 00:59"}},
};
// With a prepared reveal the preparation's end shows 63 - 2.8666666 = 60.13, hence 01:00, against
// 01:03 without one. Sixty frames into it the shared timer says 62 and the text must not follow.
// After 200 frames the reveal's 172 are over, and 59.5 reads as 00:59: this clock rounds down,
// unlike the preparation's.
INSTANTIATE_TEST_SUITE_P(FightClock, HudTableTest, ::testing::ValuesIn(FightClockRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each side starts with three hearts, and the result removes one from the loser's row. The steps
// need no round start, because the end message alone carries the result.
const HudRow RoundEndRows[] = {
    {"AWinTakesAnOpponentsHeart", FightMode::Duel, {"end win"}, {"hearts 3 2"}},
    {"ALossTakesAnOwnHeart", FightMode::Duel, {"end loss"}, {"hearts 2 3"}},
    {"ADrawTakesNoHeart", FightMode::Duel, {"end draw"}, {"hearts 3 3"}},
    {"TwoLossesTakeTwo", FightMode::Duel, {"end loss", "end loss"}, {"hearts 1 3"}},
};
INSTANTIATE_TEST_SUITE_P(RoundEnd, HudTableTest, ::testing::ValuesIn(RoundEndRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// Thresholds: the master's 300 ms, the relay's 200 ms.
const HudRow ConnectionRows[] = {
    {"BothUnder", FightMode::Duel, {"rtt 100 100"}, {"bad 0", "last ConnectionGood"}},
    {"TheMasterOverWhateverTheRelay", FightMode::Duel, {"rtt 400 10"}, {"bad 1", "last ConnectionBad"}},
    {"TheRelayOver", FightMode::Duel, {"rtt 100 250"}, {"bad 1", "last ConnectionBad"}},
    {"BackUnder", FightMode::Duel, {"rtt 400 10", "rtt 100 10"}, {"bad 0", "last ConnectionGood", "count ConnectionBad 1"}},
    {"TheMasterStaysOverWhileTheRelayRecovers", FightMode::Duel, {"rtt 400 250", "rtt 400 10"}, {"bad 1", "count ConnectionBad 1"}},
};
// Either average above its threshold is enough for a bad connection, and it turns good again only
// when both are under. The state is set on a change and not on each measurement, so in the last
// row the relay's recovery adds nothing while the master stays at 400.
INSTANTIATE_TEST_SUITE_P(Connection, HudTableTest, ::testing::ValuesIn(ConnectionRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// The sample card-info delay is the game settings' 0.5 s; a frame is 1/60 s. "events" lists what
// was raised (the squad management toggles left out).
const HudRow CardRows[] = {
    {"ATapFliesTheCardThenBuysIt", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "press 0", "release 0"},
     {"click-blocked 1", "events reserve"}},
    {"TheFlightEndsInThePurchase", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "press 0", "release 0", "frames 60"},
     {"click-blocked 0", "events reserve, buy 100 at cell"}},
    {"ATapWhileAnotherFliesIsIgnored", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "press 0", "release 0", "press 1", "release 1", "frames 60"},
     {"events reserve, buy 100 at cell"}},
    {"ATapOnACardWhoseUnitStandsIsIgnored", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "unit 0", "press 0", "release 0", "frames 60"},
     {"events ", "click-blocked 0"}},
    {"ATapDuringADragIsIgnored", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "begin 1 4", "press 0", "release 0", "frames 60"},
     {"events drag begin 101", "dragging 4"}},
    {"AFlightPastThePreparationBuysNothing", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "press 0", "release 0", "prep-end", "frames 60"},
     {"events reserve", "click-blocked 0"}},
    {"ALongPressOpensTheInformationInsteadOfBuying", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "press 0", "frames 40", "release 0", "frames 30"},
     {"events card info"}},
    {"NoInformationWhenTheBattleDisablesIt", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "info-off", "press 0", "frames 40"},
     {"events "}},
    {"ADragCancelsThePendingInformation", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "press 0", "begin 0", "frames 40", "end-drag 0"},
     {"events drag begin 100, drag end 100", "dragging -100"}},
    {"AnotherPointersDragStepsAndEndAreIgnored", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "begin 0 1", "begin 1 2", "end-drag 1 2"},
     {"events drag begin 100", "dragging 1"}},
    {"NoDragOutsideTheOwnTurn", FightMode::Coop, {"round 0 unpicked cards 3", "frames 60", "begin 0"}, {"events ", "dragging -100"}},
    {"NoTapWhileReady", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "bought", "frames 60", "fight", "press 1", "release 1", "frames 60"},
     {"events buy 100"}},
    {"TheDeveloperTapBuysTheFirstShownCard", FightMode::Duel, {"round 0 unpicked cards 3", "frames 60", "debug-card", "frames 60"},
     {"events reserve, buy 100 at cell"}},
};
// "deck" lists each widget as its last state (the level comparison) and its level text.
const HudRow DeckViewRows[] = {
    {"TheOwnDeckOnTheLeft", FightMode::Duel, {"decks", "nick ally"},
     {"last AllyLeftCards", "deck Left CommonLevelCard/1 CommonLevelCard/2", "deck Right ", "deck-shown 1"}},
    {"TheOpponentsComparedWithTheOwn", FightMode::Duel, {"decks", "nick opponent"},
     {"last OpponentLeftCards", "deck Left LowerLevelCard/2 HigherLevelCard/1 CommonLevelCard/1"}},
    {"TheTeammatesOnTheRight", FightMode::Coop, {"decks", "nick mate"}, {"last AllyRightCards", "deck Right CommonLevelCard/3", "deck Left "}},
    {"ABaseTouchClosesItAndSwallowsThatPress", FightMode::Duel, {"decks", "nick ally", "base-touch", "nick opponent"},
     {"last HideCards", "deck-shown 0", "count OpponentLeftCards 0"}},
    {"TheNextTouchOpensAgain", FightMode::Duel, {"decks", "nick ally", "base-touch", "base-touch", "nick opponent"},
     {"last OpponentLeftCards", "deck-shown 1"}},
    {"AnOpponentWhoLeftShowsNothing", FightMode::Coop, {"decks", "leave 4", "nick opp-mate"},
     {"deck-shown 0", "count OpponentRightCards 0"}},
    {"NoTeammateInADuel", FightMode::Duel, {"decks", "nick mate"}, {"deck-shown 0"}},
};
// A touch on the base closes an open deck and also swallows the press that comes with it, since
// the same finger could otherwise open another deck at once. In the row with two base touches the
// second finds nothing open, so the following press works again.
INSTANTIATE_TEST_SUITE_P(DeckViews, HudTableTest, ::testing::ValuesIn(DeckViewRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// The laugh's idle lasts 1.5 s. "smiles" counts the emotes on show: own, teammate's, opponent's,
// second opponent's place.
const HudRow EmoteRows[] = {
    {"TheOwnEmoteShowsOnceAndNotAgainWhenItsBroadcastReturns", FightMode::Duel,
     {"chat", "frames 2", "emote 0", "smile-from 1 0"},
     {"smiles 0 1 0 0", "smiles-sent 1", "events local smile", "plate folded", "chat-interactable 0"}},
    {"TheChatComesBackWhenTheEmoteEnds", FightMode::Duel, {"chat", "frames 2", "emote 0", "frames 100"},
     {"smiles 0 0 0 0", "chat-interactable 1"}},
    {"InCoopTheOwnPlace", FightMode::Coop, {"chat", "frames 2", "emote 1"}, {"smiles 1 0 0 0"}},
    {"APlateNotYetOpenSendsNothing", FightMode::Duel, {"chat", "emote 0"}, {"smiles-sent 0", "smiles 0 0 0 0"}},
    {"AFoldedPlateSendsNothing", FightMode::Duel, {"emote 0"}, {"smiles-sent 0", "plate folded"}},
    {"APressElsewhereFoldsTheOpenPlate", FightMode::Duel, {"chat", "frames 2", "touch", "frames 2"}, {"plate folded", "smiles-sent 0"}},
    {"TheTeammatesEmote", FightMode::Coop, {"smile-from 2 1"}, {"smiles 0 1 0 0"}},
    {"InCoopTheFirstOrderedOpponentShowsInTheSecondPlace", FightMode::Coop, {"smile-from 3 0", "smile-from 4 0"}, {"smiles 0 0 1 1"}},
    {"TheDuelOpponent", FightMode::Duel, {"smile-from 3 0"}, {"smiles 0 0 1 0"}},
    {"AnIndexOutsideTheListIsRefused", FightMode::Duel, {"smile-from 3 2", "smile-from 3 -1"}, {"smiles 0 0 0 0", "errors 2"}},
    {"AnUnknownSenderIsIgnored", FightMode::Duel, {"smile-from 42 0"}, {"smiles 0 0 0 0"}},
};
// In a duel the own emote stands at the teammate's place, giving "0 1 0 0", and in co-op at its
// own, giving "1 0 0 0". It is shown on the press, so the copy returning from the room must not
// add another. The plate takes presses only once open, hence "frames 2" after "chat". The chat
// button is back after 100 frames, past the laugh's 90. Indices 2 and -1 both lie outside the
// sample's list.
INSTANTIATE_TEST_SUITE_P(Emotes, HudTableTest, ::testing::ValuesIn(EmoteRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// The limit is 3; the own squad area is rows 0-3 of the view.
const std::vector<std::string> WaitingForTheMate = {"mate-picked", "round 0 unpicked cards 2"};
// Puts the common opening before a row's own steps, so the copy taken by value is extended and
// returned. The tables call it while globals are being initialised; that works because the opening
// is defined above them in the same source file, where initialisation follows the order of
// definition.
std::vector<std::string> Then(std::vector<std::string> steps) {
    steps.insert(steps.begin(), WaitingForTheMate.begin(), WaitingForTheMate.end());
    return steps;
}
// A ping that is refused costs nothing: the second one on a showing cell leaves 2 of 3. The limit
// is tested before the place, which is why "ping 7 0" and "ping -1 0" raise the notice once the
// pings are used up but do nothing while some remain. Pinging works only while the teammate has
// its turn, not in the own turn or the fight.
const HudRow PingRows[] = {
    {"APingGoesToTheTeammate", FightMode::Coop, Then({"ping 0 0"}), {"pings 2", "showing 1", "events ping shown"}},
    {"ASecondPingOnAShowingCellIsRefusedSilently", FightMode::Coop, Then({"ping 0 0", "ping 0 0"}),
     {"pings 2", "showing 1", "events ping shown"}},
    {"TheLimitShowsItsNotice", FightMode::Coop, Then({"ping 0 0", "ping 0 1", "ping 0 2", "ping 1 0"}),
     {"pings 0", "showing 3", "events ping shown, ping shown, ping shown, notice cooppvp_preparephase_pinglimit"}},
    {"TheNoticeEvenForAReleaseOffTheSquadArea", FightMode::Coop, Then({"ping 0 0", "ping 0 1", "ping 0 2", "ping 7 0", "ping -1 0"}),
     {"pings 0", "events ping shown, ping shown, ping shown, notice cooppvp_preparephase_pinglimit, notice cooppvp_preparephase_pinglimit"}},
    {"OffTheSquadAreaOrTheFieldNothing", FightMode::Coop, Then({"ping 7 0", "ping -1 0"}), {"pings 3", "showing 0"}},
    {"NotInTheOwnTurn", FightMode::Coop, {"mate-picked", "round 0 picked cards 2", "ping 0 0"}, {"pings 3", "showing 0"}},
    {"NotInTheFight", FightMode::Coop, Then({"phase-fight", "ping 0 0"}), {"pings 3", "showing 0"}},
    {"NotInADuel", FightMode::Duel, Then({"ping 0 0"}), {"showing 0"}},
    {"TheTeammatesPingShowsOnlyInTheSquadArea", FightMode::Coop, Then({"mate-ping 0 0", "mate-ping 7 0", "mate-ping 0 0"}),
     {"showing 1", "pings 3", "events ping shown"}},
    {"TheTutorialsConstraintsAcceptOnlyTheirCell", FightMode::Coop, Then({"constrain 1 1", "ping 0 0", "ping 1 1"}),
     {"pings 2", "showing 1"}},
    {"WithoutConstraintsAnyCellAgain", FightMode::Coop, Then({"constrain 1 1", "unconstrain", "ping 0 0"}), {"pings 2"}},
    {"AFingersReleaseOnACellPings", FightMode::Coop, Then({"finger-ping 1 2"}), {"pings 2", "showing 1", "events ping shown"}},
    {"AFingerOnAShowingCellAddsNoPing", FightMode::Coop, Then({"finger-ping 1 2", "finger-ping 1 2"}), {"pings 2", "showing 1"}},
    {"FingersPastTheLimitShowItsNotice", FightMode::Coop,
     Then({"finger-ping 0 0", "finger-ping 0 1", "finger-ping 0 2", "finger-ping 1 1"}),
     {"pings 0", "showing 3", "events ping shown, ping shown, ping shown, notice cooppvp_preparephase_pinglimit"}},
    {"TheNextRoundRestoresTheLimit", FightMode::Coop, Then({"ping 0 0", "ping 0 1", "ping 0 2", "round 1 unpicked cards 2"}),
     {"pings 3", "showing 0"}},
    // Effects that live a second: a cell is showing as long as its effect.
    {"APingsEffectStandsOnItsCell", FightMode::Coop, Then({"ping 1 2", "mate-ping 2 3"}), {"effects 1,2 2,3", "showing 2"}, true},
    {"TheCellShowsWhileItsEffectLives", FightMode::Coop, Then({"ping 0 0", "frames 50", "ping 0 0", "mate-ping 0 0"}),
     {"effects 0,0", "showing 1", "pings 2", "events ping shown"}, true},
    {"ThenItCanBePingedAgain", FightMode::Coop, Then({"ping 0 0", "frames 70", "ping 0 0"}),
     {"effects 0,0", "showing 1", "pings 1", "events ping shown, ping shown"}, true},
    {"AnEndedEffectLeavesNothingShowing", FightMode::Coop, Then({"ping 0 0", "ping 1 1", "frames 70"}),
     {"effects ", "showing 0", "pings 1"}, true},
    {"AnEffectOutlivesTheRoundStart", FightMode::Coop, Then({"ping 0 0", "round 1 unpicked cards 2", "ping 0 0", "ping 1 1"}),
     {"effects 0,0 1,1", "showing 2", "pings 2"}, true},
};
// With living effects a cell is freed by time, not by the round. "AnEffectOutlivesTheRoundStart"
// pings 0,0, starts round 1 and gets its three pings back; the repeat on 0,0 is refused because
// the effect is still there, and 1,1 takes one, leaving 2. Without a pool the round start itself
// clears what is showing.
INSTANTIATE_TEST_SUITE_P(Pings, HudTableTest, ::testing::ValuesIn(PingRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// A tap is a short press and release: it reserves at once, blocks further taps during the flight
// and buys when the flight ends. Held for 40 frames the press passes the 0.5 s delay, opens the
// information, and its release no longer buys. If the preparation ends during the flight, the
// reservation stands alone and no purchase follows. A drag belongs to the pointer that began it,
// so pointer 2 can neither take over nor end the drag of pointer 1.
INSTANTIATE_TEST_SUITE_P(Cards, HudTableTest, ::testing::ValuesIn(CardRows),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HudWindowTest, OpeningDrawsTheModesHeartsAndNicknames) {
    Battle(FightMode::Coop);
    EXPECT_EQ(ActiveHearts(ContainerRole::PlayerHearts), 3);
    EXPECT_EQ(ActiveHearts(ContainerRole::OpponentHearts), 3);
    // The connection is judged last during opening, so its state closes the log even though the
    // mode's state was set as well.
    EXPECT_EQ(Hud->StateLog().back(), StateRole::ConnectionGood);
    EXPECT_EQ(CountState(StateRole::TwoByTwo), 1);
    EXPECT_EQ(Text(TextRole::OpponentNick), "p3");
    EXPECT_EQ(Text(TextRole::OpponentLevel), "13");
    EXPECT_EQ(Text(TextRole::TeammateNick), "p2");
    EXPECT_EQ(Text(TextRole::SecondOpponentNick), "p4");
    // No round has started yet, so the full limit of 3 has not been handed out.
    EXPECT_EQ(Text(TextRole::PingsCount), "0");
    EXPECT_EQ(HudErrors(), std::vector<std::string>{});
}

// A HUD opened before the battle is set up draws nothing and stays usable.
TEST_F(HudWindowTest, OpenedWithoutABattleItStaysUsable) {
    // Goes around Battle, so neither context, teams nor player values are bound in the scene. The
    // window has to open all the same.
    Start();
    Hud = Open<HudWindow>(ScreenType::HudNew);
    ASSERT_NE(Hud, nullptr);
    Step("fight");
    Step("frames 3");
    // The steps and events here are ones that would normally lead the HUD to its battle objects.
    // The point is that each of them passes without a crash and without a readiness message.
    RoundStart(Self, 0, false, 2);
    Streams::Raise(UiEvent::TeamsReady);
    Streams::Raise(UiEvent::EnableHud);
    EXPECT_EQ(SentCodes(), std::vector<std::string>{});
}

TEST_F(HudWindowTest, CastleBarsFollowAtOnceAndTheUnderlayCatchesUpAfterItsDelay) {
    Battle(FightMode::Duel);
    Step("round 0 unpicked cards 2");
    auto* slider = Hud->GetSlider(Modules::UI::SliderRole::PlayerHp);
    // The mask is the slow underlay of the bar, measured by its width, while the slider is the bar
    // itself. Both are read at full health, so later values compare with this width.
    auto* mask = Hud->GetObject(Modules::UI::ObjectRole::PlayerHpMask)->GetComponent<Platform::UI::RectTransform>();
    const float full = static_cast<float>(Player->FullCastleHp.Value());
    const float width = mask->SizeDelta().X;
    ASSERT_GT(full, 0.0F);
    Frame();
    // The round start set the castle to 100 and armed a catch-up of its own. It has to run out
    // first, or it would end in the middle of the measurements below.
    RunFor(1.1);  // past the catch-up of the round start
    Player->CastleHp.Value(static_cast<std::int32_t>(full / 2));
    EXPECT_FLOAT_EQ(slider->Value(), 0.5F);
    RunFor(0.5);
    // A second hit within the delay does not re-arm it: the catch-up shows the value at its end.
    Player->CastleHp.Value(static_cast<std::int32_t>(full / 4));
    // Half a second after the first hit the underlay still stands at the old, full value. Its
    // width is expected at one hundredth less than the bar's share, 0.99 for 1.0 and 0.24 for
    // 0.25.
    EXPECT_NEAR(mask->SizeDelta().X, width * 0.99F, 0.5F);
    // Brings the time since the first hit to 1.05 s, but only 0.55 s since the second. Had the
    // second hit restarted the delay, the mask would still be full; it shows 25 of 100 instead,
    // the value at the end of the delay and not the 50 that started it.
    RunFor(0.55);
    EXPECT_NEAR(mask->SizeDelta().X, width * 0.24F, 0.5F);
    // The opponent's bar is its own.
    Player->FullOpponentCastleHp.Value(200);
    // 50 of 200 gives a quarter as well, so the own slider is checked again afterwards to show
    // that it kept its 25 of 100.
    Player->OpponentCastleHp.Value(50);
    EXPECT_FLOAT_EQ(Hud->GetSlider(Modules::UI::SliderRole::OpponentHp)->Value(), 0.25F);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25F);
    // The castle numbers only with the developer switch.
    EXPECT_FALSE(Shown("Top/PlayerPower"));
    // Switched while the window is open: the numbers must appear without reopening it or another
    // hit. The text then reads "25/100".
    Tweaks->VisualizeHpInBattle.SetValue(true);
    EXPECT_TRUE(Shown("Top/PlayerPower"));
    EXPECT_EQ(Text(TextRole::PlayerPower), std::to_string(static_cast<int>(full / 4)) + "/" + std::to_string(static_cast<int>(full)));
}

// A hit's number: whether it shows, its colour, and where it stands and how faded after a while
// of real time. Attacker slot 1 is an own unit, 2 an opponent's, 3 a unit gone.
struct DamageLabelRow {
    // After counts from the hit, Shown is the number of active labels, and RiseY is measured from
    // the attacker's position, not from zero. When Shown is 0 the remaining columns are not looked
    // at.
    const char* Name;
    bool SwitchOn;
    std::uint32_t AttackerSlot;
    bool WaitForMaster;
    double After;  // seconds of real time after the hit
    std::size_t Shown;
    const char* Text;
    bool Red;
    float Alpha;
    float RiseY;
};

void PrintTo(const DamageLabelRow& row, std::ostream* out) { *out << row.Name; }

// Uses the same fixture with another kind of row, so it needs its own class: a parameterised test
// has one parameter type.
class HudDamageLabelTest : public HudWindowTest, public ::testing::WithParamInterface<DamageLabelRow> {};

TEST_P(HudDamageLabelTest, Shows) {
    const auto& row = GetParam();
    Battle(FightMode::Duel);
    Tweaks->VisualizeHpInBattle.SetValue(row.SwitchOn);
    const Platform::Math::Vector3 start{2, 3, 0};
    // Replaces the lookup of units, so no real ones are needed. The start position is captured by
    // value, as the window keeps the function and calls it when a hit arrives.
    Hud->SetAttackerLookup([start](Logic::UnitHandle handle) -> std::optional<DamageAttacker> {
        if (handle.Slot == 3) return std::nullopt;
        return DamageAttacker{start, handle.Slot == 2};
    });
    Frame();
    // Set before the hit, so the label lives entirely within the wait. Its row expects the same
    // height and fade as the row without a wait, which shows that the labels do not run on the
    // battle's time.
    if (row.WaitForMaster) Context->WaitingForMaster.Value(true);
    Logic::BattleUnitDamageInfo hit;
    hit.Attacker = Logic::UnitHandle(row.AttackerSlot, 1);
    // The two damages differ so that the text reveals which was used: the rows expect 42, the
    // damage before reduction.
    hit.OriginalDamage = 42;
    hit.TakenDamage = 40;
    Streams::Raise(SyncEvent::BattleUnitDamage, hit);
    Deliver();
    if (row.After > 0) RunFor(row.After);
    const auto& pool = Hud->DamageLabels();
    ASSERT_EQ(pool.Active(), row.Shown);
    // Leaves before the search below, whose result is dereferenced and needs at least one active
    // label.
    if (row.Shown == 0) return;
    const auto& label = *std::find_if(pool.Labels().begin(), pool.Labels().end(), [](const DamageLabel& l) { return l.Active; });
    EXPECT_EQ(label.Text, row.Text);
    EXPECT_EQ(label.TextColor == Platform::Math::Color::Red(), row.Red);
    // Green is checked as well as not red, so a label left in some third colour fails.
    EXPECT_EQ(label.TextColor == Platform::Math::Color::Green(), !row.Red);
    EXPECT_NEAR(label.Alpha, row.Alpha, 0.03F);
    EXPECT_NEAR(label.Position.Y, start.Y + row.RiseY, 0.1F);
    EXPECT_FLOAT_EQ(label.Position.X, start.X);
    EXPECT_EQ(DamageLabel::SortingLayer, "Effects");
}

// At 0.75 s a label is halfway: half faded and 2.5 units above its start. By 1.6 s it has ended
// and gone back to the pool. Switching the display off and losing the attacker both give no label
// at all, not an empty one.
const DamageLabelRow DamageRows[] = {
    {"SwitchOffShowsNothing", false, 1, false, 0.0, 0, "", false, 1.0F, 0.0F},
    {"OwnHitIsGreenWithTheOriginalDamage", true, 1, false, 0.0, 1, "42", false, 1.0F, 0.0F},
    {"OpponentHitIsRed", true, 2, false, 0.0, 1, "42", true, 1.0F, 0.0F},
    {"AttackerGoneShowsNothing", true, 3, false, 0.0, 0, "", false, 1.0F, 0.0F},
    {"HalfwayRisenAndHalfFaded", true, 1, false, 0.75, 1, "42", false, 0.5F, 2.5F},
    {"PastItsLifeBackInThePool", true, 2, false, 1.6, 0, "", false, 0.0F, 0.0F},
    {"RealTimeFliesWhileTheMasterIsAwaited", true, 2, true, 0.75, 1, "42", true, 0.5F, 2.5F},
};

INSTANTIATE_TEST_SUITE_P(Labels, HudDamageLabelTest, ::testing::ValuesIn(DamageRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// A burst of hits reuses the pool's labels once they have flown.
TEST_F(HudWindowTest, DamageLabelsReturnToThePoolAndAreTakenAgain) {
    Battle(FightMode::Duel);
    Tweaks->VisualizeHpInBattle.SetValue(true);
    // Every attacker is found, at a default position, because only the number of labels matters
    // here.
    Hud->SetAttackerLookup([](Logic::UnitHandle) -> std::optional<DamageAttacker> { return DamageAttacker{}; });
    Frame();
    Logic::BattleUnitDamageInfo hit;
    hit.Attacker = Logic::UnitHandle(1, 1);
    for (int i = 0; i < 5; ++i) Streams::Raise(SyncEvent::BattleUnitDamage, hit);
    Deliver();
    EXPECT_EQ(Hud->DamageLabels().Active(), 5U);
    // Taken while all five labels are flying, the most this test needs at one time. The equal
    // capacity after the second burst proves that the five returned labels were used again and
    // none were added.
    const std::size_t capacity = Hud->DamageLabels().Capacity();
    RunFor(1.6);
    EXPECT_EQ(Hud->DamageLabels().Active(), 0U);
    for (int i = 0; i < 5; ++i) Streams::Raise(SyncEvent::BattleUnitDamage, hit);
    Deliver();
    EXPECT_EQ(Hud->DamageLabels().Active(), 5U);
    EXPECT_EQ(Hud->DamageLabels().Capacity(), capacity);
}

// The teammate's panel reads the hand the teammate's mirror keeps: a purchase the mirror takes
// out of it finds its widget to fly from.
TEST_F(HudWindowTest, TheTeammatesPanelShowsTheMirrorsHand) {
    // Must exist before Battle, which binds it only when set. The test keeps its own pointer so it
    // can read the hand afterwards.
    MateShop = std::make_shared<Controllers::TeammateShop>();
    Battle(FightMode::Coop);
    Step("mate-round picked");
    ASSERT_EQ(MateShop->Shop.Cards.size(), 2U);
    // Goes card by card over the mirror's own list, so a widget bound to a different copy of the
    // hand would be noticed as a missing view.
    for (const auto& card : MateShop->Shop.Cards) EXPECT_NE(Hud->TeammateDeck()->GetCardView(card), nullptr);
}

// The tutorial's hand starts at the panel's last card and follows the floating card, while the
// HUD is open; closed, the tutorial finds no card.
TEST_F(HudWindowTest, TheTutorialReadsThePanelsLastCardWhileTheHudIsOpen) {
    TutorialView = std::make_shared<HudTutorialHud>();
    // Before the window opens nothing is attached, and the answer is an empty optional and not a
    // card at some default position.
    EXPECT_FALSE(TutorialView->LastCard().has_value());
    Battle(FightMode::Duel);
    EXPECT_EQ(TutorialView->Attached(), Hud);
    EXPECT_FALSE(TutorialView->LastCard().has_value()) << "no hand yet";
    Step("round 0 unpicked cards 3");
    // Lets a frame pass after the deal before any position is read, so that both sides of the
    // comparison see the panel in the same state.
    Frame();
    const auto shown = Hud->PlayerDeck()->ShownCards();
    ASSERT_FALSE(shown.empty());
    const auto card = TutorialView->LastCard();
    ASSERT_TRUE(card.has_value());
    // The expected point is the avatar image within the last shown widget, not the widget's own
    // origin. The hand has to start at the picture the player would grab.
    auto* avatar = shown.back()->GetImage(Modules::UI::ImageRole::Avatar);
    ASSERT_NE(avatar, nullptr);
    const auto expected = avatar->GetGameObject().GetTransform().Position();
    EXPECT_FLOAT_EQ(card->AvatarWorldPosition.X, expected.X);
    EXPECT_FLOAT_EQ(card->AvatarWorldPosition.Y, expected.Y);
    EXPECT_NE(card->FollowScale.Get(), nullptr);
    // The Fight button is found by its selector as the dialogs name it.
    Modules::UI::ButtonSelector fight;
    fight.Screen = ScreenType::HudNew;
    fight.Role = Modules::UI::ButtonRole::Fight;
    EXPECT_TRUE(TutorialView->FindButton(fight).has_value());
    Modules::UI::UIController::CloseScreen(ScreenType::HudNew);
    // The window was closed here by the test. Without the reset TearDown would close it a second
    // time, and the pointer would refer to a window that is gone.
    Hud = nullptr;
    EXPECT_EQ(TutorialView->Attached(), nullptr);
    EXPECT_FALSE(TutorialView->LastCard().has_value());
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
