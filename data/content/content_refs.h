#pragma once
// The reference shapes of content rows. An id reference and an id list keep raw ids and resolve
// them on every read (a newer table file is seen at once); a code reference keeps the code text
// and remembers the first row it found, never a miss, and keeps it across updates in place.
// Target row types name their table (`static constexpr TableId Table`).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/content/content_entity.h"
#include "data/content/content_source.h"
#include "data/content/get_from.h"

namespace ORV::Data {

template <class Target>
struct IdRef {
    std::int32_t Id = 0;

    // The row, or null (logged by GetFrom for an id the table lacks).
    const Target* Get(const ServerData::ContentEntity& owner, std::string_view accessor) const {
        if (Id <= 0 || owner.Storage == nullptr) return nullptr;
        return GetFrom(owner.Storage->template Table<Target>(), Id, accessor, owner);
    }
};

template <class Target>
struct IdList {
    std::vector<std::int32_t> Ids;

    // For each id in order the first row with that id, null where there is none (not logged).
    std::vector<const Target*> Get(const ServerData::ContentEntity& owner) const {
        std::vector<const Target*> rows;
        rows.reserve(Ids.size());
        const ContentTable<Target>* table =
            owner.Storage == nullptr ? nullptr : owner.Storage->template Table<Target>();
        for (std::int32_t id : Ids) rows.push_back(table == nullptr ? nullptr : table->Find(id));
        return rows;
    }
    bool Contains(std::int32_t id) const {
        for (std::int32_t held : Ids) {
            if (held == id) return true;
        }
        return false;
    }
};

// CodeField names the target's member that holds its code (text, or a number such as a currency
// code or a league's ladder number).
template <class Target, auto CodeField, class Key = std::string>
struct CodeRef {
    Key Code{};
    mutable const Target* Cached = nullptr;

    const Target* Get(const ServerData::ContentEntity& owner) const {
        if (Cached != nullptr) return Cached;
        if (owner.Storage == nullptr) return nullptr;
        const ContentTable<Target>* table = owner.Storage->template Table<Target>();
        if (table == nullptr) return nullptr;
        for (const Target& row : *table) {
            if (row.*CodeField == Code) {
                Cached = &row;
                return Cached;
            }
        }
        return nullptr;
    }
};

}  // namespace ORV::Data
