/*
 * Reads a letter's rewards from AMF into Bonus records and writes them out again for dumps.
 * BonusLogKind is the kind that the BonusLog field names in its schema entry; its Read takes the
 * child under the key and leaves the parsing to InitArrayBonusLog.
 */
#include "data/tables/mailing.h"

#include "core/amf/amf.h"
#include "data/content/content_row_impl.h"

namespace ServerData {

std::vector<std::shared_ptr<const Bonus>> Mailing::InitArrayBonusLog(ORV::Data::ContentSource* storage,
                                                                     const Amf& value) {
    std::vector<std::shared_ptr<const Bonus>> rewards;
    if (!value.IsArray()) return rewards;
    // The keyed entries when there are any, else the dense items.
    for (const auto& item : value) rewards.push_back(Bonus::Create(storage, item.Value));
    return rewards;
}

namespace Internal {

void BonusLogKind::Read(std::vector<std::shared_ptr<const Bonus>>& m, ORV::Data::ContentSource* storage,
                        const Amf& data, std::string_view key, std::string_view) const {
    // Assigning replaces the whole list, so a value that is not an array clears rewards read
    // before.
    m = Mailing::InitArrayBonusLog(storage, ORV::Data::Schema::Child(data, key));
}

void BonusLogKind::Dump(ORV::Data::Schema::DumpObject& out, std::string_view name,
                        const std::vector<std::shared_ptr<const Bonus>>& m) const {
    ORV::Data::Schema::DumpList list = out.List(name);
    for (const auto& bonus : m) list.Record(bonus.get());
}

}  // namespace Internal
}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::Mailing);
