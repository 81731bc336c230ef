/*
 * Walks the buff table and then the talent table, and collects every broken rule as a
 * ContentProblem instead of stopping at the first. CheckBattleContent sets the current table and
 * row on a Checker, then hands the row to CheckBuff or CheckTalent, which call the Checker's small
 * rules field by field. All the rules report through Add, which stamps the current position on the
 * problem. Logging is a separate step over the finished list, so a caller can use the problems
 * without printing them.
 */
#include "data/tables/battle_content_check.h"

#include <stdexcept>
#include <string_view>

#include "core/env/formula_manager.h"
#include "data/content/content_source.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

// Carries the position and the output list so that the rules need only a field name and a value.
// It keeps references to both constructor arguments, which must outlive it.
class Checker {
public:
    Checker(ContentSource& storage, std::vector<ContentProblem>& out) : _storage(storage), _out(out) {}

    // Must be called before the checks of each row; otherwise their problems would carry the
    // position of the previous row.
    void At(std::string table, std::int32_t row) {
        _table = std::move(table);
        _row = row;
    }

    void Add(std::string_view field, std::string text, bool logged = false) {
        _out.push_back({_table, _row, std::string(field), std::move(text), logged});
    }

    // A record that is present passes. Without one, an empty choice means that nothing was chosen,
    // which the store has not logged; a filled choice is an unknown tag, marked as logged so that
    // LogContentProblems does not print it again.
    template <class U>
    void Variant(std::string_view field, const U& u) {
        if (u.HasRecord()) return;
        if (u.Choice().empty()) {
            Add(field, "no variant: the choice is missing");
        } else {
            Add(field, "no variant for the choice \"" + u.Choice() + "\"", true);
        }
    }

    // Taking a double lets counts and durations share one rule. Zero passes, and -1 gives "is
    // negative (-1.000000)".
    void NotNegative(std::string_view field, double value) {
        if (value < 0) Add(field, "is negative (" + std::to_string(value) + ")");
    }

    template <class Row>
    void Exists(std::string_view field, std::int32_t id) {
        // A table that is not there counts as a missing row, so every reference into it is
        // reported.
        const ContentTable<Row>* table = _storage.template Table<Row>();
        if (table == nullptr || table->Find(id) == nullptr) Add(field, "names the missing row " + std::to_string(id));
    }
    template <class Row>
    void ExistsIfSet(std::string_view field, std::int32_t id) {
        // Zero and negative ids mean "not set" in a single reference and are skipped.
        if (id > 0) Exists<Row>(field, id);
    }
    template <class Row>
    void AllExist(std::string_view field, const std::vector<std::int32_t>& ids) {
        // List entries have no "not set" value: in {3, 0} the 0 is looked up too. An empty list
        // passes.
        for (std::int32_t id : ids) Exists<Row>(field, id);
    }

    void Filter(std::string_view field, const ServerData::TargetFilters& filter) { Variant(field, filter.Data); }
    void Sort(std::string_view field, const ServerData::TargetSorts& sort) { Variant(field, sort.Data); }

    // Recurses through HasUnits, whose own predicates may hold further conditions. Nested problems
    // keep the outer field name, so the report does not show how deep they lie.
    void Predicate(std::string_view field, const ServerData::Predicate::PredicateStruct& predicate) {
        for (const auto& item : predicate.Conditions) {
            Variant(field, item->Condition);
            if (const auto* count = item->ConditionAsUnitCount()) {
                NotNegative(field, count->Count);
                ExistsIfSet<ServerData::Cards>(field, count->_Unit.Id);
            }
            if (const auto* parity = item->ConditionAsUnitParity()) ExistsIfSet<ServerData::Cards>(field, parity->_Unit.Id);
            if (const auto* group = item->ConditionAsBuffGroup()) ExistsIfSet<ServerData::BuffGroup>(field, group->_Group.Id);
            if (const auto* has = item->ConditionAsHasUnits()) {
                NotNegative(field, has->Count);
                Filter(field, *has->Filter);
                Sort(field, *has->Sort);
                for (const auto& nested : has->Predicates) Predicate(field, *nested);
            }
        }
    }
    void Predicates(std::string_view field, const std::vector<std::shared_ptr<const ServerData::Predicate>>& list) {
        for (const auto& predicate : list) Predicate(field, *predicate->Data);
    }

private:
    ContentSource& _storage;
    std::vector<ContentProblem>& _out;
    std::string _table;
    std::int32_t _row = 0;
};

