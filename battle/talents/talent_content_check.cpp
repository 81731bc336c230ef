/*
 * Walks the talent rows once and sorts what it finds into errors, which also put the talent's id
 * in the refused set, and warnings, which leave it usable. CheckTalentRows only builds the report,
 * and TalentContentCheck adds the logging, so the rules can be run without writing to the log.
 */
#include "battle/talents/talent_content_check.h"

#include "battle/logic/frames.h"
#include "data/content/content_source.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"
#include "platform/log/log.h"

namespace ORV::Battle::Talents {
namespace {

using ServerData::CardTalents;

std::string Line(const CardTalents& row, const std::string& text) {
    return "#battle# cardTalents " + std::to_string(row.Id) + " \"" + row.Title + "\": " + text;
}

// Gives at most one warning per listed id: a missing row is tested first, so an id that is both
// absent and refused is reported as absent. Without a buff table every id counts as missing.
void CheckBuffIds(const CardTalents& row, const char* field, const std::vector<std::int32_t>& ids,
                  const ORV::Data::ContentTable<ServerData::CardBuff>* buffs, const std::set<std::int32_t>& refused,
                  TalentContentReport& report) {
    for (std::int32_t id : ids) {
        if (buffs == nullptr || buffs->Find(id) == nullptr) {
            report.Warnings.push_back(Line(row, std::string(field) + " names buff " + std::to_string(id) + " without a row"));
        } else if (refused.contains(id)) {
            report.Warnings.push_back(Line(row, std::string(field) + " names refused buff " + std::to_string(id)));
        }
    }
}

}  // namespace

TalentContentReport CheckTalentRows(Data::ContentSource& storage, const std::set<std::int32_t>& refusedBuffs) {
    TalentContentReport report;
    const auto* table = storage.Table<CardTalents>();
    // No talent table gives an empty report, not an error.
    if (table == nullptr) return report;
    const auto* buffs = storage.Table<ServerData::CardBuff>();
    using TriggersE = CardTalents::ConfStruct::TriggersE;
    for (const CardTalents& row : *table) {
        // Must come first, since the checks below dereference Conf and read its trigger. A refused
        // row skips them, so it yields one error and no warnings.
        if (row.Conf == nullptr || !row.Conf->Trigger.HasRecord()) {
            report.Errors.push_back(Line(row, "trigger without a variant"));
            report.RefusedTalents.insert(row.Id);
            continue;
        }
        const auto& conf = *row.Conf;
        // Compared in frames because the fight runs on frames: a delay of 0.5 s with a cast of
        // 0.49 s falls on the same frame and passes, while 0.25 s is refused.
        if (Logic::SecondsToFrames(row.CastApplyDelay) > Logic::SecondsToFrames(row.CastDuration)) {
            report.Errors.push_back(Line(row, "Incorrect Delay or Duration in talent " + row.Title + "."));
            report.RefusedTalents.insert(row.Id);
            continue;
        }
        if (conf.TriggersType() == TriggersE::PreAttackImpact && (row.CastDuration > 0 || row.CastApplyDelay > 0)) {
            report.Warnings.push_back(Line(row, "a pre-impact talent with a delay or duration never fires"));
        }
        // The pointer is null for other triggers, so only battle cries are asked for their
        // priority row.
        if (const auto* cry = conf.TriggerAsBattleCry(); cry != nullptr && cry->PriorityGroup() == nullptr) {
            report.Warnings.push_back(Line(row, "battle cry without a priority row sorts last"));
        }
        CheckBuffIds(row, "CasterBuffs", conf.CasterBuffs, buffs, refusedBuffs, report);
        CheckBuffIds(row, "TargetBuffs", conf.TargetBuffs, buffs, refusedBuffs, report);
    }
    return report;
}

// The report is returned after logging so that the caller can still use the refused ids.
TalentContentReport TalentContentCheck(Data::ContentSource& storage, const std::set<std::int32_t>& refusedBuffs) {
    TalentContentReport report = CheckTalentRows(storage, refusedBuffs);
    for (const auto& line : report.Errors) Platform::Log::Error(line);
    for (const auto& line : report.Warnings) Platform::Log::Warning(line);
    return report;
}

}  // namespace ORV::Battle::Talents
