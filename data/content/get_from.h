#pragma once
// The resolver of every id reference: ids of 0 and below mean "none" and are not logged; an id
// the target table lacks (or an absent table) is logged with the referring row and gives null.

#include <string_view>

#include "core/content/content_table.h"
#include "data/content/content_entity.h"

namespace ORV::Data {

void LogMissingReference(std::string_view fieldName, int id, const ServerData::ContentEntity& owner);

template <class Row>
const Row* GetFrom(const ContentTable<Row>* table, int id, std::string_view fieldName,
                   const ServerData::ContentEntity& owner) {
    if (id <= 0) return nullptr;
    if (table != nullptr) {
        if (const Row* row = table->Find(id)) return row;
    }
    LogMissingReference(fieldName, id, owner);
    return nullptr;
}

}  // namespace ORV::Data
