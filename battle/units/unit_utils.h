#pragma once
// The per-unit log lines, switched on by a developer switch:
// "#{code}# [RF {frame mod 10000, four digits}]:{round} {message}", and one line per hit so that
// a fight can be read hit by hit.

#include <cstdint>
#include <string>
#include <string_view>

namespace ORV::Battle::Logic {

class BattleUnit;
class IUnitView;
struct BattleUnitDamageInfo;
struct Round;

class UnitUtils {
public:
    static std::string Line(std::string_view code, const Round& round, std::string_view message);
    // Writes the line when `enabled` and the unit's id is above 0.
    static void Log(bool enabled, const BattleUnit& unit, const Round& round, std::string_view message);
    static void Log(bool enabled, std::int32_t uniqId, const IUnitView& view, const Round& round,
                    std::string_view message);
    // "#dmg# [RF {frame mod 10000}] {attacker} vs {receiver}, dmg: {taken}({original}), HP: {before} -> {after}";
    // an empty receiver code is the castle ("CASTL").
    static std::string DamageLine(const BattleUnitDamageInfo& info, std::string_view attackerCode,
                                  std::string_view receiverCode);
};

}  // namespace ORV::Battle::Logic
