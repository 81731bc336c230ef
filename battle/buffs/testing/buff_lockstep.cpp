/*
 * Checks that two clients running the same buffs stay in step. ScriptRows builds the buff rows,
 * each Client loads them into its own BuffRig over the context the LockstepRig gives it, and Frame
 * holds the script as a switch on the frame number. Step plays one frame on each client and only
 * then advances the lockstep rig, so both sides act on the same frame before it moves on. The
 * clients must make the same calls in the same order; only the side seen as the opponent differs
 * between them.
 */
#include "battle/buffs/testing/buff_lockstep.h"

#include "battle/buffs/buff_digest.h"
#include "battle/buffs/testing/buff_rig.h"
#include "battle/buffs/testing/buff_rows.h"
#include "battle/digest/unit_digests.h"
#include "battle/units/battle_unit.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"
#include "platform/context/client_context.h"

namespace ORV::Battle::Testing {
namespace {

using Data::Testing::Flag;
using Data::Testing::List;
using Data::Testing::Obj;
using Logic::BattleUnitStatesE;
using Logic::Team;

// The spawn effect of row 2 finds its card by this id, so the Client constructor must add a card
// under the same number.
constexpr std::int32_t SpawnCard = 50;
// Ties three places together: the group row the Client adds, the ignore list of row 11 and the
// group of row 12.
constexpr std::int32_t FilteredGroup = 1;

Amf Seconds(double seconds) { return Kind("byDuration", {{"duration", seconds}}); }

// Every effect kind and end rule the engine runs, each in at least one row.
std::vector<Amf> ScriptRows() {
    // Some rows name others by id, so renumbering one means changing its users too: row 5 applies
    // 1, row 6 applies 7, and row 8 applies 9 or 10 by health threshold. Frame uses the same ids,
    // with conditions chosen to fit its events, such as the damage sum of row 7.
    return {
        BuffRow(1, {Kind("healImpact", {{"value", 30}, {"percentValue", 0.1}})}, Seconds(0.5)),
        BuffRow(2,
                {Kind("spawnUnitsImpact", {{"card", SpawnCard}, {"offsetX", 1}, {"offset", 0.5}, {"invertTeam", Flag(true)},
                                           {"enemyFx", "fx/enemy"}, {"allyFx", "fx/ally"}})},
                Kind("onActivation")),
        BuffRow(3, {Kind("addFxBySubunitsImpact", {{"items", List({Obj({{"count", 1}, {"allyFx", "fx/a"}, {"enemyFx", "fx/e"}})})}})},
                Kind("effectsNotActive")),
        BuffRow(4, {Kind("breakStationaryNextRoundImpact")}, Seconds(0.2)),
        BuffRow(5, {Kind("applyBuffsAfterTime", {{"delay", 0.2}, {"buffs", List({1})}})}, Kind("effectsNotActive")),
        BuffRow(6, {Kind("applyBuffsOnDeactivate", {{"buffs", List({7})}})}, Seconds(0.3)),
        BuffRow(7, {Kind("paramValuesModifier", {{"items", List({Obj({{"paramType", "HP"}, {"modifier", 0.5}})})}})},
                Kind("onAttacked", {{"damageSum", 20}})),
        BuffRow(8,
                {Kind("applyBuffsOnHealth", {{"items", List({Obj({{"minHpPercent", 0.5}, {"buffs", List({9})}}),
                                                             Obj({{"minHpPercent", 0.0}, {"buffs", List({10})}})})}})},
                Seconds(1.2)),
        BuffRow(9, {Kind("incomeDamageModifier", {{"modifier", 2.0}})}, Seconds(1)),
        BuffRow(10, {Kind("speedModifier", {{"modifier", 1.5}, {"running", Flag(true)}})}, Kind("stopMoving")),
        BuffRow(11, {Kind("ignoreBuffGroupFilter", {{"ignoreGroups", List({FilteredGroup})}, {"checkType", "Or"}})},
                Seconds(0.5)),
        BuffRow(12, {Kind("healImpact", {{"value", 5}})}, Kind("onActivation"), {FilteredGroup}),
        BuffRow(13, {Kind("disableChannel", {{"channels", List({Obj({{"channel", "Walk"}})})}}), Kind("ghostly")},
                Kind("onStateChanged", {{"inStates", List({Obj({{"state", "Attack"}})})}})),
        BuffRow(14,
                {Kind("moveLine", {{"speed", 2.0}, {"animation", Obj({{"animation", "fly"}, {"priority", 1}})}})},
                Kind("byReachedDistance", {{"distance", 3}})),
        BuffRow(15, {Kind("speedModifier", {{"modifier", 0.5}})}, Kind("onCastleDamaged")),
        BuffRow(16, {Kind("healImpact", {{"value", 1}})}, Kind("columnAccompanied")),
        BuffRow(17, {Kind("ghostly")}, Kind("byAttack", {{"attackCount", 2}})),
    };
}

}  // namespace

// One side of the duel. The digest section it registers captures this, so a Client must keep its
// address, which is why the clients are held by pointer.
struct BuffLockstep::Client {
    Client(LockstepRig& rig, std::size_t index) {
        // The rig and its units are built with this client's hub current, so the two clients do
        // not share one.
        Platform::ClientContext::Scope current(Hub);
        World = std::make_unique<BuffRig>();
        World->UseField(&rig.Context(index));
        World->Content.AddGroup(FilteredGroup);
        World->Content.AddCard(MakeUnitCard({.Id = SpawnCard, .Hp = 40}));
        for (const Amf& row : ScriptRows()) World->Content.AddBuff(row);
        // Client 0 plays Blue and client 1 plays Red. This decides nothing but the IsOpponent
        // flags below.
        const Team self = index % 2 == 0 ? Team::Blue : Team::Red;
        auto add = [&](Team team, Logic::Coords cell, std::int32_t hp) {
            RigUnit unit = World->AddUnit(team, {.Id = 10 + static_cast<std::int32_t>(team), .Hp = hp});
            unit.Unit->IsOpponent = team != self;
            World->Place(*unit.Unit, cell);
            return unit.Unit;
        };
        // Both clients must add the units in this order, because AddUnit numbers a unit by its
        // place in the manager's list.
        BlueCaster = add(Team::Blue, {1, 2}, 100);
        BlueTarget = add(Team::Blue, {1, 3}, 100);
        RedCaster = add(Team::Red, {6, 2}, 100);
        RedTarget = add(Team::Red, {6, 5}, 100);
        rig.AddDigestSection(index, [this](Digest::StateDigest& digest) {
            Digest::DigestUnits(digest, World->Manager);
            Talents::Effects::DigestBuffs(digest, World->Manager);
        });
    }
    ~Client() {
        Platform::ClientContext::Scope current(Hub);
        // Reset by hand while the scope is alive. Left to member destruction, the world would go
        // after the scope had ended and the hub was no longer current.
        World.reset();
    }

