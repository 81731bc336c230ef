// The probe's battle lines: frames, cells, payloads, the shared generator, the lockstep rigs,
// target selection and a unit's damage under stacked buffs.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "battle/buffs/testing/buff_lockstep.h"
#include "battle/logic/battle_random.h"
#include "battle/logic/coords.h"
#include "battle/logic/frames.h"
#include "battle/payloads/payload_registration.h"
#include "battle/targeting/testing/selection_series.h"
#include "battle/testing/lockstep_rig.h"
#include "battle/units/testing/unit_fakes.h"
#include "tools/determinism_probe/probe_groups.h"

using Probe::Bits;
using Probe::Line;

// The battle's frame arithmetic, cells, payload bytes, shared generator and the lockstep rig's
// digest after a scripted round: every client of a battle must get these bits.
void BattleGroup() {
    namespace Logic = ORV::Battle::Logic;
    namespace Payloads = ORV::Battle::Payloads;
    const Logic::BoostTimings timings[] = {{60, 2, 30, 3}, {0, 1, 0, 3}, {90, 1.5F, 45, 2.25F}, {Logic::MaxValue, 2, 0, 3}};
    for (const auto& b : timings) {
        for (int i = 0; i <= 400; ++i) {
            const float t = static_cast<float>(i) * 0.4375F;
            std::printf("Battle.GetFrames %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32
                        " = %d\n",
                        Bits(t), Bits(b.BoostTimer), Bits(b.BoostFactor), Bits(b.FinalBoostTimer),
                        Bits(b.FinalBoostFactor), Logic::GetFrames(t, b));
        }
        std::printf("Battle.GetFrames MaxValue = %d\n", Logic::GetFrames(Logic::MaxValue, b));
    }
    for (int i = -50; i <= 50; ++i) {
        const float t = static_cast<float>(i) * 0.1F;
        std::printf("Battle.SecondsToFrames %08" PRIx32 " = %d\n", Bits(t), Logic::SecondsToFrames(t));
    }
    const Logic::FieldSize field{6, 8};
    for (int row = -1; row <= 8; ++row) {
        for (int col = -1; col <= 6; ++col) {
            const Logic::Coords c(row, col);
            const auto t = c.Transpose(field);
            const auto v = c.Inverse(field);
            std::printf("Battle.Coords %d %d = %d %d %d %d %d\n", row, col, t.Row, t.Col, v.Row, v.Col,
                        c.IsInside(field) ? 1 : 0);
        }
    }
    Modules::Network::PayloadSerializer serializer;
    Platform::Relay::PayloadRegistry registry;
    Payloads::RegisterBattlePayloads(serializer, registry);
    auto print = [&](const char* name, const std::any& content) {
        std::vector<std::uint8_t> bytes;
        registry.Encode(content, bytes);
        std::printf("Battle.Payload %s =", name);
        for (auto b : bytes) std::printf(" %02x", b);
        std::printf("\n");
    };
    Payloads::SharedState state;
    state.States.resize(2);
    state.States[0].PlayerId = -1;
    state.States[0].PickTimer = 2.5F;
    state.States[1].SquadInfo.resize(1);
    state.PrepareDuration = 21.0F;
    print("ResetSharedStateData", Payloads::ResetSharedStateData::Create(state));
    print("PlayerEndRoundData", Payloads::PlayerEndRoundData::Create(true, false, {Logic::WinnerType::Red}, {{3, 40}}, 3599));
    print("SendSmileData", Payloads::SendSmileData::Create(7, 2));
    Logic::BattleRandom rand;
    rand.Seed(1234);
    for (int i = 0; i < 8; ++i) std::printf("Battle.Rand.NextUInt = %08" PRIx32 "\n", rand.NextUInt());
    for (int i = 0; i < 8; ++i) std::printf("Battle.Rand.Range = %d\n", rand.Range(0, 1000));
    for (int i = 0; i < 8; ++i) Line("Battle.Rand.Value", {}, rand.Value());
    for (std::size_t clients : {2U, 4U}) {
        ORV::Battle::Testing::LockstepRig rig(clients, 1234);
        for (std::size_t p = 0; p < clients; ++p) {
            const auto id = static_cast<std::int32_t>(p + 1);
            rig.Raise(0, Payloads::PlayerStartRoundData::Create(id, 1, p == 0, {{Payloads::ShopCard(id, 7, 1)}}));
        }
        rig.Tick();
        rig.AdvanceFrames(3599);
        std::printf("Battle.Rig %zu = %016" PRIx64 " %016" PRIx64 "\n", clients, rig.Digest(0), rig.Digest(clients - 1));
    }
    // The buff script of every kind, Blue and Red client, after each frame.
    ORV::Battle::Testing::BuffLockstep buffs;
    while (buffs.Step()) {
        std::printf("Battle.Buffs %d = %016" PRIx64 " %016" PRIx64 "\n", buffs.Frame() - 1, buffs.Digest(0), buffs.Digest(1));
    }
}

