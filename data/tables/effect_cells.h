#pragma once
// The special cells a league can spawn on the battlefield: the cells each blocks and the card it
// places.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/cards.h"

namespace ServerData {

class SpecialCells final : public ORV::Data::ContentRow<SpecialCells> {
public:
    class ConfStruct final : public ORV::Data::ContentRow<ConfStruct> {
    public:
        class PointInfo final : public ORV::Data::ContentRow<PointInfo> {
        public:
            static constexpr std::string_view Name = "PointInfo";
            std::int32_t Row = 0;
            std::int32_t Col = 0;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Int("Row", "row", &PointInfo::Row), Int("Col", "col", &PointInfo::Col));
            }
        };
        static constexpr std::string_view Name = "ConfStruct";
        // Cells blocked for squads of one cell and of two by two cells.
        std::vector<std::shared_ptr<const PointInfo>> DisableCells1x1;
        std::vector<std::shared_ptr<const PointInfo>> DisableCells2x2;
        ORV::Data::IdRef<Cards> _Card;
        const Cards* Card() const { return _Card.Get(*this, "Card"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Records("DisableCells1x1", "disableCells1x1", &ConfStruct::DisableCells1x1),
                              Records("DisableCells2x2", "disableCells2x2", &ConfStruct::DisableCells2x2),
                              Ref("_Card", "Card", "card", &ConfStruct::_Card));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::SpecialCells;
    static constexpr std::string_view Name = "SpecialCells";
    // Makes the empty records the shared_ptr members start with (in the source file).
    SpecialCells();
    std::string Description;
    std::shared_ptr<const ConfStruct> Conf;
    std::string Icon;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &SpecialCells::Id), Text("Title", "title", &SpecialCells::Title),
                          Text("Description", "description", &SpecialCells::Description),
                          Nested("Conf", "conf", &SpecialCells::Conf), Text("Icon", "icon", &SpecialCells::Icon));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::SpecialCells);
