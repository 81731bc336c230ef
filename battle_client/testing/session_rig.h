#pragma once
// Several battle clients in one process, each in its own client context (hub, frame driver,
// payload pools) with the session's main context, all started through matchmaking: each gets the
// room description, as the console's room command gives it (a duel against a bot: the bot fight
// offline), and its room manager joins the room on the relay (the in-process service unless the
// options name one), the seats in seat order, so the first seat's client is the master; once the
// master loaded the battle scene for the room, each client builds its own battle scene container
// with the session's installer. Every message goes through the payload bytes and each receiver's
// gates. Each battle's client controller announces the client from its profile (the rig fills
// it for the seat); the rig stands in for the intro window, which closes once the master's battle
// start reached the client. Until the placement exists, the rig plays each seat: it raises its
// scripted squad and is ready when the round starts (co-op: ready when its pick turn comes). Given a content, each client's scene computes the battle's frames itself; without one
// the rig plays the sample rules and counts the fight frames without units (castles stay full,
// so rounds end by time).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/field_snapshot.h"
#include "battle/digest/state_digest.h"
#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/loop/testing/client_views.h"
#include "battle/units/unit_view.h"
#include "battle_client/testing/touch_script.h"
#include "battle_client/testing/room_message_recorder.h"
#include "battle_client/views/placement_views.h"

namespace Platform {
class ManualClock;
}
namespace Platform::Relay {
class RelayFaultPlan;
class RelayRoomClient;
}  // namespace Platform::Relay

namespace Platform::DI {
class DiContainer;
}
namespace Modules::UI {
class ScreenInstaller;
}

namespace ORV::Data {
class BattleSettings;
class Storage;
class Tweaks;
}  // namespace ORV::Data

namespace ORV::Battle::Payloads {
class PlayerBattleFinishData;
class SquadUpdateData;
struct SharedState;
}  // namespace ORV::Battle::Payloads

