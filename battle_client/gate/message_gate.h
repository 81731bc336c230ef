#pragma once
// Every room event a battle client receives passes here before the hub gets it. A table of
// rules per event code says what the event may carry, who may send it and whom it may name;
// an event is taken only when its code is a battle event, its content has the code's type, its
// sender may send it (the relay's master for what only the master sends; codes to the master
// only on the master), the player it names is the sender's own (or a bot seat when the master
// sends), its payload passes its own check, and the battle's rules hold (the player exists,
// unique ids lie in the seat's range, one ready announcement per seat from its own relay user,
// cell pings only between teammates and inside the squad area). A refusal writes one warning
// "#photon# [frame] refused {code} from actor {actor}: {reason}", is counted, and changes
// nothing else. A player exists for the battle only once the hub has delivered its announcement,
// which comes a pass after the gate took it; so an event other than an announcement that comes
// while one the gate took is still on its way waits, in order, and is judged once it has been
// delivered (a joiner may read its own announcement and the master's battle start, sent in
// answer to it, in one read). The hub keeps a channel's payload and bare events in two queues
// and serves one of each per pass, so an event taken for one queue while events routed before
// it still wait in the channel's other queue waits here, with everything after it, until that
// queue has drained (the master's squads and the preparation's end read at once must reach the
// battle in the order sent). Main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/payload_limits.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/relay/event_data.h"

namespace ORV::Battle::Payloads {
class PlayerReadyData;
}

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class Player;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Controllers {

struct GateServices {
    const Logic::BattleContext* Context = nullptr;
    const Logic::Teams* Teams = nullptr;
    // The battle's players, whose relay user ids the senders are matched with.
    const Logic::BattleManager* Manager = nullptr;
    // The relay's master actor at the moment an event is handed over.
    std::function<int()> MasterActor{};
    // This client is the relay's master.
    std::function<bool()> IsMaster{};
    // The relay user id of an actor; empty for an actor not in the room.
    std::function<std::string(int actor)> UserIdOf{};
};

class MessageGate final : public Platform::Relay::IOnEventCallback, public Platform::Engine::ITickable {
public:
    static constexpr std::size_t MaxWaiting = 512;

    explicit MessageGate(GateServices services);
    ~MessageGate() override;
    MessageGate(const MessageGate&) = delete;
    MessageGate& operator=(const MessageGate&) = delete;

    // True when the event may reach the hub; a refusal is logged and counted.
    bool Admit(const Platform::Relay::EventData& event);
    // Admit, then route to the hub; or wait while an announcement taken is on its way.
    void OnEvent(const Platform::Relay::EventData& event) override;
    // Judges what waited once the announcements it waited for have been delivered.
    void Tick() override;

    std::size_t Refused() const { return _refused; }
    // Events waiting, judged or not.
    std::size_t Waiting() const { return _waiting.size() + _routing.size(); }

private:
    // A channel's queue in the hub: 0..3 NetMaster, NetOpponent, NetPlayer, NetGlobal, then
    // payload or bare; none for what the hub never gets.
    struct Lane {
        int Channel = -1;
        bool Bare = false;
    };
    static Lane LaneOf(const Platform::Relay::EventData& event);
    // The channel's other queue still holds events this gate routed there.
    bool MustWait(const Platform::Relay::EventData& event);
    void Pass(const Platform::Relay::EventData& event);
    void Forward(const Platform::Relay::EventData& event);
    void Release();
    void ReleaseRouted();
    void Refuse(const Platform::Relay::EventData& event, const std::string& reason);

    // The reason an event is refused, or none (an announcement taken is then remembered).
    std::optional<std::string> Judge(const Platform::Relay::EventData& event);

    friend struct GateRules;
    const Logic::Player* SenderPlayer(int actor) const;
    const Logic::PayloadLimits& Limits();

    GateServices _services;
    std::size_t _refused = 0;
    // Announcements taken, before the hub hands them to the teams.
    std::vector<std::int32_t> _announced;
    Logic::PayloadLimits _limits;
    std::int32_t _limitsRound = -1;
    // Announcements routed that the hub has not delivered yet, and what waits for them.
    std::vector<std::shared_ptr<Payloads::PlayerReadyData>> _onTheirWay;
    std::deque<Platform::Relay::EventData> _waiting;
    // Taken events that wait for the other queue of their channel to drain.
    std::deque<Platform::Relay::EventData> _routing;
    std::array<std::array<bool, 2>, 4> _routedInto{};
    Platform::Reactive::CompositeDisposable _delivered;
};

// A unique id of a shop card or squad unit that the seat (team, order) hands out.
bool InSeatUniqRange(std::int32_t uniqId, std::int32_t team, std::int32_t order);

}  // namespace ORV::Battle::Controllers
