/*
 * Feeds relay events into a MessageGate built over a small hand-filled battle, and checks which
 * are refused and when the taken ones reach the hub's streams. The helper functions wrap payloads
 * in the std::any that an event carries, while GateBench supplies the battle, the teams and the
 * lookups by which the gate judges a sender. The first two tests stop at the verdict, before the
 * hub delivers anything; the later ones also drive the hub's queues or the gate's Tick to see when
 * waiting events are released. Where a test makes a ClientContext, it comes first, because
 * everything after it runs inside its scope.
 */
#include "battle_client/gate/message_gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player_factory.h"
#include "core/events/streams.h"
#include "platform/context/client_context.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

using namespace ORV::Battle::Payloads;
using Logic::Team;
using Modules::Streams::Core::Streams;

// A co-op room: players 1 and 2 Blue (orders 0 and 1), 3 Red order 0, and a bot in Red order 1
// (player 4). Actor n is player n; actor 1 is the relay's master; actor 9 has no seat. This
// client is player 1.
class GateBench {
public:
    // `master` is what the gate is told about this client, and `announced` lists the people whose
    // ready data has already arrived. Leaving player 3 out keeps its seat in the room but gives
    // the battle no such player yet, which is the state the announcement tests start from.
    GateBench(bool master, std::vector<std::int32_t> announced) {
        auto fill = ORV::Battle::Testing::SampleFill(Logic::FightMode::Coop, 1);
        // Each row is user id, team, order and bot id: {4, 1, 1, 900} is player 4 in team 1 at
        // order 1, and its non-zero bot id sets it apart from the three people.
        const std::vector<std::array<std::int32_t, 4>> seats = {{1, 0, 0, 0}, {2, 0, 1, 0}, {3, 1, 0, 0}, {4, 1, 1, 900}};
        for (const auto& [id, team, order, bot] : seats) {
            Logic::RoomPlayerInfo info;
            info.UserId = id;
            info.TeamId = team;
            info.Order = order;
            info.BotId = bot;
            fill.RoomInfo.Players.push_back(info);
        }
        EXPECT_EQ(context.Fill(fill), "");
        // The team and order must repeat the seat table above. The two conditions do so for ids 1,
        // 2 and 3 only: 2 gets order 1 and 3 gets team 1, while an id of 4 would wrongly come out
        // as team 0, order 0.
        for (std::int32_t id : announced) teams.AddPlayer(Announcement(id, "u" + std::to_string(id), id == 3 ? 1 : 0,
                                                                      id == 2 ? 1 : 0));
        teams.Init(false);
        // The flag is captured by value, so a bench keeps one role for its whole life. It is
        // separate from the master's actor number, which stays 1 in every bench: with `master`
        // false, events from actor 1 still count as the master's.
        services.IsMaster = [master] { return master; };
    }
    ~GateBench() { teams.Dispose(); }

    static PlayerReadyData Announcement(std::int32_t id, std::string user, std::int32_t team, std::int32_t order) {
        PlayerReadyData data;
        data.PlayerId = id;
        data.PhotonUserId = std::move(user);
        data.Team = team;
        data.CoopOrder = order;
        return data;
    }

    // The order of these members matters: the context is built on the clock, the teams on the
    // manager, context and factory, and the services on pointers to the context, teams and
    // manager. Members are built in the order declared and destroyed in reverse, so moving one
    // above what it uses would hand out an unbuilt object.
    ORV::Battle::Testing::ManualBattleClock clock;
    // Four smiles in the battle settings.
    static Logic::BattleRules Rules() {
        auto rules = ORV::Battle::Testing::SampleRules();
        rules.SmileCount = 4;
        return rules;
    }
    Logic::BattleContext context{Rules(), clock};
    Logic::BattleManager manager;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    // The callback makes ready data out of a room seat and marks it as a bot's. Player 4, which no
    // test lists in `announced`, has its data made here rather than by Announcement.
    Logic::Teams teams{manager, context, factory,
                       [](const Logic::RoomPlayerInfo& seat, std::int32_t, std::int32_t) {
                           PlayerReadyData data;
                           data.PlayerId = seat.UserId;
                           data.Team = seat.TeamId;
                           data.CoopOrder = seat.Order;
                           data.IsBot = true;
                           return data;
                       },
                       {},
                       1};
    // The last function gives an actor's relay user id, "u2" for actor 2, in the same form the
    // constructor announces. Actors outside 1 to 4 get an empty id, which is how actor 9 ends up
    // as a sender without a seat.
    GateServices services{&context, &teams, &manager, [] { return 1; }, {}, [](int actor) {
                              return actor >= 1 && actor <= 4 ? "u" + std::to_string(actor) : std::string();
                          }};
};

