/*
 * Resolves the skill codes of a base-skills row to Skill rows, scanning the skill table again for
 * each code.
 */
#include "data/tables/skills.h"

#include "data/content/content_row_impl.h"

namespace ServerData {

std::vector<std::pair<const Skill*, std::int32_t>> BaseSkills::Skills() const {
    std::vector<std::pair<const Skill*, std::int32_t>> pairs;
    // With no storage or table, each pair still carries its value but a null skill.
    const ORV::Data::ContentTable<Skill>* table = Storage == nullptr ? nullptr : Storage->Table<Skill>();
    for (const auto& [code, value] : _Skills) {
        const Skill* found = nullptr;
        if (table != nullptr) {
            for (const Skill& skill : *table) {
                if (skill.Code == code) {
                    found = &skill;
                    break;
                }
            }
        }
        // Unknown codes are kept, so the result is as long as _Skills.
        pairs.emplace_back(found, value);
    }
    return pairs;
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::Skill);
CB_CONTENT_ROW_INSTANCE(ServerData::BaseSkills);