void CheckEffect(Checker& check, const ServerData::EffectsChoiceItem& item) {
    using ServerData::CardBuff;
    check.Variant("Effects", item.Effects);
    if (const auto* spawn = item.EffectsAsSpawnUnitsImpact()) check.ExistsIfSet<ServerData::Cards>("Effects.Card", spawn->_Card.Id);
    if (const auto* group = item.EffectsAsDeactivateEffectGroupImpact())
        check.ExistsIfSet<ServerData::BuffGroup>("Effects.Group", group->_Group.Id);
    if (const auto* teleport = item.EffectsAsTeleportImpact()) {
        check.Variant("Effects.SelectType", teleport->SelectType);
        // Starts at one so that a selection without a list of cells is not taken for an empty one.
        // Only the three variants below replace it: Absolute with no cells gives 0 and is
        // reported, while any other variant stays at 1.
        std::size_t count = 1;
        if (const auto* a = teleport->SelectTypeAsAbsolute()) count = a->Cells.size();
        if (const auto* t = teleport->SelectTypeAsFromTarget()) count = t->Cells.size();
        if (const auto* c = teleport->SelectTypeAsFromCaster()) count = c->Cells.size();
        if (count == 0) check.Add("Effects.SelectType", "the list of cells is empty");
    }
    if (const auto* later = item.EffectsAsApplyBuffsAfterTime()) {
        check.NotNegative("Effects.Delay", later->Delay);
        check.AllExist<CardBuff>("Effects.Buffs", later->Buffs);
    }
    if (const auto* onEnd = item.EffectsAsApplyBuffsOnDeactivate()) check.AllExist<CardBuff>("Effects.Buffs", onEnd->Buffs);
    if (const auto* onHealth = item.EffectsAsApplyBuffsOnHealth()) {
        // The empty list needs its own test, because the loop below would pass over it without a
        // report.
        if (onHealth->Items.empty()) check.Add("Effects.Items", "the list is empty");
        for (const auto& entry : onHealth->Items) check.AllExist<CardBuff>("Effects.Buffs", entry->Buffs);
    }
    if (const auto* ignore = item.EffectsAsIgnoreBuffGroupFilter())
        check.AllExist<ServerData::BuffGroup>("Effects.IgnoreGroups", ignore->IgnoreGroups);
    if (const auto* params = item.EffectsAsParamValuesModifier()) {
        if (params->Items.empty()) check.Add("Effects.Items", "the list is empty");
    }
    if (const auto* fx = item.EffectsAsAddFxBySubunitsImpact()) {
        for (const auto& entry : fx->Items) check.NotNegative("Effects.Items.Count", entry->Count);
    }
    if (const auto* run = item.EffectsAsRunOnMoving()) check.NotNegative("Effects.AccelerateDuration", run->AccelerateDuration);
    if (const auto* bullet = item.EffectsAsChangeBullet())
        check.ExistsIfSet<ServerData::CardBullets>("Effects.NewBullet", bullet->NewBullet->Data->_Bullet.Id);
    if (const auto* sw = item.EffectsAsSwitchUnits()) {
        check.NotNegative("Effects.UnitsCount", sw->UnitsCount);
        // Both sides follow the same rules and report under the same field names, so a problem
        // does not tell which side it came from.
        for (const auto* side : {sw->FirstUnits.get(), sw->SecondUnits.get()}) {
            check.Filter("Effects.TargetFilter", *side->TargetFilter);
            check.Sort("Effects.TargetSort", *side->TargetSort);
            check.Predicates("Effects.TargetPredicates", side->TargetPredicates);
        }
    }
}

// Effects and deactivation are read from the buff's Conf, but its groups lie on the row itself and
// form a list, so each id must exist.
void CheckBuff(Checker& check, const ServerData::CardBuff& buff) {
    const auto& conf = *buff.Conf;
    for (const auto& item : conf.Effects) CheckEffect(check, *item);
    // An absent deactivation reads as ByDuration with no record; the runtime buff needs one.
    check.Variant("Deactivation", conf.Deactivation);
    if (const auto* d = conf.DeactivationAsByDuration()) check.NotNegative("Deactivation.Duration", d->Duration);
    if (const auto* d = conf.DeactivationAsByReachedDistance()) check.NotNegative("Deactivation.Distance", d->Distance);
    if (const auto* d = conf.DeactivationAsByAttack()) check.NotNegative("Deactivation.AttackCount", d->AttackCount);
    if (const auto* d = conf.DeactivationAsOnAttacked()) check.NotNegative("Deactivation.DamageSum", d->DamageSum);
    check.AllExist<ServerData::BuffGroup>("Group", buff._Group.Ids);
}

