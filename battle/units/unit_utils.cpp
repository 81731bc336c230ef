/*
 * Formats the per-unit and per-hit log lines and sends the former to the log. Both Log overloads
 * end in one check, then Line builds the text; DamageLine only returns its string, leaving the
 * writing to the caller.
 */
#include "battle/units/unit_utils.h"

#include <cstdio>

#include "battle/logic/round.h"
#include "battle/units/battle_unit.h"
#include "battle/units/battle_unit_records.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

std::string UnitUtils::Line(std::string_view code, const Round& round, std::string_view message) {
    char frame[16];
    // The remainder keeps the column at four digits: frame 12345 prints as 2345 and 7 as 0007, so
    // frames 10000 apart look alike.
    std::snprintf(frame, sizeof frame, "%04d", static_cast<int>(round.Frame % 10000));
    std::string line = "#";
    // Code "U3", frame 12345, index 2 and message "idle" give "#U3# [RF 2345]:2 idle".
    line.append(code).append("# [RF ").append(frame).append("]:").append(std::to_string(round.Index));
    line.append(" ").append(message);
    return line;
}

void UnitUtils::Log(bool enabled, const BattleUnit& unit, const Round& round, std::string_view message) {
    Log(enabled, unit.UniqId, unit.View(), round, message);
}

void UnitUtils::Log(bool enabled, std::int32_t uniqId, const IUnitView& view, const Round& round,
                    std::string_view message) {
    // Checked before anything is formatted, so a disabled log builds no line.
    if (!enabled || uniqId <= 0) return;
    Platform::Log::Info(Line(view.GetCode(), round, message));
}

std::string UnitUtils::DamageLine(const BattleUnitDamageInfo& info, std::string_view attackerCode,
                                  std::string_view receiverCode) {
    char frame[16];
    std::snprintf(frame, sizeof frame, "%04d", static_cast<int>(info.Frame % 10000));
    std::string line = "#dmg# [RF ";
    line.append(frame).append("] ").append(attackerCode).append(" vs ");
    line.append(receiverCode.empty() ? std::string_view("CASTL") : receiverCode);
    // A hit of 10 reduced to 8 on 100 points reads "dmg: 8(10), HP: 100 -> 92".
    line.append(", dmg: ").append(std::to_string(info.TakenDamage)).append("(").append(std::to_string(info.OriginalDamage));
    line.append("), HP: ").append(std::to_string(info.HpBefore)).append(" -> ").append(std::to_string(info.HpAfter));
    return line;
}

}  // namespace ORV::Battle::Logic
