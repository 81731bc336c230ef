#pragma once
// The battle's check of the talent rows, by the buff check's rule: what the fight cannot cast is
// refused (for the fight the talent is not on its card), doubtful values only warn. A trigger
// without a variant and an apply delay longer than the cast (in frames) refuse; a pre-impact
// talent with a delay or duration, a battle cry without a priority row and buff ids without a
// usable row warn. Each line names the talent.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ORV::Data {
class ContentSource;
}

namespace ORV::Battle::Talents {

struct TalentContentReport {
    std::set<std::int32_t> RefusedTalents;
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
};

// `refusedBuffs`: the buff rows the buff check refused (they count as missing). Checks without
// logging.
TalentContentReport CheckTalentRows(Data::ContentSource& storage, const std::set<std::int32_t>& refusedBuffs);
// Checks and logs every line once (errors as errors, the rest as warnings).
TalentContentReport TalentContentCheck(Data::ContentSource& storage, const std::set<std::int32_t>& refusedBuffs);

}  // namespace ORV::Battle::Talents