namespace ORV::Battle::Logic {
class StatisticManager;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers::Testing {

// One unit of a scripted squad, on a cell of its owner's half.
struct RigUnit {
    std::int32_t Card = 0;
    std::int32_t Level = 0;
    Logic::Coords Cell{0, 0};
    bool Stationary = false;
    // The unit's unique id; 0: one from the top of the seat's wide range, which the shop's draws
    // do not reach.
    std::int32_t UniqId = 0;
};

// One squad broadcast as a client took it: its sender, the round of the client's last own round
// start, whether the fight had begun, the sender's remaining summons and the units in order.
struct RigSquad {
    std::int32_t PlayerId = 0;
    std::int32_t Round = 0;
    bool InFight = false;
    std::int32_t Summons = 0;
    std::vector<RigUnit> Units{};
};

// A seat's squad broadcast of one round's units: each unit's own unique id or, when it names
// none, one from the top of the seat's wide range (by its team and order), which the shop's
// draws do not reach, so that the other clients' gates pass it.
std::shared_ptr<Payloads::SquadUpdateData> SquadUpdateOf(const std::vector<RigUnit>& units, std::int32_t owner,
                                                         Logic::Team team, std::int32_t order);

struct RigSeat {
    std::int32_t Id = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    // Never ready: its preparation ends by the timer.
    bool Idle = false;
    // The squad it raises at each of its round starts; a round past the list raises the last.
    std::vector<std::vector<RigUnit>> Rounds{};
    // A bot row of the content that plays the seat on the master (0: a client plays it). A bot
    // seat has no client of its own, except in a battle of bots only: a room needs one client, so
    // the first seat's client joins with its bot's deck and the master's bot plays its player.
    std::int32_t Bot = 0;
    // Played by touches through the real placement instead of raising squads (a seat with a
    // client, in a battle that simulates).
    std::shared_ptr<const TouchScript> Touches{};
    // The deck such a seat's shop draws from (card ids), level 0.
    std::vector<std::int32_t> TouchDeck{};
};

// What client 0 holds when the battle's finish reaches it.
struct RigFinish {
    const Payloads::PlayerBattleFinishData& Data;
    Logic::Teams& Teams;
    // Set when the options asked for statistics.
    const Logic::StatisticManager* Statistics = nullptr;
};

// A compiled content pack and the designer facts of the battle, as battle_sim loads them.
struct RigContent {
    ORV::Data::Storage* Storage = nullptr;
    const ORV::Data::BattleSettings* Settings = nullptr;
    const ORV::Data::Tweaks* Tweaks = nullptr;
    // Animation lengths of the cards' view templates; none: every animation lasts 0 s.
    Logic::UnitSkeleton Skeleton{};
    // The attack clip each card's template names, for the clients without views; none: the
    // default clip.
    Logic::UnitAttackAnimation AttackAnimation{};
};

// The relay the clients meet on. After each frame every client reads the room's order up to the
// last record stored by then and no further, so the same battle reads alike on every run.
struct RigRelay {
    // A new client, connected to nothing yet; none: the in-process service of the rig's own.
    std::function<std::unique_ptr<Platform::Relay::RelayRoomClient>()> NewClient{};
    std::string Region;
    std::string Room = "session";
    // The live fault knobs of the rig's own service's clients (a NewClient passes its own).
    const Platform::Relay::RelayFaultPlan* Faults = nullptr;
    // A hand-driven clock the clients of NewClient run on; the rig advances it with every frame.
    Platform::ManualClock* Clock = nullptr;
};

// Something else in the relay room that the rig steps with its clients after every frame.
class IRigPeer {
public:
    virtual ~IRigPeer() = default;
    virtual void Service() = 0;
    // The position in the room's order of the last record it stored (0: none).
    virtual std::uint64_t LastPublished() const = 0;
};

struct RigOptions {
    Logic::FightMode Mode = Logic::FightMode::Duel;
    std::vector<RigSeat> Seats{};
    std::int32_t Seed = 1;
    std::int32_t WinRounds = 2;
    // Without a content: seconds from the battle scene's start to a client's fallback when no
    // round of its own started by then (0: none).
    float FallbackTimer = 0.0F;
    // None: the sample rules, no simulation.
    RigContent Content{};
    RigRelay Relay{};
    // A look at a client's field at the start of each frame it simulates, before its digest.
    std::function<void(std::size_t client, std::int32_t round, std::int32_t frame, const Logic::FieldSnapshot& field)>
        Watch{};
    // The field dump of this frame is kept per client, in this round (below 0: in every round).
    std::int32_t DumpRound = -1;
    std::int32_t DumpFrame = -1;
    // Client 0 keeps the battle's statistics, as the local client does.
    bool Statistics = false;
    // Each client records the battle messages it sends and receives (RigClientResult::Messages).
    bool RecordMessages = false;
    // Clients a fault may silence (relay.kill, a long relay.freeze_ms), by index: the rig hands
    // over the room's order without waiting for them to read it, nor for their battle's finish.
    // They are still stepped, as a hung process keeps its state.
    std::vector<std::size_t> Silent{};
    // Run on client 0 when the battle's finish reaches it.
    std::function<void(const RigFinish&)> OnFinish{};
    // Each client's shared round state once its battle took each round start ("start 2" for
    // player 2's), each preparation's end ("prepared") and each round's end ("finished").
    std::function<void(std::size_t client, const std::string& moment, const Payloads::SharedState& state)>
        OnSharedState{};
    // The views of each client (with a content): what its loop plays and its units show, and one
    // frame of them per engine frame; absent, or an empty result: that client has none. Their
    // own context is never entered (the client's work runs in the client's), so cues raised on
    // the client's hub don't reach a sound controller of theirs.
    std::function<ORV::Battle::Testing::HeadlessViews(const ORV::Battle::Testing::HeadlessClientInfo&)> Views{};
    // The squad placement of each simulating client shows unit views made so (each client's tweens
    // on a player of its own, stepped with its frames); none: it shows none.
    std::shared_ptr<const Views::PlacementViewsSetup> PlacementViews{};
    // The battle's screen list (Views::Screens::LoadBattleScreens): every client's scene shows
    // the real screens, its client controller opening the intro window and the HUD. None: no
    // screens.
    std::shared_ptr<Modules::UI::ScreenInstaller> Screens{};
    // Run in the client's context once its battle scene is initialized.
    std::function<void(std::size_t client, Platform::DI::DiContainer& scene)> OnScene{};
};

// Why the master ended a round, as the client saw it: a castle fell, the loop aborted the round
// (no unit could fight on), or its time ran out.
enum class RigRoundEnd { Time, Castle, Abort };

// One round as a client computed it (with a content).
struct RigRound {
    std::int32_t Index = 0;
    // The digest at the start of each simulated frame, then one after the round's end; a round
    // played again keeps the digests of the second play.
    std::vector<std::uint64_t> Digests;
    // The last frame the master simulated (its round end names the frame count, one past it),
    // the round's winner and the castles after the round's end.
    std::int32_t LastFrame = 0;
    Logic::WinnerType Winner = Logic::WinnerType::Nobody;
    std::int32_t BlueCastle = 0;
    std::int32_t RedCastle = 0;
    RigRoundEnd End = RigRoundEnd::Time;
    // The field dump the options asked for, if the client simulated that frame.
    std::vector<Digest::DigestLine> Dump;
};

struct RigClientResult {
    std::vector<std::string> Commands;
    std::size_t Refused = 0;
    bool Finished = false;
    Logic::WinnerType Winner = Logic::WinnerType::Nobody;
    std::vector<Logic::WinnerType> History;
    std::int32_t RoundsStarted = 0;
    // Every squad update the client took: "player 2 round 0: 699999 700998".
    std::vector<std::string> Squads;
    // The same updates whole.
    std::vector<RigSquad> SquadUpdates;
    std::vector<RigRound> Rounds;
    // The seats bots played when the finish came, by player id in seat order.
    std::vector<std::int32_t> Bots;
    // With RecordMessages: every battle message the client sent and received, in order.
    std::vector<RoomMessage> Messages;
};

class SessionRig {
public:
    // Game seconds per real second at most, over a network relay.
    static constexpr double MaxSpeed = 60.0;
    static constexpr double MaxSpeedOnManualClock = 20.0;

