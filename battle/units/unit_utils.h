#pragma once
// The per-unit log line, switched on by a developer switch:
// "#{code}# [RF {frame mod 10000, four digits}]:{round} {message}".

#include <cstdint>
#include <string>
#include <string_view>

namespace ORV::Battle::Logic {

class BattleUnit;
class IUnitView;
struct Round;

class UnitUtils {
public:
    static std::string Line(std::string_view code, const Round& round, std::string_view message);
    // Writes the line when `enabled` and the unit's id is above 0.
    static void Log(bool enabled, const BattleUnit& unit, const Round& round, std::string_view message);
    static void Log(bool enabled, std::int32_t uniqId, const IUnitView& view, const Round& round,
                    std::string_view message);
};

}  // namespace ORV::Battle::Logic
