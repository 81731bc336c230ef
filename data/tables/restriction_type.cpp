/*
 * Reads a restriction list from an array whose elements are the restrictions themselves, and
 * checks their keys the same way.
 */
#include "data/tables/restriction_type.h"

#include "data/content/content_row_impl.h"

namespace ServerData {

void Restrictions::MarkOwnKeys(const Amf& data, ORV::Data::Schema::KeyCheck& check, ORV::Data::Schema::KeyUse& used) {
    // Read from the array itself: each element is one restriction, whatever its key.
    for (const auto& [key, element] : data.Content()) used.insert(key);
    // Null elements count here but are not stored: in [a, null, b], b is checked at index 2 and
    // lands in Data[1].
    std::size_t index = 0;
    for (const Amf& element : ORV::Data::Schema::ListElements(data)) {
        check.EnterIndex(index++);
        ORV::Data::Schema::CheckKeys<RestrictionType>(element, check);
        check.Leave();
    }
}

void Restrictions::UpdateData(ORV::Data::ContentSource* storage, const Amf& data) {
    ContentRow::UpdateData(storage, data);
    // Without this a second update would append to the old list.
    Data.clear();
    for (const Amf& element : ORV::Data::Schema::ListElements(data)) {
        if (ORV::Data::Schema::IsNullElement(element)) continue;
        Data.push_back(ORV::Data::Schema::BuildRecord<RestrictionType>(storage, element));
    }
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::RestrictionType);
CB_CONTENT_ROW_INSTANCE(ServerData::Restrictions);
