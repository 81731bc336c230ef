/*
 * Relay events enter through OnEvent and leave through Forward, which hands them to the hub's
 * router; in between, Judge finds the table row for the event code and runs its checks in a fixed
 * order, and a failed check ends in Refuse. Two deques hold delayed events: _waiting keeps those
 * not judged yet, _routing those already taken, which go on without a second judgement. Hub
 * deliveries, the next OnEvent and Tick release them. The flags in _routedInto remember which hub
 * queues the gate has filled, and MustWait reads them to keep the order between a channel's
 * payload and bare queues.
 */
#include "battle_client/gate/message_gate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "core/battle_net/network_utils.h"
#include "core/events/queued_events.h"
#include "core/events/streams.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Battle::Controllers {

using Payloads::BattlePayload;
using Platform::Relay::EventData;

// Two half-open ranges count as the seat's. With group 3, an index i below MaxUniqIndex gives 300
// + i, and an index from MaxUniqIndex up to 99999 gives 300000 + i. An id such as 300000 itself
// lies in neither, because the wide range starts at MaxUniqIndex.
bool InSeatUniqRange(std::int32_t uniqId, std::int32_t team, std::int32_t order) {
    const std::int32_t group = Logic::Player::UniqIdGroup(static_cast<Logic::Team>(team), order);
    const std::int32_t low = group * 100;
    const std::int32_t wide = 100000 * group;
    return (uniqId >= low && uniqId < low + Logic::Player::MaxUniqIndex) ||
           (uniqId >= wide + Logic::Player::MaxUniqIndex && uniqId < wide + 100000);
}

namespace {

// Decides the type test in Judge: Bare wants no content at all, Int exactly a std::int32_t,
// Payload a non-null shared pointer to the row's own payload type.
enum class Content { Bare, Int, Payload };
enum class From { Anyone, Master };
// How Judge resolves the player an event names: Own must equal the sender's id, OwnOrMastersBot
// also lets the master name a bot, Existing takes a player the teams know, and Nobody skips the
// lookup.
enum class Names { Nobody, Own, OwnOrMastersBot, Existing };

// What Judge has established by the time a row's Battle check runs. Payload is null for Bare and
// Int rows, Named is null when the row's Naming is Nobody, and Sender is null when the actor
// matches no player. It only borrows, so it must not outlive the event.
struct Seen {
    const EventData& Event;
    BattlePayload* Payload;
    const Logic::Player* Named;
    const Logic::Player* Sender;
};

// The cast matches the exact type std::shared_ptr<T>, so a pointer to a base or derived payload
// gives null, as does an empty shared pointer. The raw pointer returned is still owned by the
// event's content.
template <class T>
BattlePayload* As(const std::any& content) {
    const auto* held = std::any_cast<std::shared_ptr<T>>(&content);
    return held != nullptr && *held ? held->get() : nullptr;
}

// The static_cast relies on the payload having come from As with the same T, so a table row must
// name one type in both its Payload and Player columns.
template <class T>
std::int32_t PlayerIdOf(const std::any&, BattlePayload* payload) {
    return static_cast<T*>(payload)->PlayerId;
}

// Dereferences without a null test; Judge's Content::Int case has to have accepted the content
// first.
std::int32_t IntOf(const std::any& content, BattlePayload*) { return *std::any_cast<std::int32_t>(&content); }
std::int32_t StartBattleId(const std::any&, BattlePayload* payload) {
    return static_cast<Payloads::PlayerStartBattleData*>(payload)->Id;
}

// A day: far past any round's timer.
constexpr float MaxTimerSeconds = 86400.0f;

std::string Outside(std::int32_t uniqId) { return "unique id " + std::to_string(uniqId) + " outside the seat's range"; }

}  // namespace

// The rules of the codes, and the battle's own checks they name.
struct GateRules {
    // One row of the table. Trailing columns a row leaves out stay null. Judge calls Payload
    // without a null test for Content::Payload rows, and Player for rows whose Naming isn't
    // Nobody, so such rows must fill them. Only Battle is optional, and it returns an empty string
    // for a pass.
    struct Rule {
        std::uint8_t Code = 0;
        Content Kind = Content::Bare;
        From Sender = From::Anyone;
        bool ToMaster = false;
        Names Naming = Names::Nobody;
        BattlePayload* (*Payload)(const std::any&) = nullptr;
        std::int32_t (*Player)(const std::any&, BattlePayload*) = nullptr;
        std::string (*Battle)(MessageGate&, const Seen&) = nullptr;
    };

