#pragma once
// The base of every content row and nested record: the row id, its title and the store that
// built it. A row type is a declaration of its fields (see content_row.h); the base gives the
// store and the tools one way to update, name, read by member name and dump any row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/content/content_value.h"

class Amf;

namespace ORV::Data {
class ContentSource;
}
namespace ORV::Data::Schema {
class DumpObject;
}

namespace ServerData {

class ContentEntity {
public:
    ContentEntity() = default;
    ContentEntity(const ContentEntity&) = delete;
    ContentEntity& operator=(const ContentEntity&) = delete;
    virtual ~ContentEntity() = default;

    std::int32_t Id = 0;
    std::string Title;
    // The store that built the row; a back-reference, never dumped.
    ORV::Data::ContentSource* Storage = nullptr;

    // Re-reads every field from the object; a key that is absent resets its field.
    virtual void UpdateData(ORV::Data::ContentSource* storage, const Amf& data);
    // The short type name of log lines ("Cards", "BulletInfo").
    virtual std::string_view TypeName() const { return "ContentEntity"; }
    // The member of that name, letter case ignored: fields in declaration order, then the
    // accessors; nullopt when there is none.
    virtual std::optional<ORV::Data::ContentValue> GetMember(std::string_view name) const;
    // The dump: an object of every field by its member name (DumpFields).
    nlohmann::json ToJson() const;
    // Writes the fields into the dump; the base writes none.
    virtual void DumpFields(ORV::Data::Schema::DumpObject& out) const;
};

// True when the row reference is null.
inline bool IsNull(const ContentEntity* row) { return row == nullptr; }

}  // namespace ServerData