// The ids each filter x sort pair selects on the selection series' field (shuffles drawn from a
// fixed seed), then every unit's attack target and remaining walk.
void TargetingGroup() {
    ORV::Battle::Testing::SelectionSeries series;
    ORV::Battle::Testing::SelectionServices services;
    ORV::Battle::Testing::SelectionSeries::Place(services.Field);
    services.Field.Context.Rand.Seed(2024);
    const auto result = series.Run(services, false);
    for (const auto& step : result.Steps) {
        std::printf("Targeting.Select %d %d %d =", step.Caster, static_cast<int>(step.Filter), static_cast<int>(step.Sort));
        for (const std::int32_t id : step.Ids) std::printf(" %d", id);
        std::printf("\n");
    }
    for (const auto& attack : result.Attacks) {
        std::printf("Targeting.Attack %d = %d %08" PRIx32 "\n", attack.Unit, attack.Target, Bits(attack.NextAttackDistance));
    }
}

// A unit's damage under stacked damage buffs (each castle hit of the sample pack's Dragon adds a
// x1.25 rage), from the int range to past it and to infinity, and a unit taking that hit: the
// float-to-int conversions at the edge are where x86-64 and arm64 part when they are plain casts.
void DamageGroup() {
    namespace Testing = ORV::Battle::Testing;
    namespace Logic = ORV::Battle::Logic;
    Testing::RecordingUnitEvents events;
    const auto attackerCard = Testing::MakeUnitCard({.Id = 7, .Hp = 900, .Damage = 90});
    const auto victimCard = Testing::MakeUnitCard({.Id = 2, .Hp = 2000, .Damage = 10, .Subunits = 4});
    for (const float factor : {1.25F, -1.25F}) {
        for (int count = 0; count <= 400; count += 3) {
            Testing::UnitParts attackerParts, victimParts;
            auto attacker = Testing::MakeUnit(*attackerCard, &events, &attackerParts);
            auto victim = Testing::MakeUnit(*victimCard, &events, &victimParts);
            for (auto [unit, id] : {std::pair{attacker.get(), 1}, std::pair{victim.get(), 2}}) {
                Logic::BattleUnitInitConf conf(id);
                conf.BuffFactor = 1;
                unit->Init(conf);
            }
            std::vector<Testing::FixedModifier> rages(static_cast<std::size_t>(count));
            for (auto& rage : rages) {
                rage.Factor = factor;
                attackerParts.Holder->Damage.push_back(&rage);
            }
            const std::int32_t damage = attacker->GetDamage(0);
            victim->TakeDamage(*attacker, damage, 0);
            std::printf("Battle.Damage %08" PRIx32 " %d = %d %d %d\n", Bits(factor), count, damage, victim->Hp,
                        victim->AliveSubunits);
            attackerParts.Holder->Damage.clear();
        }
    }
}