// The std::any holds exactly std::shared_ptr<T>. A std::any_cast matches the stored type and
// nothing convertible to it, so a payload passed as a pointer to a base type, or as a plain value,
// would be read as a payload of another type.
template <class T>
std::any Held(std::shared_ptr<T> payload) {
    return payload;
}
std::any Buy(std::int32_t player, std::int32_t card) { return Held(BuyCardUnitData::Create(player, card)); }
// Unique ids belong to seats. The ids the tests use as a seat's own are 400 for player 1, 300 for
// player 2, 600 for player 3 and 500 for player 4, so selling 400 as player 2 is refused for its
// id although the card itself is known.
std::any Sell(std::int32_t player, std::int32_t uniq, std::int32_t card, std::int32_t level = 0) {
    return Held(SellCardUnitData::Create(player, ShopCard(uniq, card, level)));
}
// The defaults make a squad that passes, so a test changes just the argument it is about. Row 1 is
// taken for Blue player 2 and for Red player 4 alike, while row 6 is off the half. The player is
// written both as the unit's owner and as the payload's player.
std::any Squad(std::int32_t player, std::int32_t uniq, std::int32_t row = 1, std::int32_t summons = 1,
            std::int32_t card = 10) {
    SquadUnitInfo unit;
    unit.UniqId = uniq;
    unit.CardUnitId = card;
    unit.OwnerId = player;
    unit.Coords = Logic::Coords(row, 1);
    return Held(SquadUpdateData::Create(player, summons, {unit}));
}
std::any StartRound(std::int32_t player, std::int32_t uniq, std::int32_t card = 10) {
    return Held(PlayerStartRoundData::Create(player, 0, true, ShopData{{ShopCard(uniq, card, 0)}}));
}
std::any StartBattle(std::int32_t player, std::int32_t card = 10) {
    auto data = std::make_shared<PlayerStartBattleData>();
    data->Id = player;
    data->CardIds = {card};
    return Held(data);
}
// Builds a state of player 1 alone with one unit of its own id range. `change` runs last, on the
// finished state, so a row can spoil a single field and leave the rest acceptable.
std::any Reset(std::int32_t row, const std::function<void(SharedState&)>& change = {}) {
    SharedState state;
    state.States.emplace_back();
    state.States.back().PlayerId = 1;
    SquadUnitInfo unit;
    unit.UniqId = 400;
    unit.CardUnitId = 10;
    unit.Coords = Logic::Coords(row, 0);
    state.States.back().SquadInfo.push_back(unit);
    // An empty std::function throws when called, so the default argument has to be tested for
    // first.
    if (change) change(state);
    return Held(ResetSharedStateData::Create(state));
}
// An announcement must agree with the relay about who sent it: user "u3" fits actor 3, but the
// same data sent by actor 2, whose id is "u2", is refused. Team and order are compared with the
// room seat, which exists before the player does.
std::any Ready(std::int32_t player, std::string user, std::int32_t team, std::int32_t order, std::int32_t card = 10) {
    auto data = std::make_shared<PlayerReadyData>(GateBench::Announcement(player, std::move(user), team, order));
    data->CardInfos.push_back({card, 0});
    return Held(data);
}
// The parameter type fixes what the std::any holds, std::int32_t, whatever integer expression the
// caller writes.
std::any Int(std::int32_t value) { return value; }

// One event and the verdict expected for it. Content left as {} is an empty std::any, the form of
// an event that carries no payload.
struct Row {
    std::string name;
    std::uint8_t code;
    int actor;
    std::any content;
    // Empty: taken.
    std::string refused{};
    // Whether this client is the master. Only the rows for events addressed to the master turn it
    // off, to show that a payload good in itself is still refused here.
    bool master = true;
    // The people already in the battle. Rows about a first announcement shorten it to {1, 2}; with
    // the default list the same message from player 3 is a second announcement.
    std::vector<std::int32_t> announced{1, 2, 3};
};

