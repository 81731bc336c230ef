// Buff, talent and predicate content comes from the content server: random AMF3 trees read into
// each union family (effects, triggers, deactivations, filters, sorts, predicates, teleport cell
// selections) give a record of the tag's kind or no record at all, never a crash or a throw.
// The first byte picks the family; the rest is the recipe of a tree whose keys and texts are
// those the records read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/amf/amf.h"
#include "fuzz/amf_recipe.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"
#include "platform/log/log.h"

namespace {

constexpr std::array<const char*, 24> kKeys = {
    "choice", "effects", "deactivation", "trigger", "selectType", "cells", "row",        "col",
    "items",  "buffs",   "conditions",   "condition", "checkType", "Value", "filter",    "sort",
    "predicates", "count", "states",     "state",  "channels",  "channel", "targetFilter", "firstUnits"};
constexpr std::array<const char*, 16> kTexts = {"damageImpact", "teleportImpact", "switchUnits", "paramValuesModifier",
                                                "FromCaster",   "Absolute",       "HasUnits",    "Relative",
                                                "byDuration",   "onStateChanged", "battleCry",   "onSubunitDeath",
                                                "NearColumn",   "Hp",             "Or",          "HP"};

class Recipe : public Fuzz::AmfRecipe {
public:
    explicit Recipe(std::span<const std::uint8_t> bytes) : AmfRecipe(bytes, kKeys, kTexts) {}
};

// A held record is always of the kind its tag names.
template <class U>
void ExpectDeclared(const U& u) {
    if (!u.HasRecord()) return;
    if (*u.HeldKind() != u.TagType() || u.Record() == nullptr) std::abort();
}

void Walk(const ServerData::Predicate::PredicateStruct& predicate) {
    for (const auto& item : predicate.Conditions) {
        ExpectDeclared(item->Condition);
        if (const auto* has = item->ConditionAsHasUnits()) {
            ExpectDeclared(has->Filter->Data);
            ExpectDeclared(has->Sort->Data);
            for (const auto& nested : has->Predicates) Walk(*nested);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    if (size < 1) return 0;
    Recipe recipe(std::span<const std::uint8_t>(data + 1, size - 1));
    const Amf tree = recipe.Tree(0);
    switch (data[0] % 5) {
        case 0: {
            auto conf = ServerData::CardBuff::ConfStruct::Create(nullptr, tree);
            ExpectDeclared(conf->Deactivation);
            for (const auto& item : conf->Effects) {
                ExpectDeclared(item->Effects);
                if (const auto* teleport = item->EffectsAsTeleportImpact()) ExpectDeclared(teleport->SelectType);
                if (const auto* sw = item->EffectsAsSwitchUnits()) {
                    ExpectDeclared(sw->FirstUnits->TargetFilter->Data);
                    for (const auto& p : sw->FirstUnits->TargetPredicates) Walk(*p->Data);
                }
            }
            break;
        }
        case 1: {
            auto conf = ServerData::CardTalents::ConfStruct::Create(nullptr, tree);
            ExpectDeclared(conf->Trigger);
            ExpectDeclared(conf->TargetFilter->Data);
            ExpectDeclared(conf->TargetSort->Data);
            Walk(*conf->CasterPredicate->Data);
            for (const auto& p : conf->TargetPredicates) Walk(*p->Data);
            break;
        }
        case 2: ExpectDeclared(ServerData::TargetFilters::Create(nullptr, tree)->Data); break;
        case 3: ExpectDeclared(ServerData::TargetSorts::Create(nullptr, tree)->Data); break;
        default: Walk(*ServerData::Predicate::Create(nullptr, tree)->Data); break;
    }
    return 0;
}
