#pragma once
// A reward table ("bonuses"): reward elements that shop items, offers, chests, leagues, the
// battle pass, quests and mail grant. The client shows and hands on the elements in list order;
// the server draws from the table.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_row.h"
#include "data/tables/bonus.h"
#include "data/tables/restriction_type.h"

namespace ServerData {

class Bonuses final : public ORV::Data::ContentRow<Bonuses> {
public:
    class Element final : public ORV::Data::ContentRow<Element> {
    public:
        static constexpr std::string_view Name = "Element";
        std::int32_t Chance = 0;
        // Carried for the server; the client does not evaluate them.
        RestrictionList Restrictions;
        std::shared_ptr<const Bonus> Data;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Chance", "chance", &Element::Chance),
                              Records("Restrictions", "restrictions", &Element::Restrictions),
                              Nested("Data", "data", &Element::Data));
        }
    };

#define CB_BONUSES_BEHAVIOUR(X) X(each, 0) X(weight, 1) X(chance, 2) X(None, 2147483647)
    CB_CONTENT_ENUM(BehaviourE, CB_BONUSES_BEHAVIOUR);
#undef CB_BONUSES_BEHAVIOUR

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Bonuses;
    static constexpr std::string_view Name = "Bonuses";
    BehaviourE Behaviour = BehaviourE::None;
    bool FirstCheckRestrictions = false;
    std::int32_t Limited = 0;
    std::vector<std::shared_ptr<const Element>> Elements;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Bonuses::Id),
                          Text("Title", "title", &Bonuses::Title),
                          Enum("Behaviour", "behaviour", &Bonuses::Behaviour, BehaviourENames, BehaviourE::None),
                          Flag("FirstCheckRestrictions", "firstCheckRestrictions", &Bonuses::FirstCheckRestrictions),
                          Int("Limited", "limited", &Bonuses::Limited),
                          Records("Elements", "elements", &Bonuses::Elements));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Bonuses);