TEST(MessageGate, EveryCodeTakesItsSendersAndRefusesTheRest) {
    // Refused rows mostly differ from a taken row of the same code in one respect, so the reason
    // expected is the one under test. Where two could apply, the row fixes which comes first: a
    // buy for player 2 sent by actor 9 is refused for the missing seat, not for the player it
    // names. Bounds are tried on both sides where the limit is exact: with four smiles, index 3 is
    // taken while 4 and -1 are refused. A new code needs at least one taken row and one for each
    // reason to refuse it.
    const std::vector<Row> rows = {
        {"buy from its player", 1, 2, Buy(2, 10)},
        {"buy on a client that is not the master", 1, 2, Buy(2, 10), "addressed to the master", false},
        {"buy for another player", 1, 2, Buy(3, 10), "names player 3, not the sender's"},
        {"buy of a card not in the content", 1, 2, Buy(2, 500), "card 500 at level 0 is not in the content"},
        {"buy from an actor without a seat", 1, 9, Buy(2, 10), "sender without a seat"},
        {"sale from its player", 2, 2, Sell(2, 300, 10)},
        {"sale of another seat's unique id", 2, 2, Sell(2, 400, 10), "unique id 400 outside the seat's range"},
        {"sale for another player", 2, 3, Sell(2, 300, 10), "names player 2, not the sender's"},
        {"sale of a level out of range", 2, 2, Sell(2, 300, 10, 9), "card 10 at level 9 is not in the content"},
        {"fight not ready of its player", 3, 2, Int(2)},
        {"fight not ready for another player", 3, 2, Int(3), "names player 3, not the sender's"},
        {"fight not ready with a payload", 3, 2, Buy(2, 10), "payload of another type"},
        {"escape of its own player", 4, 3, Int(3)},
        {"escape naming another player", 4, 3, Int(1), "names player 1, not the sender's"},
        {"ready for battle of its player", 5, 2, Int(2)},
        {"ready for battle to a client not the master", 5, 2, Int(2), "addressed to the master", false},
        {"master ping of its player", 6, 2, Held(MasterPingData::Create(2, 1))},
        {"master ping for another player", 6, 2, Held(MasterPingData::Create(3, 1)), "names player 3, not the sender's"},
        {"battle start from the master", 101, 1, StartBattle(2)},
        {"battle start from a player", 101, 2, StartBattle(2), "not from the master"},
        {"battle start of an unknown player", 101, 1, StartBattle(7), "no player 7"},
        {"battle start with a card not in the content", 101, 1, StartBattle(2, 500),
         "card 500 at level 0 is not in the content"},
        {"round end from the master", 102, 1, Held(PlayerEndRoundData::Create(true, false, {}, {}, 100))},
        {"round end past the fight is taken at its last frame", 102, 1,
         Held(PlayerEndRoundData::Create(true, false, {}, {}, 1 << 30))},
        {"round end from a player", 102, 3, Held(PlayerEndRoundData::Create(true, false, {}, {}, 100)),
         "not from the master"},
        {"battle end from the master", 103, 1, Held(PlayerBattleFinishData::Create({}, true, "n", Logic::WinnerType::Blue))},
        {"battle end from a player", 103, 2, Held(PlayerBattleFinishData::Create({}, true, "n", Logic::WinnerType::Blue)),
         "not from the master"},
        {"a code nobody sends", 104, 1, {}, "unknown code"},
        {"state reset from the master", 105, 1, Reset(1)},
        {"state reset from a player", 105, 2, Reset(1), "not from the master"},
        {"state reset with a unit off the half", 105, 1, Reset(6), "squad unit 400 off the half"},
        {"state reset of a player not in the battle", 105, 1,
         Reset(1, [](SharedState& s) { s.States.back().PlayerId = 7; }), "state of no player 7"},
        {"state reset naming a player twice", 105, 1, Reset(1, [](SharedState& s) { s.States.push_back(s.States[0]); }),
         "state of player 1 twice"},
        {"state reset with another seat's unique id", 105, 1,
         Reset(1, [](SharedState& s) { s.States.back().ShopCards = {ShopCard(300, 10, 0)}; }),
         "unique id 300 outside the seat's range"},
        {"state reset of a round past the battle's", 105, 1, Reset(1, [](SharedState& s) { s.RoundIndex = 9; }),
         "round 9 out of range"},
        {"state reset with a negative timer", 105, 1, Reset(1, [](SharedState& s) { s.States.back().PickTimer = -1; }),
         "timer out of range"},
        {"state reset with a timer that is not a number", 105, 1,
         Reset(1, [](SharedState& s) { s.PrepareTimer = std::numeric_limits<float>::quiet_NaN(); }), "timer out of range"},
        {"ping from the teammate", 106, 2, Held(PingData::Create(Logic::Coords(1, 1)))},
        {"ping from an opponent", 106, 3, Held(PingData::Create(Logic::Coords(1, 1))), "not from the teammate"},
        {"ping off the field", 106, 2, Held(PingData::Create(Logic::Coords(20, 1))), "ping cell off the field"},
        {"ping of a cell on the opponents' half", 106, 2, Held(PingData::Create(Logic::Coords(5, 1))),
         "ping cell outside the squad area"},
        {"ping of no cell", 106, 2, Held(PingData::Create(Logic::Coords())), "ping cell outside the squad area"},
        {"ping from an actor without a seat", 106, 9, Held(PingData::Create(Logic::Coords(1, 1))), "sender without a seat"},
        {"ping answer from the master", 107, 1, Held(PlayerPingAcceptData::Create(1))},
        {"ping answer from a player", 107, 2, Held(PlayerPingAcceptData::Create(1)), "not from the master"},
        {"preparation end from the master", 151, 1, {}},
        {"preparation end from a player", 151, 2, {}, "not from the master"},
        {"preparation end with a payload", 151, 1, Int(1), "payload of another type"},
        {"ready of a seat not announced yet", 152, 3, Ready(3, "u3", 1, 0), "", true, {1, 2}},
        {"ready announced twice", 152, 3, Ready(3, "u3", 1, 0), "player 3 announced twice"},
        {"ready with another relay user id", 152, 2, Ready(3, "u3", 1, 0), "relay user id is not the sender's", true,
         {1, 2}},
        {"ready in another team", 152, 3, Ready(3, "u3", 0, 0), "team or order is not the seat's", true, {1, 2}},
        {"ready of a player without a seat", 152, 3, Ready(8, "u3", 1, 0), "player 8 has no seat", true, {1, 2}},
        {"ready with a card not in the content", 152, 3, Ready(3, "u3", 1, 0, 500),
         "card 500 at level 0 is not in the content", true, {1, 2}},
        {"squad of its player", 153, 2, Squad(2, 300)},
        {"squad of a bot from the master", 153, 1, Squad(4, 500)},
        {"squad of a bot from a player", 153, 2, Squad(4, 500), "names player 4, not the sender's"},
        {"squad of another player", 153, 2, Squad(3, 600), "names player 3, not the sender's"},
        {"squad off the half", 153, 2, Squad(2, 300, 6), "squad unit 300 off the half"},
        {"squad with another seat's unique id", 153, 2, Squad(2, 450), "unique id 450 outside the seat's range"},
        {"squad with a card not in the content", 153, 2, Squad(2, 300, 1, 1, 500),
         "card 500 at level 0 is not in the content"},
        {"squad with negative summons", 153, 2, Squad(2, 300, 1, -1), "summons -1 out of range"},
        {"smile of its player", 154, 2, Held(SendSmileData::Create(2, 1))},
        {"smile of the last index of the list", 154, 2, Held(SendSmileData::Create(2, 3))},
        {"smile past the list", 154, 2, Held(SendSmileData::Create(2, 4)), "smile 4 outside the list of 4"},
        {"smile of a negative index", 154, 2, Held(SendSmileData::Create(2, -1)), "smile -1 outside the list of 4"},
        {"smile for another player", 154, 2, Held(SendSmileData::Create(1, 1)), "names player 1, not the sender's"},
        {"fight ready of its player", 155, 2, Int(2)},
        {"fight ready of a bot from the master", 155, 1, Int(4)},
        {"fight ready for another player", 155, 3, Int(2), "names player 2, not the sender's"},
        {"fight ready of an unknown player", 155, 1, Int(7), "no player 7"},
        {"pick from the master", 156, 1, Held(PlayerPickedData::Create(3, true))},
        {"pick from a player", 156, 2, Held(PlayerPickedData::Create(3, true)), "not from the master"},
        {"pick of an unknown player", 156, 1, Held(PlayerPickedData::Create(7, true)), "no player 7"},
        {"round start from the master", 157, 1, StartRound(3, 600)},
        {"round start from a player", 157, 3, StartRound(3, 600), "not from the master"},
        {"round start with another seat's unique id", 157, 1, StartRound(3, 400), "unique id 400 outside the seat's range"},
        {"round start with a card not in the content", 157, 1, StartRound(3, 600, 500),
         "card 500 at level 0 is not in the content"},
        {"focus of its player", 158, 2, Held(PlayerFocusChangedData::Create(2, false))},
        {"focus for another player", 158, 2, Held(PlayerFocusChangedData::Create(1, false)),
         "names player 1, not the sender's"},
        {"room update from the master", 159, 1, Held(UpdateRoomInfoData::Create({}))},
        {"room update from a player", 159, 2, Held(UpdateRoomInfoData::Create({})), "not from the master"},
        {"a code of the unused range", 50, 2, {}, "unknown code"},
        {"another code of the unused range", 99, 1, {}, "unknown code"},
        {"a code past the battle's", 200, 1, {}, "unknown code"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh context for each row keeps queued events and log lines of one row from being
        // counted in the next. It is declared before the bench and the gate, so it is destroyed
        // after them.
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        GateBench bench(row.master, row.announced);
        MessageGate gate(bench.services);
        // Drops what building the bench and the gate may have logged, so that the lines read below
        // come from this one event.
        log.Clear();
        gate.OnEvent({row.code, row.content, row.actor});
        std::vector<std::string> refusals;
        for (const auto& line : log.Texts(Platform::LogLevel::Warning)) {
            // Only the gate's refusals are compared; another warning logged along the way does not
            // fail the row.
            if (line.find("refused") != std::string::npos) refusals.push_back(line);
        }
        // A taken event is queued in the hub and not yet delivered, as nothing here runs the
        // queue. A non-empty queue is therefore the proof that it was routed, and not just left
        // without a refusal.
        if (row.refused.empty()) {
            EXPECT_TRUE(refusals.empty());
            EXPECT_EQ(gate.Refused(), 0u);
            EXPECT_FALSE(Streams::IsQueueEmpty());
        } else {
            // Comparing the whole list also checks that a refusal is logged once and with one
            // reason. The four digits are the frame number, 0 in a fresh context. A buy by actor 2
            // for player 3 reads "#photon# [0000] refused 1 from actor 2: names player 3, not the
            // sender's".
            EXPECT_EQ(refusals, (std::vector<std::string>{"#photon# [0000] refused " + std::to_string(row.code) +
                                                          " from actor " + std::to_string(row.actor) + ": " +
                                                          row.refused}));
            EXPECT_EQ(gate.Refused(), 1u);
            // Nothing reached the hub: no client's state can change.
            EXPECT_TRUE(Streams::IsQueueEmpty());
        }
    }
}

// Nothing is delivered between the two calls, so the teams still lack player 3 at the second one.
// The teams alone could not tell the repeat from a first announcement; the gate has to remember
// the seat it has just admitted.
TEST(MessageGate, TwoAnnouncementsOfOneSeatInOneHandOverTakeOnlyTheFirst) {
    GateBench bench(true, {1, 2});
    MessageGate gate(bench.services);
    EXPECT_TRUE(gate.Admit({152, Ready(3, "u3", 1, 0), 3}));
    EXPECT_FALSE(gate.Admit({152, Ready(3, "u3", 1, 0), 3}));
    EXPECT_EQ(gate.Refused(), 1u);
}

// A player exists once the hub has delivered its announcement, a pass after the gate took it:
// what comes meanwhile (here the master's battle start for that player and the player's own
// ready, read in one go with the announcement) waits and is judged after the delivery.
TEST(MessageGate, EventsAfterAnAnnouncementOnItsWayWaitForItsDelivery) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::LogCapture log;
    GateBench bench(false, {1, 2});
    MessageGate gate(bench.services);
    // The game controller's part: the delivered announcement seats its player.
    std::vector<int> delivered;
    auto seat = Streams::Subscribe<std::shared_ptr<PlayerReadyData>>(
        NetGlobalEvent::PlayerReady, [&](const std::shared_ptr<PlayerReadyData>& data) { bench.teams.AddPlayer(*data); });
    // Both channels write into one list, so the list shows the order of delivery across them as
    // well as within each.
    auto globals = Streams::NetGlobal().Subscribe([&](const auto& p) { delivered.push_back(static_cast<int>(p->Type)); });
    auto players = Streams::NetPlayer().Subscribe([&](const auto& p) { delivered.push_back(static_cast<int>(p->Type)); });

    gate.OnEvent({152, Ready(3, "u3", 1, 0), 3});
    gate.OnEvent({101, StartBattle(3), 1});
    gate.OnEvent({155, Int(3), 3});
    // Player 7 is in no seat, yet this is not refused on arrival: it waits behind the announcement
    // like the others and gets its verdict only when it is released.
    gate.OnEvent({156, Held(PlayerPickedData::Create(7, true)), 1});
    EXPECT_EQ(gate.Waiting(), 3u);
    // A frame of the gate alone must release nothing, because the announcement is still in the
    // hub's queue and player 3 does not exist yet.
    gate.Tick();
    EXPECT_EQ(gate.Waiting(), 3u);  // still on its way
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    EXPECT_EQ(delivered, (std::vector<int>{152}));
    // Player 3 is seated by now, so this frame judges the three waiting events: 101 and 155 name a
    // known player and are routed, 156 is refused.
    gate.Tick();
    EXPECT_EQ(gate.Waiting(), 0u);
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    // 101 was read before 155 but arrives after it. They travel on different channels, the
    // player's and the global one, and order is kept only within a channel.
    EXPECT_EQ(delivered, (std::vector<int>{152, 155, 101}));
    std::vector<std::string> refusals;
    for (const auto& line : log.Texts(Platform::LogLevel::Warning)) {
        if (line.find("refused") != std::string::npos) refusals.push_back(line);
    }
    EXPECT_EQ(refusals, (std::vector<std::string>{"#photon# [0000] refused 156 from actor 1: no player 7"}));
    EXPECT_EQ(gate.Refused(), 1u);
    // The handlers hold references to `delivered` and the bench, so the subscriptions end before
    // those locals do.
    seat.Dispose();
    globals.Dispose();
    players.Dispose();
}

