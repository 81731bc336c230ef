#pragma once
// The player's skills by code and their start values.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/content/content_map.h"
#include "data/content/content_row.h"
#include "data/content/content_source.h"

namespace ServerData {

class Skill final : public ORV::Data::ContentRow<Skill> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Skills;
    static constexpr std::string_view Name = "Skill";
    // The code the profile keys its skill values by.
    std::string Code;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Skill::Id), Text("Code", "code", &Skill::Code),
                          Text("Title", "title", &Skill::Title));
    }
};

class BaseSkills final : public ORV::Data::ContentRow<BaseSkills> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BaseSkills;
    static constexpr std::string_view Name = "BaseSkills";
    // Skill code to start value, in file order.
    ORV::Data::ContentMap<std::string> _Skills;

    // (the first skill of that code or null, start value) per entry, in map order.
    std::vector<std::pair<const Skill*, std::int32_t>> Skills() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &BaseSkills::Id), Map("_Skills", "skills", &BaseSkills::_Skills));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Skill);
CB_CONTENT_ROW_EXTERN(ServerData::BaseSkills);
