// Loading the battle's definitions: 500 talents and 500 buffs with their triggers, predicates,
// filters, effects and deactivations, decoded and built into a fresh store (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/amf/amf.h"
#include "core/amf/amf_strap.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/battle_tables.h"
#include "platform/log/log.h"

namespace {

using namespace ORV::Data::Testing;

// Encodes two tables of made-up rows to bytes ahead of the loops, then times either the whole load
// or the decoding alone. Buff and Talent build one row as an Amf tree, Table numbers the rows from
// 1 and encodes them, and the loading benchmark hands the bytes to a new Storage and asks it for
// the talents. Both benchmarks use the same rows and the same time unit, so the second result can
// be subtracted from the first.
Amf Buff(int id) {
    return Obj({{"id", id},
                {"title", "Buff " + std::to_string(id)},
                {"group", List({1})},
                {"conf", Obj({{"deactivation", Obj({{"choice", "byDuration"}, {"duration", 2.5}, {"levelMod", 0.25}})},
                              {"idleAnimation", Obj({{"animation", "stun"}, {"priority", 2}})},
                              {"effects", List({Obj({{"choice", "damageImpact"}, {"damagePercent", 0.5}, {"value", 10}}),
                                                Obj({{"choice", "speedModifier"}, {"modifier", 0.5}}),
                                                Obj({{"choice", "disableChannel"},
                                                     {"channels", List({Obj({{"channel", "Walk"}}),
                                                                        Obj({{"channel", "AttackOwner"}})})}})})}})}});
}

Amf Condition(const char* choice, const char* value) {
    return Obj({{"condition", Obj({{"choice", choice}, {"Value", value}})}});
}

Amf Talent(int id) {
    return Obj({{"id", id},
                {"title", "Talent " + std::to_string(id)},
                {"description", "Deals {dmg} damage"},
                {"castDuration", 0.5},
                {"conf", Obj({{"trigger", Obj({{"choice", "byCooldown"}, {"firstDelay", 1}, {"delay", 3}})},
                              {"casterPredicates", List({Obj({{"conditions", List({Condition("Relative", "Self")})}})})},
                              {"targetPredicate", Obj({{"checkType", "Or"},
                                                       {"conditions", List({Condition("Relative", "Enemy"),
                                                                            Condition("Type", "Unit")})}})},
                              {"targetFilter", Obj({{"choice", "Near"}, {"distance", 2}})},
                              {"targetSort", Obj({{"choice", "Hp"}, {"ascending", 1}})},
                              {"targetCount", 2},
                              {"targetBuffs", List({id, id + 1})}})},
                {"formuls", List({Obj({{"name", "dmg"}, {"formula", "damage * 2"}})})}});
}

std::vector<std::uint8_t> Table(Amf (*row)(int), int rows) {
    Amf file;
    file.SetAmfType(Amf::AmfType::Array);
    // The key is the row's own id as text, so row 3 goes under "3" and there is no row "0".
    for (int id = 1; id <= rows; ++id) file[std::to_string(id)] = row(id);
    return Encode(file);
}

void BM_LoadTalentsAndBuffs(benchmark::State& state) {
    Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    const auto buffs = Table(Buff, 500);
    const auto talents = Table(Talent, 500);
    for (auto _ : state) {
        // A new store for each pass, so that no pass finds rows built by the one before it.
        ORV::Data::Storage storage;
        storage.AddFileBinary("cardBuff", buffs);
        storage.AddFileBinary("cardTalents", talents);
        benchmark::DoNotOptimize(storage.CardTalents());
    }
    // The sink is a local of this function, so the log has to let go of it before the function
    // returns.
    Platform::Log::SetSink(nullptr);
}
BENCHMARK(BM_LoadTalentsAndBuffs)->Unit(benchmark::kMillisecond);

// The AMF3 decoding alone, to tell its share of the load from the building of the rows.
void BM_DecodeTalentsAndBuffs(benchmark::State& state) {
    const auto buffs = Table(Buff, 500);
    const auto talents = Table(Talent, 500);
    for (auto _ : state) {
        // Goes over pointers because a braced list of the vectors themselves would copy both
        // tables inside the timed loop.
        for (const auto* bytes : {&buffs, &talents}) {
            Amf amf;
            benchmark::DoNotOptimize(amf.Decode(bytes->data(), bytes->size()));
        }
    }
}
BENCHMARK(BM_DecodeTalentsAndBuffs)->Unit(benchmark::kMillisecond);

}  // namespace