// The hub serves a channel's payload queue and its bare queue one entry each per pass, so what a
// seat reads at once must not reach its battle in another order than the relay's: an event for
// one queue waits while events routed before it are still in the other; a run in one queue and
// other channels' events go at once.
TEST(MessageGate, EventsReadAtOnceReachTheBattleInTheRelaysOrderWithinEachChannel) {
    // `read` is the order in which the gate gets the codes, `globals` and `players` are the codes
    // expected on each channel, and `passes` is how many calls of ProcessQueue empty the hub.
    struct Order {
        std::string name;
        std::vector<std::uint8_t> read;
        std::vector<int> globals;
        std::vector<int> players;
        int passes;
    };
    // Code 151 goes to the global channel's bare queue, 153, 154 and 155 to its payload queue, 101
    // and 102 to the player channel. Within a pass the payload entry comes before the bare one.
    // For {153, 151, 155, 151}, the first pass delivers 153, which releases 151 in time for the
    // same pass, and 151 releases 155; the second pass does the same with 155 and 151, so two
    // passes are enough. For {151, 153, 155}, 153 is released after the payload turn of the first
    // pass, and that makes three.
    const std::vector<Order> orders = {
        {"squads then the preparation's end", {153, 155, 153, 155, 151}, {153, 155, 153, 155, 151}, {}, 4},
        {"the preparation's end then squads", {151, 153, 155}, {151, 153, 155}, {}, 3},
        {"bare between payloads", {153, 151, 155, 151}, {153, 151, 155, 151}, {}, 2},
        {"a run of payloads", {153, 155, 154}, {153, 155, 154}, {}, 3},
        {"a run of bare events", {151, 151}, {151, 151}, {}, 2},
        {"several channels interleaved", {153, 101, 151, 102, 155}, {153, 151, 155}, {101, 102}, 2},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        Platform::LogCapture log;
        GateBench bench(false, {1, 2, 3});
        MessageGate gate(bench.services);
        std::vector<int> globals;
        std::vector<int> players;
        // The payload and the bare subscription fill the same list. With separate lists, a swap
        // between the two queues, the very thing under test, would go unseen.
        auto payloads = Streams::NetGlobal().Subscribe([&](const auto& p) { globals.push_back(static_cast<int>(p->Type)); });
        auto bare = Streams::NetGlobalEnum().Subscribe([&](NetGlobalEvent e) { globals.push_back(static_cast<int>(e)); });
        auto toPlayers = Streams::NetPlayer().Subscribe([&](const auto& p) { players.push_back(static_cast<int>(p->Type)); });
        for (const std::uint8_t code : order.read) {
            switch (code) {
                // Each code is sent with a sender and content the gate takes, so the later check
                // for no refusals holds and a missing code can only mean an ordering problem.
                case 151: gate.OnEvent({151, {}, 1}); break;
                case 153: gate.OnEvent({153, Squad(2, 300), 2}); break;
                case 154: gate.OnEvent({154, Held(SendSmileData::Create(2, 1)), 2}); break;
                case 155: gate.OnEvent({155, Int(2), 2}); break;
                case 101: gate.OnEvent({101, StartBattle(3), 1}); break;
                case 102: gate.OnEvent({102, Held(PlayerEndRoundData::Create(true, false, {}, {}, 100)), 1}); break;
                // FAIL ends the test at once, so a code added to the table without an event here
                // cannot pass as one that was sent.
                default: FAIL() << int(code);
            }
        }
        // Released as the hub delivers, without waiting for the gate's frame.
        int passes = 0;
        // The limit of 100 turns a hub that never empties into a failed count of passes instead of
        // a test that hangs.
        while (!Streams::IsQueueEmpty() && passes < 100) {
            Streams::ProcessQueue();
            ++passes;
        }
        EXPECT_EQ(gate.Waiting(), 0u);
        EXPECT_EQ(gate.Refused(), 0u);
        EXPECT_EQ(globals, order.globals);
        EXPECT_EQ(players, order.players);
        EXPECT_EQ(passes, order.passes);
        payloads.Dispose();
        bare.Dispose();
        toPlayers.Dispose();
    }
}