    // The row names Nobody because the player does not exist in the teams yet; the identity is
    // proved here instead, by comparing the payload with the room's seat list and the sender's
    // relay user id.
    static std::string Ready(MessageGate& gate, const Seen& seen) {
        const auto& data = *static_cast<Payloads::PlayerReadyData*>(seen.Payload);
        const Logic::RoomPlayerInfo* seat = nullptr;
        for (const auto& info : gate._services.Context->RoomInfo.Players) {
            // Seats with a bot id are passed over, so a bot's seat can't be announced by this
            // event.
            if (info.UserId == data.PlayerId && info.BotId == 0) seat = &info;
        }
        if (seat == nullptr) return "player " + std::to_string(data.PlayerId) + " has no seat";
        // With no UserIdOf service, or an actor it knows nothing of, the id is empty and the
        // announcement is refused; two empty ids must not count as a match.
        const std::string user = gate._services.UserIdOf ? gate._services.UserIdOf(seen.Event.Sender) : std::string();
        if (user.empty() || data.PhotonUserId != user) return "relay user id is not the sender's";
        if (data.Team != seat->TeamId || data.CoopOrder != seat->Order) return "team or order is not the seat's";
        // Two sources are needed: _announced covers an announcement taken but not yet delivered,
        // and the teams cover a player who already exists.
        const bool twice = std::find(gate._announced.begin(), gate._announced.end(), data.PlayerId) != gate._announced.end();
        if (twice || gate._services.Teams->GetPlayer(data.PlayerId) != nullptr) {
            return "player " + std::to_string(data.PlayerId) + " announced twice";
        }
        return {};
    }
    // Named is set here because the row's Naming is Own, so the card is measured against the
    // sender's own seat.
    static std::string Sell(MessageGate&, const Seen& seen) {
        const auto& card = static_cast<Payloads::SellCardUnitData*>(seen.Payload)->ShopCard;
        if (!InSeatUniqRange(card.UniqId, static_cast<std::int32_t>(seen.Named->Team), seen.Named->CoopOrder)) {
            return Outside(card.UniqId);
        }
        return {};
    }
    // One foreign id refuses the whole update; an empty squad passes the loop.
    static std::string Squad(MessageGate&, const Seen& seen) {
        const auto& data = *static_cast<Payloads::SquadUpdateData*>(seen.Payload);
        if (data.Summons < 0) return "summons " + std::to_string(data.Summons) + " out of range";
        for (const auto& unit : data.Squad) {
            if (!InSeatUniqRange(unit.UniqId, static_cast<std::int32_t>(seen.Named->Team), seen.Named->CoopOrder)) {
                return Outside(unit.UniqId);
            }
        }
        return {};
    }
    // The master sends this, but the cards are measured against the seat of the player named in
    // the payload, not the master's.
    static std::string RoundStart(MessageGate&, const Seen& seen) {
        for (const auto& card : static_cast<Payloads::PlayerStartRoundData*>(seen.Payload)->ShopData.Cards) {
            if (!InSeatUniqRange(card.UniqId, static_cast<std::int32_t>(seen.Named->Team), seen.Named->CoopOrder)) {
                return Outside(card.UniqId);
            }
        }
        return {};
    }
    // A state the master hands a returning player replaces that player's copy: every state must
    // be a battle player's, once, holding only its seat's unique ids, in a round of the battle.
    static std::string Reset(MessageGate& gate, const Seen& seen) {
        const auto& state = static_cast<Payloads::ResetSharedStateData*>(seen.Payload)->State;
        const std::int32_t rounds = gate._services.Context->GeMaxRoundsCount();
        // Indexes count from zero: with 10 rounds, 0 to 9 pass and 10 is refused. A round count of
        // zero or less leaves the upper bound unchecked.
        if (state.RoundIndex < 0 || (rounds > 0 && state.RoundIndex >= rounds)) {
            return "round " + std::to_string(state.RoundIndex) + " out of range";
        }
        // Both ends are included, so 0 and 86400 pass, while -0.5, NaN and infinity fail.
        auto timer = [](float seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= MaxTimerSeconds; };
        if (!timer(state.PrepareTimer) || !timer(state.PrepareDuration)) return "timer out of range";
        std::vector<std::int32_t> listed;
        for (const auto& player : state.States) {
            const Logic::Player* named = gate._services.Teams->GetPlayer(player.PlayerId);
            if (named == nullptr) return "state of no player " + std::to_string(player.PlayerId);
            // The listed ids are kept in a plain vector and searched for each state. A player
            // missing from the list is no reason to refuse; only unknown and repeated ones are.
            if (std::find(listed.begin(), listed.end(), player.PlayerId) != listed.end()) {
                return "state of player " + std::to_string(player.PlayerId) + " twice";
            }
            listed.push_back(player.PlayerId);
            if (!timer(player.PickTimer) || !timer(player.CollapseTimer)) return "timer out of range";
            const auto team = static_cast<std::int32_t>(named->Team);
            for (const auto& unit : player.SquadInfo) {
                if (!InSeatUniqRange(unit.UniqId, team, named->CoopOrder)) return Outside(unit.UniqId);
            }
            for (const auto& card : player.ShopCards) {
                if (!InSeatUniqRange(card.UniqId, team, named->CoopOrder)) return Outside(card.UniqId);
            }
        }
        return {};
    }
    static std::string Ping(MessageGate& gate, const Seen& seen) {
        // The row names Nobody, so Judge has not required a seated sender, and the next line reads
        // through the pointer.
        if (seen.Sender == nullptr) return "sender without a seat";
        if (!gate._services.Teams->IsTeammate(seen.Sender->PlayerId)) return "not from the teammate";
        // Teammates share the half: a cell elsewhere, or none, marks nothing the receiver may act on.
        const auto& cell = static_cast<Payloads::PingData*>(seen.Payload)->Coords;
        // HasValue is tested first, so an empty cell is refused before its position is asked for.
        if (!cell.HasValue || !cell.IsInside(gate.Limits().Half())) return "ping cell outside the squad area";
        return {};
    }

