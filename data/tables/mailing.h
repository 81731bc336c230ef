#pragma once
// Letter templates and news of the mailbox: texts, the display window, the time to live and the
// rewards. The profile's letters name their template by "mailId".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>


#include "data/content/content_enum.h"
#include "data/content/content_row.h"
#include "data/tables/bonus.h"
#include "data/tables/restriction_type.h"
#include "platform/time/date_time.h"

namespace ServerData {

namespace Internal {
struct BonusLogKind {
    void Read(std::vector<std::shared_ptr<const Bonus>>& m, ORV::Data::ContentSource* storage, const Amf& data,
              std::string_view key, std::string_view) const;
    ORV::Data::ContentValue Value(const std::vector<std::shared_ptr<const Bonus>>&, const ContentEntity&) const {
        return ORV::Data::ContainerValue{"list"};
    }
    void Dump(ORV::Data::Schema::DumpObject& out, std::string_view name,
              const std::vector<std::shared_ptr<const Bonus>>& m) const;
};
}  // namespace Internal

class Mailing final : public ORV::Data::ContentRow<Mailing> {
public:
    // "template" is a keyword: its member carries an underscore, its content name does not.
    enum class TypeE : std::int32_t { news = 0, template_ = 1, None = 2147483647 };
    static constexpr ORV::Data::EnumName TypeENames[] = {{"news", 0}, {"template", 1}, {"None", 2147483647}};

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Mailings;
    static constexpr std::string_view Name = "Mailing";
    std::string Text;
    TypeE Type = TypeE::None;
    Platform::DateTime DateStart = Platform::DateTime::UnixEpoch();
    Platform::DateTime DateEnd = Platform::DateTime::UnixEpoch();
    Platform::TimeSpan Ttl;
    std::vector<std::shared_ptr<const Bonus>> BonusLog;
    std::shared_ptr<const Restrictions> Conditions;

    // One reward per named entry in order, else per item; empty for anything but an AMF array.
    static std::vector<std::shared_ptr<const Bonus>> InitArrayBonusLog(ORV::Data::ContentSource* storage,
                                                                       const Amf& value);

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Mailing::Id),
                          ORV::Data::Schema::Text("Title", "title", &Mailing::Title),
                          ORV::Data::Schema::Text("Text", "text", &Mailing::Text),
                          Enum("Type", "type", &Mailing::Type, std::span(TypeENames), TypeE::None),
                          Date("DateStart", "date_start", &Mailing::DateStart),
                          Date("DateEnd", "date_end", &Mailing::DateEnd),
                          Duration("Ttl", "ttl", &Mailing::Ttl),
                          Field<Mailing, std::vector<std::shared_ptr<const Bonus>>, Internal::BonusLogKind>{
                              "BonusLog", "bonusLog", &Mailing::BonusLog, {}},
                          Nested("Conditions", "conditions", &Mailing::Conditions));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Mailing);
