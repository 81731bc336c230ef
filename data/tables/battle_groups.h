#pragma once
// Three small id tables that name the groups other content refers to by id: talent groups,
// buff groups (which effects and predicates test) and battle-cry priorities (the order in which
// battle-cry talents are cast; equal priorities form one group).

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/content/content_row.h"
#include "data/content/table_id.h"

namespace ServerData {

class TalentGroup final : public ORV::Data::ContentRow<TalentGroup> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::TalentGroups;
    static constexpr std::string_view Name = "TalentGroup";
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &TalentGroup::Id), Text("Title", "title", &TalentGroup::Title));
    }
};

class BuffGroup final : public ORV::Data::ContentRow<BuffGroup> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BuffGroups;
    static constexpr std::string_view Name = "BuffGroup";
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &BuffGroup::Id), Text("Title", "title", &BuffGroup::Title));
    }
};

class BattleCryPriority final : public ORV::Data::ContentRow<BattleCryPriority> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::BattleCryPrioritys;
    static constexpr std::string_view Name = "BattleCryPriority";
    // A higher value is cast earlier.
    std::int32_t Priority = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &BattleCryPriority::Id), Text("Title", "title", &BattleCryPriority::Title),
                          Int("Priority", "priority", &BattleCryPriority::Priority));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::TalentGroup);
CB_CONTENT_ROW_EXTERN(ServerData::BuffGroup);
CB_CONTENT_ROW_EXTERN(ServerData::BattleCryPriority);