    // Scans the table, which is built once on the first call, and returns null for a code without
    // a row; Judge then refuses the event as unknown.
    static const Rule* Find(std::uint8_t code) {
        using namespace Payloads;
        // The size must equal the number of rows. A larger one would append default rows with code
        // 0, and an event of code 0 without content would then find a rule.
        static const std::array<Rule, 21> rules = {{
            {1, Content::Payload, From::Anyone, true, Names::Own, As<BuyCardUnitData>, PlayerIdOf<BuyCardUnitData>},
            {2, Content::Payload, From::Anyone, true, Names::Own, As<SellCardUnitData>, PlayerIdOf<SellCardUnitData>, Sell},
            {3, Content::Int, From::Anyone, true, Names::Own, nullptr, IntOf},
            {4, Content::Int, From::Anyone, true, Names::Own, nullptr, IntOf},
            {5, Content::Int, From::Anyone, true, Names::Own, nullptr, IntOf},
            {6, Content::Payload, From::Anyone, true, Names::Own, As<MasterPingData>, PlayerIdOf<MasterPingData>},
            {101, Content::Payload, From::Master, false, Names::Existing, As<PlayerStartBattleData>, StartBattleId},
            {102, Content::Payload, From::Master, false, Names::Nobody, As<PlayerEndRoundData>},
            {103, Content::Payload, From::Master, false, Names::Nobody, As<PlayerBattleFinishData>},
            {105, Content::Payload, From::Master, false, Names::Nobody, As<ResetSharedStateData>, nullptr, Reset},
            {106, Content::Payload, From::Anyone, false, Names::Nobody, As<PingData>, nullptr, Ping},
            {107, Content::Payload, From::Master, false, Names::Nobody, As<PlayerPingAcceptData>},
            {151, Content::Bare, From::Master, false, Names::Nobody},
            {152, Content::Payload, From::Anyone, false, Names::Nobody, As<PlayerReadyData>, nullptr, Ready},
            {153, Content::Payload, From::Anyone, false, Names::OwnOrMastersBot, As<SquadUpdateData>,
             PlayerIdOf<SquadUpdateData>, Squad},
            {154, Content::Payload, From::Anyone, false, Names::OwnOrMastersBot, As<SendSmileData>,
             PlayerIdOf<SendSmileData>},
            {155, Content::Int, From::Anyone, false, Names::OwnOrMastersBot, nullptr, IntOf},
            {156, Content::Payload, From::Master, false, Names::Existing, As<PlayerPickedData>, PlayerIdOf<PlayerPickedData>},
            {157, Content::Payload, From::Master, false, Names::Existing, As<PlayerStartRoundData>,
             PlayerIdOf<PlayerStartRoundData>, RoundStart},
            {158, Content::Payload, From::Anyone, false, Names::Own, As<PlayerFocusChangedData>,
             PlayerIdOf<PlayerFocusChangedData>},
            {159, Content::Payload, From::Master, false, Names::Nobody, As<UpdateRoomInfoData>},
        }};
        for (const Rule& rule : rules) {
            if (rule.Code == code) return &rule;
        }
        return nullptr;
    }
};