    void Apply(std::vector<std::int32_t> ids, Logic::BattleUnit* caster, Logic::BattleUnit* target) {
        for (Logic::BuffHandle handle : World->Apply(ids, *caster, *target)) {
            // Just the buffs the pool still resolves are noted. Buffs started by other buffs, as
            // rows 5, 6 and 8 do, do not pass through here and are not listed.
            if (const auto* buff = World->Get(handle)) Started.push_back(buff->Card().Id);
        }
    }

    // The frame's script action comes before the stepper runs, so a buff applied here is already
    // in place for the same frame's step.
    void Frame(std::int32_t frame) {
        Platform::ClientContext::Scope current(Hub);
        switch (frame) {
            case 0:
                Apply({1, 7, 9, 11, 13, 15}, BlueCaster, BlueTarget);
                Apply({5}, BlueCaster, BlueCaster);
                Apply({14}, RedCaster, RedTarget);
                Apply({6, 8, 17}, RedTarget, RedCaster);
                break;
            // Row 12 carries the group that row 11, given to the same unit on frame 0, lists as
            // ignored.
            case 2: Apply({12}, BlueCaster, BlueTarget); break;
            case 3: Apply({2}, RedCaster, RedCaster); break;
            case 4:
                // The amounts are picked to cross thresholds: 25 is over the damage sum of 20 in
                // row 7 on BlueTarget, and 60 off RedCaster's 100 leaves 40, below the 0.5 health
                // step of row 8, before other modifiers.
                BlueTarget->TakeDamage(*RedCaster, 25, frame);
                RedCaster->TakeDamage(*BlueCaster, 60, frame);
                break;
            case 5:
                Apply({3}, BlueCaster, BlueTarget);
                Apply({10}, BlueCaster, BlueCaster);
                // Row 10 ends when its unit stops moving, so the unit is set walking here and goes
                // idle on frame 12.
                BlueCaster->SetState(BattleUnitStatesE::Movement, frame);
                break;
            // Attack is the state that row 13, held by this unit since frame 0, waits for.
            case 8: BlueTarget->SetState(BattleUnitStatesE::Attack, frame); break;
            case 12: BlueCaster->SetState(BattleUnitStatesE::Idle, frame); break;
            case 15: {
                Logic::BattleUnitDamageInfo hit;
                // Only the attacker is filled in: the event stands for an attack by RedCaster, who
                // holds the attack-counting row 17, without this case dealing damage.
                hit.Attacker = RedCaster->Self;
                Modules::Streams::Core::Streams::Raise(SyncEvent::BattleUnitDamage, hit);
                break;
            }
            case 20: Apply({16}, RedCaster, RedCaster); break;
            case 30: Apply({4}, RedTarget, RedTarget); break;
            case 40: RedCaster->TakeDamage(*BlueTarget, 20, frame); break;
            default: break;
        }
        World->Stepper.Step();
    }