void CheckTalent(Checker& check, const ServerData::CardTalents& talent, const Project::FormulaManager& formulas) {
    using ServerData::CardBuff;
    const auto& conf = *talent.Conf;
    check.Variant("Trigger", conf.Trigger);
    if (const auto* cry = conf.TriggerAsBattleCry())
        check.ExistsIfSet<ServerData::BattleCryPriority>("Trigger.PriorityGroup", cry->_PriorityGroup.Id);
    if (const auto* cooldown = conf.TriggerAsByCooldown()) {
        check.NotNegative("Trigger.FirstDelay", cooldown->FirstDelay);
        check.NotNegative("Trigger.Delay", cooldown->Delay);
    }
    if (const auto* subunits = conf.TriggerAsOnSubunitDeath()) {
        if (subunits->Data.empty()) check.Add("Trigger.Data", "the list is empty");
        for (const auto& entry : subunits->Data) check.NotNegative("Trigger.Data.Count", entry->Count);
    }
    // The single predicate and the list beside it are separate fields, and both are checked, for
    // the caster and for the target.
    check.Predicate("CasterPredicate", *conf.CasterPredicate->Data);
    check.Predicates("CasterPredicates", conf.CasterPredicates);
    check.Predicate("TargetPredicate", *conf.TargetPredicate->Data);
    check.Predicates("TargetPredicates", conf.TargetPredicates);
    check.Filter("TargetFilter", *conf.TargetFilter);
    check.Sort("TargetSort", *conf.TargetSort);
    check.NotNegative("MinTargetCount", conf.MinTargetCount);
    check.AllExist<CardBuff>("CasterBuffs", conf.CasterBuffs);
    check.AllExist<CardBuff>("TargetBuffs", conf.TargetBuffs);
    check.ExistsIfSet<ServerData::TalentGroup>("Group", talent._Group.Id);
    check.NotNegative("CastDuration", talent.CastDuration);
    check.NotNegative("CastApplyDelay", talent.CastApplyDelay);

    // Each formula is tried at this one point, with all three variables at zero. A failure that
    // appears only at other values is not found here.
    const Project::FormulaManager::Variables once{{"level", 0.0}, {"hp", 0.0}, {"damage", 0.0}};
    for (const auto& item : talent.Formuls) {
        // The result is dropped; only the exception matters. Catching it for each formula lets the
        // rest of the list be checked, while exceptions of types other than runtime_error leave
        // the whole check.
        try {
            (void)formulas.Calc(item->Formula, once);
        } catch (const std::runtime_error& error) {
            check.Add("Formuls", "the formula \"" + item->ItemName + "\" fails: " + error.what());
        }
    }
}

}  // namespace

std::vector<ContentProblem> CheckBattleContent(ContentSource& storage, const Project::FormulaManager& formulas) {
    std::vector<ContentProblem> problems;
    Checker check(storage, problems);
    // A null table is skipped without a problem of its own.
    if (const auto* buffs = storage.Table<ServerData::CardBuff>()) {
        for (const ServerData::CardBuff& buff : *buffs) {
            check.At("cardBuff", buff.Id);
            CheckBuff(check, buff);
        }
    }
    if (const auto* talents = storage.Table<ServerData::CardTalents>()) {
        for (const ServerData::CardTalents& talent : *talents) {
            check.At("cardTalents", talent.Id);
            CheckTalent(check, talent, formulas);
        }
    }
    return problems;
}

void LogContentProblems(const std::vector<ContentProblem>& problems) {
    // The set lives for this call only, so a second call with the same problems prints them again.
    std::set<std::string, std::less<>> logged;
    LogContentProblems(problems, logged);
}

void LogContentProblems(const std::vector<ContentProblem>& problems, std::set<std::string, std::less<>>& logged) {
    for (const ContentProblem& problem : problems) {
        // Skipped before the insert, so lines the store has printed never enter the set.
        if (problem.LoggedByStore) continue;
        // Builds, for example, "cardBuff[12].Deactivation.Duration: is negative (-1.000000)". The
        // whole line is the key for duplicates, so the same fault in another row is still printed.
        std::string line = problem.Table + "[" + std::to_string(problem.Row) + "]." + problem.Field + ": " + problem.Text;
        if (!logged.insert(line).second) continue;
        Platform::Log::Error(line);
    }
}

}  // namespace ORV::Data