// The subscriptions capture this, so the gate must stay at one address while they live; copying is
// deleted in the class.
MessageGate::MessageGate(GateServices services) : _services(std::move(services)) {
    using Modules::Streams::Core::Streams;
    _delivered.Add(Streams::Subscribe<std::shared_ptr<Payloads::PlayerReadyData>>(
        NetGlobalEvent::PlayerReady, [this](const std::shared_ptr<Payloads::PlayerReadyData>& data) {
            // Compares shared pointers, not contents: it drops exactly the announcement object
            // that Pass remembered.
            _onTheirWay.erase(std::remove(_onTheirWay.begin(), _onTheirWay.end(), data), _onTheirWay.end());
        }));
    // Every delivery may have drained the queue a routed event waits for; the hub takes an entry
    // off its queue before delivering it, and what is released now is only queued.
    _delivered.Add(Streams::NetMaster().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetMasterEnum().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetOpponent().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetOpponentEnum().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetPlayer().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetPlayerEnum().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetGlobal().Subscribe([this](const auto&) { ReleaseRouted(); }));
    _delivered.Add(Streams::NetGlobalEnum().Subscribe([this](const auto&) { ReleaseRouted(); }));
}

// Ends the subscriptions while the members their callbacks use still exist.
MessageGate::~MessageGate() { _delivered.Dispose(); }

// Matches by relay user id among the battle's human players. It gives null for an actor without an
// id, and for a joiner the battle's player list doesn't hold yet, which is why events wait for an
// announcement to be delivered.
const Logic::Player* MessageGate::SenderPlayer(int actor) const {
    if (!_services.UserIdOf || _services.Manager == nullptr) return nullptr;
    const std::string user = _services.UserIdOf(actor);
    if (user.empty()) return nullptr;
    for (const auto& player : _services.Manager->Players) {
        if (!player->IsBot && player->PhotonUserId == user) return player.get();
    }
    return nullptr;
}

// Recomputes the limits only when the round index has changed, so events judged in the same round
// share one copy. The returned reference shows new values after a refresh.
const Logic::PayloadLimits& MessageGate::Limits() {
    const std::int32_t round = _services.Context->Round.Index;
    if (round != _limitsRound) {
        _limits = _services.Context->Limits();
        _limitsRound = round;
    }
    return _limits;
}

