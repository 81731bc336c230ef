/*
 * Binds each castle level's experience and hit points to the content data: a CastleSettings row
 * owns a list of level records, and each class's Fields() ties its members to their keys.
 */
#pragma once
// The castle level ladder: the experience of each level and the castle's hit points at it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_row.h"
#include "data/content/table_id.h"

namespace ServerData {

class CastleSettings final : public ORV::Data::ContentRow<CastleSettings> {
public:
    class StructCastleLevels final : public ORV::Data::ContentRow<StructCastleLevels> {
    public:
        static constexpr std::string_view Name = "StructCastleLevels";
        std::int32_t Level = 0;
        std::int32_t Exp = 0;
        std::int32_t Hp = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Level", "level", &StructCastleLevels::Level),
                              Int("Exp", "exp", &StructCastleLevels::Exp), Int("Hp", "hp", &StructCastleLevels::Hp));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CastleSettings;
    static constexpr std::string_view Name = "CastleSettings";
    // Nothing here sorts or checks the list, so look a level up by its Level field and not by its
    // position.
    std::vector<std::shared_ptr<const StructCastleLevels>> Levels;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Id has no declaration in this class; it comes from the ContentRow base.
        return MakeFields(Int("Id", "id", &CastleSettings::Id), Records("Levels", "levels", &CastleSettings::Levels));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::CastleSettings);
