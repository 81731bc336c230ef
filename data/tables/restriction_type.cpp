#include "data/tables/restriction_type.h"

namespace ServerData {

void Restrictions::UpdateData(ORV::Data::ContentSource* storage, const Amf& data) {
    ContentRow::UpdateData(storage, data);
    Data.clear();
    for (const Amf& element : ORV::Data::Schema::ListElements(data)) {
        if (ORV::Data::Schema::IsNullElement(element)) continue;
        Data.push_back(ORV::Data::Schema::BuildRecord<RestrictionType>(storage, element));
    }
}

}  // namespace ServerData