// The first failing check gives the reason. The order matters: the content type is proved before
// Player or Check reads the content, and the named player is found before Battle uses it. Apart
// from refreshing the cached limits, state changes only at the end, when an announcement is taken.
std::optional<std::string> MessageGate::Judge(const EventData& event) {
    const GateRules::Rule* rule = GateRules::Find(event.Code);
    if (rule == nullptr) return "unknown code";
    BattlePayload* payload = nullptr;
    switch (rule->Kind) {
        case Content::Bare:
            if (event.CustomData.has_value()) return "payload of another type";
            break;
        case Content::Int:
            if (std::any_cast<std::int32_t>(&event.CustomData) == nullptr) return "payload of another type";
            break;
        case Content::Payload:
            payload = rule->Payload(event.CustomData);
            if (payload == nullptr) return "payload of another type";
            break;
    }
    // The master is asked for at the moment of judging, so an event that waited is measured
    // against the master of that later moment. Without the service nobody counts as master, and
    // rows for From::Master refuse.
    const bool fromMaster = _services.MasterActor && event.Sender == _services.MasterActor();
    if (rule->Sender == From::Master && !fromMaster) return "not from the master";
    if (rule->ToMaster && !(_services.IsMaster && _services.IsMaster())) return "addressed to the master";

    const Logic::Player* sender = SenderPlayer(event.Sender);
    const Logic::Player* named = nullptr;
    if (rule->Naming != Names::Nobody) {
        const std::int32_t id = rule->Player(event.CustomData, payload);
        if (rule->Naming == Names::Own) {
            if (sender == nullptr) return "sender without a seat";
            if (id != sender->PlayerId) return "names player " + std::to_string(id) + ", not the sender's";
            named = sender;
        } else {
            named = _services.Teams->GetPlayer(id);
            if (named == nullptr) return "no player " + std::to_string(id);
            // Passes for the sender's own player, or for a bot when the master sends. If the
            // sender has no seat, the first comparison can't match, so only a bot named by the
            // master remains.
            if (rule->Naming == Names::OwnOrMastersBot && named != sender && !(named->IsBot && fromMaster)) {
                return "names player " + std::to_string(id) + ", not the sender's";
            }
        }
    }
    // The payload's own check runs before the battle's, so Battle functions see only payloads that
    // passed it.
    if (payload != nullptr) {
        std::string reason = payload->Check(Limits());
        if (!reason.empty()) return reason;
    }
    if (rule->Battle != nullptr) {
        std::string reason = rule->Battle(*this, Seen{event, payload, named, sender});
        if (!reason.empty()) return reason;
    }
    // Recorded only after every check has passed, so a refused announcement does not block a later
    // correct one for the same player.
    if (event.Code == Payloads::PlayerReadyData::Code) {
        _announced.push_back(static_cast<Payloads::PlayerReadyData*>(payload)->PlayerId);
    }
    return std::nullopt;
}

// Not repeatable for announcements: taking one records its player, so admitting the same event
// again is refused as announced twice.
bool MessageGate::Admit(const EventData& event) {
    const auto reason = Judge(event);
    if (!reason) return true;
    Refuse(event, *reason);
    return false;
}

void MessageGate::Refuse(const EventData& event, const std::string& reason) {
    ++_refused;
    // The remainder has at most four digits, which keeps the unsigned 4 - frame.size() in the
    // padding from wrapping. Frame 7 prints as 0007 and frame 12345 as 2345.
    const std::string frame = std::to_string(Platform::Engine::Time::FrameCount() % 10000);
    std::string line = "#";
    line.append(Modules::Network::NetworkUtils::Tag).append("# [").append(4 - frame.size(), '0').append(frame);
    line += "] refused " + std::to_string(event.Code) + " from actor " + std::to_string(event.Sender) + ": " + reason;
    Platform::Log::Warning(line);
}

// Releases older events first, so that this one can't overtake what is now free to go.
void MessageGate::OnEvent(const EventData& event) {
    Release();
    // Announcements never wait: their own rules count those taken and not yet delivered.
    const bool announcement = event.Code == Payloads::PlayerReadyData::Code;
    if (!announcement && (!_onTheirWay.empty() || !_waiting.empty())) {
        // When the deque is full the newcomer is refused and the 512 already waiting keep their
        // places.
        if (_waiting.size() >= MaxWaiting) return Refuse(event, "too many events while an announcement is on its way");
        _waiting.push_back(event);
        return;
    }
    Pass(event);
}

MessageGate::Lane MessageGate::LaneOf(const EventData& event) {
    using Modules::Network::NetworkUtils;
    const std::uint8_t code = event.Code;
    // Returns the default lane with channel -1, which MustWait and Forward test before using it as
    // an index.
    if (code >= 200) return {};
    const int channel = NetworkUtils::IsNetMasterEvent(code)     ? 0
                        : NetworkUtils::IsNetOpponentEvent(code) ? 1
                        : NetworkUtils::IsNetPlayerEvent(code)   ? 2
                                                                 : 3;
    // Whether the event is bare is read from its content, not from the rule table.
    return {channel, !event.CustomData.has_value()};
}