    // Declared before World so that it is destroyed after it.
    Platform::ClientContext Hub;
    std::unique_ptr<BuffRig> World;
    Logic::BattleUnit* BlueCaster = nullptr;
    Logic::BattleUnit* BlueTarget = nullptr;
    Logic::BattleUnit* RedCaster = nullptr;
    Logic::BattleUnit* RedTarget = nullptr;
    std::vector<std::int32_t> Started;
};

BuffLockstep::BuffLockstep(std::int32_t seed) : _rig(2, seed) {
    for (std::size_t i = 0; i < _rig.Size(); ++i) _clients.push_back(std::make_unique<Client>(_rig, i));
}

BuffLockstep::~BuffLockstep() = default;

bool BuffLockstep::Step() {
    // Frames 0 to 90 are played, so 91 calls return true; later calls change nothing.
    if (_frame > LastFrame) return false;
    for (auto& client : _clients) client->Frame(_frame);
    _rig.AdvanceFrames(1);
    ++_frame;
    return true;
}

std::size_t BuffLockstep::HeldBuffs(std::size_t client) const {
    const BuffRig& world = *_clients[client]->World;
    std::size_t count = 0;
    for (Logic::UnitHandle handle : world.Manager.Units) {
        const Logic::BattleUnit* unit = world.Manager.Get(handle);
        if (unit == nullptr) continue;
        // The callback has no captures, so the counter travels through the void pointer. Returning
        // false lets the walk go on to the next buff.
        unit->BuffHolder().ForeachBuffs(
            [](void* n, const ServerData::CardBuff&) {
                ++*static_cast<std::size_t*>(n);
                return false;
            },
            &count);
    }
    return count;
}

// Counts the handles in the list, including any that no longer resolve, which HeldBuffs skips.
std::size_t BuffLockstep::Units(std::size_t client) const { return _clients[client]->World->Manager.Units.size(); }

const std::vector<std::int32_t>& BuffLockstep::Started(std::size_t client) const { return _clients[client]->Started; }

}  // namespace ORV::Battle::Testing