    explicit SessionRig(RigOptions options);
    ~SessionRig();
    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    // Frames of 1/60 s on every client until each one got the battle's finish (a silent one
    // aside); false when
    // `maxSeconds` ran out first.
    bool Run(double maxSeconds);
    // The same until `until` holds after a frame (or every client finished); false when
    // `maxSeconds` ran out first.
    bool RunUntil(const std::function<bool()>& until, double maxSeconds);
    // The client's relay leaves the room, as a player who quits the battle: from then on the
    // client is no longer stepped and its finish is not waited for.
    void Leave(std::size_t client);
    bool HasLeft(std::size_t client) const;
    // The relay names the client master; its game controller has authority.
    bool IsRelayMaster(std::size_t client) const;
    bool HasAuthority(std::size_t client) const;
    std::vector<RigClientResult> Results() const;
    // A message that client `from` raises to the room's master outside of its battle (a
    // forged or replayed one), as its relay would send it.
    void RaiseToMaster(std::size_t from, std::uint8_t code, const std::any& content);
    // The same to every client of the room, the sender included.
    void RaiseToAll(std::size_t from, std::uint8_t code, const std::any& content);
    // The clients, one per seat that no bot plays (in a battle of bots only, one), in seat
    // order; the first is the master.
    std::size_t ClientCount() const { return _clients.size(); }
    // What the client's link to the master holds: the battle waits for the master, and the last
    // ping the master answered.
    bool WaitingForMaster(std::size_t client) const;
    std::int32_t LastAcceptedPingId(std::size_t client) const;
    // Hands over what the room holds and runs every client's hub dry, without a frame.
    void Deliver();
    // With a relay: the peer is stepped with the clients until it is removed or the rig goes.
    void AddPeer(IRigPeer& peer);
    void RemovePeer(IRigPeer& peer);
    // The relay user id of every seat's client: the seat id (its profile's) as decimal text.
    static std::string UserIdOf(std::int32_t seatId) { return std::to_string(seatId); }
    // Empty when every client digested as the master on every frame of `results`' rounds; else
    // the first round, frame and field apart ("round 0 frame 412: units.Units[3].Hp = 120 vs 118
    // on client 1"), found by playing the battle of `options` once more with a dump at that frame.
    static std::string Difference(const RigOptions& options, const std::vector<RigClientResult>& results);
    // Each client's digest of what its battle keeps: the context, the shared round state, the
    // players (with their readiness, pick and winner flags) and its game controller's round.
    std::vector<std::uint64_t> Digests() const;

private:
    class Client;
    // What the room holds reaches every client: the local room's tick, or the relay's order read
    // up to its last stored record.
    void Exchange();
    bool IsSilent(std::size_t client) const;
    RigOptions _options;
    struct Room;
    std::unique_ptr<Room> _room;
    std::vector<std::unique_ptr<Client>> _clients;
    std::vector<bool> _left;
};

}  // namespace ORV::Battle::Controllers::Testing