namespace {

// The channel numbers must stay in step with those LaneOf hands out; anything outside 0 to 2 reads
// the global queues.
std::size_t Queued(int channel, bool bare) {
    using namespace Modules::Streams::Core;
    switch (channel) {
        case 0: return bare ? QueuedBareEvents<NetMasterEvent>() : QueuedPayloadEvents<NetMasterEvent>();
        case 1: return bare ? QueuedBareEvents<NetOpponentEvent>() : QueuedPayloadEvents<NetOpponentEvent>();
        case 2: return bare ? QueuedBareEvents<NetPlayerEvent>() : QueuedPayloadEvents<NetPlayerEvent>();
        default: return bare ? QueuedBareEvents<NetGlobalEvent>() : QueuedPayloadEvents<NetGlobalEvent>();
    }
}

}  // namespace

bool MessageGate::MustWait(const EventData& event) {
    const Lane lane = LaneOf(event);
    if (lane.Channel < 0) return false;
    // Forward sets slot 0 for a payload and 1 for a bare event; this reads the opposite one. After
    // a payload goes into channel 2, [2][0] is true, so a bare event for channel 2 finds it and
    // waits.
    bool& routed = _routedInto[lane.Channel][lane.Bare ? 0 : 1];
    // The flag is cleared lazily, once the other queue is seen empty. While it is false the
    // queue's length doesn't matter, so events the gate did not route there hold nothing back.
    if (routed && Queued(lane.Channel, !lane.Bare) == 0) routed = false;
    return routed;
}

// Judges now, even when the event can't be routed yet. Anything already in _routing makes this
// event wait too, whatever its channel, so taken events leave in the order they were taken.
void MessageGate::Pass(const EventData& event) {
    const bool waits = !_routing.empty() || MustWait(event);
    // Tested before Admit: an announcement refused for lack of room must not be recorded as
    // announced.
    if (waits && _waiting.size() + _routing.size() >= MaxWaiting) {
        return Refuse(event, "too many events while the hub serves the channel's other queue");
    }
    if (!Admit(event)) return;
    if (event.Code == Payloads::PlayerReadyData::Code) {
        // The dereference relies on Admit having proved the content type. The announcement is
        // remembered even if it goes to _routing next, because it is undelivered in both cases.
        _onTheirWay.push_back(*std::any_cast<std::shared_ptr<Payloads::PlayerReadyData>>(&event.CustomData));
    }
    if (waits) {
        _routing.push_back(event);
        return;
    }
    Forward(event);
}

void MessageGate::Forward(const EventData& event) {
    const Lane lane = LaneOf(event);
    // Marks the queue as filled, so the next event for the channel's other queue finds the flag in
    // MustWait.
    if (lane.Channel >= 0) _routedInto[lane.Channel][lane.Bare ? 1 : 0] = true;
    Modules::Network::NetworkUtils::RoutePhotonEvent(event);
}

void MessageGate::ReleaseRouted() {
    // Stops at the first event that must wait, even if later ones could go. Each Forward may
    // itself block the next: after a bare event goes out, a payload of the same channel stays
    // until the bare queue drains.
    while (!_routing.empty() && !MustWait(_routing.front())) {
        const EventData event = std::move(_routing.front());
        _routing.pop_front();
        Forward(event);
    }
}

// Events in _routing were taken earlier, so they go first. Pass routes, refuses or moves an event
// to _routing but doesn't put it back into _waiting, so the loop ends.
void MessageGate::Release() {
    ReleaseRouted();
    while (_onTheirWay.empty() && !_waiting.empty()) {
        const EventData event = std::move(_waiting.front());
        _waiting.pop_front();
        Pass(event);
    }
}

void MessageGate::Tick() {
    // With the hub's queues empty nothing routed is still on its way (a delivery that failed
    // before it reached this gate's subscriptions).
    if (Modules::Streams::Core::Streams::IsQueueEmpty()) {
        // Forgets every flag at once, so that ReleaseRouted finds nothing to wait for at its first
        // event.
        _routedInto = {};
        ReleaseRouted();
        // The queue is asked again because ReleaseRouted may just have put an announcement into
        // it. Clearing the list then would let waiting events be judged before that player exists.
        if (!_onTheirWay.empty() && Modules::Streams::Core::Streams::IsQueueEmpty()) _onTheirWay.clear();
    }
    // Runs whether or not the hub's queues are empty, so waiting events are judged even if no
    // further event arrives to trigger OnEvent.
    Release();
}

}  // namespace ORV::Battle::Controllers
