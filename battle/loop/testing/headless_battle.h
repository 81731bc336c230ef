#pragma once
// A whole battle without views, from a content store, a seed and the seats' squads: one client
// per seat in one relay room, each with its own context, shared state, teams, units, buff engine,
// talents, bullets and frame loop, every message going through the payload bytes. Client 0 is
// the master: a Referee prepares and judges its rounds (summons, castles and shops at round
// start, the end of the preparation when every seat is ready or the timer ran out), and its
// messages reach every client. A scripted seat's client raises its squad at round start and is
// ready at once (in co-op when its pick turn comes); a bot seat is played by the master's bot
// behaviour, on the master's own generator seeded from the battle's seed, on a routine host that
// runs on the master's ticks. The digest of every client is taken at the start of each frame it
// simulates; the battle reports the first client and frame that departs from the master.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/field_snapshot.h"
#include "battle/digest/state_digest.h"
#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/loop/battle_controller.h"
#include "battle/loop/testing/battle_input.h"
#include "battle/loop/testing/client_views.h"
#include "battle/loop/testing/referee.h"
#include "battle/units/unit_view.h"

namespace ORV::Data {
class Storage;
class BattleSettings;
class Tweaks;
}  // namespace ORV::Data

namespace ORV::Battle::Payloads {
class PlayerBattleFinishData;
}

namespace ORV::Battle::Logic {
class BattleManager;
class StatisticManager;
class Teams;
}

namespace ORV::Battle::Testing {

struct HeadlessContent {
    ORV::Data::Storage& Storage;
    const ORV::Data::BattleSettings& Settings;
    const ORV::Data::Tweaks& Tweaks;
    // Animation lengths of the cards' view templates; none: every animation lasts 0 s.
    Logic::UnitSkeleton Skeleton{};
    // The attack clip each card's template names, for the clients without views (a client with
    // views reads it from the template itself); none: the default clip.
    Logic::UnitAttackAnimation AttackAnimation{};
};

// What client 0 holds when the battle's finish reaches it.
struct HeadlessFinish {
    const Payloads::PlayerBattleFinishData& Data;
    Logic::Teams& Teams;
    // Set when the options asked for statistics.
    const Logic::StatisticManager* Statistics = nullptr;
};

struct HeadlessOptions {
    std::int32_t Seed = 1;
    // Engine frame length of each client in ms (16 by default; 117 runs bursts of 7).
    std::vector<std::int32_t> StepMs{};
    // A test's hand in one client's frame, at its start (before the digest).
    std::function<void(std::size_t client, std::int32_t round, std::int32_t frame, Logic::BattleManager& units)>
        Tamper{};
    // A look at one client's field in each of its frames, after Tamper and before the digest.
    std::function<void(std::size_t client, std::int32_t round, std::int32_t frame, const Logic::FieldSnapshot& field)>
        Watch{};
    // Per round, a frame at which the master ends it for a reason outside the simulation (a
    // client may then be past it, and plays the round again); none or below 0: none.
    std::vector<std::int32_t> EndRoundAt{};
    // The field dump of this frame is kept per client, in this round (below 0: in every round).
    std::int32_t DumpRound = -1;
    std::int32_t DumpFrame = -1;
    // The unique id of a scripted seat's unit `index` of a round's squad; none: player id * 1000 +
    // index + 1.
    std::function<std::int32_t(const HeadlessSeat& seat, std::size_t index)> ScriptedUniqId{};
    // Client 0 keeps the battle's statistics, as the local client does.
    bool Statistics = false;
    // Run on client 0 when the battle's finish reaches it.
    std::function<void(const HeadlessFinish&)> OnFinish{};
    // The views of each client; absent, or an empty result: that client has none.
    std::function<HeadlessViews(const HeadlessClientInfo&)> Views{};
};

struct HeadlessRound {
    std::int32_t Index = 0;
    RoundVerdict Verdict{};
    // Per client: the frame after the round end and the castles.
    std::vector<std::int32_t> Frames{};
    std::vector<std::int32_t> BlueCastles{};
    std::vector<std::int32_t> RedCastles{};
    // Per client, the digest at the start of each frame, then one after the round end; a client
    // that played the round again keeps the digests of the second play.
    std::vector<std::vector<std::uint64_t>> Digests{};
    // Per client, whether it played the round again.
    std::vector<bool> Replayed{};
    // Battle-clock ms from the round start to the end of its preparation.
    std::int32_t PrepareMs = 0;
};

struct HeadlessResult {
    std::vector<HeadlessRound> Rounds{};
    Logic::WinnerType Winner = Logic::WinnerType::Nobody;
    // Per client, the field dump the options asked for.
    std::vector<std::vector<Digest::DigestLine>> Dump{};
    // Messages a client refused.
    std::size_t Refused = 0;
};

class HeadlessBattle {
public:
    // Throws std::invalid_argument for a battle that cannot be played (not 2 or 4 seats, a
    // context the content cannot fill).
    HeadlessBattle(const HeadlessContent& content, HeadlessInput input, HeadlessOptions options = {});
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    HeadlessResult Run();

    // Empty when every client digested as the master on every frame; else the first round, frame
    // and field apart ("round 0 frame 412: units.Units[3].Hp = 120 vs 118 on client 1"), found by
    // playing the battle once more with a field dump at that frame.
    static std::string Difference(const HeadlessContent& content, const HeadlessInput& input,
                                  const HeadlessOptions& options, const HeadlessResult& result);

private:
    class Client;
    class Impl;
    class Outbox;
    std::unique_ptr<Impl> _impl;
};

// "Blue", "Red", "Nobody".
std::string WinnerName(Logic::WinnerType winner);

}  // namespace ORV::Battle::Testing