// A routed event whose queue never drained before the gate's frame (the hub's queues ran dry
// without this gate seeing the delivery) waits no longer than the hub holds anything.
TEST(MessageGate, AnEventWaitingForTheOtherQueueGoesWhenTheHubIsEmpty) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    GateBench bench(false, {1, 2, 3});
    MessageGate gate(bench.services);
    gate.OnEvent({153, Squad(2, 300), 2});
    gate.OnEvent({151, {}, 1});
    EXPECT_EQ(gate.Waiting(), 1u);
    // Empties the queues without delivering the squad, so the delivery that would have released
    // 151 will not come.
    Streams::ResetForTests();
    // With the hub empty there is nothing left that 151 could overtake, so this frame routes it,
    // and the queue checked below holds it.
    gate.Tick();
    EXPECT_EQ(gate.Waiting(), 0u);
    EXPECT_FALSE(Streams::IsQueueEmpty());
}

// Nobody subscribes to the announcement here, so player 3 is never seated. The wait must still
// end, which shows that it is tied to the hub's queues and not to the player's arrival.
TEST(MessageGate, WaitingIsBoundedAndEndsWhenTheHubHasNothingLeft) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::LogCapture log;
    GateBench bench(false, {1, 2});
    MessageGate gate(bench.services);
    gate.OnEvent({152, Ready(3, "u3", 1, 0), 3});
    // The loop runs MaxWaiting + 1 times on purpose: the first MaxWaiting smiles fill the waiting
    // list and the last one is refused, so the list does not grow and nothing held is pushed out.
    for (std::size_t i = 0; i <= MessageGate::MaxWaiting; ++i) gate.OnEvent({154, Held(SendSmileData::Create(2, 1)), 2});
    EXPECT_EQ(gate.Waiting(), MessageGate::MaxWaiting);
    EXPECT_EQ(gate.Refused(), 1u);
    // An announcement whose delivery this gate never saw (the queues ran dry without it) holds
    // nothing for longer than the hub holds it.
    while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    // One frame is enough for the whole list: the smiles all go to one queue, so none has to wait
    // for another.
    gate.Tick();
    EXPECT_EQ(gate.Waiting(), 0u);
}

}  // namespace
}  // namespace ORV::Battle::Controllers
